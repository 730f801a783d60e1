// The main window's menu bar, its tray icon and tray menu, the link labels below the console,
// the mouse wheel over the window, and the hidden banner behind the team icons.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <utility>

#include "admin/frm_activetcpusers.h"
#include "admin/frm_serverinfo.h"
#include "alerts/frm_externalapps.h"
#include "app/about_links.h"
#include "app/app_windows.h"
#include "app/frm_about.h"
#include "app/frm_main.h"
#include "app/server_page.h"
#include "console/console_widget_widgets.h"
#include "console/wheel_scroll.h"
#include "dialogs/frm_options.h"
#include "platform/platform.h"
#include "platform/window_placement_widgets.h"
#include "players/frm_playersides.h"
#include "players/team_icon_banner.h"
#include "session/addon_session.h"
#include "session/command_rights.h"
#include "settings/settings.h"
#include "teamspeak/frm_teamspeak.h"
#include "ui_frm_main.h"

static void initMenuIconResources() {
    Q_INIT_RESOURCE(zarnikcc);
}

namespace {

const QString kTrayHint = QStringLiteral("Zarnik Control Center");

QIcon menuIcon(const char* file) {
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(file));
}

// Wheel events go to the control under the mouse, not to the focused one: this filter sees them
// for the whole application and lets the main window take those over its own controls.
class WheelForwarder : public QObject {
public:
    explicit WheelForwarder(Tfrm_Main* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != m_window) {
            return false;
        }
        // A sideways turn is left to the control (a horizontal scroll bar).
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        return delta != 0 && m_window->FormMouseWheel(delta);
    }

private:
    Tfrm_Main* m_window;
};

}  // namespace

void Tfrm_Main::setupMenusAndTray() {
    initMenuIconResources();

    // imglst_MainMenu
    const std::pair<QAction*, const char*> icons[] = {
        {ui->men_Connect, "menu_connect.svg"},
        {ui->men_Disconnect, "menu_disconnect.svg"},
        {ui->men_SaveConsoleToFile, "menu_save.svg"},
        {ui->men_Exit, "menu_exit.svg"},
        {ui->men_FindInConsole, "menu_find.svg"},
        {ui->men_Windows->menuAction(), "menu_windows.svg"},
        {ui->men_WinActiveTCPUsers, "opt_chat.svg"},
        {ui->men_WinServerinfo, "menu_serverinfo.svg"},
        {ui->men_WinExternalApps, "opt_apps.svg"},
        {ui->men_WinComparativePlayerList, "players_sides.svg"},
        {ui->men_WinTS, "opt_teamspeak.svg"},
        {ui->men_WinHistory, "manage_users.svg"},
        {ui->men_WinSearchLogs, "menu_find.svg"},
        {ui->men_WinTeamBans, "manage_bans.svg"},
        {ui->men_WinReports, "opt_notifications.svg"},
        {ui->men_WinStatistics, "players_sides.svg"},
        {ui->men_ViewLogs, "menu_logs.svg"},
        {ui->men_Automation, "opt_filters.svg"},
        {ui->men_Options, "opt_general.svg"},
        {ui->men_ReportBug, "menu_bug.svg"},
        {ui->men_CommandList, "menu_commands.svg"},
        {ui->men_About, "zarnikcc.svg"},
    };
    for (const auto& [action, file] : icons) {
        action->setIcon(menuIcon(file));
    }

    // "Save console to file" and "Find in console" belong to the console and are wired there.
    const std::pair<QAction*, void (Tfrm_Main::*)()> items[] = {
        {ui->men_Connect, &Tfrm_Main::spdbtn_ConnectClick},
        {ui->men_Disconnect, &Tfrm_Main::spdbtn_DisconnectClick},
        {ui->men_Exit, &Tfrm_Main::men_ExitClick},
        {ui->men_WinActiveTCPUsers, &Tfrm_Main::men_WinActiveTCPUsersClick},
        {ui->men_WinServerinfo, &Tfrm_Main::men_WinServerinfoClick},
        {ui->men_WinExternalApps, &Tfrm_Main::men_WinExternalAppsClick},
        {ui->men_WinComparativePlayerList, &Tfrm_Main::men_WinComparativePlayerListClick},
        {ui->men_WinTS, &Tfrm_Main::men_WinTSClick},
        {ui->men_ViewLogs, &Tfrm_Main::men_ViewLogsClick},
        {ui->men_Options, &Tfrm_Main::men_OptionsClick},
        {ui->men_ReportBug, &Tfrm_Main::men_ReportBugClick},
        {ui->men_CommandList, &Tfrm_Main::men_CommandListClick},
        {ui->men_About, &Tfrm_Main::men_AboutClick},
    };
    for (const auto& [action, handler] : items) {
        connect(action, &QAction::triggered, this, handler);
    }
    for (QMenu* menu : ui->mainMenu->findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && !action->menu()) {
                m_menuActions.append(action);
            }
        }
    }
    // The menu keys must work while typing a command: without this the line edit claims some
    // of them for its own editing (Ctrl+U deletes the line under X11 key bindings). Each page's
    // input box is watched from addPage.

    qApp->installEventFilter(new WheelForwarder(this));

    trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable;
    m_trayIcon = new QSystemTrayIcon(menuIcon("zarnikcc.svg"), this);
    m_trayIcon->setObjectName(QStringLiteral("trayIcon"));
    m_trayIcon->setToolTip(kTrayHint);
    m_trayMenu = new QMenu(this);
    m_trayMenu->setObjectName(QStringLiteral("popmen_TrayIcon"));
    const auto addTrayItem = [this](const QString& text, const QString& name, const char* icon,
                                    void (Tfrm_Main::*handler)()) {
        QAction* action = m_trayMenu->addAction(text, this, handler);
        action->setObjectName(name);
        if (icon) {
            action->setIcon(menuIcon(icon));
        }
    };
    addTrayItem(tr("Connect"), QStringLiteral("popmen_Connect"), "menu_connect.svg",
                &Tfrm_Main::popmen_ConnectClick);
    addTrayItem(tr("Disconnect"), QStringLiteral("popmen_Disconnect"), "menu_disconnect.svg",
                &Tfrm_Main::popmen_DisconnectClick);
    m_trayMenu->addSeparator();
    addTrayItem(tr("Options"), QStringLiteral("popmen_Options"), "opt_general.svg",
                &Tfrm_Main::popmen_OptionsClick);
    m_trayMenu->addSeparator();
    addTrayItem(tr("Restore"), QStringLiteral("popmen_Restore"), nullptr,
                &Tfrm_Main::popmen_RestoreClick);
    m_trayMenu->addSeparator();
    addTrayItem(tr("Exit"), QStringLiteral("Exit1"), "menu_exit.svg", &Tfrm_Main::Exit1Click);
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger) {
                    popmen_RestoreClick();
                }
            });
}

bool Tfrm_Main::filterMenuEvents(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        watched == currentPage().inputBox()) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : std::as_const(m_menuActions)) {
            if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                // Left unaccepted, the key goes to the window's shortcut instead.
                event->ignore();
                return true;
            }
        }
    }
    return false;
}

// --- menu items ----------------------------------------------------------------------------

void Tfrm_Main::men_ExitClick() {
    // Ends the message loop at once, without closing the windows first (as quit() would): no
    // close handling, so the column widths of this run are not saved.
    QCoreApplication::exit(0);
}

void Tfrm_Main::spdbtn_OptionsClick() {
    frm_Options->open();
}

void Tfrm_Main::men_OptionsClick() {
    spdbtn_OptionsClick();
}

void Tfrm_Main::men_AboutClick() {
    // Modal to the main window without a nested event loop: the session keeps reading.
    frm_About->open();
}

void Tfrm_Main::men_CommandListClick() {
    currentPage().showCommandList();
}

void Tfrm_Main::men_ViewLogsClick() {
    if (QDir(LogDir).exists()) {
        // Opened as a folder link, never through a shell.
        Platform::instance().openUrl(QUrl::fromLocalFile(LogDir));
    } else {
        Platform::instance().messageBox(tr("ZarnikCC - Error"), tr("Log directory does not exist!"),
                                        Platform::Icon::Error);
    }
}

void Tfrm_Main::men_ReportBugClick() {
    // A configured address that is not a web link opens nothing.
    const QUrl page = AboutLinks::bugReportUrl(m_settings->BugReportUrl);
    if (!page.isEmpty()) {
        Platform::instance().openUrl(page);
    }
}

void Tfrm_Main::men_WinActiveTCPUsersClick() {
    lbl_ShowTCPUsersClick();
}

void Tfrm_Main::men_WinServerinfoClick() {
    lbl_ServerinfoClick();
}

void Tfrm_Main::men_WinExternalAppsClick() {
    lbl_ExternalAppsClick();
}

void Tfrm_Main::men_WinComparativePlayerListClick() {
    img_AlignPlayersClick();
}

void Tfrm_Main::men_WinTSClick() {
    lbl_TSClick();
}

// --- link labels below the console, each a toggle ----------------------------------------

// The shown page's own windows; the others are the program's.
void Tfrm_Main::lbl_ShowTCPUsersClick() {
    currentPage().lbl_ShowTCPUsersClick();
}

void Tfrm_Main::lbl_ServerinfoClick() {
    currentPage().lbl_ServerinfoClick();
}

void Tfrm_Main::lbl_ExternalAppsClick() {
    toggleWindow(frm_ExternalApps);
}

void Tfrm_Main::lbl_TSClick() {
    toggleWindow(frm_Teamspeak);
}

void Tfrm_Main::img_AlignPlayersClick() {
    currentPage().img_AlignPlayersClick();
}

// --- tray ------------------------------------------------------------------------------------

void Tfrm_Main::minimizeHook() {
    // Without a tray the window minimises as usual: hidden, it could not be reached again.
    if (!m_settings->MinimizeToTray || !trayAvailable || !trayAvailable()) {
        return;
    }
    m_trayIcon->show();
    QTimer::singleShot(0, this, [this] {
        if (isMinimized()) {
            hide();
        }
    });
}

void Tfrm_Main::popmen_RestoreClick() {
    // A window maximised before it went to the tray comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    trayIconRestore();
}

void Tfrm_Main::trayIconRestore() {
    m_trayIcon->hide();
}

void Tfrm_Main::popmen_ConnectClick() {
    popmen_RestoreClick();
    spdbtn_ConnectClick();
}

void Tfrm_Main::popmen_DisconnectClick() {
    popmen_RestoreClick();
    spdbtn_DisconnectClick();
}

void Tfrm_Main::popmen_OptionsClick() {
    popmen_RestoreClick();
    spdbtn_OptionsClick();
}

void Tfrm_Main::Exit1Click() {
    men_ExitClick();
}

// --- mouse wheel -------------------------------------------------------------------------------

bool Tfrm_Main::FormMouseWheel(int delta) {
    if (!currentPage().inputBox()->hasFocus()) {
        return false;
    }
    return currentPage().wheelOverInput(m_wheel.add(delta));
}
