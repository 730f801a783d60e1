// The player history's storage on the history's worker thread: the embedded SQLite file always,
// and the team's PostgreSQL database when one is set. With the team database every write goes
// first into a queue in the file (in the same transaction as the file's own copy) and is sent
// in order while the database answers; searches ask the team database while it is reachable.
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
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
    // shows, in the player's row; 6: each queued write's own origin, the team's version of each
    // watchlist entry, the writes the team database refused; 7: team bans and players' reports;
    // 8: what was done to players; 9: the servers' statistics.
    static constexpr int kSchemaVersion = 9;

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
    // Team bans (history_store_bans.cpp): in the file, and in the team database through the
    // queue; bansReplaced() follows each change.
    void addBan(const TeamBan& ban);
    void editBan(const QString& id, const QString& reason, qint64 expiresAt, const QString& by);
    void liftBan(const QString& id, const QString& by);
    void importBans(const QList<TeamBan>& bans);
    // Whether this program acts on the ban on the server now (banClaimed()).
    void claimBan(quint64 request, const QString& banId, const QString& server);
    // The add-on's own ban set for it on the server; the note taken back (banClaimed() tells
    // whether this program took it, and so lifts the add-on's ban).
    void markAddonBan(const QString& banId, const QString& server);
    void takeAddonBan(quint64 request, const QString& banId, const QString& server);
    // Players' reports (history_store_reports.cpp); reportsReplaced() follows each change.
    void addReport(const TeamReport& report);
    void countReport(const QString& id);
    // The first claim stands (reportClaimed()); the others see who took it.
    void claimReport(quint64 request, const QString& id, const QString& by);
    void closeReport(const QString& id, const QString& by, const QString& outcome,
                     const QString& note);
    // What was done to a player (history_store_actions.cpp): in the file, and in the team
    // database through the queue.
    void addAction(const HistoryAction& action);
    // The servers this program is connected to, for the team: published at once and at every
    // heartbeat; presenceChanged() tells those another program of the team is connected to.
    void setPresence(const QStringList& servers);
    // The servers' statistics (history_store_stats.cpp): one poll's sample with the keys of the
    // players it showed, in the file and through the queue in the team database; the figures
    // of a chart's period from the team database while it answers, else from the file.
    void recordSample(const StatsSample& sample, const QStringList& players);
    void stats(quint64 request, const QString& server, StatsRange range, qint64 now);
    // How long raw samples are kept (days, at least one).
    void setStatsKeepDays(int days);
    // Another team database (or none): the queue stays and goes to the new one.
    void setTeam(const TeamDatabaseConfig& team);
    // Closes the connections and ends the thread's event loop.
    void close();
    // Called from the window thread at exit: what is still posted goes into the file and its
    // queue only, and a statement waiting for the team database is cut, so the exit does not
    // wait for it.
    void prepareClose() {
        m_closing.store(true);
        m_watch.abortAll();
    }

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
    void teamStatus(bool enabled, bool reachable, qint64 waitingSightings, bool readOnly);
    // One message per kind of trouble, until the database answers again.
    void teamProblem(const QString& message);
    // Whether another program keeps the file busy, and how many answers are held here until
    // it is free.
    void fileBusy(bool busy, qint64 heldAnswers);
    // Every team ban known, after opening, each change, and each change another program made.
    void bansReplaced(const QList<TeamBan>& bans);
    void banClaimed(quint64 request, bool won);
    void reportsReplaced(const QList<TeamReport>& reports);
    void reportClaimed(quint64 request, bool won);
    // The servers another program of the team is connected to; empty while the team database
    // does not answer (nobody is known to be there).
    void presenceChanged(const QStringList& servers);
    void statsFinished(quint64 request, const StatsReport& report);

private:
    enum class OpKind {
        Record = 1,
        Watch = 2,
        Unwatch = 3,
        BanAdd = 4,
        BanEdit = 5,
        BanLift = 6,
        ReportAdd = 7,
        ReportCount = 8,
        ReportClose = 9,
        ActionAdd = 20,
        StatsSample = 30
    };
    struct Op {
        qint64 id = 0;
        int kind = 0;
        QByteArray payload;
        QString origin;
    };

    bool exec(QSqlQuery& query);
    bool exec(const QString& statement);
    // Runs `body` in one write transaction of the file (BEGIN IMMEDIATE: another program's write
    // is waited for), again while the file stays busy. False after a failure or when the file
    // stayed busy; only the former turns the history off.
    bool writeLocal(const std::function<bool(QString*)>& body);
    bool runLocal(const QString& statement, QString* error);
    bool openLocal();
    bool prepareLocal(int found, QString* error);
    bool createQueueTables();
    bool createTextIndex();
    bool migrateFrom1();
    bool migrateFrom2();
    bool migrateFrom3();
    bool migrateFrom4();
    bool migrateFrom5();
    bool enqueue(OpKind kind, const QByteArray& payload, qint64 sightings, QString* error);
    // One answer into the file (and its queue); false when the file stayed busy.
    bool recordNow(const QString& server, const QList<HistorySighting>& players, qint64 when);
    // One sample into the file (and its queue); false when the file stayed busy.
    bool recordSampleNow(const StatsSample& sample, const QStringList& players);
    // While another program keeps the file busy: the file opened again or the held answers
    // written, in order, every kBusyRetryMs.
    void holdWhileBusy();
    void retryBusy();
    void changeWatchlist(const QString& key, const std::function<bool()>& changeLocal, OpKind kind,
                         const std::function<QByteArray(qint64 base)>& payload);
    bool applyOp(int kind, const QByteArray& payload);
    bool applyBanOp(OpKind kind, const QByteArray& payload, bool* applied);
    // A change of the shared lists (bans, reports) in the file and, with a team database, in
    // its queue.
    void changeShared(const std::function<bool()>& changeLocal, OpKind kind,
                      const QByteArray& payload);
    void emitBans();
    void reloadTeamBans();
    bool applyReportOp(OpKind kind, const QByteArray& payload);
    void emitReports();
    void reloadTeamReports();
    bool applyActionOp(const QByteArray& payload);
    bool applyStatsOp(const QByteArray& payload);
    // Drops what is past keeping, at most once an hour, in the file and the team database.
    void thinStats(qint64 now);
    // This program's servers to the team database, and the others' back (presenceChanged).
    void publishPresence();
    // Moves a write the team database refused into the file's dead letters.
    bool setAside(const Op& op, const QString& error);
    void fail(const QString& error);

    bool teamEnabled() const { return m_team.enabled && !m_teamOff; }
    // Asks on a thread of its own whether the server answers, then opens the connection here:
    // a silent server never holds the history's thread for the connect time-out.
    void connectTeam();
    void pinged(quint64 attempt, int answer, bool waited);
    void openTeam();
    void heartbeat();
    // Forgets applied writes and removed watchlist entries older than keepAppliedDays.
    void prune();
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
    // The name of this run's writes in the team database's record of applied ones, new at every
    // start: a copy of the file never reuses an id. Each queued write keeps the one it got.
    const QString m_origin;
    // This file's name as the author of watchlist changes.
    QString m_fileOrigin;
    teamdb::AnswerWatch m_watch;
    // Shared with the ping threads, which outlive the store at exit.
    struct PingState {
        std::mutex mutex;
        HistoryStore* store = nullptr;
    };
    std::shared_ptr<PingState> m_pingState;
    quint64 m_pingAttempt = 0;
    bool m_pinging = false;
    QElapsedTimer m_sincePrune;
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
    // The database refused the last write as read-only; the heartbeat tries again.
    bool m_teamReadOnly = false;
    QSet<int> m_reported;
    // An answer, or a poll's sample with its players' keys.
    struct HeldAnswer {
        QString server;
        QList<HistorySighting> players;
        qint64 when = 0;
        std::optional<StatsSample> sample;
        QStringList keys;
    };
    // Answers and samples that found the file busy, oldest first; written before any later one.
    QList<HeldAnswer> m_held;
    bool writeHeld(const HeldAnswer& held);
    qint64 heldAnswers() const;
    // The file was busy when it was to be opened: opened again at the next retry.
    bool m_openPending = false;
    QTimer* m_busyRetry = nullptr;
    QStringList m_presence;
    // What presenceChanged() said last, so that a heartbeat with no change says nothing.
    QStringList m_othersPresent;
    int m_statsKeepDays = 14;
    qint64 m_statsThinnedAt = 0;
    qint64 m_remoteThinnedAt = 0;
};
