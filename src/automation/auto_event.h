// What automation sees of a received or logged line: the event's kind, the player it names
// first as its actor, and its text; and the players those names are looked up in.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

#include "console/classify.h"
#include "players/players.h"

enum class AutoEventKind {
    Chat,
    TeamChat,
    Kill,
    TeamKill,
    Connect,
    Disconnect,
    NameChange,
    Vote,
    Other,  // an event line of another shape: only rules on "any" see it
};
constexpr int kAutoEventKinds = 9;

struct AutoEvent {
    AutoEventKind kind = AutoEventKind::Other;
    QString body;   // the plain line after its headline, trimmed; "any" rules match this
    QString text;   // the message of a chat line, else the body; other rules match this
    QString actor;  // the plain name the line names first as its actor; empty when none
    // `lead` starts with the actor's name and then `actorEnd`: a name that holds `actorEnd`
    // itself is found by trying the known names against `lead`.
    QString lead;
    QString actorEnd;
    QString newName;  // a name change: the name taken
    int slot = -1;    // a connect or disconnect line: the slot it names
};

namespace autoevent {

// Where the parts of a line's plain body lie, found once for both the quick look at every
// line and the event made of the few that match a rule.
struct Shape {
    AutoEventKind kind = AutoEventKind::Other;
    qsizetype textStart = 0;   // a chat line's message
    qsizetype leadStart = -1;  // the actor's name; -1 when the line names none
    qsizetype actorEnd = -1;   // where `marker` follows the name
    QLatin1StringView marker;
    qsizetype newNameStart = -1;
    int slot = -1;
};
Shape shapeOf(ConsoleKind kind, QStringView body);
// The kind of a received line's headline, as the console finds it, and where the body after
// the headline starts; Ordinary without one.
ConsoleKind headlineOf(QStringView line, qsizetype* bodyStart);

// The event of a received line; none for a line without an event headline (the program's own
// notices and echoes, and the add-on's replies, are such lines).
std::optional<AutoEvent> parseReceived(const QString& line);
// The event of a line of a daily log, its time stamp already cut off. A line logged with its
// headline reads as received; without (headlines hidden) what is left of the headline is a
// leading blank, and the kind is told by the line's shape. The program's own lines have
// neither and give none.
std::optional<AutoEvent> parseLogged(const QString& line);

// What an info line's plain body tells the player list: who connected on which slot, who left,
// who took which name; the kind is Other for other info lines. For a body read straight from a
// log's bytes, which are its characters in Latin-1 when none lies in 0x80-0x9F (where the log's
// code page has others) and it holds no colour code; it gives what parseLogged gives.
struct RosterChange {
    AutoEventKind kind = AutoEventKind::Other;
    QString actor;
    QString newName;
    int slot = -1;
};
RosterChange rosterChangeOf(QLatin1StringView body);

// What the plain body of every line of this kind holds, its shape being found by it (in this
// letter case); empty for chat and other lines, which need nothing.
QLatin1StringView markerOf(AutoEventKind kind);

// The configuration's event names: "chat", "teamchat", ... and "any" (nullopt for "any").
// False when the name is none of them.
bool eventFromName(const QString& name, std::optional<AutoEventKind>* kind);
QString eventName(AutoEventKind kind);

}  // namespace autoevent

// One player as automation finds them by name.
struct RosterPlayer {
    QString plainName;  // without colour codes, trimmed
    MYPLAYERS record;
    bool levelKnown = true;  // a player known only from a connect line has no level yet
};

// The players a page's list holds (or, in a trial, what the logs told of them).
class PlayerRoster {
public:
    enum class Status { Unique, Unknown, Duplicate };
    struct Found {
        Status status = Status::Unknown;
        const RosterPlayer* player = nullptr;  // set when unique
    };

    void setPlayers(const PlayerRecords& players);
    const QList<RosterPlayer>& players() const { return m_players; }
    qsizetype size() const { return m_players.size(); }

    // Exact names first; without one, the same name in other letter case.
    Found find(const QString& plainName) const;
    // The players whose name, followed by `end`, begins `lead`.
    Found findLeading(const QString& lead, const QString& end) const;

    // A trial follows the logs: a connect adds the player (level unknown) in place of whoever
    // held the slot, a disconnect removes them, a name change renames them.
    void connectPlayer(const QString& plainName, int slot);
    void removePlayer(const QString& plainName);
    void renamePlayer(const QString& oldName, const QString& newName);

private:
    QList<RosterPlayer> m_players;
};
