// The evidence a ban may carry besides what the administrator typed: the incident export of the
// player (the server's logged lines around a moment) appended to the note, within a size the
// shared ban list can carry to every program.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

#include "history/incident_export.h"

namespace teamban {

// Characters of the export kept in a note; every program of the team reads every ban's note.
inline constexpr qsizetype kAttachedExportChars = 16000;
// The marker that ends an export cut to the limit.
QString cutMarker();

// The note with the export after it; an export past `limit` keeps its first whole lines and
// ends with the marker.
QString noteWithExport(const QString& note, const QString& exportText,
                       qsizetype limit = kAttachedExportChars);
// The export's text for the note (the incident export's text, lines ended by LF).
QString exportText(const IncidentRequest& request, const std::atomic_bool& abort);

}  // namespace teamban

// Reads the daily logs for one ban's export on a thread of its own, so the dialog stays usable;
// a newer start (or stop) makes an earlier answer never arrive.
class BanEvidence : public QObject {
    Q_OBJECT
public:
    explicit BanEvidence(QObject* parent = nullptr);
    ~BanEvidence() override;

    void start(const IncidentRequest& request);
    void stop();
    // Started and not yet ready.
    bool isRunning() const { return m_abort != nullptr; }

signals:
    void ready(const QString& text);

private:
    QPointer<QThread> m_worker;
    std::shared_ptr<std::atomic_bool> m_abort;
};
