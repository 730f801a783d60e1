/*
 * Keeps the state of a simulated game server (players, bans, map, votes, locks) and turns changes
 * to it into event lines. State changes come from two sides: nextEvents rolls a random event for
 * the regular stream, and gameCommand carries out an administrator's command. Both edit the same
 * players_ list, which stays sorted by slot, and both return the events for the caller to send.
 * floodLine only reads that state and makes lines for load tests. Texts are held in the wire's
 * single-byte encoding from the start, so lines are put together without further conversion.
 */
#include "match.h"

#include <QDateTime>
#include <QString>
#include <algorithm>

#include "wire.h"

namespace addonsim {

namespace {

// Source texts are UTF-8; the wire speaks Windows-1252, which equals
// Latin-1 for every character used here.
QByteArray w(const char* utf8) {
    // Latin-1 and Windows-1252 differ in the bytes 0x80 to 0x9F. A new text with a euro sign or
    // curly quotes would come out as "?" here, so keep such characters out of the lists below.
    return QString::fromUtf8(utf8).toLatin1();
}

QList<QByteArray> wl(std::initializer_list<const char*> texts) {
    QList<QByteArray> out;
    for (const char* t : texts) {
        out.append(w(t));
    }
    return out;
}

// The master list of player names, converted once. Each Match copies it and takes names out of its
// own copy, so this one must stay constant. Some names have to be free of spaces, because the
// first player asks for a one-word name.
const QList<QByteArray>& namePool() {
    static const QList<QByteArray> pool = wl({
        "^1Sniper ^7Wolf",
        "^4Der Müller",
        "^aLazy ^7Bones",
        "^3Jörg",
        "^2Großer ^7Hans",
        "^5Käse ^7Brot",
        "^7Medic ^1Max",
        "^0Dark ^7Knight",
        "^dPanzer ^7Faust",
        "^6Pink ^7Panther",
        "^3Captain ^7Obvious",
        "^1[FR]^7Le Baron",
        "^bEngi ^7Nerd",
        "^9Silent ^7Bob",
        "^2Green ^7Mamba",
        "^8Bier ^7König",
        "^7Covert ^3Ops",
        "^1Red ^7Baron",
        "^4Blue^7Berry",
        "^cSchnitzel ^7Mann",
        "^5Ice ^7Cold",
        "^3Sunny ^7Side",
        "^1Fritz",
        "^4Tommy ^7Gun",
        "^aLuger ^7Larry",
        "^7Airstrike ^1Andy",
        "^2Flak ^7Jacket",
        "^6Mütze",
        "^eHeadshot ^7Harry",
        "^1Rambo",
        "^3Sgt. ^7Pepper",
        "^7Noob ^2Slayer",
        "^5Träger ^7Otto",
        "^1Knödel",
        "^dStuka ^7Pilot",
        "^8Kaffee ^7Tasse",
        "^4Medi ^7Pack",
        "^7Landmine ^1Lisa",
        "^3Garand ^7Gary",
        "^fMortar ^7Mike",
        "^2Smoke ^7Screen",
        "^9Bunker ^7Buster",
        "^1Dyna ^7Mite",
        "^cRadar ^7Love",
        "^4Oasis ^7Owl",
        "^aGold ^7Rusher",
        "^5Frost ^7Bite",
        "^3Battery ^7Ben",
    });
    return pool;
}

// These names are plain ASCII and need no conversion. A text with umlauts has to go through wl()
// like the lists around it.
const QList<QByteArray>& weapons() {
    static const QList<QByteArray> list = {
        "MP40",      "Thompson",  "Sten",     "K43",      "Garand", "FG42",   "Panzerfaust",
        "MG42",      "Grenade",   "Knife",    "Luger",    "Colt",   "Mortar", "Flamethrower",
        "Airstrike", "Artillery", "Dynamite", "Landmine", "Satchel"};
    return list;
}

const QList<QByteArray>& chatTexts() {
    static const QList<QByteArray> list = wl({
        "gg",
        "^1lol",
        "Schönes Spiel, Leute",
        "Grüße aus München",
        "need a medic at the ^3bridge",
        "wer hat meinen Käse gegessen?",
        "^2nice shot ^7mate",
        "Straße gesperrt, go left",
        "push push push",
        "ammo please",
        "Über den Zaun springen geht nicht",
        "^5brb ^7coffee",
        "wo ist der Schlüssel?",
        "spawnkilling is lame",
        "engi to the tank ^1now",
    });
    return list;
}

const QList<QByteArray>& warnReasons() {
    static const QList<QByteArray> list =
        wl({"Watch your language", "Spawnkilling", "Teamkilling is not allowed",
            "No spamming please", "Übertriebenes Fluchen", "Camping in the spawn"});
    return list;
}

const QList<QByteArray>& objectives() {
    static const QList<QByteArray> list =
        wl({"the Main Gate", "the Forward Bunker", "the Tank Barrier", "the Gold Crates",
            "the Radar Parts", "the Wall", "the Command Post", "the Fuel Depot"});
    return list;
}

const QList<QByteArray>& voteSubjects() {
    static const QList<QByteArray> list = {"Map Restart", "Shuffle Teams", "Next Map",
                                           "Swap Teams",  "Kick Player",   "Mute Player"};
    return list;
}

const QList<QByteArray>& rconCommands() {
    static const QList<QByteArray> list = {
        "g_friendlyfire 1", "g_speed 320", "sv_fps 20",         "g_heavyWeaponRestriction 10",
        "timelimit 30",     "g_warmup 15", "team_maxplayers 10"};
    return list;
}

const QList<QByteArray>& generalInfos() {
    static const QList<QByteArray> list =
        wl({"Warmup ends in 10 seconds", "Round started", "Allies lead 2:1",
            "Next map in rotation: ^3radar", "Server restart tonight at 04:00",
            "Bitte fair spielen, Grüße vom Admin-Team"});
    return list;
}

// Maps the one-letter team codes of Player to words. The code "-" of a player who is still
// connecting ends up as "none".
QByteArray teamName(const QByteArray& team) {
    if (team == "r") {
        return "Axis";
    }
    if (team == "b") {
        return "Allies";
    }
    if (team == "s") {
        return "Spectators";
    }
    return "none";
}

// QByteArray::toLower() changes ASCII letters only. The way through QString lowers umlauts as
// well, so "JÖRG" and "jörg" compare as equal.
QByteArray lowerText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes).toLower().toLatin1();
}

// Applied to free text from administrators and to names stored in bans. Trimming comes last, so
// text made of control bytes alone ends up empty, which the rcon and chat commands rely on when
// they test for missing text.
QByteArray sanitize(QByteArray text) {
    // Quotes would break the quoted fields of ban rows; control bytes are
    // never wanted inside a line.
    for (char& c : text) {
        if (c == '"') {
            c = '\'';
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The comparison is made on unsigned values. Where char is signed, an umlaut is
            // negative and would otherwise be blanked as a control byte.
            c = ' ';
        }
    }
    return text.trimmed();
}

}  // namespace

// Builds a match that seems to have run for a while: players with past join times and scores, and
// a few old bans. The random draws depend on their order, so a draw added in the middle changes
// what a given seed produces after it.
Match::Match(quint32 seed, int playerCount) : rng_(seed) {
    clock_.start();
    namePool_ = namePool();
    maps_ = {"oasis",          "battery",   "goldrush",     "radar",        "railgun",
             "fueldump",       "adlernest", "supplydepot2", "braundorf_b4", "frostbite",
             "sw_goldrush_te", "et_ice",    "tc_base",      "caen2"};
    campaigns_ = {{"cmpgn_northafrica", {"oasis", "battery", "goldrush"}},
                  {"cmpgn_centraleurope", {"radar", "railgun", "fueldump"}},
                  {"cmpgn_zarnik_classics", {"adlernest", "supplydepot2", "braundorf_b4"}}};
    map_ = pickOf(maps_);

    // The upper limit also protects the slot search below, which would loop forever if there were
    // more players than slots.
    playerCount = std::clamp(playerCount, 0, kMaxClients);
    // The range within which random joins, leaves and kicks keep the player count. Starting with 5
    // players gives 5 to 20, starting with 30 gives 12 to 30. Commands from administrators may
    // still go below it.
    minPlayers_ = std::min(12, playerCount);
    maxPlayers_ = std::max(20, playerCount);

    for (int i = 0; i < playerCount; ++i) {
        // Spread the first players over the slots like a server that ran a while.
        int slot = pick(kMaxClients);
        // Walks on to the next free slot and wraps at the end, so two players cannot share a slot.
        while (indexOfSlot(slot) >= 0) {
            slot = (slot + 1) % kMaxClients;
        }
        // The join time is negative, 60 to 1559 seconds before the match clock started, so that
        // time played is plausible from the first answer on. The last argument asks for a one-word
        // name for the first player.
        Player p = makePlayer(slot, -static_cast<qint64>(60 + pick(1500)) * 1000, i == 0);
        // The first two players are spectators. With more than 12 players the third is still
        // connecting, which gives the lists an "N/A" row. The rest alternate, odd numbers to
        // Allies and even ones to Axis.
        if (i < 2) {
            p.team = "s";
        } else if (i == 2 && playerCount > 12) {
            p.team = "-";
        } else {
            p.team = (i % 2) ? QByteArray("b") : QByteArray("r");
        }
        if (p.team != "-") {
            // Scores are limited by the time played. A player who joined 90 seconds ago counts as
            // 2 minutes, so kills and deaths each lie between 0 and 4.
            const int minutes = static_cast<int>(-p.joinedMs / 60000) + 1;
            p.kills = pick(minutes * 2 + 1);
            p.deaths = pick(minutes * 2 + 1);
            p.teamkills = chance(20) ? pick(3) : 0;
            p.teamdeaths = chance(20) ? pick(3) : 0;
        }
        // One spectator with a one-word name shows the empty class column.
        if (i == 0 && !p.name.contains(' ')) {
            p.cls.clear();
        }
        players_.append(p);
    }
    // Players were added in the order of their random slots. Sorting puts the lists in slot order;
    // removing a player keeps that order, but adding one needs a new sort.
    std::sort(players_.begin(), players_.end(),
              [](const Player& a, const Player& b) { return a.slot < b.slot; });

    const QList<QByteArray> banNames =
        wl({"^1Cheater ^7McCheat", "^3Aim ^7Bot", "^5Wall ^7Hacker", "^2Spam ^7König"});
    const QList<QByteArray> banReasons =
        wl({"Aimbot", "Wallhack", "Beleidigung", "Spam & Flood", "Teamkilling"});
    // Gives three to five bans. There are four prepared names, so a fifth ban takes the fallback
    // name below instead of reading past the list.
    const int banCount = 3 + pick(3);
    for (int i = 0; i < banCount; ++i) {
        Ban b;
        b.guid = randomGuid();
        b.name = i < banNames.size() ? banNames[i] : w("^7Anonymous ^1Troll");
        b.reason = pickOf(banReasons);
        // The ranges are chosen so that no part needs zero padding: months 01 to 09, days 10 to
        // 19, hours 20 to 23, minutes and seconds 10 to 59. Draws of 4, 3, 1, 5 and 9 give
        // "2024-05-13 21:15:19".
        b.date = QByteArray("2024-0") + QByteArray::number(1 + pick(9)) + "-1" +
                 QByteArray::number(pick(10)) + " 2" + QByteArray::number(pick(4)) + ":" +
                 QByteArray::number(10 + pick(50)) + ":" + QByteArray::number(10 + pick(50));
        b.bannedBy = chance(50) ? QByteArray("admin") : QByteArray("zarnik");
        b.expires = chance(60) ? QByteArray("never") : QByteArray("2030-12-31 23:59:59");
        bans_.append(b);
    }
}

// Gives 32 upper-case hexadecimal digits, the length that the GUID column of the player list is
// made for.
QByteArray Match::randomGuid() {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray g(32, '0');
    for (char& c : g) {
        c = hex[pick(16)];
    }
    return g;
}

QByteArray Match::randomIp() {
    // The first number runs from 11 to 222, with 127 moved to 128. That leaves out the 10.x
    // private range, loopback and multicast addresses.
    int a = 11 + pick(212);
    if (a == 127) {
        a = 128;
    }
    return QByteArray::number(a) + '.' + QByteArray::number(pick(256)) + '.' +
           QByteArray::number(pick(256)) + '.' + QByteArray::number(1 + pick(254));
}

// Checks a candidate against the fixed rules and against the current players, without regard to
// case. ignoreIndex skips one player; -1 compares with everyone, so on a rename the new name may
// not overlap the player's own old one either.
bool Match::nameFits(const QByteArray& name, qsizetype ignoreIndex) const {
    // The client removes a leaving player by finding the first known name in
    // the disconnect line, so no name may contain another one, nor words of
    // that line.
    const QByteArray lower = lowerText(name);
    // Spaces at the ends or in pairs would be lost when the client collapses runs, "=" would look
    // like the start of an escape, and "N/A" and "ZRK-" have meanings of their own. The long text
    // holds the words of info lines: a name such as "slot" is found inside it and refused.
    if (name.isEmpty() || name.startsWith(' ') || name.endsWith(' ') || name.contains("  ") ||
        name.contains("N/A") || name.contains("ZRK-") || name.contains('=') ||
        QByteArray("zrk-info: on slot 23 disconnected connected namechange: ->").contains(lower)) {
        return false;
    }
    for (qsizetype i = 0; i < players_.size(); ++i) {
        if (i == ignoreIndex) {
            continue;
        }
        const QByteArray other = lowerText(players_[i].name);
        // Containment is tested both ways, since either name may be the longer one. "^1Max" and
        // "^7Medic ^1Max" cannot play together, whoever comes first.
        if (other.contains(lower) || lower.contains(other)) {
            return false;
        }
    }
    return true;
}

// Draws from the pool and takes the chosen name out, so it is not handed out twice. A rename puts
// the old name back, but leaving players do not return theirs, so a long run shrinks the pool and
// moves on to numbered names.
QByteArray Match::freshName(bool oneWord) {
    // The number of tries is limited because the names left may all clash with current players or,
    // for oneWord, all contain spaces.
    for (int attempt = 0; attempt < 64 && !namePool_.isEmpty(); ++attempt) {
        const qsizetype i = pick(namePool_.size());
        const QByteArray candidate = namePool_.at(i);
        if ((!oneWord || !candidate.contains(' ')) && nameFits(candidate, -1)) {
            namePool_.removeAt(i);
            return candidate;
        }
    }
    // This loop ends because the counter only rises and so each try is a new name. The closing
    // "^9." keeps numbers from containing each other: without it "#1" would be found in "#12" and
    // be refused by nameFits.
    for (;;) {
        ++generatedNames_;
        const QByteArray candidate =
            oneWord ? "^5Recruit#" + QByteArray::number(generatedNames_) + "^9."
                    : "^5Recruit ^7#" + QByteArray::number(generatedNames_) + "^9.";
        if (nameFits(candidate, -1)) {
            return candidate;
        }
    }
}

// Fills an empty class and leaves an existing one alone, so a change of team does not change a
// player's class.
void Match::ensureClass(Player& p) {
    static const QList<QByteArray> classes = {"C", "E", "F", "M", "S"};
    if (p.cls.isEmpty()) {
        p.cls = pickOf(classes);
    }
}

// Creates a player in the connecting state, team "-", with zero scores. The player is not added to
// players_; the caller does that and restores the slot order. Two players made without adding the
// first could get overlapping names.
Player Match::makePlayer(int slot, qint64 joinedMs, bool oneWord) {
    Player p;
    p.slot = slot;
    p.name = freshName(oneWord);
    static const int levels[] = {0, 0, 0, 0, 0, 1, 1, 2, 3, 4, 5};
    // Repeated entries set the odds: five of the eleven are level 0 and two are level 1, so high
    // levels stay rare.
    p.level = levels[pick(11)];
    p.guid = randomGuid();
    // This second GUID has 40 digits, 32 plus 8, and is unrelated to the first. Only a ban by
    // "bani" stores it.
    p.etproGuid = randomGuid() + randomGuid().left(8);
    p.ip = randomIp();
    p.team = "-";
    ensureClass(p);
    p.joinedMs = joinedMs;
    return p;
}

// Finds the lowest free slot, or -1 when the server is full.
int Match::freeSlot() const {
    for (int s = 0; s < kMaxClients; ++s) {
        if (indexOfSlot(s) < 0) {
            return s;
        }
    }
    return -1;
}

// Slots have gaps, so a slot number is not an index into players_. The index returned holds only
// until a player is added or removed; -1 means that the slot is empty.
qsizetype Match::indexOfSlot(int slot) const {
    for (qsizetype i = 0; i < players_.size(); ++i) {
        if (players_[i].slot == slot) {
            return i;
        }
    }
    return -1;
}

QList<qsizetype> Match::indicesOfTeam(const QByteArray& team) const {
    QList<qsizetype> out;
    for (qsizetype i = 0; i < players_.size(); ++i) {
        if (players_[i].team == team) {
            out.append(i);
        }
    }
    return out;
}

// Rolls how a line goes out. Of 100 values, 0 to 3 call the stronger form of escaping, 4 to 15 the
// weaker one, and the other 84 leave the line as it is.
QByteArray Match::decorate(int kind, const QByteArray& line) {
    Q_UNUSED(kind);
    // Now and then the add-on sends umlauts and spaces as "=XX" escapes.
    const int roll = pick(100);
    if (roll < 4) {
        // Finds the offset behind the tag's colon; the +1 in the next line also skips the space.
        // For "ZRK-INFO: Bob" the colon is at 8 and escaping gets the offset 10, where "Bob"
        // begins, so that the tag itself stays recognizable.
        const qsizetype headline = line.indexOf(':') + 1;
        return escapeText(line, true, headline + 1);
    }
    if (roll < 16) {
        return escapeText(line, false);
    }
    return line;
}

// The client finds the leaving player by the name in this line, so it must be the exact name known
// so far. It needs the player's data, so build it before the entry is removed or from a copy.
Event Match::disconnectLine(const Player& p) {
    return {kInfo, decorate(kInfo, "ZRK-INFO: " + p.name + " on slot " +
                                       QByteArray::number(p.slot) + " disconnected")};
}

// Uses the local wall clock, not the match clock, because these stamps are shown as ban dates.
// addSeconds moves the stamp forward for an expiry time.
QByteArray Match::nowStamp(qint64 addSeconds) const {
    return QDateTime::currentDateTime()
        .addSecs(addSeconds)
        .toString("yyyy-MM-dd HH:mm:ss")
        .toLatin1();
}

void Match::resetStats() {
    const qint64 now = nowMs();
    for (Player& p : players_) {
        p.kills = p.deaths = p.teamkills = p.teamdeaths = 0;
        // The join time restarts together with the scores. Otherwise new kills would be divided by
        // the old playing time and kills per minute would be far too low.
        p.joinedMs = now;
    }
}

// Mixes fixed settings with live state, so commands such as map, gametype, pause and lock show up
// in the next server info answer. The order here is the order of the lines sent.
QList<QPair<QByteArray, QByteArray>> Match::serverVars() const {
    return {
        {"sv_hostname", hostname_},
        {"mapname", map_},
        {"gamename", "etpro"},
        {"g_gametype", QByteArray::number(gametype_)},
        {"timelimit", "30"},
        {"players", QByteArray::number(players_.size())},
        {"sv_maxclients", QByteArray::number(kMaxClients)},
        {"sv_privateClients", "4"},
        {"g_needpass", "0"},
        {"sv_punkbuster", "1"},
        {"version", "ET 2.60b linux-i386 May  8 2006"},
        {"protocol", "84"},
        {"zarnik", "1.0 (addon-sim)"},
        {"fs_game", "etpro"},
        {"sv_cheats", cheats_ ? "1" : "0"},
        {"g_campaign", campaign_.isEmpty() ? QByteArray("none") : campaign_},
        {"g_paused", paused_ ? "1" : "0"},
        {"g_teamslocked", locked_ ? "1" : "0"},
    };
}

QByteArray Match::gametypeName(int gametype) {
    switch (gametype) {
        case 0:
            return "Single Player";
        case 1:
            return "Cooperative";
        case 2:
            return "Objective";
        case 3:
            return "Stopwatch";
        case 4:
            return "Campaign";
        case 5:
            return "Last Man Standing";
        case 6:
            return "Map Voting";
        default:
            return "Unknown";
    }
}

// ---- regular event stream ------------------------------------------------

QList<Event> Match::nextEvents() {
    // One roll picks the kind of event by rising limits, so a share is the gap to the limit
    // before: kills 30 of 100, info 16, chat 18, votes 6, kicks 4, warnings 6, etpro 7, clog 8 and
    // rcon the last 5. Raising one limit takes from the next kind.
    const int roll = pick(100);
    if (roll < 30) {
        return killEvent();
    }
    if (roll < 46) {
        return infoEvent();
    }
    if (roll < 64) {
        return simpleEvent(kChat);
    }
    if (roll < 70) {
        return simpleEvent(kVote);
    }
    if (roll < 74) {
        return kickEvent();
    }
    if (roll < 80) {
        return simpleEvent(kWarn);
    }
    if (roll < 87) {
        return simpleEvent(kEtpro);
    }
    if (roll < 95) {
        return simpleEvent(kClog);
    }
    return simpleEvent(kRcon);
}

QList<Event> Match::killEvent() {
    const QList<qsizetype> axis = indicesOfTeam("r");
    const QList<qsizetype> allies = indicesOfTeam("b");
    // No one can be killed while the match is paused or a team is empty. Chat takes the place of
    // the kill so that the stream does not fall silent, and it also keeps the picks below from an
    // empty list.
    if (paused_ || axis.isEmpty() || allies.isEmpty()) {
        return simpleEvent(kChat);
    }
    const bool axisKills = chance(50);
    const QList<qsizetype>& own = axisKills ? axis : allies;
    const QList<qsizetype>& other = axisKills ? allies : axis;
    // This is a reference into players_, so nothing may add or remove players until the scores
    // below are updated.
    Player& killer = players_[own.at(pick(own.size()))];
    // A teamkill needs a second player in the team. Even then the pick may hit the killer, which
    // the address comparison below catches before any score has changed.
    const bool teamkill = own.size() > 1 && chance(8);
    qsizetype victimIndex = teamkill ? own.at(pick(own.size())) : other.at(pick(other.size()));
    if (&players_[victimIndex] == &killer) {
        return simpleEvent(kChat);
    }
    Player& victim = players_[victimIndex];
    const QByteArray weapon = pickOf(weapons());
    if (teamkill) {
        // Teamkills have counters of their own and do not raise kills or deaths, so the K/D ratio
        // stays untouched by them.
        ++killer.teamkills;
        ++victim.teamdeaths;
        return {{kKill, decorate(kKill, "ZRK-KILL: " + killer.name + "^7 teamkilled " +
                                            victim.name + "^7 with " + weapon)}};
    }
    ++killer.kills;
    ++victim.deaths;
    return {{kKill, decorate(kKill, "ZRK-KILL: " + killer.name + "^7 killed " + victim.name +
                                        "^7 with " + weapon)}};
}

// Makes one change to the player list, or a general notice. Rolls 0 to 19 are a join, 20 to 39 a
// leave, 40 to 54 a rename, 55 to 79 a change of team and the rest a notice. A branch that finds
// nothing to do, such as a join on a full server, falls through to the notice at the end.
QList<Event> Match::infoEvent() {
    const int count = static_cast<int>(players_.size());
    int roll = pick(100);
    // Keep the player count inside its range.
    if (count <= minPlayers_ && roll >= 20 && roll < 40) {
        // At the lower limit a leave turns into a join, and at the upper limit a join into a
        // leave. With the count at the minimum, a roll of 30 becomes 0 and someone connects. The
        // limits are at least eight apart, so both rules cannot apply at once.
        roll = 0;
    }
    if (count >= maxPlayers_ && roll < 20) {
        roll = 20;
    }
    if (roll < 20) {
        const int slot = freeSlot();
        if (slot >= 0) {
            Player p = makePlayer(slot, nowMs());
            players_.append(p);
            std::sort(players_.begin(), players_.end(),
                      [](const Player& a, const Player& b) { return a.slot < b.slot; });
            return {{kInfo, decorate(kInfo, "ZRK-INFO: " + p.name + " connected on slot " +
                                                QByteArray::number(slot))}};
        }
    } else if (roll < 40 && count > 0) {
        const qsizetype i = pick(count);
        // Takes a copy out of the list, because the disconnect line still needs the name and slot
        // afterwards.
        const Player gone = players_.takeAt(i);
        return {disconnectLine(gone)};
    } else if (roll < 55 && count > 0) {
        const qsizetype i = pick(count);
        Player& p = players_[i];
        const QByteArray old = p.name;
        // A player without a class must keep a one-word name, or the list row would become
        // ambiguous. The old name is still in players_ during the draw, so the new one cannot
        // overlap it.
        const QByteArray fresh = freshName(p.cls.isEmpty());
        p.name = fresh;
        namePool_.append(old);
        return {{kInfo, decorate(kInfo, "ZRK-INFO: Namechange: " + old + " -> " + fresh)}};
    } else if (roll < 80 && count > 0) {
        const qsizetype i = pick(count);
        Player& p = players_[i];
        QByteArray team;
        if (p.team == "-") {
            // A connecting player goes to the smaller team, Axis when both are equal, or now and
            // then to the spectators. Locked teams do not stop this; the lock only blocks a direct
            // switch between Axis and Allies further down.
            team = chance(85) ? (indicesOfTeam("r").size() <= indicesOfTeam("b").size() ? "r" : "b")
                              : QByteArray("s");
        } else if (p.team == "s") {
            team = chance(50) ? "r" : "b";
        } else if (!locked_) {
            team = p.team == "r" ? "b" : "r";
        }
        // The team is still empty when a lock prevented the switch. The event then becomes a
        // general notice.
        if (!team.isEmpty()) {
            p.team = team;
            if (team != "s") {
                ensureClass(p);
            }
            return {{kInfo, decorate(kInfo, "ZRK-INFO: " + p.name + "^7 joined the " +
                                                teamName(team) + " team")}};
        }
    }
    return {{kInfo, decorate(kInfo, "ZRK-INFO: " + pickOf(generalInfos()))}};
}

// Makes a kick as two events, the kick line and then the disconnect line by which the client drops
// the player. At the minimum player count it gives a warning instead.
QList<Event> Match::kickEvent() {
    if (players_.size() <= minPlayers_ || players_.isEmpty()) {
        return simpleEvent(kWarn);
    }
    const qsizetype i = pick(players_.size());
    const Player gone = players_.takeAt(i);
    return {{kKick, decorate(kKick, "ZRK-KICK: " + gone.name +
                                        "^7 was kicked by zarnik: " + pickOf(warnReasons()))},
            disconnectLine(gone)};
}

// Makes the events that leave the player list alone. With an empty server a placeholder name is
// used, so callers can fall back to this method in any state.
QList<Event> Match::simpleEvent(int kind) {
    const QByteArray someone =
        players_.isEmpty() ? QByteArray("^7UnnamedPlayer") : players_[pick(players_.size())].name;
    QByteArray line;
    switch (kind) {
        case kChat:
            line = (chance(20) ? "ZRK-CHAT: (team) " : "ZRK-CHAT: ") + someone +
                   "^7: " + pickOf(chatTexts());
            break;
        case kVote:
            // Votes alternate between a call and a result. The flag makes sure that a result
            // follows a call and that no second vote starts while one is running.
            if (!voteRunning_) {
                voteRunning_ = true;
                line = "ZRK-VOTE: " + someone + "^7 called a vote: " + pickOf(voteSubjects());
            } else {
                voteRunning_ = false;
                line = chance(50) ? "ZRK-VOTE: ^2Vote passed." : "ZRK-VOTE: ^1Vote failed.";
            }
            break;
        case kWarn:
            if (!players_.isEmpty()) {
                ++players_[pick(players_.size())].warnings;
            }
            line =
                "ZRK-WARN: " + someone + "^7 has been warned by zarnik: " + pickOf(warnReasons());
            break;
        case kEtpro:
            line = chance(50) ? "ZRK-ETPRO: ^3" + QByteArray(chance(50) ? "Allies" : "Axis") +
                                    " have destroyed " + pickOf(objectives()) + "!"
                              : "ZRK-ETPRO: popup: ^7" + someone + "^7 planted dynamite at " +
                                    pickOf(objectives());
            break;
        case kClog: {
            const int n = pick(3);
            if (n == 0) {
                line = "ZRK-CLOG: say: " + someone + ": " + pickOf(chatTexts());
            } else if (n == 1) {
                line = "ZRK-CLOG: Item: " + QByteArray::number(pick(kMaxClients)) +
                       " weapon_magicammo";
            } else {
                line = "ZRK-CLOG: ClientUserinfoChanged: " + QByteArray::number(pick(kMaxClients)) +
                       " n\\" + someone + "\\t\\" + QByteArray::number(1 + pick(3));
            }
            break;
        }
        case kRcon:
            line = "ZRK-RCON: zarnik sent rcon: " + pickOf(rconCommands());
            break;
        default:
            line = "ZRK-INFO: " + pickOf(generalInfos());
            // The kind has to match the tag of the line, so an unexpected kind is changed to info
            // along with the text.
            kind = kInfo;
    }
    return {{kind, decorate(kind, line)}};
}

// ---- flood ----------------------------------------------------------------

QByteArray Match::floodLine(int mask, QRandomGenerator& rng, int* kind) const {
    // Makes one line of a randomly chosen kind from those set in the mask, for flood mode. It is
    // const and draws from the caller's generator, so kicks and kills here are text only: no score
    // changes and no one leaves. The array of allowed kinds has nine places and must grow with
    // this list.
    static constexpr int kinds[] = {kInfo, kWarn, kChat, kKick, kVote, kEtpro, kKill, kRcon, kClog};
    int allowed[9];
    int n = 0;
    for (const int k : kinds) {
        if (mask & k) {
            allowed[n++] = k;
        }
    }
    // A mask without a known kind gives an empty line and kind 0, which also avoids a draw from an
    // empty range. kind itself must not be null.
    if (n == 0) {
        *kind = 0;
        return {};
    }
    const auto r = [&rng](int bound) { return static_cast<int>(rng.bounded(bound)); };
    const int k = allowed[r(n)];
    *kind = k;
    static const QByteArray fallback = "^7Someone";
    // Both names are bound by reference to avoid a copy for each line. They are drawn
    // independently, so a line may name the same player twice.
    const QByteArray& a = players_.isEmpty() ? fallback : players_[r(players_.size())].name;
    const QByteArray& b = players_.isEmpty() ? fallback : players_[r(players_.size())].name;
    QByteArray line;
    line.reserve(96);
    switch (k) {
        case kKill:
            line =
                "ZRK-KILL: " + a + "^7 killed " + b + "^7 with " + weapons()[r(weapons().size())];
            break;
        case kInfo:
            line = "ZRK-INFO: " + generalInfos()[r(generalInfos().size())];
            break;
        case kChat:
            line = "ZRK-CHAT: " + a + "^7: " + chatTexts()[r(chatTexts().size())];
            break;
        case kVote:
            line =
                "ZRK-VOTE: " + a + "^7 called a vote: " + voteSubjects()[r(voteSubjects().size())];
            break;
        case kKick:
            line = "ZRK-KICK: " + a +
                   "^7 was kicked by zarnik: " + warnReasons()[r(warnReasons().size())];
            break;
        case kWarn:
            line = "ZRK-WARN: " + a +
                   "^7 has been warned by zarnik: " + warnReasons()[r(warnReasons().size())];
            break;
        case kEtpro:
            line =
                "ZRK-ETPRO: ^3Allies have destroyed " + objectives()[r(objectives().size())] + "!";
            break;
        case kClog:
            line = "ZRK-CLOG: say: " + a + ": " + chatTexts()[r(chatTexts().size())];
            break;
        // Only rcon gets here, as the one kind in the list above without a case of its own.
        default:
            line = "ZRK-RCON: zarnik sent rcon: " + rconCommands()[r(rconCommands().size())];
    }
    const int roll = r(100);
    if (roll < 5) {
        // Colon plus 2 is the same offset that decorate passes, the first character after the tag
        // and its space.
        return escapeText(line, true, line.indexOf(':') + 2);
    }
    if (roll < 20) {
        return escapeText(line, false);
    }
    return line;
}

// ---- game commands ----------------------------------------------------------

bool Match::knowsGameCommand(const QByteArray& word) const {
    // Words are matched exactly, so they must come in lower case and without "!". The list mirrors
    // the branches of gameCommand; a new command has to be entered in both places.
    static const QList<QByteArray> known = {"kick",        "ban",
                                            "bani",        "putaxis",
                                            "putallies",   "putspec",
                                            "setlevel",    "warn",
                                            "dewarn",      "mute",
                                            "pmute",       "unmute",
                                            "makereferee", "removereferee",
                                            "lock",        "unlock",
                                            "swap_teams",  "map_restart",
                                            "pause",       "unpause",
                                            "shuffle",     "shuffle_norestart",
                                            "gametype",    "map",
                                            "devmap",      "campaign",
                                            "rcon",        "qsay",
                                            "chat",        "say"};
    return known.contains(word);
}

// Lifts every ban with this GUID, in upper or lower case, and tells whether there was one. Bans
// made by "bani" hold the longer etpro GUID and are found only by that.
bool Match::unban(const QByteArray& guid) {
    const QByteArray upper = guid.toUpper();
    const qsizetype before = bans_.size();
    bans_.removeIf([&upper](const Ban& b) { return b.guid.toUpper() == upper; });
    return bans_.size() != before;
}

// Carries out one command and returns two things: reply lines for the administrator, and events
// for the stream. Input is checked before any state changes, so a usage message means that nothing
// happened. silent drops the announcements, but not the change itself, nor the disconnect, rcon
// and chat events, which are added directly.
CommandResult Match::gameCommand(const QByteArray& word, const QByteArray& args,
                                 const QByteArray& admin, bool silent) {
    CommandResult r;
    const auto announce = [&](int kind, const QByteArray& line) {
        if (!silent) {
            r.events.append({kind, line});
        }
    };

    static const QList<QByteArray> slotCommands = {
        "kick", "ban",    "bani", "putaxis", "putallies", "putspec",     "setlevel",
        "warn", "dewarn", "mute", "pmute",   "unmute",    "makereferee", "removereferee"};
    // These commands share one start: the first word must be the slot of a present player. The
    // word without its slot is split off once, and rest is left for the single commands.
    if (slotCommands.contains(word)) {
        QByteArray rest;
        const QByteArray slotText = splitWord(args, &rest);
        int slot = -1;
        if (!parseInt(slotText, &slot)) {
            QByteArray usage = "Usage: !" + word + " <slot>";
            if (word == "kick" || word == "warn") {
                usage += " [reason]";
            } else if (word == "ban" || word == "bani") {
                usage += " [seconds] [reason]";
            } else if (word == "setlevel") {
                usage += " <level 0-5>";
            }
            r.reply.append(usage);
            return r;
        }
        const qsizetype i = indexOfSlot(slot);
        if (i < 0) {
            r.reply.append("No player on slot " + QByteArray::number(slot) + ".");
            return r;
        }
        // This reference is valid until the player is removed, which is why removal comes last in
        // the kick and ban branches.
        Player& p = players_[i];
        const QByteArray who = p.name + "^7 (slot " + QByteArray::number(p.slot) + ")";

        if (word == "kick") {
            const QByteArray reason =
                rest.isEmpty() ? QByteArray("no reason given") : sanitize(rest);
            r.reply.append("Kicked " + who + ": " + reason);
            announce(kKick, "ZRK-KICK: " + p.name + "^7 was kicked by " + admin + ": " + reason);
            // Added even when silent is set, because without it clients would keep showing a
            // player who is gone.
            r.events.append(disconnectLine(p));
            players_.removeAt(i);
        } else if (word == "ban" || word == "bani") {
            QByteArray reason;
            // The second word is read as the duration and what follows as the reason. "5 3600
            // Wallhack" bans slot 5 for an hour and "5" alone bans forever, while "5 Wallhack"
            // gets the usage text because the duration is not a number.
            const QByteArray durationText = splitWord(rest, &reason);
            int seconds = 0;
            if (!durationText.isEmpty() && (!parseInt(durationText, &seconds) || seconds < 0)) {
                r.reply.append("Usage: !" + word +
                               " <slot> [seconds] [reason] (0 seconds = forever)");
                return r;
            }
            reason = reason.isEmpty() ? QByteArray("no reason given") : sanitize(reason);
            Ban b;
            b.guid = word == "bani" ? p.etproGuid : p.guid;
            // The ban list puts the name in quotes, so a quote inside the name has to be replaced
            // before it is stored. The reason was treated the same way above.
            b.name = sanitize(p.name);
            b.reason = reason;
            b.date = nowStamp();
            b.bannedBy = admin;
            b.expires = seconds == 0 ? QByteArray("never") : nowStamp(seconds);
            bans_.append(b);
            r.reply.append("Banned " + who +
                           (seconds == 0 ? QByteArray(" forever")
                                         : " for " + QByteArray::number(seconds) + " seconds") +
                           (word == "bani" ? " by etpro guid" : "") + ": " + reason);
            announce(kKick, "ZRK-KICK: " + p.name + "^7 was banned by " + admin + ": " + reason);
            r.events.append(disconnectLine(p));
            players_.removeAt(i);
        } else if (word == "putaxis" || word == "putallies" || word == "putspec") {
            const QByteArray team = word == "putaxis" ? "r" : word == "putallies" ? "b" : "s";
            if (p.team == team) {
                r.reply.append(p.name + "^7 is already in team " + teamName(team) + ".");
                return r;
            }
            p.team = team;
            if (team != "s") {
                // A spectator without a class needs one on joining a playing team. The lock is not
                // checked here, so an administrator can move players between locked teams.
                ensureClass(p);
            }
            r.reply.append("Moved " + who + " to " + teamName(team) + ".");
            announce(kInfo, "ZRK-INFO: " + p.name + "^7 was put to the " + teamName(team) +
                                " team by " + admin);
        } else if (word == "setlevel") {
            int level = -1;
            // A missing or unreadable number and a level outside 0 to 5 end in the same usage
            // text, and the player's level stays as it was.
            if (!parseInt(splitWord(rest, nullptr), &level) || level < 0 || level > 5) {
                r.reply.append("Usage: !setlevel <slot> <level 0-5>");
                return r;
            }
            p.level = level;
            r.reply.append("Level of " + who + " set to " + QByteArray::number(level) + ".");
            announce(kInfo, "ZRK-INFO: " + admin + " set the level of " + p.name + "^7 to " +
                                QByteArray::number(level));
        } else if (word == "warn") {
            const QByteArray reason =
                rest.isEmpty() ? QByteArray("no reason given") : sanitize(rest);
            ++p.warnings;
            r.reply.append("Warned " + who + ", warning " + QByteArray::number(p.warnings) + ": " +
                           reason);
            announce(kWarn,
                     "ZRK-WARN: " + p.name + "^7 has been warned by " + admin + ": " + reason);
        } else if (word == "dewarn") {
            if (p.warnings == 0) {
                r.reply.append(p.name + "^7 has no warnings.");
                return r;
            }
            // The check above keeps the counter from going below zero.
            --p.warnings;
            r.reply.append("Removed a warning from " + who + " (" + QByteArray::number(p.warnings) +
                           " left).");
        } else if (word == "mute" || word == "pmute") {
            // Either kind of mute blocks the other, so a muted player must be unmuted before a
            // permanent mute can be set.
            if (p.muted) {
                r.reply.append(p.name + "^7 is already muted.");
                return r;
            }
            p.muted = true;
            p.pmuted = word == "pmute";
            r.reply.append("Muted " + who + (p.pmuted ? " permanently." : "."));
            announce(kInfo, "ZRK-INFO: " + p.name + "^7 has been muted by " + admin);
        } else if (word == "unmute") {
            if (!p.muted) {
                r.reply.append(p.name + "^7 is not muted.");
                return r;
            }
            p.muted = p.pmuted = false;
            r.reply.append("Unmuted " + who + ".");
        } else if (word == "makereferee") {
            if (p.referee) {
                r.reply.append(p.name + "^7 is already a referee.");
                return r;
            }
            p.referee = true;
            r.reply.append(who + " is now a referee.");
        } else {  // removereferee
            // The final else takes any slot command not named before. A word added to slotCommands
            // without its own branch would end up here and act as removereferee.
            if (!p.referee) {
                r.reply.append(p.name + "^7 is not a referee.");
                return r;
            }
            p.referee = false;
            r.reply.append(who + " is no longer a referee.");
        }
        return r;
    }

    if (word == "lock" || word == "unlock") {
        const bool lock = word == "lock";
        // Asking for the state that already holds changes nothing and sends no event. The pause
        // commands work the same way.
        if (locked_ == lock) {
            r.reply.append(lock ? "Teams are already locked." : "Teams are not locked.");
            return r;
        }
        locked_ = lock;
        r.reply.append(lock ? "Teams locked." : "Teams unlocked.");
        announce(kInfo, "ZRK-INFO: Teams have been " + QByteArray(lock ? "locked" : "unlocked") +
                            " by " + admin);
    } else if (word == "swap_teams") {
        for (Player& p : players_) {
            // The else matters: with two separate tests a player moved from Axis to Allies would
            // be moved straight back. Spectators and connecting players keep their place.
            if (p.team == "r") {
                p.team = "b";
            } else if (p.team == "b") {
                p.team = "r";
            }
        }
        r.reply.append("Teams swapped.");
        announce(kInfo, "ZRK-INFO: Teams have been swapped by " + admin);
    } else if (word == "map_restart") {
        resetStats();
        r.reply.append("Map " + map_ + " restarted.");
        announce(kInfo, "ZRK-INFO: Map restarted by " + admin);
    } else if (word == "pause" || word == "unpause") {
        const bool pause = word == "pause";
        if (paused_ == pause) {
            r.reply.append(pause ? "The match is already paused." : "The match is not paused.");
            return r;
        }
        paused_ = pause;
        r.reply.append(pause ? "Match paused." : "Match resumed.");
        announce(kInfo,
                 "ZRK-INFO: Match " + QByteArray(pause ? "paused" : "resumed") + " by " + admin);
    } else if (word == "shuffle" || word == "shuffle_norestart") {
        // Collects the indices of the Axis and Allies players, puts them in random order by
        // swapping from the end, and deals them out in turn. Team sizes then differ by at most
        // one, with Axis getting the extra player: 5 players become 3 and 2.
        QList<qsizetype> playing = indicesOfTeam("r") + indicesOfTeam("b");
        for (qsizetype k = playing.size() - 1; k > 0; --k) {
            std::swap(playing[k], playing[pick(static_cast<int>(k) + 1)]);
        }
        for (qsizetype k = 0; k < playing.size(); ++k) {
            players_[playing[k]].team = (k % 2) ? "b" : "r";
        }
        if (word == "shuffle") {
            resetStats();
        }
        r.reply.append(word == "shuffle" ? "Teams shuffled by XP, map restarted."
                                         : "Teams shuffled by XP without restart.");
        announce(kInfo, "ZRK-INFO: Teams have been shuffled by " + admin);
    } else if (word == "gametype") {
        int type = -1;
        if (!parseInt(splitWord(args, nullptr), &type) || type < 0 || type > 6) {
            r.reply.append("Usage: !gametype <0-6>");
            return r;
        }
        gametype_ = type;
        // A campaign belongs to gametype 4, so any other type ends the running one. The current
        // map stays.
        if (type != 4) {
            campaign_.clear();
        }
        r.reply.append("Gametype set to " + QByteArray::number(type) + " (" + gametypeName(type) +
                       "), active with the next map.");
    } else if (word == "map" || word == "devmap") {
        const QByteArray name = splitWord(args, nullptr).toLower();
        if (name.isEmpty()) {
            r.reply.append("Usage: !" + word + " <mapname>");
            return r;
        }
        // Must come before the changes below, so that a mistyped name leaves map, cheats and
        // scores alone. The name was lowered first, because the map list is in lower case.
        if (!maps_.contains(name)) {
            r.reply.append("Map " + name + " not found on the server.");
            return r;
        }
        map_ = name;
        // Cheats follow the command used last: devmap turns them on, and a plain map turns them
        // off again.
        cheats_ = word == "devmap";
        campaign_.clear();
        resetStats();
        r.reply.append("Loading map " + name + (cheats_ ? " with cheats enabled." : "."));
        announce(kEtpro,
                 "ZRK-ETPRO: ^7map: ^3" + name + "^7, gametype: " + gametypeName(gametype_));
    } else if (word == "campaign") {
        const QByteArray name = splitWord(args, nullptr).toLower();
        for (const auto& c : campaigns_) {
            if (c.first == name) {
                campaign_ = name;
                // A campaign begins with the first map of its list, so "cmpgn_centraleurope" loads
                // radar. Each campaign therefore needs at least one map.
                map_ = c.second.first();
                cheats_ = false;
                resetStats();
                r.reply.append("Starting campaign " + name + " with map " + map_ + ".");
                announce(kEtpro, "ZRK-ETPRO: ^7campaign: ^3" + name + "^7, map: " + map_);
                return r;
            }
        }
        // Reached only when no campaign matched, since a match returns from inside the loop. An
        // empty name matches none and gets the usage text.
        r.reply.append(name.isEmpty() ? QByteArray("Usage: !campaign cmpgn_<name>")
                                      : "Campaign " + name + " not found on the server.");
    } else if (word == "rcon") {
        // Cleaned before the test, so a command of blanks alone counts as missing. The text is
        // echoed and reported but not carried out, apart from the exact word "quit".
        const QByteArray cmd = sanitize(args);
        if (cmd.isEmpty()) {
            r.reply.append("Usage: !rcon <command>");
            return r;
        }
        r.events.append({kRcon, "ZRK-RCON: " + admin + " sent rcon: " + cmd});
        if (cmd == "quit") {
            // The simulated server "restarts" at once so the demo goes on.
            paused_ = false;
            locked_ = false;
            resetStats();
            r.reply.append("rcon quit: the game server shuts down (simulated: it restarts).");
        } else {
            r.reply.append("rcon: " + cmd);
        }
    } else if (word == "qsay" || word == "chat" || word == "say") {
        const QByteArray text = sanitize(args);
        if (text.isEmpty()) {
            r.reply.append("Usage: !" + word + " <text>");
            return r;
        }
        // Sent even when silent is set, because the message is the purpose of the command. "chat"
        // and "say" are marked as coming from the console; "qsay" shows the bare text.
        r.events.append(
            {kChat, "ZRK-CHAT: " + QByteArray(word == "qsay" ? "" : "console: ") + text});
        r.reply.append("Message sent.");
    } else {
        r.reply.append("Unknown command: !" + word);
    }
    return r;
}

}  // namespace addonsim
