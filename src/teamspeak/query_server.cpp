#include "teamspeak/query_server.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace {

bool isFinalLine(QByteArrayView line) {
    return line == "OK" || line.startsWith("ERROR") || line.startsWith("error");
}

class Exchange {
public:
    Exchange(const std::atomic_bool& abort, const TSQueryLimits& limits)
        : m_abort(abort), m_limits(limits), m_reader(limits.maxAnswerBytes) {
        // Reads stay small, so the cap holds however fast the server sends.
        m_socket.setReadBufferSize(64 * 1024);
    }

    ~Exchange() { m_socket.abort(); }

    bool connectTo(const QString& address, quint16 port) {
        m_socket.connectToHost(address, port);
        const QDeadlineTimer deadline(m_limits.connectMs);
        while (m_socket.state() != QAbstractSocket::ConnectedState) {
            if (m_abort || deadline.hasExpired() ||
                m_socket.state() == QAbstractSocket::UnconnectedState) {
                return false;
            }
            m_socket.waitForConnected(slice(deadline));
        }
        return true;
    }

    bool send(const QByteArray& line) {
        if (m_socket.write(line + "\r\n") < 0) {
            return false;
        }
        const QDeadlineTimer deadline(m_limits.answerMs);
        while (m_socket.bytesToWrite() > 0) {
            if (m_abort || deadline.hasExpired() ||
                m_socket.state() != QAbstractSocket::ConnectedState) {
                return false;
            }
            m_socket.waitForBytesWritten(slice(deadline));
        }
        return true;
    }

    // The next answer; Complete, TooLong, or Incomplete when the connection broke, the deadline
    // passed or the exchange was aborted first.
    TSAnswerReader::State read(TSAnswerReader::End end, QByteArray* answer) {
        const QDeadlineTimer deadline(m_limits.answerMs);
        for (;;) {
            m_reader.append(m_socket.readAll());
            const TSAnswerReader::State state = m_reader.take(end, answer);
            if (state != TSAnswerReader::State::Incomplete) {
                return state;
            }
            if (m_abort || deadline.hasExpired()) {
                return state;
            }
            if (!m_socket.waitForReadyRead(slice(deadline)) &&
                m_socket.state() != QAbstractSocket::ConnectedState) {
                // Closed by the server: what it sent before closing still counts.
                m_reader.append(m_socket.readAll());
                return m_reader.take(end, answer);
            }
        }
    }

private:
    int slice(const QDeadlineTimer& deadline) const {
        return int(std::clamp<qint64>(deadline.remainingTime(), 1, m_limits.abortCheckMs));
    }

    const std::atomic_bool& m_abort;
    const TSQueryLimits& m_limits;
    QTcpSocket m_socket;
    TSAnswerReader m_reader;
};

}  // namespace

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
