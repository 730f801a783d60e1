// The add-on session without windows: the shared session, console pipeline and lists, with a
// terminal's answers to what they ask of the windows, reported as signals.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "cli/answer_rows.h"
#include "console/console_pipeline.h"
#include "players/player_list.h"
#include "session/addon_session.h"
#include "session/reconnect_countdown.h"
#include "session/session_view.h"

class Settings;

class CliSession : public QObject,
                   public SessionView,
                   public ConsoleView,
                   public ConsoleHost,
                   public ReconnectView {
    Q_OBJECT
public:
    explicit CliSession(Settings& settings, QObject* parent = nullptr);
    ~CliSession() override;

    void setCredentials(const QString& user, const QString& password);
    void setLogDir(const QString& dir) { m_session->setLogDir(dir); }
    void open(const QString& host, int port);
    // Asks for the command list again. The add-on answers in order, so when this answer has
    // ended (fenceReached) every answer to what was sent before it has arrived.
    void sendFence();
    // "/quit", the socket closed once its last lines are out (bounded), then `done`.
    void closeThen(std::function<void()> done);

    QString serverLabel() const;
    bool isLoggedIn() const { return m_loggedIn; }

    AddonSession& session() { return *m_session; }
    ConsolePipeline& console() { return *m_console; }
    PlayerList& players() { return m_players; }
    AnswerRows& rows() { return m_rows; }

    // SessionView
    void WriteConsoleLine(const QString& line) override;
    void setStatus(const QString& text, StatusColor color) override;
    void showConnectedCaptions(const QString&, int) override {}
    void showIdleCaptions() override {}
    void connectedUi() override;
    void disconnectedUi() override;
    void releasePause() override {}
    void ApplyCommandRights() override;
    void setPlayerTooltips(bool) override {}
    bool activeUsersVisible() const override { return false; }
    void setServerinfoTimer(bool) override {}
    bool reconnectVisible() const override { return m_countdownShown; }
    void showReconnect() override;
    void raiseAlert(const QString&) override {}
    void reportProblem(const QString& text) override;
    std::pair<QString, QString> credentials() const override { return {m_user, m_password}; }

    // ConsoleView: lines go out as signals; there is no screen to scroll or search.
    void appendLine(const ConsoleLine& line) override { emit shownLine(line); }
    void clear() override {}
    int scrollMaximum() const override { return 0; }
    void resetScrollRange() override {}
    void scrollToEnd() override {}
    void scrollLines(int) override {}
    bool hasKeyboardFocus() const override { return false; }
    QString selectedText() const override { return QString(); }
    void collapseSelection() override {}
    QString plainText() const override { return QString(); }
    qsizetype characterCount() const override { return 0; }
    qsizetype find(const QString&, qsizetype, Qt::CaseSensitivity) const override { return -1; }
    void selectRange(qsizetype, qsizetype) override {}
    void setLook(const QString&, int, QRgb, QRgb) override {}

    // ConsoleHost
    void NotifyConsoleLine(const QString&, const QString&) override {}
    void WriteLogLine(const QString& line) override { m_session->WriteLogLine(line); }
    void focusInputBox() override {}
    void focusConsole() override {}
    QRgb resolveColor(ColorRef color) const override;
    void popupConsoleMenu(const QPoint&) override {}
    // ChatRouting: broadcast chat is in the stream already.
    void AppendChatLine(const QString&) override {}
    bool chatWindowVisible() const override { return true; }
    void showChatWindow() override {}

    // ReconnectView
    void setCountdownLabel(const QString& text) override;
    void hideCountdown() override;
    void setConnectButtonEnabled(bool) override {}

signals:
    // The account's command list has arrived: the login went through.
    void loggedIn();
    // The add-on turned the login down; `line` is its reply, or empty.
    void loginRefused(const QString& line);
    // The answer to sendFence has ended.
    void fenceReached();
    // Connecting failed or the connection broke before the login was through.
    void connectFailed(const QString& status);
    void disconnected(bool wasLoggedIn);
    // Every event line as received, and as the console draws it (timestamped, coloured).
    void eventLine(const QString& raw);
    void shownLine(const ConsoleLine& line);
    void statusChanged(const QString& text, bool error);

private:
    Settings& m_settings;
    PlayerList m_players;
    AnswerRows m_rows;
    std::unique_ptr<AddonSession> m_session;
    std::unique_ptr<ConsolePipeline> m_console;
    std::unique_ptr<ReconnectCountdown> m_countdown;
    QString m_user;
    QString m_password;
    bool m_loggedIn = false;
    bool m_refusalSeen = false;
    bool m_countdownShown = false;
    bool m_countdownTold = false;
};

// The add-on's reply to a refused login, as opposed to an event of the stream.
bool isLoginRefusal(const QString& line);
// The add-on's reply to a command the account may not use.
bool isRightsRefusal(const QString& line);
