#include "link_front.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cmath>

#ifdef __linux__
#include <linux/sock_diag.h>
#include <sys/socket.h>
#endif

namespace simlink {

namespace {

constexpr int kDropWatchMs = 10;
// A freed place nobody took is taken again after this long.
constexpr int kRefillMs = 3000;
// A connection whose ends are both closed goes away; one that never closes whole, after this.
constexpr int kCloseGraceMs = 10000;

bool closed(const QTcpSocket* socket) {
    return socket->state() == QAbstractSocket::UnconnectedState;
}

}  // namespace

void addLinkOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {QStringLiteral("slow-handshake"),
         QStringLiteral("Every TCP handshake takes about one second: the client's first SYN is "
                        "dropped and its retransmission let in (Linux).")},
        {QStringLiteral("silent-host"),
         QStringLiteral("No TCP handshake ever completes: every SYN is dropped (Linux).")},
        {QStringLiteral("latency"),
         QStringLiteral("Hold everything sent, both ways, this long (default 0)."),
         QStringLiteral("ms"), QStringLiteral("0")},
        {QStringLiteral("bandwidth"),
         QStringLiteral("Pass at most this many bytes per second, each way (default 0 = no cap)."),
         QStringLiteral("bytes"), QStringLiteral("0")},
    });
}

bool readLinkOptions(const QCommandLineParser& parser, LinkOptions* options, QString* error) {
    const bool slow = parser.isSet(QStringLiteral("slow-handshake"));
    const bool silent = parser.isSet(QStringLiteral("silent-host"));
    if (slow && silent) {
        *error = QStringLiteral("--slow-handshake and --silent-host exclude each other");
        return false;
    }
#ifndef __linux__
    if (slow || silent) {
        *error = QStringLiteral("--slow-handshake and --silent-host need Linux");
        return false;
    }
#endif
    options->handshake = slow ? Handshake::Slow : silent ? Handshake::Never : Handshake::Normal;
    bool ok = false;
    const qint64 latency = parser.value(QStringLiteral("latency")).toLongLong(&ok);
    if (!ok || latency < 0 || latency > 60000) {
        *error = QStringLiteral("--latency needs milliseconds from 0 to 60000");
        return false;
    }
    options->latencyMs = static_cast<int>(latency);
    const qint64 rate = parser.value(QStringLiteral("bandwidth")).toLongLong(&ok);
    if (!ok || rate < 0 || rate > (qint64(1) << 40)) {
        *error = QStringLiteral("--bandwidth needs bytes per second, 0 for no cap");
        return false;
    }
    options->bytesPerSecond = rate;
    return true;
}

// --- one direction ---------------------------------------------------------------------

DelayLine::DelayLine(QTcpSocket* from, QTcpSocket* to, const LinkOptions& options, QObject* parent)
    : QObject(parent), from_(from), to_(to), options_(options) {
    clock_.start();
    // A coarse timer may fire 5% early; a slow link must never be faster than asked.
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    connect(&wake_, &QTimer::timeout, this, &DelayLine::pump);
    connect(from_, &QTcpSocket::readyRead, this, &DelayLine::take);
    connect(from_, &QTcpSocket::disconnected, this, &DelayLine::sourceEnded);
    connect(from_, &QTcpSocket::errorOccurred, this, [this] {
        if (closed(from_)) {
            sourceEnded();
        }
    });
    // The receiver is slow: hold back until it has taken what it was given.
    connect(to_, &QTcpSocket::bytesWritten, this, &DelayLine::pump);
}

void DelayLine::take() {
    if (ended_ || heldBytes_ >= kMaxHeld) {
        return;  // read again once the held bytes have gone out
    }
    const QByteArray bytes = from_->read(kMaxHeld - heldBytes_);
    if (bytes.isEmpty()) {
        return;
    }
    heldBytes_ += bytes.size();
    held_.append({clock_.elapsed() + options_.latencyMs, bytes, false});
    pump();
}

void DelayLine::sourceEnded() {
    if (ended_) {
        return;
    }
    // What arrived before the end still goes through, then the end.
    while (from_->bytesAvailable() > 0) {
        const QByteArray bytes = from_->readAll();
        heldBytes_ += bytes.size();
        held_.append({clock_.elapsed() + options_.latencyMs, bytes, false});
    }
    ended_ = true;
    held_.append({clock_.elapsed() + options_.latencyMs, {}, true});
    pump();
}

void DelayLine::pump() {
    const qint64 rate = options_.bytesPerSecond;
    while (!held_.isEmpty() && !finished_) {
        const qint64 now = clock_.elapsed();
        Piece& head = held_.first();
        if (head.due > now) {
            wake_.start(static_cast<int>(head.due - now));
            return;
        }
        if (head.end) {
            held_.clear();
            finished_ = true;
            to_->disconnectFromHost();
            emit passedEnd();
            return;
        }
        if (to_->bytesToWrite() >= kMaxHeld) {
            return;  // bytesWritten calls again
        }
        qint64 n = head.bytes.size();
        if (rate > 0) {
            // At most a tenth of a second's worth at once.
            tokens_ = std::min(tokens_ + double(now - refilledAt_) * double(rate) / 1000.0,
                               std::max(1.0, double(rate) / 10.0));
            refilledAt_ = now;
            n = std::min<qint64>(n, static_cast<qint64>(tokens_));
            if (n <= 0) {
                wake_.start(std::max(5, static_cast<int>(std::ceil(1000.0 / double(rate)))));
                return;
            }
            tokens_ -= double(n);
        }
        to_->write(head.bytes.constData(), n);
        heldBytes_ -= n;
        if (n == head.bytes.size()) {
            held_.removeFirst();
        } else {
            head.bytes.remove(0, n);
        }
    }
    if (!ended_ && heldBytes_ < kMaxHeld && from_->bytesAvailable() > 0) {
        QTimer::singleShot(0, this, &DelayLine::take);
    }
}

// --- the front -------------------------------------------------------------------------

LinkFront::LinkFront(const LinkOptions& options, QObject* parent)
    : QObject(parent), options_(options) {
    connect(&server_, &QTcpServer::newConnection, this, &LinkFront::onNewConnection);
    dropWatch_.setInterval(kDropWatchMs);
    connect(&dropWatch_, &QTimer::timeout, this, &LinkFront::watchDrops);
    refill_.setSingleShot(true);
    refill_.setInterval(kRefillMs);
    connect(&refill_, &QTimer::timeout, this, [this] {
        if (placeFree_) {
            holdPlaceAgain();
        }
    });
}

void LinkFront::holdPlaceAgain() {
    refill_.stop();
    server_.pauseAccepting();
    placeFree_ = false;
    // Later, not now: a loopback connect completes at once, and the accept loop under way would
    // take our own connection as the next client.
    QTimer::singleShot(0, this, [this] {
        if (!placeFree_) {
            fill();
        }
    });
}

bool LinkFront::listen(const QHostAddress& host, quint16 port, quint16 targetPort, QString* error) {
    targetPort_ = targetPort;
    const bool shaped = options_.handshake != Handshake::Normal;
    if (shaped) {
        // With a backlog of 0 the accept queue holds one connection: ours, never accepted
        // while a client's SYN is to be dropped.
        server_.setListenBacklogSize(0);
    }
    if (!server_.listen(host, port)) {
        *error = QStringLiteral("cannot listen on %1:%2: %3")
                     .arg(host.toString())
                     .arg(port)
                     .arg(server_.errorString());
        return false;
    }
    loopback_ = host;
    if (host == QHostAddress::Any || host == QHostAddress::AnyIPv4) {
        loopback_ = QHostAddress::LocalHost;
    } else if (host == QHostAddress::AnyIPv6) {
        loopback_ = QHostAddress::LocalHostIPv6;
    }
    if (!shaped) {
        return true;
    }
    server_.pauseAccepting();
    fill();
    if (!filler_->waitForConnected(5000)) {
        *error = QStringLiteral(
            "cannot fill the accept queue for a slow or silent handshake "
            "(are SYN cookies off? see net.ipv4.tcp_syncookies)");
        return false;
    }
    drops_ = drops();
    if (options_.handshake == Handshake::Slow) {
        dropWatch_.start();
    }
    return true;
}

void LinkFront::fill() {
    if (filler_) {
        filler_->abort();
        filler_->deleteLater();
    }
    filler_ = new QTcpSocket(this);
    filler_->connectToHost(loopback_, server_.serverPort());
    // Known before the connection completes: the port is bound at once.
    fillerPort_ = filler_->localPort();
    connect(filler_, &QTcpSocket::connected, this,
            [this, socket = filler_.data()] { fillerPort_ = socket->localPort(); });
}

quint32 LinkFront::drops() const {
#ifdef __linux__
    // The listening socket counts the SYNs it dropped because its accept queue was full.
    quint32 info[SK_MEMINFO_VARS] = {};
    socklen_t size = sizeof(info);
    if (getsockopt(static_cast<int>(server_.socketDescriptor()), SOL_SOCKET, SO_MEMINFO, info,
                   &size) == 0 &&
        size > SK_MEMINFO_DROPS * sizeof(quint32)) {
        return info[SK_MEMINFO_DROPS];
    }
#endif
    return 0;
}

void LinkFront::watchDrops() {
    const quint32 now = drops();
    if (now == drops_) {
        return;
    }
    drops_ = now;
    if (!placeFree_) {
        // A client's SYN was just dropped; its retransmission comes in about a second and
        // finds the place free.
        freePlace();
    }
}

void LinkFront::freePlace() {
    placeFree_ = true;
    server_.resumeAccepting();
    refill_.start();
}

void LinkFront::onNewConnection() {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        if (filler_ && client->peerPort() == fillerPort_ && client->peerAddress().isLoopback()) {
            // Our own place holder, accepted to make room.
            client->abort();
            client->deleteLater();
            filler_->abort();
            filler_->deleteLater();
            filler_ = nullptr;
            if (!placeFree_) {
                holdPlaceAgain();  // taken by a stray accept: the place must be held again
            }
            continue;
        }
        if (options_.handshake == Handshake::Slow && placeFree_) {
            // This client took the place; hold it again for the next one.
            holdPlaceAgain();
        }
        auto* link = new QObject(this);
        client->setParent(link);
        client->setReadBufferSize(64 * 1024);
        // Each piece must leave as a segment of its own, as the simulator wrote it.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto* inner = new QTcpSocket(link);
        inner->setReadBufferSize(64 * 1024);
        inner->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto* up = new DelayLine(client, inner, options_, link);
        auto* down = new DelayLine(inner, client, options_, link);
        const auto maybeDone = [link, client, inner, up, down] {
            if (up->finished() && down->finished() && closed(client) && closed(inner)) {
                link->deleteLater();
            }
        };
        for (QTcpSocket* socket : {client, inner}) {
            connect(socket, &QTcpSocket::disconnected, link, maybeDone);
            connect(socket, &QTcpSocket::errorOccurred, link, maybeDone);
        }
        for (DelayLine* line : {up, down}) {
            connect(line, &DelayLine::passedEnd, link, [link, maybeDone] {
                maybeDone();
                QTimer::singleShot(kCloseGraceMs, link, [link] { link->deleteLater(); });
            });
        }
        inner->connectToHost(QHostAddress::LocalHost, targetPort_);
    }
}

}  // namespace simlink
