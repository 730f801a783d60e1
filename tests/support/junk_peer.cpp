/*
 * Serves loopback TCP connections from a background thread, one at a time. The constructor opens
 * the listener and starts run(), which accepts a client, picks the behaviour for its number and
 * stays in serve() until that connection ends. The test's thread and this one share only atomics:
 * the stop and hang-up flags, the accepted count and the byte counters.
 */
#include "support/junk_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <algorithm>

namespace {

// Sends all of `data`, giving up when the client is gone or the peer is told to stop.
bool sendAll(int fd, const char* data, qint64 size, const std::atomic<bool>& stop) {
    while (size > 0 && !stop.load()) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; a plain send
        // would raise SIGPIPE and end the test process.
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= n;
    }
    return size == 0;
}

}  // namespace

JunkPeer::JunkPeer(QList<Behaviour> behaviours) : m_behaviours(std::move(behaviours)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port stays 0 here, so the kernel picks a free one, and getsockname() reads it back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listener, 4) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    m_port = ntohs(address.sin_port);
    // Started last, when the port is known. After a failed setup the port stays 0 and no thread
    // exists, hence the joinable() check in the destructor.
    m_thread = std::thread([this] { run(); });
}

JunkPeer::~JunkPeer() {
    m_stop.store(true);
    if (m_thread.joinable()) {
        // The thread must end before the listener is closed, since run() still polls that
        // descriptor.
        m_thread.join();
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

qint64 JunkPeer::sentOn(int connection) const {
    return connection >= 0 && connection < 8 ? m_sent[connection].load() : 0;
}

void JunkPeer::run() {
    while (!m_stop.load()) {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        const int fd = ::accept(m_listener, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        const int index = m_accepted.load();
        const Behaviour behaviour =
            index < m_behaviours.size() ? m_behaviours[index] : Behaviour{Behaviour::Greet, 0};
        // Raised before serving, so accepted() already counts a connection that is still open.
        m_accepted.store(index + 1);
        serve(fd, behaviour, std::min(index, 7));
        ::close(fd);
    }
}

void JunkPeer::serve(int fd, const Behaviour& behaviour, int index) {
    QByteArray chunk;
    switch (behaviour.kind) {
        case Behaviour::Greet: {
            // Cleared for each quiet connection, so a hangUp() ends one of them and not the next.
            m_hangUp.store(false);
            const QByteArray welcome = "Welcome admin, you are logged in with level 5.\r\n";
            sendAll(fd, welcome.constData(), welcome.size(), m_stop);
            // Quiet from then on: read what the client sends until it or the test hangs up.
            char sink[4096];
            while (!m_stop.load() && !m_hangUp.load()) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && ::recv(fd, sink, sizeof(sink), 0) <= 0) {
                    return;
                }
            }
            return;
        }
        case Behaviour::Junk: {
            // Any byte but CR and LF, so no line ever ends.
            chunk.resize(64 * 1024);
            // A fixed seed gives the same bytes on every run.
            QRandomGenerator random(7);
            for (char& c : chunk) {
                do {
                    c = static_cast<char>(random.bounded(256));
                } while (c == '\r' || c == '\n');
            }
            break;
        }
        case Behaviour::LongLines:
            chunk = QByteArray(behaviour.bytes, 'x') + "\r\n";
            break;
    }
    // Junk stops after the given bytes, LongLines after 100 lines: a length of 1000 makes
    // 1002-byte chunks and 100200 bytes in all.
    qint64 left = behaviour.kind == Behaviour::Junk ? behaviour.bytes : chunk.size() * 100;
    while (left > 0 && !m_stop.load()) {
        const qint64 piece = std::min<qint64>(left, chunk.size());
        if (!sendAll(fd, chunk.constData(), piece, m_stop)) {
            return;
        }
        // Counted once the whole piece is sent, so a piece cut short by a disconnect adds nothing.
        // Connections after the eighth share the last counter.
        m_sent[index] += piece;
        left -= piece;
    }
}
