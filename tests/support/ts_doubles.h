// Doubles for the TeamSpeak watch: complete exchanges made from a few names, and a scripted
// voice server that answers polls on the worker thread.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QWaitCondition>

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

// Answers polls from a script, on the worker thread. With `hold` set, a poll waits after
// reporting the connection attempt until it is released or aborted.
class ScriptedServer {
public:
    QList<TSExchange> script;
    bool hold = false;

    TSQueryThread::Exchanger exchanger() {
        return [this](const TSWatchConfig& config, const std::function<void()>& connecting,
                      const std::atomic_bool& abort) {
            connecting();
            QMutexLocker lock(&m_mutex);
            configs.append(config);
            ++m_started;
            while (hold && !m_released && !abort) {
                m_wake.wait(&m_mutex, 10);
            }
            m_released = false;
            if (abort) {
                ++aborted;
                return outcome(TSQueryOutcome::SocketError);
            }
            return script.isEmpty() ? outcome(TSQueryOutcome::SocketError) : script.takeFirst();
        };
    }
    void release() {
        QMutexLocker lock(&m_mutex);
        m_released = true;
        m_wake.wakeAll();
    }
    int started() {
        QMutexLocker lock(&m_mutex);
        return m_started;
    }
    QList<TSWatchConfig> configs;
    int aborted = 0;

private:
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_released = false;
    int m_started = 0;
};
