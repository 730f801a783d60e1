/*
 * Parses the three text answers of a voice server into a name, a welcome message, channel records
 * and player records. All three parsers run on forEachLine, which splits the text and reports
 * whether the closing "OK" was met. The list parsers drop the first line as a header and pass each
 * later line to a row parser, which cuts it at tabs. Numbers go through readNumber, which accepts
 * any text, so a malformed number does not fail a parse; a missing "OK" does.
 */
#include "teamspeak/ts_query.h"

#include <limits>

namespace {

// Hands each line of `text` to `line` until it returns true (a line "OK") or the text ends.
// Line breaks directly after another are skipped, so only a leading break yields an empty line;
// the text after the last break is never handed over (an answer cut short has no "OK" there).
template <typename LineFn>
bool forEachLine(const QString& text, LineFn line) {
    QString current;
    bool afterBreak = false;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            if (afterBreak) {
                continue;
            }
            afterBreak = true;
            // Tested before the line is handed over, so callers do not see the "OK" and nothing
            // after it is read. The match is exact: "OK " with a trailing blank counts as an
            // ordinary line.
            if (current == u"OK") {
                return true;
            }
            line(current);
            current.clear();
        } else {
            afterBreak = false;
            current.append(c);
        }
    }
    return false;
}

// The text between the enclosing first and last characters; empty when there are none.
QString inner(const QString& column) {
    return column.size() >= 2 ? column.mid(1, column.size() - 2) : QString();
}

// A column is stored when the tab after it is reached, so text after the last tab is lost unless
// column 7 was closed. For 5, 0, -1, 0, 30, "Lobby", 1, 2, "Topic" with tabs between, Id is 5,
// ParentId -1, Name Lobby and Column7 2, and the rest gives Topic. A column that is present but
// empty reads as 0; the default -1 remains where the row ended too early.
TS_CHANNEL parseChannelRow(const QString& row) {
    TS_CHANNEL channel;
    QString column;
    int index = 0;
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row.at(i);
        if (c != u'\t') {
            column.append(c);
            continue;
        }
        switch (index) {
            case 0:
                channel.Id = tsquery::readNumber(column);
                break;
            case 1:
                channel.Codec = tsquery::readNumber(column);
                break;
            case 2:
                channel.ParentId = tsquery::readNumber(column);
                break;
            case 3:
                channel.Column3 = tsquery::readNumber(column);
                break;
            case 4:
                channel.Column4 = tsquery::readNumber(column);
                break;
            case 5:
                channel.Name = inner(column);
                break;
            case 6:
                channel.Column6 = tsquery::readNumber(column);
                break;
            case 7:
                channel.Column7 = tsquery::readNumber(column);
                // The topic may hold tabs of its own: it is the whole rest of the row.
                channel.TrailingText = inner(row.mid(i + 1));
                return channel;
            default:
                break;
        }
        column.clear();
        ++index;
    }
    return channel;
}

// Picks columns 0, 1, 12, 14 and 15 and skips the others, which still have to be counted. Each
// needs a tab after it: a row that stops right behind column 15 leaves Column15 empty.
TS_PLAYER parsePlayerRow(const QString& row) {
    TS_PLAYER player;
    QString column;
    int index = 0;
    for (const QChar c : row) {
        // Quotes are dropped wherever they stand, also inside a name, unlike in channel rows,
        // where just the enclosing pair goes.
        if (c == u'"') {
            continue;
        }
        if (c != u'\t') {
            column.append(c);
            continue;
        }
        switch (index) {
            case 0:
                player.PlayerId = tsquery::readNumber(column);
                break;
            case 1:
                player.ChannelId = tsquery::readNumber(column);
                break;
            case 12:
                player.Status = column;
                break;
            case 14:
                player.Name = column;
                break;
            case 15:
                player.Column15 = column;
                break;
            default:
                break;
        }
        column.clear();
        ++index;
    }
    return player;
}

}  // namespace

namespace tsquery {

qint32 readNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // One more than the largest qint32, because the negative range reaches that far: "-2147483648"
    // must come out exactly.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        // Clamping at each digit keeps value small enough that the multiplication cannot overflow,
        // however long the number. "3000000000" stops at 2147483648 here and is returned as
        // 2147483647.
        value = std::min(value * 10 + (text.at(i).unicode() - u'0'), limit);
    }
    if (negative) {
        return qint32(-value);
    }
    return qint32(std::min<qint64>(value, std::numeric_limits<qint32>::max()));
}

}  // namespace tsquery

TSQuery::TSQuery(QString serverInfoText, QString channelListText, QString playerListText)
    : ServerInfoText(std::move(serverInfoText)),
      ChannelListText(std::move(channelListText)),
      PlayerListText(std::move(playerListText)) {}

bool TSQuery::ParseServerInfo() {
    return forEachLine(ServerInfoText, [this](const QString& line) {
        // Splits at the first '=', so "server_name=A=B" gives the name "A=B". If a key occurs
        // twice, the later line wins.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            return;
        }
        const QStringView key = QStringView(line).left(eq);
        if (key == u"server_name") {
            ServerName = line.mid(eq + 1);
        } else if (key == u"server_welcomemessage") {
            WelcomeMessage = line.mid(eq + 1);
        }
    });
}

bool TSQuery::ParseChannelList() {
    // Cleared so that parsing again does not double the rows. On failure the rows read before the
    // text ended stay in the list.
    ChannelRecords.clear();
    bool header = true;
    return forEachLine(ChannelListText, [this, &header](const QString& line) {
        // True for the first line only, which is skipped by position without looking at its
        // content.
        if (std::exchange(header, false)) {
            return;
        }
        TS_CHANNEL channel = parseChannelRow(line);
        // Also drops rows too short to reach the name, since Name is then still empty.
        if (!channel.Name.isEmpty()) {
            ChannelRecords.append(std::move(channel));
        }
    });
}

bool TSQuery::ParsePlayerList() {
    PlayerRecords.clear();
    bool header = true;
    return forEachLine(PlayerListText, [this, &header](const QString& line) {
        if (std::exchange(header, false)) {
            return;
        }
        TS_PLAYER player = parsePlayerRow(line);
        if (!player.Name.isEmpty()) {
            PlayerRecords.append(std::move(player));
        }
    });
}

// The && chain stops early, so after a failure the later lists are not filled.
bool TSQuery::ParseAll() {
    return ParseServerInfo() && ParseChannelList() && ParsePlayerList();
}
