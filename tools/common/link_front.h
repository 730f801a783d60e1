// A remote-like link in front of a simulator's port, for clients on loopback: a TCP handshake
// that takes about a second or never completes, latency and a bandwidth cap. Shared by the
// simulators; it knows nothing of what they speak.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class QCommandLineParser;

namespace simlink {

enum class Handshake {
    Normal,
    Slow,   // the client's first SYN is dropped; its retransmission, about 1 s later, gets in
    Never,  // every SYN is dropped: the connect never completes
};

struct LinkOptions {
    Handshake handshake = Handshake::Normal;
    int latencyMs = 0;          // every piece of data, both ways, is held this long
    qint64 bytesPerSecond = 0;  // both ways; 0 = no cap

    bool active() const {
        return handshake != Handshake::Normal || latencyMs > 0 || bytesPerSecond > 0;
    }
};

// Adds --slow-handshake, --silent-host, --latency and --bandwidth to `parser`.
void addLinkOptions(QCommandLineParser& parser);
// Reads them after the parse; false with `error` set for a bad value.
bool readLinkOptions(const QCommandLineParser& parser, LinkOptions* options, QString* error);

// One direction of a connection: what `from` sends reaches `to` after the latency, at most at
// the capped rate; the end of `from` follows its last byte.
class DelayLine : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxHeld = 1024 * 1024;

    DelayLine(QTcpSocket* from, QTcpSocket* to, const LinkOptions& options, QObject* parent);
    bool finished() const { return finished_; }

signals:
    void passedEnd();

private:
    struct Piece {
        qint64 due = 0;
        QByteArray bytes;
        bool end = false;
    };
    void take();
    void sourceEnded();
    void pump();

    QTcpSocket* from_;
    QTcpSocket* to_;
    const LinkOptions& options_;
    QList<Piece> held_;
    qint64 heldBytes_ = 0;
    double tokens_ = 0;
    qint64 refilledAt_ = 0;
    bool ended_ = false;
    bool finished_ = false;
    QElapsedTimer clock_;
    QTimer wake_;
};

class LinkFront : public QObject {
    Q_OBJECT
public:
    explicit LinkFront(const LinkOptions& options, QObject* parent = nullptr);

    // Listens on host:port and passes every connection on to `targetPort` on loopback.
    bool listen(const QHostAddress& host, quint16 port, quint16 targetPort, QString* error);
    QHostAddress address() const { return server_.serverAddress(); }
    quint16 port() const { return server_.serverPort(); }

private:
    void onNewConnection();
    // Takes the one place of the accept queue with a connection of our own.
    void fill();
    void watchDrops();
    void freePlace();
    void holdPlaceAgain();
    quint32 drops() const;

    const LinkOptions options_;
    QTcpServer server_;
    QHostAddress loopback_;
    quint16 targetPort_ = 0;
    QPointer<QTcpSocket> filler_;
    quint16 fillerPort_ = 0;
    bool placeFree_ = false;
    quint32 drops_ = 0;
    QTimer dropWatch_;
    QTimer refill_;
};

}  // namespace simlink
