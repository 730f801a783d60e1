// The player history, the watchlist, the log search and the past-logs trial: made at start
// beside the fifteen windows and wired to the player list, the menus and the alerts.
#pragma once

#include <QString>
#include <QStringList>

class PlayerHistory;
class Watchlist;
class Tfrm_PlayerHistory;
class Tfrm_SearchLogs;
class Tfrm_PastLogTrial;
class TeamBans;
class Tfrm_TeamBans;
class Tfrm_TeamBan;
class TeamReports;
class Tfrm_TeamReports;

namespace app {

struct HistoryWindows {
    PlayerHistory* history = nullptr;
    Watchlist* watchlist = nullptr;
    Tfrm_PlayerHistory* playerHistory = nullptr;
    Tfrm_SearchLogs* searchLogs = nullptr;
    Tfrm_PastLogTrial* pastLogTrial = nullptr;
    TeamBans* teamBans = nullptr;
    Tfrm_TeamBans* teamBansWindow = nullptr;
    Tfrm_TeamBan* teamBanDialog = nullptr;
    TeamReports* teamReports = nullptr;
    Tfrm_TeamReports* teamReportsWindow = nullptr;
    // The servers this program was last said to be logged in to, for the team.
    QStringList connectedServers;
};

// Needs the main window, the options and the connect dialog made. The database file goes
// beside the configuration file.
void createHistoryWindows(const QString& iniPath, const QString& logDir);
// Stops the workers (a search, a trial, the database writer), each waited for with a limit.
void destroyHistoryWindows();
const HistoryWindows& historyWindows();

}  // namespace app
