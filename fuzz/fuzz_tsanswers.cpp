// The TeamSpeak 2 answers: arbitrary bytes as server information, channel list and player list,
// the tree built from whatever parses, the announcement lines made of the names, and the answer
// reader fed whole and in pieces (the first byte picks the piece size), which must find the same
// answers either way.
#include <cstdint>
#include <cstdlib>

#include "platform/textcodec.h"
#include "teamspeak/query_server.h"
#include "teamspeak/ts_query.h"
#include "teamspeak/ts_watch_rules.h"

namespace {

QList<QByteArray> answers(const QByteArray& stream, qsizetype step, qsizetype cap) {
    TSAnswerReader reader(cap);
    QList<QByteArray> found;
    QByteArray answer;
    for (qsizetype pos = 0; pos < stream.size(); pos += step) {
        reader.append(QByteArrayView(stream).sliced(pos, std::min(step, stream.size() - pos)));
        for (;;) {
            const TSAnswerReader::State state =
                reader.take(TSAnswerReader::End::FinalLine, &answer);
            if (state == TSAnswerReader::State::TooLong) {
                found.append("<too long>");
                return found;
            }
            if (state != TSAnswerReader::State::Complete) {
                break;
            }
            // Whether a CR LF arrived whole or cut in two, only the line break's bytes differ.
            while (answer.endsWith('\n') || answer.endsWith('\r')) {
                answer.chop(1);
            }
            found.append(answer);
        }
    }
    return found;
}

void countItems(const TSTreeItem& item, qsizetype* channels, qsizetype* players) {
    for (const TSTreeItem& child : item.children) {
        *(child.icon == TSIcon::Channel ? channels : players) += 1;
        countItems(child, channels, players);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const qsizetype step = 1 + data[0] % 64;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    // Without a cap in reach, the pieces must not change what is found.
    const qsizetype cap = 1 << 20;
    const QList<QByteArray> whole = answers(stream, stream.size() + 1, cap);
    if (answers(stream, step, cap) != whole) {
        std::abort();
    }
    qsizetype total = 0;
    for (const QByteArray& a : whole) {
        total += a.size();
    }
    if (total > stream.size()) {
        std::abort();
    }

    const QString text = textcodec::decodeAnsi(stream);
    TSQuery query(text, text, text);
    query.ParseAll();
    for (const TS_CHANNEL& channel : query.ChannelRecords) {
        if (channel.Name.isEmpty()) {
            std::abort();
        }
    }
    for (const TS_PLAYER& player : query.PlayerRecords) {
        if (player.Name.isEmpty() || player.Name.contains(u'"')) {
            std::abort();
        }
    }
    // Each channel at most once; each player once under every channel carrying its id.
    qsizetype channels = 0;
    qsizetype players = 0;
    countItems(tswatch::buildTree(query), &channels, &players);
    qsizetype playerPlaces = 0;
    for (const TS_PLAYER& player : query.PlayerRecords) {
        for (const TS_CHANNEL& channel : query.ChannelRecords) {
            playerPlaces += channel.Id == player.ChannelId ? 1 : 0;
        }
    }
    if (channels > query.ChannelRecords.size() || players > playerPlaces) {
        std::abort();
    }

    // The names go back into game commands: one command per line, no control character that
    // could end it early, no line past the limit. Every other name counts as known before.
    QStringList lastNames{QStringLiteral("Gone")};
    for (qsizetype i = 0; i < query.PlayerRecords.size(); i += 2) {
        lastNames.append(query.PlayerRecords[i].Name);
    }
    const QString command = QStringLiteral("/!qsay");
    for (const QString& line :
         tswatch::announcementLines(command, lastNames, query.PlayerRecords)) {
        if (!line.startsWith(command + QStringLiteral(" ^/TS-")) || line.size() > 200) {
            std::abort();
        }
        for (const QChar c : line) {
            if (c.category() == QChar::Other_Control) {
                std::abort();
            }
        }
    }
    return 0;
}
