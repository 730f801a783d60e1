/*
 * Runs one exchange on a worker thread, decodes and parses its answers there, and emits a single
 * result. An exchanger passed to the constructor takes the place of QueryServer.
 */
#include "teamspeak/ts_query_thread.h"

#include "platform/textcodec.h"

TSQueryThread::TSQueryThread(TSWatchConfig config, Exchanger exchanger, QObject* parent)
    : QThread(parent), m_config(std::move(config)), m_exchanger(std::move(exchanger)) {
    // Results cross threads in a queued signal, which needs the type registered.
    qRegisterMetaType<TSPollResult>();
}

TSQueryThread::~TSQueryThread() {
    // The running poll uses this object's members, so it is told to stop and waited for before
    // they go.
    requestAbort();
    wait();
}

void TSQueryThread::run() {
    TSPollResult result;
    try {
        result = Execute();
    } catch (...) {
        // Whatever went wrong, the poll must end and say so, or the watch would never poll again.
        result = TSPollResult{TSQueryOutcome::BadAnswer, false, nullptr};
    }
    emit pollFinished(result);
}

TSPollResult TSQueryThread::Execute() {
    const auto connecting = [this] { emit connectionStarting(); };
    const TSExchange exchange = m_exchanger
                                    ? m_exchanger(m_config, connecting, m_abort)
                                    : QueryServer(m_config.serverAddress, m_config.queryPort,
                                                  m_config.udpPort, connecting, m_abort);
    TSPollResult result;
    result.outcome = exchange.outcome;
    if (exchange.outcome == TSQueryOutcome::Complete) {
        auto query = std::make_shared<TSQuery>(textcodec::decodeAnsi(exchange.serverInfo),
                                               textcodec::decodeAnsi(exchange.channelList),
                                               textcodec::decodeAnsi(exchange.playerList));
        // Parsed while still modifiable; the result then shares it as const, so no thread changes
        // it afterwards.
        result.parsed = query->ParseAll();
        result.query = std::move(query);
    }
    return result;
}
