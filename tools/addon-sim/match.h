// The simulated game server: players, bans, maps, server variables, the
// random event stream and the game commands that change the match.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QRandomGenerator>

namespace addonsim {

// Event kinds as bits of the "/zrk" subscription mask.
enum EventKind : int {
    kInfo = 1,
    kWarn = 2,
    kChat = 4,
    kKick = 8,
    kVote = 16,
    kEtpro = 32,
    kKill = 64,
    kRcon = 128,
    kClog = 256,
};
constexpr int kAllKinds = 511;

struct Event {
    int kind = kInfo;
    QByteArray line;
};

struct Player {
    int slot = 0;
    QByteArray name;  // Windows-1252, may hold "^" colour codes and single spaces
    int level = 0;
    QByteArray guid;
    QByteArray etproGuid;
    QByteArray ip;
    QByteArray team;  // "b" Allies, "r" Axis, "s" spectator, "-" still connecting
    QByteArray cls;   // "C", "E", "F", "M", "S"; empty only with a one-word name
    int kills = 0;
    int deaths = 0;
    int teamkills = 0;
    int teamdeaths = 0;
    qint64 joinedMs = 0;  // match clock time of joining, negative for the first players
    int warnings = 0;
    bool muted = false;
    bool pmuted = false;
    bool referee = false;
};

struct Ban {
    QByteArray guid;
    QByteArray name;
    QByteArray reason;
    QByteArray date;
    QByteArray bannedBy;
    QByteArray expires;
};

struct CommandResult {
    QList<QByteArray> reply;  // untagged answer lines for the issuer
    QList<Event> events;      // lines for the event stream
};

class Match {
public:
    static constexpr int kMaxClients = 24;

    Match(quint32 seed, int playerCount);

    const QList<Player>& players() const { return players_; }
    const QList<Ban>& bans() const { return bans_; }
    const QList<QByteArray>& maps() const { return maps_; }
    const QList<QPair<QByteArray, QList<QByteArray>>>& campaigns() const { return campaigns_; }
    QList<QPair<QByteArray, QByteArray>> serverVars() const;
    qint64 nowMs() const { return clock_.elapsed(); }
    bool paused() const { return paused_; }
    bool teamsLocked() const { return locked_; }

    // Next line(s) of the regular stream (one event, sometimes two lines, as
    // for a kick followed by the disconnect). May change the player list.
    QList<Event> nextEvents();

    // One flood line of a kind allowed by mask, without changing the match;
    // never a connect, disconnect or name change. kind receives the kind;
    // empty when mask holds no kind.
    QByteArray floodLine(int mask, QRandomGenerator& rng, int* kind) const;

    // A game command ("kick", "putaxis" ... without its "!"). silent: the
    // "/!" form, which is not announced.
    CommandResult gameCommand(const QByteArray& word, const QByteArray& args,
                              const QByteArray& admin, bool silent);
    bool knowsGameCommand(const QByteArray& word) const;

    // Removes every ban of guid (either guid of a player); false when none.
    bool unban(const QByteArray& guid);

    static QByteArray gametypeName(int gametype);

    void setHostname(const QByteArray& name) { hostname_ = name; }

private:
    QByteArray hostname_ = "^1Zarnik ^7Simulated ^3Server";
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_.bounded(n)); }
    bool chance(int percent) { return pick(100) < percent; }
    const QByteArray& pickOf(const QList<QByteArray>& list) { return list.at(pick(list.size())); }

    Player makePlayer(int slot, qint64 joinedMs, bool oneWord = false);
    QByteArray freshName(bool oneWord);
    bool nameFits(const QByteArray& name, qsizetype ignoreIndex) const;
    int freeSlot() const;
    qsizetype indexOfSlot(int slot) const;
    QList<qsizetype> indicesOfTeam(const QByteArray& team) const;
    QByteArray randomGuid();
    QByteArray randomIp();
    QByteArray decorate(int kind, const QByteArray& line);
    void resetStats();
    void ensureClass(Player& p);
    QByteArray nowStamp(qint64 addSeconds = 0) const;

    QList<Event> killEvent();
    QList<Event> infoEvent();
    QList<Event> kickEvent();
    QList<Event> simpleEvent(int kind);
    Event disconnectLine(const Player& p);

    QRandomGenerator rng_;
    QElapsedTimer clock_;
    QList<Player> players_;
    QList<Ban> bans_;
    QList<QByteArray> maps_;
    QList<QPair<QByteArray, QList<QByteArray>>> campaigns_;
    QList<QByteArray> namePool_;
    int generatedNames_ = 0;
    int minPlayers_ = 12;
    int maxPlayers_ = 20;
    QByteArray map_;
    QByteArray campaign_;
    int gametype_ = 3;
    bool cheats_ = false;
    bool paused_ = false;
    bool locked_ = false;
    bool voteRunning_ = false;
};

}  // namespace addonsim
