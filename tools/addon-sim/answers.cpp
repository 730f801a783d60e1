/*
 * Turns simulator state into the text lines that a TCP client reads. The list builders take a
 * match, an account store, an account or a list of users by const reference, so building an answer
 * changes nothing. playerRow and statsRow make single rows, which the matching list builders put
 * under their headers. The finished lines then go through taggedBlock or plainLines, which add the
 * line ends, so no line may hold a line break of its own. Rows are split at spaces, which is why
 * free text such as a player name stands last or in quotes.
 */
#include "answers.h"

#include <QHash>

namespace addonsim {

namespace {

// The client collapses runs of spaces before it splits rows, and only runs
// of 1 to 4 spaces become exactly one separator. Columns are therefore
// padded by at most three extra spaces: nearly aligned, always parseable.
QByteArray column(const QByteArray& text, int width) {
    // The width is a wish, not a promise. "7" at width 3 gets two extra spaces, three in all. An
    // 8-character IP at width 15 would need seven but stops at three, so four in all. Text as wide
    // as its column or wider keeps the one separator and is not cut.
    const qsizetype pad = std::min<qsizetype>(3, std::max<qsizetype>(0, width - text.size()));
    return text + QByteArray(1 + pad, ' ');
}

// Fixed notation with two decimals and a dot whatever the locale, so 1.5 becomes "1.50" and the
// value stays one word in a row.
QByteArray number2(double value) {
    return QByteArray::number(value, 'f', 2);
}

// The key includes the leading "!" or "/", so "!unban" and "/unban" are separate entries. Lookup
// ignores case, and a command without an entry still gets a text, so its row is not left half
// empty.
QByteArray description(const QByteArray& command) {
    // Descriptions never hold "!" or "/", which would turn words into
    // commands in the client's command list.
    static const QHash<QByteArray, QByteArray> text = {
        {"!kick", "kick a player (slot, reason)"},
        {"!ban", "ban a player (slot, seconds, reason)"},
        {"!bani", "ban a player by etpro guid (slot, seconds, reason)"},
        {"!setlevel", "set the admin level of a player (slot, level)"},
        {"!putaxis", "move a player to the Axis team"},
        {"!putallies", "move a player to the Allies team"},
        {"!putspec", "move a player to the spectators"},
        {"!warn", "warn a player (slot, reason)"},
        {"!dewarn", "remove a warning"},
        {"!mute", "mute a player"},
        {"!pmute", "mute a player permanently"},
        {"!unmute", "unmute a player"},
        {"!makereferee", "make a player referee"},
        {"!removereferee", "remove a referee"},
        {"!lock", "lock the teams"},
        {"!unlock", "unlock the teams"},
        {"!swap_teams", "swap the teams"},
        {"!map_restart", "restart the map"},
        {"!pause", "pause the match"},
        {"!unpause", "resume the match"},
        {"!shuffle", "shuffle the teams by XP and restart"},
        {"!shuffle_norestart", "shuffle the teams by XP without restart"},
        {"!gametype", "set the game type (0 to 6)"},
        {"!devmap", "load a map with cheats"},
        {"!campaign", "start a campaign"},
        {"!map", "load a map"},
        {"!rcon", "send an rcon command"},
        {"!cc_maps", "list the maps of the server"},
        {"!listcampaigns", "list the campaigns of the server"},
        {"!qsay", "say something without a name"},
        {"!chat", "chat as console"},
        {"!say", "say something as console"},
        {"!unban", "lift a ban (guid)"},
        {"/disconnect", "drop a TCP user (slot)"},
        {"/bc", "broadcast chat to the TCP users"},
        {"/userlist", "list the TCP accounts"},
        {"/useradd", "add a TCP account (user, level, password)"},
        {"/userdel", "delete a TCP account"},
        {"/userlevel", "change the level of a TCP account"},
        {"/userpassword", "change the password of a TCP account"},
        {"/banlist", "list the bans (from, count)"},
        {"/playerstats", "player statistics"},
        {"/serverinfo", "server variables"},
        {"/who", "TCP users online"},
        {"/listplayers", "player list"},
        {"/listcmds", "this list"},
        {"/unban", "lift a ban (guid)"},
    };
    QByteArray d = text.value(command.toLower(), "no description");
    // Enforces the rule above for texts added later too: a "/" in a new description becomes a
    // space instead of reaching the client.
    d.replace('!', ' ').replace('/', ' ');
    return d;
}

// Gives minutes and two-digit seconds without an hour part: 125000 ms is "2:05" and 3661000 ms is
// "61:01". Parts of a second are dropped, and negative input counts as zero.
QByteArray formatTime(qint64 ms) {
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    const QByteArray secs = QByteArray::number(seconds % 60);
    return QByteArray::number(seconds / 60) + ':' + (secs.size() < 2 ? "0" + secs : secs);
}

}  // namespace

// Builds one row of the player list. The slot is right-aligned to two characters, so slot 5 starts
// the row with a space, and the TKI value is 0.75 per teamkill, so two teamkills show "1.50".
QByteArray playerRow(const Player& p) {
    QByteArray row;
    const QByteArray slot = QByteArray::number(p.slot);
    row += (slot.size() < 2 ? " " + slot : slot) + ' ';
    row += column(QByteArray::number(p.level), 3);
    row += column(p.guid, 32);
    row += column(p.ip, 15);
    row += column(p.team, 4);
    row += column(number2(p.teamkills * 0.75), 4);
    // A player without a class gets no class column at all, not a placeholder, so the name follows
    // the TKI value directly. Match gives such a player a one-word name, since the first word of a
    // longer name could be read as the class.
    if (!p.cls.isEmpty()) {
        row += column(p.cls, 5);
    }
    row += p.name;
    return row;
}

// Builds one row of the statistics. nowMs must come from the same clock as joinedMs, because their
// difference is the time played.
QByteArray statsRow(const Player& p, qint64 nowMs) {
    if (p.team == "-") {
        // Still connecting: nothing to report yet.
        QByteArray row = QByteArray::number(p.slot);
        // Eight placeholders stand for the columns between slot and name (K, D, KR, TK, TD, TKR,
        // KPM, Time). If a column is added below, this count must grow with it.
        for (int i = 0; i < 8; ++i) {
            row += " N/A";
        }
        return row + ' ' + p.name;
    }
    const qint64 playedMs = std::max<qint64>(1000, nowMs - p.joinedMs);
    // Counting at least one full minute keeps the kills per minute from jumping after a join: 3
    // kills in 20 seconds give 3.00, not 9.00. The Time column still shows the real 0:20.
    const double minutes = std::max(1.0, playedMs / 60000.0);
    QByteArray row = column(QByteArray::number(p.slot), 3);
    row += column(QByteArray::number(p.kills), 3);
    row += column(QByteArray::number(p.deaths), 4);
    // Both ratios avoid a division by zero, but differently: no deaths gives "N/A" for KR, while
    // no kills gives 0.00 for the teamkill ratio below.
    row += column(p.deaths == 0 ? QByteArray("N/A") : number2(double(p.kills) / p.deaths), 5);
    row += column(QByteArray::number(p.teamkills), 3);
    row += column(QByteArray::number(p.teamdeaths), 3);
    row += column(number2(p.kills == 0 ? 0.0 : double(p.teamkills) / p.kills), 5);
    row += column(number2(p.kills / minutes), 5);
    row += column(formatTime(playedMs), 6);
    row += p.name;
    return row;
}

QList<QByteArray> playerListLines(const Match& match) {
    QList<QByteArray> lines;
    lines.append(
        "Slot - Lvl - GUID                             - IP              - Team - TKI  "
        "- Class - Name");
    lines.append(QByteArray(96, '-'));
    for (const Player& p : match.players()) {
        lines.append(playerRow(p));
    }
    return lines;
}

QList<QByteArray> playerStatsLines(const Match& match, bool statsEnabled) {
    if (!statsEnabled) {
        return {"Stats are deactivated on this server."};
    }
    QList<QByteArray> lines;
    lines.append("Statsoverview: " + QByteArray::number(match.players().size()) + " players");
    lines.append("S   K   D    KR     TK  TD  TKR   KPM   Time   Name");
    // The clock is read once, so the rows of one answer share the same moment.
    const qint64 now = match.nowMs();
    for (const Player& p : match.players()) {
        lines.append(statsRow(p, now));
    }
    return lines;
}

// There is no header here, so an empty list gives no lines at all.
QList<QByteArray> whoLines(const QList<WhoEntry>& users) {
    QList<QByteArray> lines;
    for (const WhoEntry& u : users) {
        lines.append("Slot " + QByteArray::number(u.slot) + ": " + u.user + " (level " +
                     QByteArray::number(u.level) + ", " + u.address + ")");
    }
    return lines;
}

QList<QByteArray> userListLines(const AccountStore& store) {
    QList<QByteArray> lines;
    lines.append("Username         Level");
    for (const Account& a : store.accounts()) {
        // A name longer than 16 characters is not cut; it pushes the level to the right, still
        // behind one space.
        lines.append(a.name.leftJustified(16, ' ') + ' ' + QByteArray::number(a.level));
    }
    return lines;
}

QList<QByteArray> commandListLines(const Account& account) {
    QList<QByteArray> lines;
    lines.append("Commands of " + account.name + " (level " + QByteArray::number(account.level) +
                 "):");
    for (const QByteArray& c : account.commands) {
        lines.append(c.leftJustified(20, ' ') + ' ' + description(c));
    }
    QByteArray rights = "Rights:";
    for (const QByteArray& r : account.rights) {
        // Accounts store rights without their prefix, so it is put back here. With no rights the
        // built text is dropped for "Rights: none".
        rights += " right:" + r;
    }
    lines.append(account.rights.isEmpty() ? QByteArray("Rights: none") : rights);
    return lines;
}

// Lists up to count bans beginning at the zero-based index from. Out-of-range input is clamped
// rather than refused: a negative from starts at 0, one past the end gives no rows, and a negative
// count counts as 0.
QList<QByteArray> banListLines(const Match& match, int from, int count) {
    const QList<Ban>& bans = match.bans();
    const qsizetype total = bans.size();
    const qsizetype first = std::clamp<qsizetype>(from, 0, total);
    const qsizetype last = std::min<qsizetype>(total, first + std::max(0, count));
    QList<QByteArray> lines;
    // The second number is the last index shown, not one past it. With 5 bans, from 3 and count
    // 10, first is 3 and last is 5, so the line says "from 3 to 4 (5 bans total)". An empty range
    // repeats the first number.
    lines.append("Showing bans from " + QByteArray::number(first) + " to " +
                 QByteArray::number(last > first ? last - 1 : first) + " (" +
                 QByteArray::number(total) + " bans total)");
    // "GUID" plus 29 spaces is 33 characters, a 32-digit GUID and its separator, which puts the
    // "Name" heading above the opening quote.
    lines.append("GUID" + QByteArray(29, ' ') +
                 "Name                 Reason          Date of ban  "
                 "        Banned by  Expires");
    for (qsizetype i = first; i < last; ++i) {
        const Ban& b = bans[i];
        lines.append(b.guid + " \"" + b.name + "\" \"" + b.reason + "\" \"" + b.date + "\" \"" +
                     b.bannedBy + "\" \"" + b.expires + "\"");
    }
    lines.append("Note: use !unban <guid> to lift a ban.");
    return lines;
}

QList<QByteArray> serverInfoLines(const Match& match) {
    QList<QByteArray> lines;
    lines.append("Serverinfo:");
    lines.append("-----------");
    for (const auto& var : match.serverVars()) {
        // A tab parts name and value, so a value may hold spaces, as the version text does.
        lines.append(var.first + '\t' + var.second);
    }
    return lines;
}

QList<QByteArray> mapListLines(const Match& match) {
    QList<QByteArray> lines;
    lines.append("--------------- maps on this server ---------------");
    for (const QByteArray& m : match.maps()) {
        lines.append("maps/" + m + ".bsp");
    }
    lines.append(QByteArray::number(match.maps().size()) + " files listed");
    return lines;
}

QList<QByteArray> campaignListLines(const Match& match) {
    if (match.campaigns().isEmpty()) {
        return {"No campaigns found"};
    }
    QList<QByteArray> lines;
    lines.append(QByteArray::number(match.campaigns().size()) + " campaigns found:");
    for (const auto& c : match.campaigns()) {
        // Sends just the campaign's name; its maps, the second half of the pair, are not listed.
        lines.append(c.first);
    }
    return lines;
}

// Repeats the tag on each line so that a reader can tell the answer from event lines arriving in
// between. An empty list still gives the end line, so the reader learns that the answer is
// complete.
QByteArray taggedBlock(int tag, const QList<QByteArray>& lines) {
    const QByteArray prefix = "ZRK-ANSWER-" + QByteArray::number(tag);
    QByteArray out;
    for (const QByteArray& line : lines) {
        out += prefix + ' ' + line + "\r\n";
    }
    out += prefix + "-END\r\n";
    return out;
}

QByteArray plainLines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines) {
        out += line + "\r\n";
    }
    return out;
}

}  // namespace addonsim
