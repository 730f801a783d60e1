/*
 * Turns three captured text answers into an editable list of players and produces the answers
 * again from it. Loading splits the player answer into header, rows and closing line, and keeps
 * each row both as separate fields and as its original bytes. Joining, leaving, renaming and
 * moving edit that list, and the server and player answers are assembled from it on request, so a
 * change shows in the next answer. Loading has to come first, because a join is refused unless the
 * channel list holds the given id.
 */
#include "virtual_server.h"

#include <QFile>
#include <algorithm>

namespace ts2sim {

namespace {

bool readResource(const QString& path, QByteArray* data, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    *data = file.readAll();
    return true;
}

// Splits an answer into its lines; the text must end with LF.
QList<QByteArray> answerLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    // Splitting "a\nOK\n" gives "a", "OK" and an empty piece after the last LF. Only that piece is
    // dropped, so the last line returned is "OK".
    if (!lines.isEmpty() && lines.constLast().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

bool isNumber(const QByteArray& text) {
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

bool isQuoted(const QByteArray& text) {
    // The size test rejects a lone quote character, which both starts and ends with a quote.
    return text.size() >= 2 && text.startsWith('"') && text.endsWith('"');
}

}  // namespace

bool VirtualServer::loadCapture(int dataSet, QString* error) {
    // Any value other than 1 selects the second capture.
    const QString suffix =
        dataSet == 1 ? QStringLiteral("gameq1_hamburg-funk.txt") : QStringLiteral("gameq2_ubh.txt");
    QByteArray si;
    QByteArray cl;
    QByteArray pl;
    // Stops at the first answer that cannot be read, with the error already set by readResource.
    if (!readResource(QStringLiteral(":/captures/si_") + suffix, &si, error) ||
        !readResource(QStringLiteral(":/captures/cl_") + suffix, &cl, error) ||
        !readResource(QStringLiteral(":/captures/pl_") + suffix, &pl, error)) {
        return false;
    }
    if (!load(si, cl, pl, error)) {
        *error = QStringLiteral("capture %1: %2").arg(dataSet).arg(*error);
        return false;
    }
    return true;
}

bool VirtualServer::load(const QByteArray& si, const QByteArray& cl, const QByteArray& pl,
                         QString* error) {
    // Runs before any member is written. The leading LF in the pattern guarantees a line before
    // "OK", so the first and last lines taken below exist and are distinct.
    for (const QByteArray* text : {&si, &cl, &pl}) {
        if (!text->endsWith("\nOK\n")) {
            *error = QStringLiteral("an answer does not end with its OK line");
            return false;
        }
    }
    serverInfo_ = si;
    channelList_ = cl;
    for (const QByteArray& line : answerLines(si)) {
        if (line.startsWith("server_name=")) {
            name_ = line.mid(12);
        }
    }

    channelIds_.clear();
    QList<QByteArray> lines = answerLines(cl);
    // Skips the header at index 0 and the closing "OK": with one channel there are three lines,
    // and only index 1 is read.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        bool ok = false;
        const int id = lines.at(i).left(lines.at(i).indexOf('\t')).toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("channel row %1 has no id").arg(i);
            return false;
        }
        channelIds_.append(id);
    }

    lines = answerLines(pl);
    playerHeader_ = lines.constFirst();
    playerEnd_ = lines.constLast();
    players_.clear();
    nextPlayerId_ = 1;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QByteArray& row = lines.at(i);
        QList<QByteArray> fields = row.split('\t');
        // A captured row ends with a tab, hence one empty piece after the last column.
        if (fields.size() != kColumns + 1 || !fields.constLast().isEmpty()) {
            *error = QStringLiteral("player row %1 does not have %2 columns").arg(i).arg(kColumns);
            return false;
        }
        fields.removeLast();
        for (int c = 0; c < kColumns; ++c) {
            // Columns from kIp to the last are the quoted ones, and formatRow relies on the same
            // split. Reordering the columns means changing both.
            const bool quoted = c >= kIp;
            if (quoted ? !isQuoted(fields.at(c)) : !isNumber(fields.at(c))) {
                *error =
                    QStringLiteral("player row %1, column %2 is not as expected").arg(i).arg(c);
                return false;
            }
            if (quoted) {
                fields[c] = fields.at(c).mid(1, fields.at(c).size() - 2);
            }
        }
        // A row written anew from its fields must match the capture, or a
        // changed row would not look like its neighbours.
        if (formatRow(fields) != row) {
            *error = QStringLiteral("player row %1 does not follow the row format").arg(i);
            return false;
        }
        // Keeps the next id above every captured one: ids 5, 9 and 7 lead to 10. Without rows it
        // stays 1.
        nextPlayerId_ = std::max(nextPlayerId_, fields.at(0).toLongLong() + 1);
        players_.append({fields, row});
    }
    playerListRequests_ = 0;
    return true;
}

// Writes a tab after every column, the last included, as load demands of captured rows. The fields
// must hold all kColumns entries, with the quoted ones stored bare.
QByteArray VirtualServer::formatRow(const QList<QByteArray>& fields) {
    QByteArray row;
    for (int c = 0; c < kColumns; ++c) {
        row += c >= kIp ? '"' + fields.at(c) + '"' : fields.at(c);
        row += '\t';
    }
    return row;
}

QByteArray VirtualServer::serverInfo() const {
    // The user count follows the player list; unchanged lists leave the
    // captured answer as it was.
    QByteArray out;
    for (const QByteArray& line : answerLines(serverInfo_)) {
        // Only this line is replaced; all others, "OK" included, are copied through.
        if (line.startsWith("server_currentusers=")) {
            out += "server_currentusers=" + QByteArray::number(players_.size());
        } else {
            out += line;
        }
        out += '\n';
    }
    return out;
}

QByteArray VirtualServer::playerList() const {
    if (players_.isEmpty()) {
        // What a TeamSpeak 2 server answers when nobody is on it.
        return "ERROR, no data\n";
    }
    QByteArray out = playerHeader_ + '\n';
    for (const Player& p : players_) {
        // An empty captured text means the row must be built from its fields. A loaded row is
        // never empty, as it holds at least its tabs.
        out += (p.captured.isEmpty() ? formatRow(p.fields) : p.captured) + '\n';
    }
    return out + playerEnd_ + '\n';
}

QList<QByteArray> VirtualServer::nicks() const {
    QList<QByteArray> out;
    for (const Player& p : players_) {
        out.append(p.fields.at(kNick));
    }
    return out;
}

// Compares bytes exactly, so case matters. With duplicate nicks the earliest row in the list wins.
qsizetype VirtualServer::indexOf(const QByteArray& nick) const {
    for (qsizetype i = 0; i < players_.size(); ++i) {
        if (players_.at(i).fields.at(kNick) == nick) {
            return i;
        }
    }
    return -1;
}

int VirtualServer::channelOf(const QByteArray& nick) const {
    const qsizetype i = indexOf(nick);
    return i < 0 ? -1 : players_.at(i).fields.at(1).toInt();
}

bool VirtualServer::join(int channelId, const QByteArray& nick) {
    if (!hasChannel(channelId)) {
        return false;
    }
    // The id is taken only once the channel is known to exist. Leaving does not give it back, so
    // ids stay unique until the next load.
    const qint64 id = nextPlayerId_++;
    // Counters of a fresh login; a ping that differs from player to player.
    QList<QByteArray> fields = {QByteArray::number(id),
                                QByteArray::number(channelId),
                                "0",
                                "0",
                                "0",
                                "0",
                                "0",
                                QByteArray::number(40 + (id * 37) % 160),
                                "0",
                                "0",
                                "0",
                                "0",
                                "0",
                                "0.0.0.0",
                                nick,
                                ""};
    // The nick is not checked against those present, so duplicates can arise. The empty second
    // member makes playerList format this row.
    players_.append({fields, {}});
    return true;
}

bool VirtualServer::leave(const QByteArray& nick) {
    const qsizetype i = indexOf(nick);
    if (i < 0) {
        return false;
    }
    players_.removeAt(i);
    return true;
}

bool VirtualServer::rename(const QByteArray& from, const QByteArray& to) {
    const qsizetype i = indexOf(from);
    if (i < 0 || from == to) {
        return false;
    }
    players_[i].fields[kNick] = to;
    // Without this, playerList would go on sending the captured row with the old nick.
    players_[i].captured.clear();
    return true;
}

bool VirtualServer::move(const QByteArray& nick, int channelId) {
    const qsizetype i = indexOf(nick);
    // A move to the player's current channel is refused before anything is touched, so the
    // captured bytes survive.
    if (i < 0 || !hasChannel(channelId) || players_.at(i).fields.at(1).toInt() == channelId) {
        return false;
    }
    players_[i].fields[1] = QByteArray::number(channelId);
    players_[i].captured.clear();
    return true;
}

}  // namespace ts2sim
