// The "Search logs" window: a term over the daily logs, hits streaming into a table, the lines
// around a hit, and the incident export of a hit's surroundings.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "history/incident_export.h"
#include "history/log_hits_model.h"
#include "history/log_search.h"

namespace Ui {
class Tfrm_SearchLogs;
}

class Tfrm_SearchLogs : public QDialog {
    Q_OBJECT
public:
    // `logDir`: the folder holding one log folder per server (AppPaths::logDir).
    explicit Tfrm_SearchLogs(const QString& logDir, QWidget* parent = nullptr);
    ~Tfrm_SearchLogs() override;

    // Shows the window (or brings it forward) with the servers read afresh.
    void showSearch();
    // What is known of the player of a hit, for its export; without it the export has none.
    void setPlayerFactsProvider(std::function<PlayerFacts(const LogHit&)> provider) {
        m_playerFacts = std::move(provider);
    }
    // Stops the search and exports (briefly waited for); for the program's exit.
    void shutdown();

public slots:
    // Exports around a moment: asks for the minutes before and after, then for the file, then
    // writes on a worker. Needs `server`, `moment` and `player`; the rest is filled in.
    void exportIncident(const IncidentRequest& request);

signals:
    void incidentExported(const IncidentResult& result);

private:
    void btn_SearchClick();
    void btn_CancelClick();
    void btn_ExportIncidentClick();
    void tbl_HitsDoubleClick(const QModelIndex& index);
    void refreshServers();
    void setRunning(bool running);
    void onFinished(const LogSearchSummary& summary);
    void onExported(const IncidentResult& result);
    void askFileAndExport(IncidentRequest request);

    std::unique_ptr<Ui::Tfrm_SearchLogs> ui;
    QString m_logDir;
    LogSearch m_search;
    IncidentExport m_export;
    LogHitsModel m_model;
    std::function<PlayerFacts(const LogHit&)> m_playerFacts;
};
