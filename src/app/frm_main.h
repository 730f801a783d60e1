// The main window: owner of the add-on session, the settings store and the shared lists, and
// the view the session reports to.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "admin/manage_panel.h"
#include "console/console_pipeline.h"
#include "console/wheel_scroll.h"
#include "players/team_icon_banner.h"
#include "session/session_view.h"
#include "settings/password_key.h"
#include "settings/records.h"

namespace Ui {
class Tfrm_Main;
}

class AddonSession;
class Administration;
class Notifications;
class CommandInputWidgets;
class ConsoleFind;
class ConsolePipeline;
class PasswordVault;
class SecretStore;
class PlayerCommands;
class PlayerList;
class PlayerListController;
class Tfrm_Find;
class QAction;
class QLabel;
class QSystemTrayIcon;
class QMenu;
class Settings;

class Tfrm_Main : public QMainWindow, public SessionView, private ConsoleHost, private ManageHost {
    Q_OBJECT
public:
    Tfrm_Main(const QString& iniPath, const QString& logDir, const QString& keyPath,
              QWidget* parent = nullptr);
    ~Tfrm_Main() override;

    // The settings load; also the reload after the options dialog or the server editor.
    void FormShow();
    void FormActivate();
    // The program's standard error report for what escapes an event handler.
    void showError(const QString& text);

    void spdbtn_ConnectClick();
    void spdbtn_DisconnectClick();
    void img_RefreshPlayersClick();

    // Menus, tray, link labels, wheel and team icons (frm_main_menus.cpp).
    void spdbtn_OptionsClick();
    void men_OptionsClick();
    // Ends the program at once, without the close handling.
    void men_ExitClick();
    void men_CommandListClick();
    void men_ViewLogsClick();
    void men_ReportBugClick();
    void men_AboutClick();
    void men_WinActiveTCPUsersClick();
    void men_WinServerinfoClick();
    void men_WinExternalAppsClick();
    void men_WinComparativePlayerListClick();
    void men_WinTSClick();
    // The link labels below the console and the comparative listing image: each closes its
    // window when it is visible and shows it otherwise.
    void lbl_ShowTCPUsersClick();
    void lbl_ServerinfoClick();
    void lbl_ExternalAppsClick();
    void lbl_TSClick();
    void img_AlignPlayersClick();
    // Brings the window back from the tray (or from the task bar) and hides the tray icon.
    void popmen_RestoreClick();
    // Where desktop notifications go when the desktop has no notification service.
    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    void trayIconRestore();
    void popmen_ConnectClick();
    void popmen_DisconnectClick();
    void popmen_OptionsClick();
    void Exit1Click();
    // A wheel turn over the window: scrolls the console while the command input has the focus.
    // True when the turn was taken.
    bool FormMouseWheel(int delta);
    void img_NumPlayersAlliesMouseDown();
    void img_NumPlayersAxisMouseDown();
    void img_NumPlayersSpecMouseDown();
    // Whether the desktop offers a tray to minimise to; tests may replace it.
    std::function<bool()> trayAvailable;

    // The countdown disables the connect button while it runs.
    void setConnectEnabled(bool on);
    // Saves the options and applies them as the options dialog's OK does.
    bool saveOptionsAndApply();
    // Saves the server list and reloads; false (after an error box) when the file was refused.
    bool saveServersAndReload();

    // The password key: from its file at once, or asked from the desktop's keyring without
    // waiting (`store` null: the keyring is not used). Called before the first show.
    void startPasswordKey(SecretStore* store, PasswordKeyLimits limits = {});
    PasswordKeyKeeper* keyKeeper() const { return m_keyKeeper; }
    QString keyStatusText() const;

    AddonSession& session() { return *m_session; }
    Settings& settings() { return *m_settings; }
    PasswordVault& vault() { return *m_vault; }
    ServerList Servers;
    AppList Apps;

    const QString IniPath;
    const QString LogDir;
    bool FirstActivation = true;

    ConsolePipeline& console() { return *m_console; }
    PlayerList& players() { return *m_players; }
    PlayerCommands& playerCommands() { return *m_playerCommands; }
    PlayerListController& playerListController() { return *m_playerView; }
    Administration& administration() { return *m_admin; }
    Notifications& notifications() { return *m_notifications; }
    void men_SaveConsoleToFileClick();
    void men_FindInConsoleClick();

    // SessionView
    void WriteConsoleLine(const QString& line) override;
    void setStatus(const QString& text, StatusColor color) override;
    void showConnectedCaptions(const QString& host, int port) override;
    void showIdleCaptions() override;
    // The server's own name, once it reports it, in the caption and the tray hint.
    void showServerName(const QString& name);
    void connectedUi() override;
    void disconnectedUi() override;
    void releasePause() override;
    void ApplyCommandRights() override;
    void setPlayerTooltips(bool on) override;
    bool activeUsersVisible() const override;
    void setServerinfoTimer(bool on) override;
    bool reconnectVisible() const override;
    void showReconnect() override;
    void raiseAlert(const QString& caption) override;
    void reportProblem(const QString& text) override;
    std::pair<QString, QString> credentials() const override;

    QString statusText() const;
    QString consoleText() const;

signals:
    // The connection to the server at host and port has ended.
    void connectionEnded(const QString& host, int port);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void followDarkDesktop();
    // ConsoleHost
    void AppendChatLine(const QString& line) override;
    bool chatWindowVisible() const override;
    void showChatWindow() override;
    void NotifyConsoleLine(const QString& line, const QString& received) override;
    void WriteLogLine(const QString& line) override;
    void focusInputBox() override;
    void focusConsole() override;
    QRgb resolveColor(ColorRef color) const override;
    void popupConsoleMenu(const QPoint& globalPos) override;

    // ManageHost
    void showConsolePage() override;
    void openTCPUsers() override;
    void openBans() override;
    void openMaps() override;

    void setupConsole();
    void setupMenusAndTray();
    bool filterMenuEvents(QObject* watched, QEvent* event);
    // The application's minimize event.
    void minimizeHook();
    void toggleWindow(QWidget* window);
    QList<int> columnWidths() const;

    std::unique_ptr<Ui::Tfrm_Main> ui;
    Settings* m_settings;
    std::unique_ptr<PasswordVault> m_vault;
    AddonSession* m_session;
    QLabel* m_statusLabel;
    QSystemTrayIcon* m_trayIcon;
    QMenu* m_trayMenu;
    // The main menu's items, whose keys win over the command input's own.
    QList<QAction*> m_menuActions;
    std::unique_ptr<TeamIconBanner> m_banner;
    WheelAccumulator m_wheel;
    QMenu* popmen_Console;
    ConsolePipeline* m_console;
    PlayerList* m_players;
    std::unique_ptr<PlayerCommands> m_playerCommands;
    PlayerListController* m_playerView;
    Administration* m_admin;
    // The load problems already told; see FormShow.
    QStringList m_toldLoadWarnings;
    // The configuration file was unreadable or damaged at the last load: closing does not
    // write the column widths into it, so only a save the user asks for changes it.
    bool m_settingsDamaged = false;
    Notifications* m_notifications;
    CommandInputWidgets* m_input;
    ConsoleFind* m_find;
    Tfrm_Find* m_findDialog;
    bool m_shownOnce = false;

    // The password key (frm_main_keys.cpp).
    void showKeyState();
    void passwordKeyArrived();
    void passwordKeyMoved(bool ok, const QString& message);
    void followKeyChoice();
    void tellLockedPasswords();
    PasswordKeyKeeper* m_keyKeeper = nullptr;
    QLabel* m_keyLabel = nullptr;
    // The start-up auto-connect waits for the keyring's key.
    bool m_autoConnectWaits = false;
    bool m_toldLockedPasswords = false;
};
