// The simulator's TCP server: accepts clients, runs the add-on's commands
// against the simulated match and streams its events.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTimer>

#include "accounts.h"
#include "match.h"
#include "options.h"
#include "scenario.h"
#include "session.h"

namespace addonsim {

// Holds options, accounts and scenario as members; the account commands work on accounts_, not on
// the store passed in. Sessions are QObject children of the server, and sessions_ lists those that
// were accepted and have not closed yet.
class Server : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxSessions = 64;
    // Unsent bytes above which broadcastEvents skips a client.
    static constexpr qint64 kEventBacklogLimit = 4 * 1024 * 1024;
    // pumpFlood adds no further batch at this many unsent bytes and resumes on writable or on the
    // next tick.
    static constexpr qint64 kFloodBacklogLimit = 1024 * 1024;

    Server(const Options& options, const AccountStore& accounts,
           const QList<ScenarioStep>& scenario, QObject* parent = nullptr);

    bool start(QString* error);
    QHostAddress address() const { return server_.serverAddress(); }
    // The port really bound, which matters when the options ask for port 0 and the system picks
    // one.
    quint16 port() const { return server_.serverPort(); }

private:
    void onNewConnection();
    void onLine(Session* s, const QByteArray& line);
    void onLineTooLong(Session* s);
    void onClosed(Session* s);

    void handleCommand(Session* s, int tag, const QByteArray& command);
    void handleLogin(Session* s, const QByteArray& args);
    void reply(Session* s, int tag, const QList<QByteArray>& lines);
    void broadcastEvents(const QList<Event>& events);
    void sendToLoggedIn(const QByteArray& line, const Session* except);
    QByteArray refusal(const QByteArray& command) const;

    void onEventTick();
    void onFloodTick();
    void pumpFlood(Session* s);
    void runScenario(Session* s);

    void record(const QByteArray& line);
    void log(const QString& text) const;

    Options options_;
    AccountStore accounts_;
    QList<ScenarioStep> scenario_;
    Match match_;
    QTcpServer server_;
    QList<Session*> sessions_;
    QTimer eventTimer_;
    QElapsedTimer eventClock_;
    qint64 eventsEmitted_ = 0;
    QTimer floodTimer_;
    QRandomGenerator floodRng_;
    QFile recordFile_;
    // Counts up without reuse, unlike TCP slots, so an id in the log stays tied to one connection.
    int nextId_ = 1;
};

}  // namespace addonsim
