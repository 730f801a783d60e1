// A misbehaving add-on on loopback, on a thread of its own so that what it sends never sits in
// the test's own heap: each accepted connection gets the next behaviour of a list (a stream
// without line ends, lines of a given length, or a quiet peer that only greets).
#pragma once

#include <QByteArray>
#include <QList>
#include <atomic>
#include <thread>

class JunkPeer {
public:
    struct Behaviour {
        enum Kind { Greet, Junk, LongLines } kind = Greet;
        // Junk: bytes in all (never CR or LF); LongLines: length of each line without CR LF.
        qint64 bytes = 0;
    };

    explicit JunkPeer(QList<Behaviour> behaviours);
    ~JunkPeer();
    JunkPeer(const JunkPeer&) = delete;
    JunkPeer& operator=(const JunkPeer&) = delete;

    // 0 when no port could be opened.
    quint16 port() const { return m_port; }
    // Connections accepted so far.
    int accepted() const { return m_accepted.load(); }
    // Bytes sent on the connection of that number before the client stopped taking them.
    qint64 sentOn(int connection) const;
    // Ends the current quiet connection (the peer hangs up).
    void hangUp() { m_hangUp.store(true); }

private:
    void run();
    void serve(int fd, const Behaviour& behaviour, int index);

    QList<Behaviour> m_behaviours;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<int> m_accepted{0};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hangUp{false};
    std::atomic<qint64> m_sent[8] = {};
    std::thread m_thread;
};
