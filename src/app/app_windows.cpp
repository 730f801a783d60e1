#include "app/app_windows.h"

#include <QFileInfo>

#include "app/automation_windows.h"
#include "app/history_windows.h"
#include "app/stats_windows.h"
#include "app/webhook_windows.h"

#include "admin/active_users_logic.h"
#include "admin/administration.h"
#include "admin/bans_logic.h"
#include "admin/frm_activetcpusers.h"
#include "admin/frm_bans.h"
#include "admin/frm_maps.h"
#include "admin/frm_serverinfo.h"
#include "admin/frm_tcpusers.h"
#include "admin/maps_logic.h"
#include "admin/serverinfo_logic.h"
#include "admin/tcp_users_logic.h"
#include "alerts/desktop_alerts_widgets.h"
#include "alerts/frm_externalapps.h"
#include "alerts/frm_notification.h"
#include "alerts/notifications.h"
#include "app/frm_about.h"
#include "app/frm_main.h"
#include "app/server_page.h"
#include "dialogs/frm_connect.h"
#include "dialogs/frm_editservers.h"
#include "dialogs/frm_options.h"
#include "players/frm_playersides.h"
#include "players/player_list_widgets.h"
#include "session/addon_session.h"
#include "session/frm_reconnect.h"
#include "settings/app_paths.h"
#include "teamspeak/frm_teamspeak.h"

Tfrm_Main* frm_Main = nullptr;
Tfrm_Connect* frm_Connect = nullptr;
Tfrm_Options* frm_Options = nullptr;
Tfrm_EditServers* frm_EditServers = nullptr;
Tfrm_About* frm_About = nullptr;
Tfrm_ExternalApps* frm_ExternalApps = nullptr;
Tfrm_Notification* frm_Notification = nullptr;
Tfrm_Teamspeak* frm_Teamspeak = nullptr;

namespace app {

Tfrm_Main* createWindows(const QString& programFilePath) {
    return createWindows(resolveAppPaths(programFilePath));
}

Tfrm_Main* createWindows(const AppPaths& paths) {
    // The order is fixed: the main window first, then the rest as they are numbered.
    // The main window makes its first server page, whose windows (TCP users, bans, active
    // users, server info, maps, the reconnect bar, the comparative listing) are the page's own.
    frm_Main = new Tfrm_Main(paths.iniPath, paths.logDir, paths.keyPath);
    frm_Connect = new Tfrm_Connect(frm_Main->Servers, frm_Main->connectRouter(), frm_Main);
    frm_Options = new Tfrm_Options(frm_Main->settings(), frm_Main->Apps, frm_Main);
    frm_EditServers = new Tfrm_EditServers(frm_Main->Servers, frm_Main);
    frm_About = new Tfrm_About(frm_Main);
    frm_ExternalApps = new Tfrm_ExternalApps(frm_Main);
    frm_Notification = new Tfrm_Notification(frm_Main);
    frm_Teamspeak = new Tfrm_Teamspeak(frm_Main);

    // How the windows reach the session and each other.
    frm_Connect->setEditor(frm_EditServers);
    frm_About->attach(frm_Main->settings());
    frm_EditServers->setCallbacks([] { return frm_Main->saveServersAndReload(); },
                                  [] { frm_Main->FormShow(); });
    // Alerts: the notification window shows what the rules raise; the options page tests them.
    frm_Notification->attach(frm_Main->notifications());
    QObject::connect(frm_Options, &Tfrm_Options::testNotificationClicked, frm_Main,
                     [] { frm_Main->notifications().spdbtn_TestNotificationClick(); });
    DesktopAlerts* desktop = createDesktopAlerts(frm_Main->trayIcon(), frm_Main);
    frm_Main->notifications().setDesktopNotifier(desktop);
    QObject::connect(desktop, &DesktopAlerts::activated, frm_Main,
                     [] { frm_Main->popmen_RestoreClick(); });
    // The watch lives with its window and announces on the page marked for it; it follows the
    // mark when that page closes.
    ServerPage* first = frm_Main->pages().first();
    auto* watch = new TeamspeakWatch(frm_Main->settings(), first->session(),
                                     first->session().rights(), frm_Teamspeak);
    // The join link's nickname is the login of the page announced on, else of the page shown.
    watch->setUserNameSource([] {
        const ServerPage* page = frm_Main->announcePage();
        return (page ? *page : frm_Main->currentPage()).loginName();
    });
    frm_Teamspeak->attach(*watch);
    const auto follow = [watch](ServerPage* page) {
        if (page) {
            watch->setTarget(&page->session(), &page->session().rights());
        } else {
            watch->setTarget(nullptr, nullptr);
        }
    };
    follow(frm_Main->announcePage());
    QObject::connect(frm_Main, &Tfrm_Main::announcePageChanged, watch, follow);
    // The console-log box shows the right of the login of the page shown.
    frm_Options->setConsoleLogSource(
        [] { return frm_Main->currentPage().session().consoleLogAllowed(); });
    // External programs: the window's list follows Apps through every settings load (which
    // reports itself as a bulk change of the store) and every change made on the options page.
    auto* externalApps = new ExternalAppsLogic(frm_Main->Apps, frm_ExternalApps);
    frm_ExternalApps->attach(*externalApps);
    QObject::connect(&frm_Main->settings(), &Settings::changed, externalApps,
                     &ExternalAppsLogic::refresh);
    QObject::connect(frm_Options, &Tfrm_Options::appsChanged, externalApps,
                     &ExternalAppsLogic::refresh);
    QObject::connect(frm_Options, &Tfrm_Options::okClicked, frm_Main, [] {
        if (frm_Main->saveOptionsAndApply()) {
            frm_Options->accept();
        }
    });
    QObject::connect(frm_Options, &Tfrm_Options::cancelClicked, frm_Main, [] {
        frm_Main->FormShow();
        frm_Options->reject();
    });
    createHistoryWindows(paths.iniPath, paths.logDir);
    createStatsWindows();
    createWebhooks(paths.iniPath);
    createAutomation(paths.iniPath);
    return frm_Main;
}

void destroyWindows() {
    // A poll under way is stopped first, so the exit never waits long for a voice server.
    if (frm_Teamspeak && frm_Teamspeak->watch()) {
        frm_Teamspeak->watch()->shutdown();
    }
    destroyWebhooks();
    destroyHistoryWindows();
    // The notification window is a window of its own; the others are children of the main
    // window and go with it.
    delete frm_Notification;
    frm_Notification = nullptr;
    delete frm_Main;
    frm_Main = nullptr;
    frm_Connect = nullptr;
    frm_Options = nullptr;
    frm_EditServers = nullptr;
    frm_About = nullptr;
    frm_ExternalApps = nullptr;
    frm_Notification = nullptr;
    frm_Teamspeak = nullptr;
}

}  // namespace app
