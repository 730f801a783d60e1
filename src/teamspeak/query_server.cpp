#include "teamspeak/query_server.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

namespace {

bool isFinalLine(QByteArrayView line) {
    return line == "OK" || line.startsWith("ERROR") || line.startsWith("error");
}

int slice(const QDeadlineTimer& deadline, int checkMs) {
    return int(std::clamp<qint64>(deadline.remainingTime(), 1, std::max(1, checkMs)));
}

// What the lookup thread hands back; shared, so the thread may outlive the exchange.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    QList<QHostAddress> addresses;
};

// The addresses of `host`, or nothing when the deadline passed or the exchange was aborted first.
std::optional<QList<QHostAddress>> lookUp(const QString& host, const TSResolver& resolve,
                                          const QDeadlineTimer& deadline,
                                          const std::atomic_bool& abort, int checkMs) {
    QHostAddress literal;
    if (literal.setAddress(host)) {
        return QList<QHostAddress>{literal};
    }
    auto lookup = std::make_shared<Lookup>();
    try {
        std::thread([lookup, host, resolve] {
            QList<QHostAddress> found;
            try {
                found = resolve(host);
            } catch (...) {
                // An unresolvable name, as far as the exchange is concerned.
            }
            const std::lock_guard lock(lookup->mutex);
            lookup->addresses = std::move(found);
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return QList<QHostAddress>{};
    }
    std::unique_lock lock(lookup->mutex);
    while (!lookup->finished) {
        if (abort || deadline.hasExpired()) {
            return std::nullopt;
        }
        lookup->done.wait_for(lock, std::chrono::milliseconds(slice(deadline, checkMs)));
    }
    return lookup->addresses;
}

class Exchange {
public:
    Exchange(const std::atomic_bool& abort, const TSQueryLimits& limits)
        : m_abort(abort), m_limits(limits), m_reader(limits.maxAnswerBytes) {
        // Reads stay small, so the cap holds however fast the server sends.
        m_socket.setReadBufferSize(64 * 1024);
        // Wakes every wait now and then, so the abort flag and the deadlines are seen.
        m_tick.setInterval(std::max(1, m_limits.abortCheckMs));
        m_tick.start();
    }

    ~Exchange() { m_socket.abort(); }

    // Tries the addresses in turn until one takes the connection, all within one deadline. The
    // connection attempt is never given up before that deadline, however slow the handshake.
    bool connectTo(const QString& host, quint16 port) {
        const QDeadlineTimer deadline(m_limits.connectMs);
        const std::optional<QList<QHostAddress>> addresses =
            lookUp(host, m_limits.resolve, deadline, m_abort, m_limits.abortCheckMs);
        if (!addresses) {
            return false;
        }
        for (const QHostAddress& address : *addresses) {
            m_socket.abort();
            m_socket.connectToHost(address, port);
            waitUntil(deadline, [this] {
                return m_socket.state() == QAbstractSocket::ConnectedState ||
                       m_socket.state() == QAbstractSocket::UnconnectedState;
            });
            if (m_socket.state() == QAbstractSocket::ConnectedState) {
                return true;
            }
            if (m_abort || deadline.hasExpired()) {
                return false;
            }
        }
        return false;
    }

    bool send(const QByteArray& line) {
        if (m_socket.write(line + "\r\n") < 0) {
            return false;
        }
        const QDeadlineTimer deadline(m_limits.answerMs);
        return waitUntil(deadline,
                         [this] {
                             return m_socket.bytesToWrite() == 0 ||
                                    m_socket.state() != QAbstractSocket::ConnectedState;
                         }) &&
               m_socket.bytesToWrite() == 0;
    }

    // The next answer; Complete, TooLong, or Incomplete when the connection broke, the deadline
    // passed or the exchange was aborted first.
    TSAnswerReader::State read(TSAnswerReader::End end, QByteArray* answer) {
        const QDeadlineTimer deadline(m_limits.answerMs);
        for (;;) {
            m_reader.append(m_socket.readAll());
            const TSAnswerReader::State state = m_reader.take(end, answer);
            if (state != TSAnswerReader::State::Incomplete ||
                m_socket.state() != QAbstractSocket::ConnectedState) {
                // Closed by the server: what it sent before closing has been taken above.
                return state;
            }
            if (!waitUntil(deadline, [this] {
                    return m_socket.bytesAvailable() > 0 ||
                           m_socket.state() != QAbstractSocket::ConnectedState;
                })) {
                return TSAnswerReader::State::Incomplete;
            }
        }
    }

private:
    // Runs this thread's events until `done` holds; false when the deadline passed or the
    // exchange was aborted first.
    template <class Done>
    bool waitUntil(const QDeadlineTimer& deadline, Done done) {
        for (;;) {
            if (done()) {
                return true;
            }
            if (m_abort || deadline.hasExpired()) {
                return false;
            }
            m_loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    const std::atomic_bool& m_abort;
    const TSQueryLimits& m_limits;
    // Made first: on a thread not started by Qt it brings the event dispatcher along.
    QEventLoop m_loop;
    QTimer m_tick;
    QTcpSocket m_socket;
    TSAnswerReader m_reader;
};

}  // namespace

QList<QHostAddress> resolveHostName(const QString& hostName) {
    const QByteArray name = QUrl::toAce(hostName);
    if (name.isEmpty()) {
        return {};
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.constData(), nullptr, &hints, &found) != 0) {
        return {};
    }
    QList<QHostAddress> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        const QHostAddress address(entry->ai_addr);
        if (!address.isNull() && !addresses.contains(address)) {
            addresses.append(address);
        }
    }
    freeaddrinfo(found);
    return addresses;
}

void TSAnswerReader::append(QByteArrayView bytes) {
    if (m_dropLeadingLF && !bytes.isEmpty()) {
        m_dropLeadingLF = false;
        if (bytes.front() == '\n') {
            bytes = bytes.sliced(1);
        }
    }
    m_pending.append(bytes);
}

TSAnswerReader::State TSAnswerReader::take(End end, QByteArray* answer) {
    for (; m_scanned < m_pending.size(); ++m_scanned) {
        const char c = m_pending.at(m_scanned);
        if (c != '\r' && c != '\n') {
            continue;
        }
        const QByteArrayView line(m_pending.constData() + m_lineStart, m_scanned - m_lineStart);
        if (end == End::FirstLine || isFinalLine(line)) {
            // Keep the line break with the answer; a CR LF pair stays whole.
            qsizetype stop = m_scanned + 1;
            bool cutLineBreak = false;
            if (c == '\r') {
                if (stop < m_pending.size()) {
                    stop += m_pending.at(stop) == '\n' ? 1 : 0;
                } else {
                    // A CR LF cut between two reads: the LF must not start the next answer.
                    cutLineBreak = m_dropLeadingLF = true;
                }
            }
            if (stop > m_maxBytes) {
                return State::TooLong;
            }
            *answer = m_pending.left(stop);
            if (cutLineBreak) {
                // The same answer, however the bytes were cut.
                answer->append('\n');
            }
            m_pending.remove(0, stop);
            m_scanned = 0;
            m_lineStart = 0;
            return State::Complete;
        }
        m_lineStart = m_scanned + 1;
    }
    // A final "OK" could still be completed by a line break in the next read.
    return m_pending.size() > m_maxBytes ? State::TooLong : State::Incomplete;
}

TSExchange QueryServer(const QString& serverAddress, quint16 queryPort, const QString& udpPort,
                       const std::function<void()>& connecting, const std::atomic_bool& abort,
                       const TSQueryLimits& limits) {
    TSExchange result;
    if (connecting) {
        connecting();
    }
    Exchange exchange(abort, limits);
    if (!exchange.connectTo(serverAddress, queryPort)) {
        return result;
    }
    // The greeting's content does not matter, but its line must be out of the way.
    QByteArray answer;
    if (exchange.read(TSAnswerReader::End::FirstLine, &answer) != TSAnswerReader::State::Complete) {
        return result;
    }

    // What each answer must start with, and where it goes.
    struct Step {
        QByteArray command;
        QByteArrayView start;
        QByteArray* answer;
    };
    const Step steps[] = {
        {"sel " + udpPort.toLatin1(), {}, nullptr},
        {"si", "server_id", &result.serverInfo},
        {"cl", "id\tcodec", &result.channelList},
        {"pl", "p_id\tc_id", &result.playerList},
    };
    for (const Step& step : steps) {
        if (!exchange.send(step.command)) {
            result.outcome = TSQueryOutcome::SocketError;
            return result;
        }
        switch (exchange.read(TSAnswerReader::End::FinalLine, &answer)) {
            case TSAnswerReader::State::Incomplete:
                result.outcome = TSQueryOutcome::SocketError;
                return result;
            case TSAnswerReader::State::TooLong:
                result.outcome = TSQueryOutcome::BadAnswer;
                return result;
            case TSAnswerReader::State::Complete:
                break;
        }
        if (!step.answer) {
            if (answer.contains("ERROR")) {
                result.outcome = TSQueryOutcome::NoServer;
                return result;
            }
            continue;
        }
        if (step.command == "pl" && answer.startsWith("ERROR, no data")) {
            // Some servers answer an empty player list this way: nobody is on the server.
            answer = "p_id\tc_id\r\nOK\r\n";
        }
        if (!answer.startsWith(step.start)) {
            result.outcome = TSQueryOutcome::BadAnswer;
            return result;
        }
        *step.answer = answer;
    }
    result.outcome = TSQueryOutcome::Complete;
    return result;
}
