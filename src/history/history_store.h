// The player history's storage on the history's worker thread: the embedded SQLite file always,
// and the team's PostgreSQL database when one is set. With the team database every write goes
// first into a queue in the file (in the same transaction as the file's own copy) and is sent
// in order while the database answers; searches ask the team database while it is reachable.
#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>

#include "history/history_db.h"
#include "history/player_history.h"
#include "history/team_database.h"

class QSqlQuery;
class QTimer;

class HistoryStore : public QObject {
    Q_OBJECT
public:
    // 1: one flat table of GUID and server; 2: players with their names, addresses, servers and
    // the watchlist; 3: the team database's queue, the watcher's host, the lookup indexes;
    // 4: one searchable text per player and its trigram index; 5: the lists a search answer
    // shows, in the player's row.
    static constexpr int kSchemaVersion = 5;

    // A file at `formerPath` is moved to `path` when the store opens (see settleHistoryDatabase).
    explicit HistoryStore(const QString& path, const QString& formerPath = QString(),
                          const TeamDatabaseConfig& team = {},
                          const TeamDatabaseLimits& limits = {}, QObject* parent = nullptr);
    ~HistoryStore() override;

    // Each of these runs on the thread the store lives on. After a problem with the file they
    // do nothing; problems with the team database leave the file working.
    void open();
    void record(const QString& server, const QList<HistorySighting>& players, qint64 when);
    void search(quint64 request, const QString& term, int limit);
    void details(quint64 request, const QString& key);
    void storeWatch(const WatchEntry& entry);
    void removeWatch(const QString& key);
    // Another team database (or none): the queue stays and goes to the new one.
    void setTeam(const TeamDatabaseConfig& team);
    // Closes the connections and ends the thread's event loop.
    void close();
    // Called from the window thread at exit: what is still posted goes into the file and its
    // queue only, so the exit does not wait for the team database.
    void prepareClose() { m_closing.store(true); }

signals:
    // The file in use, once its place is settled.
    void located(const QString& path);
    void opened(const QList<WatchEntry>& watchlist);
    void failed(const QString& error);
    // Every name of each GUID of the answer that has had more than one, latest first.
    void recorded(const QHash<QString, QStringList>& aliases);
    void searchFinished(quint64 request, const QList<HistoryPlayer>& players);
    void detailsFinished(quint64 request, const HistoryDetails& details);
    // The team database's list, at connection and whenever another program changed it.
    void watchlistReplaced(const QList<WatchEntry>& watchlist);
    // Whether the team database answers, and how many sightings wait in the queue.
    void teamStatus(bool enabled, bool reachable, qint64 waitingSightings);
    // One message per kind of trouble, until the database answers again.
    void teamProblem(const QString& message);

private:
    enum class OpKind { Record = 1, Watch = 2, Unwatch = 3 };

    bool exec(QSqlQuery& query);
    bool exec(const QString& statement);
    bool openLocal();
    bool createQueueTables();
    bool createTextIndex();
    bool migrateFrom1();
    bool migrateFrom2();
    bool migrateFrom3();
    bool migrateFrom4();
    bool enqueue(OpKind kind, const QByteArray& payload, qint64 sightings);
    void changeWatchlist(const std::function<bool()>& changeLocal, OpKind kind,
                         const QByteArray& payload);
    bool applyOp(int kind, const QByteArray& payload);
    void fail(const QString& error);

    bool teamEnabled() const { return m_team.enabled && !m_teamOff; }
    void connectTeam();
    void heartbeat();
    // Sends the queue in order while the database answers.
    void flush();
    void teamLost(const QString& error);
    void reportTeam(const teamdb::Outcome& outcome);
    void reloadTeamWatchlist();
    void onNotification(const QString& name, int source);
    void emitStatus();
    void closeTeam(bool remove = false);
    // Makes the lists of players from before they were kept, a batch at a time between the
    // other work, in the file and in the team database.
    void fillLists();
    bool fillBatch(HistoryDb& db, const QString& connection, qint64* afterId, QString* error);

    QString m_path;
    const QString m_formerPath;
    const QString m_connection;
    const QString m_teamConnection;
    HistoryDb m_local;
    HistoryDb m_remote;
    TeamDatabaseConfig m_team;
    const TeamDatabaseLimits m_limits;
    QString m_origin;  // this file's name in the team database's record of applied writes
    QTimer* m_heartbeat = nullptr;
    QTimer* m_filler = nullptr;
    // The last player whose lists were made; -1 once none is left.
    qint64 m_localFilled = 0;
    qint64 m_remoteFilled = 0;
    bool m_ok = false;
    std::atomic_bool m_closing{false};
    bool m_teamUp = false;
    // A newer schema, someone else's tables or a missing driver: off until the settings change.
    bool m_teamOff = false;
    QSet<int> m_reported;
};
