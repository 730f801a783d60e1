// The team's shared PostgreSQL database: where it is, how the connection is opened, its schema
// version, and what a failed connection means to the user.
#pragma once

#include <QMetaType>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "settings/team_database_config.h"

// Time limits of the team database, shortened by tests.
struct TeamDatabaseLimits {
    int connectTimeoutS = 5;
    // How often an unreachable database is tried again, and a reachable one checked.
    int retryMs = 5000;
    // The server cancels a statement that runs longer, and one that waits longer for a row
    // another session holds; a transaction left open is ended after idleInTransactionMs.
    int statementTimeoutMs = 4000;
    int lockTimeoutMs = 3000;
    int idleInTransactionMs = 30000;
    // A server that sends nothing for this long while an answer is awaited is taken as gone
    // (a stopped process or a dead link, which the server's own limits cannot see).
    int answerTimeoutMs = 5000;
    // The kernel's probes of an idle connection.
    int keepaliveIdleS = 5;
    int keepaliveIntervalS = 2;
    int keepaliveCount = 2;
    // How long the team database remembers an applied write (and a removed watchlist entry).
    int keepAppliedDays = 30;
};

namespace teamdb {

// The channel the programs tell each other about watchlist changes on.
inline constexpr const char* kChannel = "zarnikcc_watchlist";
// The schema this program writes; a database with a newer one is refused untouched.
// 2: one searchable text per player and its trigram index; 3: the lists a search answer shows,
// in the player's row; 4: when each applied write was recorded, the watchlist's versions; 5: the
// search as a function on the server, and who counted each player last; 6: team bans and players'
// reports; 7: what was done to players, and the servers each program is connected to; 8: the
// servers' statistics.
inline constexpr int kSchemaVersion = 8;

enum class Problem {
    None,
    Unreachable,
    Refused,
    MissingDatabase,
    NewerSchema,
    NotOurs,
    DriverMissing,
    // A write the server refused for what it holds; it is set aside, the rest goes on.
    RefusedWrite,
    // The database takes no writes just now (a standby, a read-only setting): they wait.
    ReadOnly,
    Other
};

struct Outcome {
    Problem problem = Problem::None;
    QString detail;  // the server's words, never the password
    // For a connection made: whether it runs over TLS.
    bool encrypted = false;
};

// The sslmode values the options page offers.
QStringList sslModes();

// Adds and opens the connection named `connection` (on the calling thread).
Outcome open(const QString& connection, const TeamDatabaseConfig& config,
             const TeamDatabaseLimits& limits);
// Checks the schema version and creates or migrates the tables; under an advisory lock so two
// programs starting together do it once.
Outcome prepareSchema(const QString& connection, const TeamDatabaseLimits& limits);
// A connection's failure as the user should hear it.
Problem classify(const QString& error);
// The server's words of an error, without the driver's wrapping and the error's code.
QString serverWords(const QString& error);
// The SQLSTATE the driver appends to a server's error, empty without one.
QString sqlState(const QString& error);
// Whether the server refused the statement for the values it carries (bad data, a broken
// constraint), so that sending it again cannot help.
bool refusesContent(const QString& error);
// Whether the database refused a write because it takes none now (a read-only transaction):
// the same write will do once it takes them again.
bool refusesWrites(const QString& error);
// Whether the server answers at all, asked on the calling thread without Qt's SQL classes (so
// that it may run on a thread of its own and be left to end alone). Within connectTimeoutS.
enum class Ping { Answers, NoAnswer, Refused };
Ping ping(const TeamDatabaseConfig& config, const TeamDatabaseLimits& limits);
// One sentence for the status bar or a message box.
QString describe(const Outcome& outcome);
// Opens a connection, checks the schema without changing anything, and closes it: the options
// page's "Test connection". Blocking: run it off the window thread.
Outcome test(const TeamDatabaseConfig& config, const TeamDatabaseLimits& limits = {});

// Watches the waits for a connection's answers from a thread of its own: a wait that gets no
// byte from the server for longer than its limit has the connection's socket shut, so the
// blocked statement fails at once instead of waiting for ever. abortAll() does that at exit.
class AnswerWatch {
public:
    AnswerWatch();
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // The connection whose waits are watched (on the thread that uses it); detach() before it
    // closes.
    void attach(const QString& connection);
    void detach();

    // One wait for the server, from construction to destruction.
    class Scope {
    public:
        Scope(AnswerWatch& watch, int limitMs) : m_watch(watch) { m_watch.begin(limitMs); }
        ~Scope() { m_watch.end(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        AnswerWatch& m_watch;
    };

    // Whether the socket was shut since the last call; clears the mark.
    bool takeCut();
    // From any thread: shuts the connection now and every later wait at once.
    void abortAll();

private:
    void begin(int limitMs);
    void end();
    void run();
    void cutLocked();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    long long m_socket = -1;
    bool m_armed = false;
    bool m_cut = false;
    bool m_aborted = false;
    bool m_stop = false;
    int m_limitMs = 0;
    std::chrono::steady_clock::time_point m_deadline;
};

}  // namespace teamdb
