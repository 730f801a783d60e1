// The add-on session: one TCP connection through its life (connect, login, polls, disconnect,
// errors), the received stream cut into lines and dispatched, and the console log file.
#pragma once

#include <QAbstractSocket>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "session/command_rights.h"
#include "session/connection_control.h"
#include "session/dispatcher.h"
#include "session/line_framer.h"
#include "session/line_sender.h"
#include "session/reconnect_countdown.h"

class AnswerHandlers;
class QTcpSocket;
class SessionView;
class Settings;

class AddonSession : public QObject,
                     public LineSender,
                     public ConnectionControl,
                     public ReconnectTarget,
                     private DispatchHost {
    Q_OBJECT
public:
    // Spacing of the login lines, so the add-on takes them one at a time.
    static constexpr int kLoginStepMs = 100;

    AddonSession(Settings& settings, SessionView& view, AnswerHandlers& handlers,
                 QObject* parent = nullptr);
    ~AddonSession() override;

    // Folder of the daily log files, with a trailing slash.
    void setLogDir(const QString& dir) { m_logDir = dir; }
    const QString& logDir() const { return m_logDir; }

    // LineSender
    bool isConnected() const override { return m_connected; }
    void sendLine(const QString& line) override;

    // ConnectionControl
    void closeByUser() override;
    void open(const QString& host, qint32 port) override;

    // ReconnectTarget
    void closeSocket() override;
    void reopen() override;

    // The disconnect button: "/quit", then close at once.
    void spdbtn_DisconnectClick();
    void timer_PlayersTimer();
    void timer_TCPUsersTimer();
    void SendEventSubscription();
    // The console's part of the log: one shown line, flushed at once.
    void WriteLogLine(const QString& line);

    const QString& host() const { return m_host; }
    qint32 port() const { return m_port; }
    bool loginInProgress() const { return m_loginStep > 0; }
    bool logFileOpen() const { return m_logFile.isOpen(); }
    QString logFilePath() const { return m_logFile.fileName(); }

    CommandRights& rights() { return m_rights; }
    Dispatcher& dispatcher() { return m_dispatcher; }

    bool UserDisconnect = false;
    QTimer timer_Players;
    QTimer timer_TCPUsers;

signals:
    // After every read event has been processed (tests wait on it).
    void chunkProcessed();

private:
    // DispatchHost
    void WriteConsoleLine(const QString& line) override;
    void pollPlayersAndRestartTimer() override;
    void disablePlayerTimer() override;
    void commandListReceived(const QString& commandListText) override;
    void rowDropped(int block, const QString& row) override;

    void onConnected();
    void loginStep();
    void onReadyRead();
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error);
    void handleDisconnect();
    void reportSocketError(const QString& kindText);
    void openLogFile();
    void dispatchLines(const QList<QByteArray>& lines);
    void detachSocket();

    Settings& m_settings;
    SessionView& m_view;
    CommandRights m_rights;
    Dispatcher m_dispatcher;
    LineFramer m_framer;

    QPointer<QTcpSocket> m_socket;
    QString m_host = QStringLiteral("Offline");
    qint32 m_port = 0;
    bool m_connected = false;
    int m_loginStep = 0;
    QTimer m_loginTimer;
    QString m_logDir;
    QFile m_logFile;
};
