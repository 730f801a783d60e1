// Framing and dispatch of arbitrary bytes. The first byte picks chunk sizes, so the same stream
// is also fed in pieces; the lines must come out the same either way, and dispatch must take
// any line.
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

#include "platform/textcodec.h"
#include "session/answer_handlers.h"
#include "session/dispatcher.h"
#include "session/line_framer.h"

namespace {

class NullHost : public DispatchHost {
public:
    void WriteConsoleLine(const QString&) override {}
    void pollPlayersAndRestartTimer() override {}
    void disablePlayerTimer() override {}
    void SendEventSubscription() override {}
    void commandListReceived(const QString&) override {}
    void rowDropped(int, const QString&) override {}
};

class NullHandlers : public AnswerHandlers {
public:
    void ClearPlayers() override {}
    bool ParsePlayerRow(const QString&) override { return true; }
    void FinishPlayerList() override {}
    bool ParsePlayerStatsRow(const QString&) override { return true; }
    bool RemoveDisconnectedPlayer(const QString&) override { return false; }
    int whoSelectedRow() const override { return -1; }
    int whoRowCount() const override { return 0; }
    void clearWhoList() override {}
    bool ParseWhoRow(const QString&) override { return true; }
    void selectWhoRow(int) override {}
    void clearUserList() override {}
    bool ParseUserRow(const QString&) override { return true; }
    void clearBanList() override {}
    bool ParseBanRow(const QString&) override { return true; }
    bool ParseServerInfoRow(const QString&) override { return true; }
    int mapSelectedRow() const override { return -1; }
    int mapRowCount() const override { return 0; }
    void clearMapList() override {}
    void selectMapRow(int) override {}
    bool ParseMapRow(const QString&) override { return true; }
    bool ParseCampaignRow(const QString&) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const int step = 1 + data[0] % 16;
    const QByteArray stream(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    LineFramer whole;
    const QList<QByteArray> expected = whole.feed(stream);

    LineFramer pieces;
    QList<QByteArray> lines;
    for (qsizetype pos = 0; pos < stream.size(); pos += step) {
        lines += pieces.feed(stream.mid(pos, step));
    }
    if (lines != expected || pieces.pending() != whole.pending()) {
        std::abort();
    }

    NullHost host;
    NullHandlers handlers;
    Dispatcher dispatcher(host, handlers);
    dispatcher.beginChunk();
    for (const QByteArray& line : lines) {
        dispatcher.DispatchLine(textcodec::decodeAnsi(line));
    }
    return 0;
}
