// Incident export: every logged line of one server in a time window around a moment, with what
// is known of the player, written as a text file and an HTML file.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>

// What the caller knows of the player (from the history or the player list); may be empty.
struct PlayerFacts {
    QStringList names;
    QString guid;
    QStringList ips;

    bool isEmpty() const { return names.isEmpty() && guid.isEmpty() && ips.isEmpty(); }
};

struct IncidentRequest {
    QString logDir;
    QString server;  // "<host>@<port>", the log folder's name
    QDateTime moment;
    int minutesBefore = 10;
    int minutesAfter = 10;
    PlayerFacts player;
    QString textPath;
    QString htmlPath;
};
Q_DECLARE_METATYPE(IncidentRequest)

// One logged line with the moment it was logged at.
struct IncidentLine {
    QDateTime when;
    QString line;  // as logged
};

struct IncidentResult {
    bool ok = false;
    int lines = 0;
    QString textPath;
    QString htmlPath;
    QString error;
};
Q_DECLARE_METATYPE(IncidentResult)

namespace incident {

// "report.txt" gives "report.html"; any other name gets ".html" added.
QString htmlPathFor(const QString& textPath);
// The lines of the window, in time order. Reads the files of the days the window touches and
// the day before (a connection past midnight keeps writing the day it began). A line without a
// stamp takes the time of the stamped line before it; one with none before it is left out.
QList<IncidentLine> collectLines(const IncidentRequest& request, const std::atomic_bool& abort,
                                 QString* error = nullptr);
QString toText(const IncidentRequest& request, const QList<IncidentLine>& lines);
QString toHtml(const IncidentRequest& request, const QList<IncidentLine>& lines);
// Collects and writes both files.
IncidentResult run(const IncidentRequest& request, const std::atomic_bool& abort);

}  // namespace incident

// One export on its own thread; deletes itself when finished.
class IncidentExportWorker : public QThread {
    Q_OBJECT
public:
    explicit IncidentExportWorker(IncidentRequest request, QObject* parent = nullptr);
    ~IncidentExportWorker() override;
    void requestAbort() { m_abort = true; }

signals:
    void exportFinished(IncidentResult result);

protected:
    void run() override;

private:
    const IncidentRequest m_request;
    std::atomic_bool m_abort{false};
};

// The window's side of exports: starts a worker per export, waits (briefly) only at exit.
class IncidentExport : public QObject {
    Q_OBJECT
public:
    explicit IncidentExport(QObject* parent = nullptr);
    ~IncidentExport() override;

    void start(const IncidentRequest& request);
    void shutdown(int waitMs = 3000);

signals:
    void finished(const IncidentResult& result);

private:
    QList<QPointer<IncidentExportWorker>> m_workers;
};
