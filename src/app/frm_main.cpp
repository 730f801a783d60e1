#include "app/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "admin/active_users_logic.h"
#include "admin/administration.h"
#include "admin/frm_activetcpusers.h"
#include "admin/frm_bans.h"
#include "admin/frm_maps.h"
#include "admin/frm_serverinfo.h"
#include "admin/frm_tcpusers.h"
#include "admin/maps_logic.h"
#include "admin/serverinfo_logic.h"
#include "alerts/frm_externalapps.h"
#include "alerts/frm_notification.h"
#include "alerts/notifications.h"
#include "app/about_links.h"
#include "app/app_windows.h"
#include "console/command_input_widgets.h"
#include "console/console_find.h"
#include "console/console_save.h"
#include "console/console_widget_widgets.h"
#include "console/frm_find.h"
#include "platform/colors_widgets.h"
#include "platform/platform.h"
#include "players/frm_playersides.h"
#include "players/player_commands.h"
#include "players/player_list.h"
#include "players/player_list_widgets.h"
#include "session/addon_session.h"
#include "session/command_rights.h"
#include "session/frm_reconnect.h"
#include "settings/frm_connect.h"
#include "settings/frm_options.h"
#include "settings/password_vault.h"
#include "settings/settings.h"
#include "settings/settings_io.h"
#include "teamspeak/frm_teamspeak.h"
#include "ui_frm_main.h"

namespace {

const QString kMainCaption = QStringLiteral("Zarnik Control Center");

}  // namespace

Tfrm_Main::Tfrm_Main(const QString& iniPath, const QString& logDir, const QString& keyPath,
                     QWidget* parent)
    : QMainWindow(parent),
      IniPath(iniPath),
      LogDir(logDir),
      ui(std::make_unique<Ui::Tfrm_Main>()),
      m_settings(new Settings(this)),
      m_vault(std::make_unique<PasswordVault>(keyPath)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("frm_Main"));
    m_session = new AddonSession(*m_settings, *this, {}, this);
    m_players = new PlayerList(*m_settings, this);
    m_playerCommands = std::make_unique<PlayerCommands>(
        *m_players, m_session->rights(), *m_session,
        [this](const QString& line) { WriteConsoleLine(line); },
        [this] { m_session->timer_PlayersTimer(); });
    m_session->setLogDir(LogDir);
    m_notifications = new Notifications(*m_settings, this);
    m_admin = new Administration(
        *m_session, m_session->rights(), [this](const QString& line) { WriteConsoleLine(line); },
        *this, this);
    AnswerHandlers handlers = m_admin->answerHandlers();
    handlers.players = m_players;
    m_session->setAnswerHandlers(handlers);
    connect(&m_admin->serverInfo(), &ServerInfoLogic::serverNameChanged, this,
            &Tfrm_Main::showServerName);

    // Tabs of at least 100 x 25 pixels; styled on the bar alone so the pages keep their palettes.
    ui->pgctrl_Main->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: 100px; min-height: 25px; }"));

    m_statusLabel = new QLabel(tr("Ready..."), this);
    m_statusLabel->setObjectName(QStringLiteral("lbl_Status"));
    statusBar()->addWidget(m_statusLabel, 1);
    statusBar()->setAutoFillBackground(true);

    followDarkDesktop();

    QStyle* s = style();
    ui->spdbtn_Connect->setIcon(s->standardIcon(QStyle::SP_DialogYesButton));
    ui->spdbtn_Disconnect->setIcon(s->standardIcon(QStyle::SP_DialogNoButton));
    ui->spdbtn_Options->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->img_ClearConsole->setIcon(s->standardIcon(QStyle::SP_DialogResetButton));
    ui->img_RefreshPlayers->setIcon(PlayerListController::refreshIcon());
    ui->img_AlignPlayers->setIcon(PlayerListController::sidesIcon());
    ui->lbl_Version->setText(tr("v %1").arg(AboutLinks::programVersion()));

    connect(ui->spdbtn_Connect, &QToolButton::clicked, this, &Tfrm_Main::spdbtn_ConnectClick);
    connect(ui->spdbtn_Disconnect, &QToolButton::clicked, this, &Tfrm_Main::spdbtn_DisconnectClick);
    connect(ui->spdbtn_Options, &QToolButton::clicked, this, &Tfrm_Main::spdbtn_OptionsClick);
    connect(ui->img_RefreshPlayers, &QToolButton::clicked, this,
            &Tfrm_Main::img_RefreshPlayersClick);
    connect(ui->img_AlignPlayers, &QToolButton::clicked, this, &Tfrm_Main::img_AlignPlayersClick);
    m_playerView = new PlayerListController(
        PlayerListWidgets{ui->lstvw_Players, ui->lbl_NumPlayersAllies, ui->lbl_NumPlayersAxis,
                          ui->lbl_NumPlayersSpec, ui->lbl_NumPlayers, ui->img_NumPlayersAllies,
                          ui->img_NumPlayersAxis, ui->img_NumPlayersSpec},
        *m_players, *m_playerCommands, m_session->rights(), *m_settings, this);
    setupConsole();
    setupMenusAndTray();

    // A double click, or Enter on the chosen task.
    connect(ui->lstvw_Manage, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        m_admin->managePanel().lstvw_ManageDblClick(ui->lstvw_Manage->row(item));
    });
}

void Tfrm_Main::setupConsole() {
    ConsoleWidget* view = ui->redit_Console;
    m_console = new ConsolePipeline(*m_settings, *view, *this, this);
    m_input =
        new CommandInputWidgets(ui->txt_Send, *m_console, *m_session, m_session->UserDisconnect,
                                m_session->rights(), *m_settings, this);
    m_input->attachTelnetButton(ui->img_TelnetMode);
    // The command input makes its completion list itself, beside the box.
    if (auto* completions = findChild<QWidget*>(QStringLiteral("lst_CommandHelp"))) {
        completions->setAccessibleName(tr("Command completions"));
    }
    ui->img_TelnetMode->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    m_find = new ConsoleFind(*m_console, this);
    m_findDialog = new Tfrm_Find(*m_find, this);

    connect(ui->img_ClearConsole, &QToolButton::clicked, m_console, &ConsolePipeline::ClearConsole);
    // "Pause update" and the pipeline's hold follow each other both ways.
    connect(ui->chk_PauseUpdate, &QCheckBox::toggled, m_console, &ConsolePipeline::setPaused);
    connect(m_console, &ConsolePipeline::pausedChanged, ui->chk_PauseUpdate, [this](bool on) {
        if (ui->chk_PauseUpdate->isChecked() != on) {
            ui->chk_PauseUpdate->setChecked(on);
        }
    });
    connect(view, &ConsoleWidget::leftButtonPressed, m_console,
            [this] { m_console->redit_ConsoleMouseDown(Qt::LeftButton, QCursor::pos()); });
    connect(view, &ConsoleWidget::rightButtonPressed, m_console, [this](QPoint globalPos) {
        m_console->redit_ConsoleMouseDown(Qt::RightButton, globalPos);
    });
    connect(view, &ConsoleWidget::leftButtonReleased, m_console,
            [this] { m_console->redit_ConsoleMouseUp(Qt::LeftButton); });
    connect(view, &ConsoleWidget::selectionChanged, m_console,
            &ConsolePipeline::redit_ConsoleSelectionChange);
    view->installEventFilter(this);

    popmen_Console = new QMenu(this);
    popmen_Console->setObjectName(QStringLiteral("popmen_Console"));
    QAction* save =
        popmen_Console->addAction(tr("Save to file"), this, &Tfrm_Main::men_SaveConsoleToFileClick);
    save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    popmen_Console->addSeparator();
    QAction* find = popmen_Console->addAction(tr("Find"), this, &Tfrm_Main::men_FindInConsoleClick);
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    connect(ui->men_SaveConsoleToFile, &QAction::triggered, this,
            &Tfrm_Main::men_SaveConsoleToFileClick);
    connect(ui->men_FindInConsole, &QAction::triggered, this, &Tfrm_Main::men_FindInConsoleClick);
    m_console->ApplyLook();
}

bool Tfrm_Main::eventFilter(QObject* watched, QEvent* event) {
    if (filterMenuEvents(watched, event)) {
        return true;
    }
    // In find mode Enter, F3 and Escape on the console belong to the search.
    if (watched == ui->redit_Console && event->type() == QEvent::KeyPress) {
        if (m_find->redit_ConsoleKeyDown(static_cast<QKeyEvent*>(event)->key())) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tfrm_Main::men_SaveConsoleToFileClick() {
    SaveConsoleToFile(*ui->redit_Console, m_session->host());
}

void Tfrm_Main::men_FindInConsoleClick() {
    m_findDialog->popmen_FindClick();
}

Tfrm_Main::~Tfrm_Main() = default;

// --- the management page -----------------------------------------------------------------

void Tfrm_Main::showConsolePage() {
    ui->pgctrl_Main->setCurrentWidget(ui->tab_Console);
}

// The task windows are modal to the main window without a nested event loop, so the session
// keeps reading while they are open.
void Tfrm_Main::openTCPUsers() {
    frm_TCPUsers->open();
}

void Tfrm_Main::openBans() {
    frm_Bans->open();
}

void Tfrm_Main::openMaps() {
    frm_Maps->open();
}

// --- show, activate, resize, minimize, close ---------------------------------------------

void Tfrm_Main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    FormShow();
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, [this] {
            activateWindow();
            // Some platforms never report the activation of a new window; do not wait for it.
            if (FirstActivation) {
                FormActivate();
            }
        });
    }
}

void Tfrm_Main::FormShow() {
    if (ui->pgctrl_Main->currentWidget() != ui->tab_Console) {
        ui->pgctrl_Main->setCurrentWidget(ui->tab_Console);
    }

    const LoadResult loaded = loadSettings(IniPath, *m_settings, Servers, Apps, *m_vault);
    if (!m_console->TelnetMode) {
        m_settings->consoleFont = m_settings->font;
    }
    m_playerView->setColumnWidths(m_settings->columnWidths);
    m_console->ApplyLook();
    if (frm_Connect) {
        frm_Connect->rebuildChoice();
    }
    m_settings->notifyChanged();
    // Every reload (a restore from the tray, the options' OK) would tell the same again: each
    // problem is told once, and again only after a load without it.
    QStringList fresh;
    for (const QString& warning : loaded.warnings) {
        if (!m_toldLoadWarnings.contains(warning)) {
            fresh.append(warning);
        }
    }
    m_toldLoadWarnings = loaded.warnings;
    m_settingsDamaged = loaded.damaged;
    if (m_keyKeeper && !loaded.lockedPasswords.isEmpty()) {
        tellLockedPasswords();
    }
    if (!fresh.isEmpty()) {
        Platform::instance().messageBox(tr("ZarnikCC - Error"), fresh.join(QLatin1Char('\n')),
                                        Platform::Icon::Warning);
    }

    if (FirstActivation) {
        const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        move(area.topLeft());
        resize(area.size().expandedTo(minimumSize()));
    }
}

void Tfrm_Main::FormActivate() {
    if (FirstActivation) {
        // Cleared first: the connect dialog below activates this window again when it closes.
        FirstActivation = false;
        const bool keyAwaited =
            m_keyKeeper && m_keyKeeper->state() == PasswordKeyKeeper::State::Waiting;
        switch (frm_Connect->logic().startChoice(*m_settings, keyAwaited)) {
            case ConnectLogic::StartChoice::Connect:
                frm_Connect->btn_ConnectClick();
                break;
            case ConnectLogic::StartChoice::WaitForKey:
                m_autoConnectWaits = true;
                break;
            case ConnectLogic::StartChoice::AskForPassword:
            case ConnectLogic::StartChoice::ShowDialog:
                frm_Connect->open();
                break;
            case ConnectLogic::StartChoice::Nothing:
                break;
        }
    }
    if (ui->pgctrl_Main->currentWidget() == ui->tab_Console) {
        ui->txt_Send->setFocus();
    }
}

void Tfrm_Main::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
    } else if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        minimizeHook();
    }
}

QList<int> Tfrm_Main::columnWidths() const {
    return m_playerView->columnWidths();
}

void Tfrm_Main::closeEvent(QCloseEvent* event) {
    if (m_session->isConnected()) {
        m_session->UserDisconnect = true;
        m_session->closeSocket();
    }
    if (!m_settingsDamaged) {
        const SaveResult saved = saveColumnWidths(IniPath, columnWidths());
        if (!saved.ok) {
            Platform::instance().messageBox(tr("ZarnikCC - Error"), saved.error,
                                            Platform::Icon::Error);
        }
    }
    event->accept();
    // Closing the main window ends the program, whatever other windows are open.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// --- buttons and menu items --------------------------------------------------------------

void Tfrm_Main::spdbtn_ConnectClick() {
    // Connecting by hand ends the start-up connect's wait for the keyring.
    m_autoConnectWaits = false;
    frm_Connect->open();
}

void Tfrm_Main::spdbtn_DisconnectClick() {
    m_session->spdbtn_DisconnectClick();
}

bool Tfrm_Main::saveOptionsAndApply() {
    SaveResult saved = saveOptions(IniPath, *m_settings, Apps);
    if (saved.ok) {
        saved = saveTeamDatabase(IniPath, *m_settings, Servers, *m_vault);
    }
    if (!saved.ok) {
        Platform::instance().messageBox(tr("ZarnikCC - Error"), saved.error, Platform::Icon::Error);
        return false;
    }
    FormShow();
    m_session->SendEventSubscription();
    if (m_session->isConnected()) {
        m_session->timer_PlayersTimer();
    }
    if (frm_Teamspeak && static_cast<QWidget*>(frm_Teamspeak)->isVisible()) {
        static_cast<QWidget*>(frm_Teamspeak)->close();
    }
    followKeyChoice();
    return true;
}

bool Tfrm_Main::saveServersAndReload() {
    const SaveResult saved = saveServers(IniPath, Servers, *m_vault);
    if (!saved.ok) {
        Platform::instance().messageBox(tr("ZarnikCC - Error"), saved.error, Platform::Icon::Error);
        return false;
    }
    FormShow();
    return true;
}

void Tfrm_Main::img_RefreshPlayersClick() {
    m_session->timer_PlayersTimer();
}

void Tfrm_Main::setConnectEnabled(bool on) {
    ui->spdbtn_Connect->setEnabled(on);
}

void Tfrm_Main::showError(const QString& text) {
    Platform::instance().postMessageBox(tr("ZarnikCC - Error"), text, Platform::Icon::Error);
}

// --- the console ---------------------------------------------------------------------------

void Tfrm_Main::WriteConsoleLine(const QString& line) {
    m_console->WriteConsoleLine(line);
}

QString Tfrm_Main::consoleText() const {
    return ui->redit_Console->plainText();
}

void Tfrm_Main::AppendChatLine(const QString& line) {
    m_admin->activeUsers().AppendChatLine(line);
}

bool Tfrm_Main::chatWindowVisible() const {
    return frm_ActiveTCPUsers->isVisible();
}

void Tfrm_Main::showChatWindow() {
    // Opened by someone else's line: the command input keeps the keyboard.
    frm_ActiveTCPUsers->showWithoutFocus();
}

void Tfrm_Main::NotifyConsoleLine(const QString& line, ConsoleKind kind) {
    m_notifications->NotifyConsoleLine(line, kind);
}

void Tfrm_Main::WriteLogLine(const QString& line) {
    m_session->WriteLogLine(line);
}

void Tfrm_Main::focusInputBox() {
    ui->txt_Send->setFocus();
}

void Tfrm_Main::focusConsole() {
    ui->redit_Console->setFocus();
}

QRgb Tfrm_Main::resolveColor(ColorRef color) const {
    return toQColor(color, palette()).rgba();
}

void Tfrm_Main::popupConsoleMenu(const QPoint& globalPos) {
    popmen_Console->popup(globalPos);
}

// The blue of "Pause update" is lightened where the desktop is dark. (The button bar is white
// on every desktop; its style sheet keeps its texts dark.)
void Tfrm_Main::followDarkDesktop() {
    if (palette().color(QPalette::Window).lightness() < 128) {
        ui->chk_PauseUpdate->setStyleSheet(QStringLiteral("color: #8ab4ff;"));
    }
}

// --- SessionView --------------------------------------------------------------------------

void Tfrm_Main::setStatus(const QString& text, StatusColor color) {
    m_statusLabel->setText(text);
    QPalette pal = QApplication::palette(statusBar());
    switch (color) {
        case StatusColor::Default:
            break;
        case StatusColor::Connecting:
            pal.setColor(QPalette::Window, QColor(255, 255, 0));
            break;
        case StatusColor::Connected:
            pal.setColor(QPalette::Window, QColor(150, 218, 153));
            break;
        case StatusColor::Error:
            pal.setColor(QPalette::Window, QColor(255, 0, 0));
            break;
        case StatusColor::Disconnected:
            pal.setColor(QPalette::Window, pal.color(QPalette::Button));
            break;
    }
    if (color == StatusColor::Connecting || color == StatusColor::Connected ||
        color == StatusColor::Error) {
        // Light signal colours: the text stays dark even where the desktop's text is light.
        pal.setColor(QPalette::WindowText, Qt::black);
    }
    statusBar()->setPalette(pal);
}

QString Tfrm_Main::statusText() const {
    return m_statusLabel->text();
}

void Tfrm_Main::showConnectedCaptions(const QString& host, int port) {
    setWindowTitle(kMainCaption + QStringLiteral(" - ") + host + QLatin1Char(':') +
                   QString::number(port));
}

void Tfrm_Main::showServerName(const QString& name) {
    setWindowTitle(kMainCaption + QStringLiteral(" - ") + name);
    m_trayIcon->setToolTip(QStringLiteral("ZarnikControlCenter\n") + name);
}

void Tfrm_Main::showIdleCaptions() {
    setWindowTitle(kMainCaption);
    QCoreApplication::setApplicationName(QStringLiteral("ZarnikCC"));
    m_trayIcon->setToolTip(kMainCaption);
}

void Tfrm_Main::connectedUi() {
    ActiveUsersLogic& chat = m_admin->activeUsers();
    m_console->ClearForNewConnection();
    chat.clearChat();
    m_console->setPaused(false);
    chat.setChatEnabled(true);
    ui->men_CommandList->setEnabled(true);
    // The map list is asked for once per connection, with the window hidden.
    m_admin->maps().FormShow();
}

void Tfrm_Main::disconnectedUi() {
    m_players->ClearPlayers();
    m_players->FillPlayerViews();
    m_admin->activeUsers().clearUsers();
    m_admin->serverInfo().resetValues();
    m_admin->activeUsers().setChatEnabled(false);
    ui->men_CommandList->setEnabled(false);
}

void Tfrm_Main::releasePause() {
    m_console->setPaused(false);
}

void Tfrm_Main::ApplyCommandRights() {
    m_playerView->ApplyCommandRights();
    const CommandRights& rights = m_session->rights();
    m_admin->activeUsers().applyChatRight(rights.HasCommand(QStringLiteral("/bc")));
    frm_ActiveTCPUsers->setDisconnectEnabled(rights.HasCommand(QStringLiteral("/disconnect")));
    // The console-log box follows the right; the store already holds its enabled state.
    m_settings->notifyChanged();
}

void Tfrm_Main::setPlayerTooltips(bool on) {
    m_playerView->setShowHints(on);
}

bool Tfrm_Main::activeUsersVisible() const {
    return frm_ActiveTCPUsers && frm_ActiveTCPUsers->isVisible();
}

void Tfrm_Main::setServerinfoTimer(bool on) {
    QTimer& timer = m_admin->serverInfo().timer_Serverinfo;
    if (on) {
        timer.start();
    } else {
        timer.stop();
    }
}

bool Tfrm_Main::reconnectVisible() const {
    return frm_Reconnect && frm_Reconnect->isVisible();
}

void Tfrm_Main::showReconnect() {
    frm_Reconnect->show();
}

void Tfrm_Main::raiseAlert(const QString& caption) {
    m_notifications->raiseAlert(caption);
}

void Tfrm_Main::reportProblem(const QString& text) {
    statusBar()->showMessage(text, 10000);
}

std::pair<QString, QString> Tfrm_Main::credentials() const {
    return {frm_Connect->userName(), frm_Connect->password()};
}
