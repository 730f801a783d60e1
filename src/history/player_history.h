// The player history: who was seen on which server under which names and addresses, kept in a
// SQLite file that a worker thread of its own writes and queries.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

#include "history/team_ban.h"
#include "history/team_database.h"
#include "history/team_report.h"
#include "players/player_list.h"
#include "players/players.h"
#include "stats/stats_types.h"

// One player as the list answer showed him, reduced to what the history keeps.
struct HistorySighting {
    QString guid;
    QString name;  // with its colour codes
    QString ip;
};

// A name, address or server of a player, with when it was first and last seen and how often.
struct HistorySeen {
    QString text;
    QDateTime firstSeen;
    QDateTime lastSeen;
    qint64 count = 0;
};

// One player of a search result.
struct HistoryPlayer {
    QString key;          // the player's identity: see historyPlayerKey
    QString guid;         // empty for a player known only by name
    QString name;         // the latest name, with its colour codes
    QStringList names;    // every name without colour codes, latest first
    QStringList ips;      // latest first
    QStringList servers;  // latest first
    QDateTime firstSeen;
    QDateTime lastSeen;
    qint64 sightings = 0;

    // The names other than the latest one.
    QStringList otherNames() const;
};

// Something done to a player by the program for its administrator: an automated action or a
// team ban's enforcement, with the command sent.
struct HistoryAction {
    QString id;         // random, made where it was done
    QString playerKey;  // see historyPlayerKey
    QString name;       // as he was named then, with colour codes
    QString server;     // "host:port"
    qint64 at = 0;      // seconds since the epoch
    QString source;     // "auto: Team kills", "team ban: Cheating"
    QString command;
    QString by;  // "admin@host"
};

// An action done now (a new id), about the player of this GUID and name.
HistoryAction newHistoryAction(const QString& server, const QString& guid, const QString& name,
                               qint64 at, const QString& source, const QString& command,
                               const QString& by);

// A player's details: every name, address and server with its dates.
struct HistoryDetails {
    HistoryPlayer player;
    QList<HistorySeen> names;  // with colour codes as they were seen
    QList<HistorySeen> ips;
    QList<HistorySeen> servers;
    QList<HistoryAction> actions;  // latest first, at most kActionsShown
    static constexpr int kActionsShown = 200;
};

// A watched player: the history file keeps the watchlist too.
struct WatchEntry {
    QString guid;  // empty when the player had no usable GUID
    QString name;  // with colour codes, as he was named when added
    QString note;
    QString addedBy;  // the administrator's user name
    QDateTime addedAt;
    QString addedHost;  // the computer his program ran on

    bool operator==(const WatchEntry&) const = default;

    QString key() const;
};

// A GUID that does not tell players apart: empty, all zeros, or a word the game puts there
// for bots and players whose client sent none.
bool isPlaceholderGuid(const QString& guid);
// A player's identity in the history: his GUID in upper case, or without a usable one his name
// without colour codes in lower case.
QString historyPlayerKey(const QString& guid, const QString& name);
// The server's name in the history: "host:port".
QString historyServerName(const QString& host, qint32 port);
// The log folder's name of a server named so ("host@port"; an IPv6 host has colons of its own,
// so the last one is the port's).
QString historyServerLogFolder(const QString& historyServer);
// The status bar's word on the team database; empty while there is nothing to say.
QString teamStatusText(bool enabled, bool reachable, qint64 waitingSightings,
                       bool readOnly = false);
// The status bar's words while another program keeps the history file busy; empty when free.
QString fileBusyText(bool busy, qint64 heldAnswers);

class HistoryStore;

class PlayerHistory : public QObject, public PlayerAliasProvider {
    Q_OBJECT
public:
    // Search results are cut here: a one-letter term must not fill the window with thousands.
    static constexpr int kSearchLimit = 500;

    explicit PlayerHistory(QObject* parent = nullptr);
    // Lets the worker finish what was posted, waiting a bounded time.
    ~PlayerHistory() override;

    // Opens (creating or migrating) the file on the worker, after moving one found at
    // `formerPath` there; a problem is reported through unavailable(). With a team database,
    // writes go there too (queued in the file while it is away) and searches ask it. Once only.
    void open(const QString& path, const QString& formerPath = QString(),
              const TeamDatabaseConfig& team = {}, const TeamDatabaseLimits& limits = {});
    // Points the history at another team database (or none), e.g. after the options changed.
    void setTeamDatabase(const TeamDatabaseConfig& team);
    // False after a problem: every later call does nothing.
    bool isAvailable() const { return !m_failed; }

    // One finished list answer of a server; returns at once, the worker writes it in one
    // transaction.
    void recordAnswer(const QString& server, const PlayerRecords& players,
                      const QDateTime& when = QDateTime::currentDateTimeUtc());
    // Players a part of whose name (colour codes and case ignored), GUID or IP is the term;
    // all players for an empty term; latest first. The answer comes through searchFinished
    // with the returned number (0 when the history is not available).
    quint64 search(const QString& term, int limit = kSearchLimit);
    // A player's details by key, through detailsFinished.
    quint64 requestDetails(const QString& key);

    void storeWatch(const WatchEntry& entry);
    void removeWatch(const QString& key);

    // Team bans: kept in the file and, with a team database, there for every program of the
    // team; bansChanged() follows each change, here or in another program.
    void addBan(const TeamBan& ban);
    void editBan(const QString& id, const QString& reason, qint64 expiresAt, const QString& by);
    void liftBan(const QString& id, const QString& by);
    void importBans(const QList<TeamBan>& bans);
    const QList<TeamBan>& bans() const { return m_bans; }
    // Whether this program acts on the ban on the server now (another may have just done it):
    // the answer comes through banClaimed with the returned number (0 without a history).
    quint64 claimBan(const QString& banId, const QString& server);
    // The add-on's own ban was set on the server for the team ban; after a lift, whether this
    // program is the one to lift it (through banClaimed).
    void markAddonBan(const QString& banId, const QString& server);
    // Players' reports, shared like the bans; reportsChanged() follows each change.
    void addReport(const TeamReport& report);
    void countReport(const QString& id);
    void closeReport(const QString& id, const QString& by, const QString& outcome,
                     const QString& note);
    const QList<TeamReport>& reports() const { return m_reports; }
    // Whether this administrator takes the report (another may have just done so): through
    // reportClaimed with the returned number.
    quint64 claimReport(const QString& id, const QString& by);
    quint64 takeAddonBan(const QString& banId, const QString& server);
    // What was done to a player; his details show it (and every program's, with a team
    // database).
    void addAction(const HistoryAction& action);
    // The servers ("host:port") this program is logged in to, for the team's other programs.
    void setConnectedServers(const QStringList& servers);
    // The servers another program of the team is logged in to (teamPresenceChanged).
    const QStringList& teamPresence() const { return m_teamPresence; }

    // The servers' statistics: one poll of a server, its players per team and its map (empty
    // while not known). Returns at once; recording it on the worker takes well under 1 ms.
    void recordSample(const QString& server, const PlayerRecords& players, const QString& map,
                      const QDateTime& when = QDateTime::currentDateTimeUtc());
    // The figures of one server (empty: all) for the chart's period ending at `now` (ms since
    // the epoch), through statsFinished with the returned number (0 without a history).
    quint64 requestStats(const QString& server, StatsRange range, qint64 now);
    // How long raw samples are kept; the roll-ups stay.
    void setStatsKeepDays(int days);

    // PlayerAliasProvider: answered from what the last recorded answers brought back, so the
    // tooltip never waits on the file.
    QStringList otherNames(const MYPLAYERS& player) const override;

signals:
    // The one message about a damaged, locked or unusable file.
    void unavailable(const QString& message);
    void watchlistLoaded(const QList<WatchEntry>& entries);
    // The team's list as the team database holds it now (another program may have changed it).
    void watchlistReplaced(const QList<WatchEntry>& entries);
    // For the status bar: see teamStatusText.
    void teamStatusChanged(bool enabled, bool reachable, qint64 waitingSightings, bool readOnly);
    // Another program keeps the file busy: answers wait in memory (none lost) until it is free.
    void fileBusyChanged(bool busy, qint64 heldAnswers);
    // One message per kind of trouble with the team database; the history goes on.
    void teamProblem(const QString& message);
    void answerRecorded();
    void searchFinished(quint64 request, const QList<HistoryPlayer>& players);
    void detailsFinished(quint64 request, const HistoryDetails& details);
    void bansChanged();
    void banClaimed(quint64 request, bool won);
    void reportsChanged();
    void reportClaimed(quint64 request, bool won);
    void teamPresenceChanged(const QStringList& servers);
    void statsFinished(quint64 request, const StatsReport& report);

private:
    void fail(const QString& path, const QString& error);
    template <typename F>
    void post(F&& job);

    QThread* m_thread = nullptr;
    HistoryStore* m_store = nullptr;
    QList<TeamBan> m_bans;
    QList<TeamReport> m_reports;
    QStringList m_teamPresence;
    QString m_path;
    bool m_failed = false;
    quint64 m_lastRequest = 0;
    // Every name (without colour codes) of the GUIDs recorded so far, latest first.
    QHash<QString, QStringList> m_aliases;
};
