// Doubles for the TeamSpeak watch: complete exchanges made from a few names, and a scripted
// voice server that answers polls on the worker thread.
#pragma once

#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "teamspeak/ts_query_thread.h"

// A complete exchange with one channel "Lobby" (id 1) and "Games" (id 2); players as
// "name" or "name@channel".
inline TSExchange complete(const QStringList& players, const QByteArray& serverName = "Voice") {
    TSExchange e;
    e.outcome = TSQueryOutcome::Complete;
    e.serverInfo = "server_id=1\r\nserver_name=" + serverName + "\r\nOK\r\n";
    e.channelList =
        "id\tcodec\tparent\torder\tmaxusers\tname\tflags\tpassword\ttopic\r\n"
        "1\t0\t-1\t0\t0\t\"Lobby\"\t0\t0\t\"\"\r\n2\t0\t-1\t0\t0\t\"Games\"\t0\t0\t\"\"\r\nOK\r\n";
    e.playerList = "p_id\tc_id\r\n";
    int id = 1;
    for (const QString& entry : players) {
        const QStringList parts = entry.split(u'@');
        const QByteArray channel = parts.size() > 1 ? parts.at(1).toLatin1() : "1";
        e.playerList += QByteArray::number(id++) + '\t' + channel +
                        "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\"ip\"\t\"" + parts.at(0).toLatin1() +
                        "\"\t\"\"\t\r\n";
    }
    e.playerList += "OK\r\n";
    return e;
}

inline TSExchange outcome(TSQueryOutcome o) {
    TSExchange e;
    e.outcome = o;
    return e;
}

// Answers polls from a script, on the worker thread. While held, a poll waits after reporting
// the connection attempt until it is released or aborted. Everything goes through one lock, so
// the test thread and the workers never share data without it.
class ScriptedServer {
public:
    TSQueryThread::Exchanger exchanger() {
        return [this](const TSWatchConfig& config, const std::function<void()>& connecting,
                      const std::atomic_bool& abort) {
            connecting();
            std::unique_lock lock(m_mutex);
            m_configs.append(config);
            ++m_started;
            while (m_hold && !m_released && !abort) {
                m_wake.wait_for(lock, std::chrono::milliseconds(10));
            }
            m_released = false;
            if (abort) {
                ++m_aborted;
                return outcome(TSQueryOutcome::SocketError);
            }
            return m_script.isEmpty() ? outcome(TSQueryOutcome::SocketError) : m_script.takeFirst();
        };
    }
    void setScript(const QList<TSExchange>& script) {
        std::lock_guard lock(m_mutex);
        m_script = script;
    }
    void append(const TSExchange& answer) {
        std::lock_guard lock(m_mutex);
        m_script.append(answer);
    }
    void setHold(bool on) {
        std::lock_guard lock(m_mutex);
        m_hold = on;
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_wake.notify_all();
    }
    int started() {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    int aborted() {
        std::lock_guard lock(m_mutex);
        return m_aborted;
    }
    QList<TSWatchConfig> configs() {
        std::lock_guard lock(m_mutex);
        return m_configs;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    QList<TSExchange> m_script;
    QList<TSWatchConfig> m_configs;
    bool m_hold = false;
    bool m_released = false;
    int m_started = 0;
    int m_aborted = 0;
};
