// The fifteen windows, created once at start in a fixed order and reachable from everywhere.
#pragma once

#include <QString>

#include "settings/app_paths.h"

class Tfrm_Main;
class Tfrm_Connect;
class Tfrm_Options;
class Tfrm_TCPUsers;
class Tfrm_EditServers;
class Tfrm_About;
class Tfrm_Bans;
class Tfrm_ActiveTCPUsers;
class Tfrm_Serverinfo;
class Tfrm_Maps;
class Tfrm_Reconnect;
class Tfrm_ExternalApps;
class Tfrm_PlayerSides;
class Tfrm_Notification;
class Tfrm_Teamspeak;

extern Tfrm_Main* frm_Main;
extern Tfrm_Connect* frm_Connect;
extern Tfrm_Options* frm_Options;
extern Tfrm_TCPUsers* frm_TCPUsers;
extern Tfrm_EditServers* frm_EditServers;
extern Tfrm_About* frm_About;
extern Tfrm_Bans* frm_Bans;
extern Tfrm_ActiveTCPUsers* frm_ActiveTCPUsers;
extern Tfrm_Serverinfo* frm_Serverinfo;
extern Tfrm_Maps* frm_Maps;
extern Tfrm_Reconnect* frm_Reconnect;
extern Tfrm_ExternalApps* frm_ExternalApps;
extern Tfrm_PlayerSides* frm_PlayerSides;
extern Tfrm_Notification* frm_Notification;
extern Tfrm_Teamspeak* frm_Teamspeak;

namespace app {

// Creates the windows in their order (the main window first, with the configuration file at
// `programFilePath` with ".ini"), wires them together and returns the main window. The windows
// live until destroyWindows().
Tfrm_Main* createWindows(const QString& programFilePath);
// The same with the configuration and log folder already chosen (the --config option).
Tfrm_Main* createWindows(const AppPaths& paths);
void destroyWindows();

}  // namespace app
