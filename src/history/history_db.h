// The player history's tables and queries on one connection, in either back-end: the embedded
// SQLite file or the team's PostgreSQL database. The caller owns the connection and its thread.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "history/player_history.h"
#include "history/team_ban.h"
#include "history/team_report.h"
#include "stats/stats_types.h"

class QSqlQuery;

class HistoryDb {
public:
    enum class Dialect { SQLite, PostgreSQL };

    HistoryDb(QString connection, Dialect dialect);

    Dialect dialect() const { return m_dialect; }
    const QString& connection() const { return m_connection; }
    // The error of the last call that returned false.
    const QString& lastError() const { return m_error; }

    // Creates the players, names, addresses, servers and watchlist tables (no transaction).
    bool createTables();
    // The trigram index over each player's searchable text (every GUID, name without colour
    // codes and address, lower case): SQLite's FTS5, PostgreSQL's pg_trgm. False when it could
    // not be made; the history works without it, only slower.
    bool createSearchIndexes();
    // Whether the database has that index (and, on PostgreSQL, the search's function); asked
    // once after opening.
    bool findTextIndex();
    // PostgreSQL: the search's plans as a function on the server, so that a search is one round
    // trip whichever plan it takes.
    bool createSearchFunction();
    // Gives the players of an older layout their searchable text and drops the former search
    // indexes; createSearchIndexes follows.
    bool addSearchable();
    // Gives the players of an older layout the lists a search answer shows of them (names,
    // addresses, servers, latest first).
    bool addShownLists();
    // Makes the lists of up to `batch` players from before they were kept, the first after
    // `afterId` in id order. *lastId: the last player made, 0 when none was left.
    bool fillLists(qint64 afterId, int batch, qint64* lastId);

    // The team database: who records the next answers (a program's origin). Another program's
    // answer of the same server within one poll of the last one counted is a sighting already
    // counted: each player is counted once per server, however many programs watch it.
    void setRecorder(const QString& recorder) { m_recorder = recorder; }
    // PostgreSQL: the columns that say which program counted a player last, where and when.
    bool addCountColumns();
    // One list answer in the current transaction; every row shown twice counts once.
    bool record(const QString& server, const QList<HistorySighting>& players, qint64 when,
                QHash<QString, qint64>* guidIds);
    bool merge(const QString& server, const HistorySighting& player, qint64 first, qint64 last,
               qint64 count, qint64* playerId);
    // Every name of the GUIDs that have had more than one, latest first.
    bool aliases(const QHash<QString, qint64>& guidIds, QHash<QString, QStringList>* out);
    bool search(const QString& term, int limit, QList<HistoryPlayer>* players);
    bool details(const QString& key, HistoryDetails* details);
    // With `versions`: each entry's version (history_watch_db.cpp). The team database keeps the
    // server's time of each entry's last change and removed entries as such; the file keeps the
    // team's version of each entry as last read from there.
    bool loadWatchlist(QList<WatchEntry>* entries, QHash<QString, qint64>* versions = nullptr);
    bool addWatchVersions();
    bool watchVersion(const QString& key, qint64* version);
    bool setWatchVersions(const QHash<QString, qint64>& versions);
    // The team database: a change applies only over the version its program last read, or over
    // a change of the same program (`by`); *applied tells whether it did.
    bool applyWatch(const WatchEntry& entry, qint64 base, const QString& by, bool* applied);
    bool applyUnwatch(const QString& key, qint64 base, const QString& by, bool* applied);
    bool storeWatch(const WatchEntry& entry);
    bool removeWatch(const QString& key);
    // Makes the table hold exactly `entries` (in the current transaction).
    bool replaceWatchlist(const QList<WatchEntry>& entries);

    // Team bans (history_ban_db.cpp), in the current transaction.
    bool createBanTables();
    bool loadBans(QList<TeamBan>* bans);
    // A new ban (one already there stays as it is), or with `replace` every field of it.
    bool storeBan(const TeamBan& ban, bool replace = false);
    // The earlier reason and expiry go into the ban's history.
    bool editBan(const QString& id, const QString& reason, qint64 expiresAt, const QString& by,
                 qint64 at);
    bool liftBan(const QString& id, const QString& by, qint64 at, bool* lifted = nullptr);
    bool replaceBans(const QList<TeamBan>& bans);
    // Whether this program (`by`) acts on the ban on the server now: false when another one
    // did within windowS.
    bool claimBan(const QString& banId, const QString& server, const QString& by, qint64 now,
                  qint64 windowS, bool* won);
    // Notes that the add-on's own ban was set on the server for the ban, or takes that note
    // back; *changed: whether this call changed it (one program lifts the add-on's ban).
    bool markAddonBan(const QString& banId, const QString& server, bool set, bool* changed);

    // Players' reports (history_report_db.cpp), in the current transaction.
    bool createReportTables();
    // The open reports and those made since `since`.
    bool loadReports(qint64 since, QList<TeamReport>* reports);
    // A new report, unless one with its id or the same words of the same writer on the same
    // server within sameWithinS is there (-1: its id alone).
    bool storeReport(const TeamReport& report, qint64 sameWithinS);
    bool countReport(const QString& id);
    bool claimReport(const QString& id, const QString& by, qint64 at, bool* won);
    bool closeReport(const QString& id, const QString& by, qint64 at, const QString& outcome,
                     const QString& note);
    bool replaceReports(const QList<TeamReport>& reports);

    // What was done to players (history_action_db.cpp), in the current transaction; the
    // latest first.
    bool createActionTable();
    bool storeAction(const HistoryAction& action);
    bool loadActions(const QString& playerKey, int limit, QList<HistoryAction>* actions);
    // The team database: the servers each program is connected to, with the server's time of
    // its last word. This program's rows made exactly `servers`; *others: the servers another
    // program named within freshS.
    bool createPresenceTable();
    bool publishPresence(const QString& origin, const QStringList& servers, qint64 freshS,
                         QStringList* others);
    bool withdrawPresence(const QString& origin);

    // The servers' statistics (history_stats_db.cpp), in the current transaction.
    bool createStatsTables();
    // One sample of a poll with the keys of the players it showed (see historyPlayerKey),
    // rolled up at once; *counted false when another program (`origin`) counted the same poll
    // of the server already.
    bool recordStats(const StatsSample& sample, qint64 origin, const QStringList& players,
                     bool* counted);
    // Raw samples and minute roll-ups from before `beforeMs` go; the rest is kept for good.
    bool thinStats(qint64 beforeMs);
    // The figures of one server, or all with an empty `server`, for the period ending at `now`:
    // six statements on the file, the same six as one (one round trip) on the team database.
    bool loadStats(const QString& server, StatsRange range, qint64 now, StatsReport* report);

    // The team database's record of the queued writes it has applied: *fresh tells whether this
    // one (the origin's op) was new to it. One round trip.
    bool markApplied(const QString& origin, qint64 opId, bool* fresh);

    bool exec(QSqlQuery& query);
    bool exec(const QString& statement);

private:
    // PostgreSQL: a sample's recording as a function on the server (history_stats_team.cpp),
    // so that it is one round trip; recordStats calls it with the players' distinct keys.
    bool createStatsFunction();
    bool recordStatsTeam(const StatsSample& sample, qint64 origin, const QStringList& keys,
                         bool* counted);
    // PostgreSQL's recording: the whole answer in one statement, in the players' key order.
    bool recordTeam(const QString& server, const QList<HistorySighting>& players, qint64 when,
                    QHash<QString, qint64>* guidIds);
    // Text as a literal of the connection's own quoting.
    QString literal(const QString& value) const;
    bool walkThreshold(int limit, double walkCost, qint64* threshold, qint64* players = nullptr);
    // Runs `sql` with its '?' taken by `values` in order: prepared on the file; on the team
    // database written into the statement with the driver's quoting, which sends it in one
    // round trip instead of three (prepare, execute, deallocate).
    bool runBound(QSqlQuery& query, const QString& sql, const QVariantList& values);
    bool walk(const QString& pattern, bool ftsMatch, int limit, QList<qint64>* ids,
              qint64 within = 0);
    bool searchFts(const QString& needle, int limit, QList<qint64>* ids);
    bool searchTrigrams(const QString& needle, int limit, QList<qint64>* ids);
    // The team database's search through its function: plans and players in one statement.
    bool searchTeam(const QString& needle, int limit, QList<HistoryPlayer>* players);
    // One of the shown lists as its table has it, latest first.
    bool readList(const char* table, const char* entry, qint64 id, QStringList* list);
    bool loadPlayers(const QList<qint64>& ids, QList<HistoryPlayer>* players);
    // The players a statement returns (kPlayerColumns of players AS p), in `ids`' order, or in
    // the statement's own without them.
    bool readPlayers(const QString& select, const QList<qint64>* ids,
                     QList<HistoryPlayer>* players);
    bool seenList(const QString& table, const QString& column, qint64 id, QList<HistorySeen>& out);
    QString seenUpsert(const QString& table, const QString& columns, const QString& values,
                       const QString& conflict) const;

    const QString m_connection;
    const Dialect m_dialect;
    QString m_error;
    bool m_textIndex = false;
    bool m_searchFunction = false;
    QString m_recorder;
    // The players counted for the search's plans, and when (ms since the epoch): a count a
    // minute old chooses as well, and saves the team database a round trip per search.
    qint64 m_playerCount = -1;
    qint64 m_playerCountAt = 0;
};

// A search term as a LIKE pattern: its wildcard characters taken literally ('\' escapes).
QString historyLikePattern(const QString& term);
