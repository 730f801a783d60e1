// One exchange with a TeamSpeak 2 query port: select the virtual server, ask for the server
// information, the channel list and the player list. Blocking for its caller; runs on the watch's
// worker thread, driving its socket on that thread's own event loop.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>

enum class TSQueryOutcome {
    Complete,
    NoServer,     // the selection was refused
    BadAnswer,    // an answer did not start as expected
    SocketError,  // the connection failed, broke or timed out
};

// The addresses of a host name; blocking. It runs on a thread of its own that the exchange leaves
// behind when its deadline passes or it is aborted, so a hung resolver holds up nothing.
using TSResolver = std::function<QList<QHostAddress>(const QString& hostName)>;
// The system's resolver.
QList<QHostAddress> resolveHostName(const QString& hostName);

struct TSQueryLimits {
    // The name lookup and the connection together. One deadline for the whole handshake: a
    // remote server's may take seconds (a dropped SYN is sent again only after one second).
    int connectMs = 5000;
    int answerMs = 5000;  // for each answer, the greeting included
    qsizetype maxAnswerBytes = 1024 * 1024;
    int abortCheckMs = 50;  // how often a wait looks at the abort flag
    TSResolver resolve = resolveHostName;
};

struct TSExchange {
    TSQueryOutcome outcome = TSQueryOutcome::SocketError;
    // The three answers through their final line, for a complete exchange.
    QByteArray serverInfo;
    QByteArray channelList;
    QByteArray playerList;
};

// Collects one answer from the received bytes. Answers end with a line "OK" or a line starting
// with "ERROR"/"error"; the greeting ends with its first line. Bytes after the end are kept for
// the next answer, since a read may carry more than one answer.
class TSAnswerReader {
public:
    enum class End { FirstLine, FinalLine };
    enum class State { Incomplete, Complete, TooLong };

    explicit TSAnswerReader(qsizetype maxBytes = 1024 * 1024) : m_maxBytes(maxBytes) {}

    void append(QByteArrayView bytes);
    // Complete: `answer` receives the answer with its line breaks (a CR LF cut between two reads
    // comes out whole). TooLong: the answer is, or would be, longer than the cap.
    State take(End end, QByteArray* answer);

private:
    QByteArray m_pending;
    qsizetype m_scanned = 0;  // bytes of m_pending already looked at for a final line
    qsizetype m_lineStart = 0;
    qsizetype m_maxBytes;
    // The last answer ended with a CR that was the last byte received: its LF may come next.
    bool m_dropLeadingLF = false;
};

// `connecting` is called before the connection attempt. `abort`, when set from another thread,
// ends the exchange within about `abortCheckMs` with SocketError.
TSExchange QueryServer(const QString& serverAddress, quint16 queryPort, const QString& udpPort,
                       const std::function<void()>& connecting, const std::atomic_bool& abort,
                       const TSQueryLimits& limits = {});
