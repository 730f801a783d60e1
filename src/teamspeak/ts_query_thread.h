// The watch's worker: one poll of the voice server per object, on its own thread. It touches
// only its own data; everything for the window goes out through its two signals, which the
// window's logic receives on the user-interface thread.
#pragma once

#include <QMetaType>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

#include "teamspeak/query_server.h"
#include "teamspeak/ts_query.h"

// The settings a worker takes at its creation, already checked.
struct TSWatchConfig {
    QString serverAddress;
    quint16 queryPort = 0;
    QString udpPort;
    bool sendEventsToGame = false;
};

// What a poll hands back in one piece.
struct TSPollResult {
    TSQueryOutcome outcome = TSQueryOutcome::SocketError;
    bool parsed = false;  // ParseAll succeeded (only for Complete)
    std::shared_ptr<const TSQuery> query;
};
Q_DECLARE_METATYPE(TSPollResult)

class TSQueryThread : public QThread {
    Q_OBJECT
public:
    // The exchange; tests put another in its place.
    using Exchanger = std::function<TSExchange(const TSWatchConfig&, const std::function<void()>&,
                                               const std::atomic_bool&)>;

    explicit TSQueryThread(TSWatchConfig config, Exchanger exchanger = {},
                           QObject* parent = nullptr);
    ~TSQueryThread() override;

    // Ends the poll early: its socket is closed within a moment and it reports SocketError.
    void requestAbort() { m_abort = true; }
    const TSWatchConfig& config() const { return m_config; }

signals:
    void connectionStarting();
    void pollFinished(TSPollResult result);

protected:
    // The poll.
    void run() override;

private:
    TSPollResult Execute();

    const TSWatchConfig m_config;
    const Exchanger m_exchanger;
    std::atomic_bool m_abort{false};
};
