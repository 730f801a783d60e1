#include "support/delay_relay.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <utility>

// Lives on the relay's thread: the listening socket and every pair of sockets.
class DelayRelayWorker : public QObject {
public:
    DelayRelayWorker(quint16 target, int delayMs, std::atomic<qint64>* turns)
        : m_target(target), m_delayMs(delayMs), m_turns(turns) {}

    quint16 listen() {
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, 0)) {
            return 0;
        }
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_server->nextPendingConnection()) {
                client->setParent(this);
                pair(client);
            }
        });
        return m_server->serverPort();
    }

private:
    // One direction: what was read, each chunk sent on when its time has come, in order.
    struct Lane {
        QPointer<QTcpSocket> to;
        std::deque<QByteArray> held;
    };

    void pair(QTcpSocket* client) {
        auto* server = new QTcpSocket(this);
        // Each held chunk goes out when its time comes: Nagle's wait for the peer's
        // acknowledgement (delayed itself) would add some 40 ms to a round trip of small
        // packets on top of the delay asked for.
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(server, &QTcpSocket::connected, server,
                [server] { server->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        auto up = std::make_shared<Lane>();
        auto down = std::make_shared<Lane>();
        up->to = server;
        down->to = client;
        // Whether the server spoke last: the client's next words start a round trip.
        auto answered = std::make_shared<bool>(true);
        connect(client, &QTcpSocket::readyRead, this, [this, client, up, answered] {
            if (*answered) {
                ++*m_turns;
                *answered = false;
            }
            hold(up, client->readAll());
        });
        connect(server, &QTcpSocket::readyRead, this, [this, server, down, answered] {
            *answered = true;
            hold(down, server->readAll());
        });
        // An end reaches the other side after what was still on its way.
        const auto end = [this](const std::shared_ptr<Lane>& lane, QTcpSocket* self) {
            QTimer::singleShot(m_delayMs + 1, this, [lane, self] {
                if (lane->to) {
                    lane->to->disconnectFromHost();
                }
                self->deleteLater();
            });
        };
        connect(client, &QTcpSocket::disconnected, this, [end, up, client] { end(up, client); });
        connect(server, &QTcpSocket::disconnected, this,
                [end, down, server] { end(down, server); });
        // Written while connecting: the socket sends it once connected.
        server->connectToHost(QHostAddress::LocalHost, m_target);
    }

    void hold(const std::shared_ptr<Lane>& lane, QByteArray bytes) {
        if (bytes.isEmpty()) {
            return;
        }
        lane->held.push_back(std::move(bytes));
        // Every chunk waits as long, so each timer sends the oldest one: the order holds.
        QTimer::singleShot(m_delayMs, Qt::PreciseTimer, this, [lane] {
            if (!lane->held.empty()) {
                if (lane->to) {
                    lane->to->write(lane->held.front());
                }
                lane->held.pop_front();
            }
        });
    }

    const quint16 m_target;
    const int m_delayMs;
    std::atomic<qint64>* m_turns;
    QTcpServer* m_server = nullptr;
};

DelayRelay::DelayRelay(quint16 target, int roundTripMs)
    : m_target(target), m_delayMs(std::max(0, roundTripMs / 2)) {}

DelayRelay::~DelayRelay() {
    if (m_thread != nullptr) {
        QMetaObject::invokeMethod(
            m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait(10000);
    }
}

bool DelayRelay::start() {
    m_thread = std::make_unique<QThread>();
    m_thread->start();
    m_worker = new DelayRelayWorker(m_target, m_delayMs, &m_turns);
    m_worker->moveToThread(m_thread.get());
    QMetaObject::invokeMethod(
        m_worker, [this] { m_port = m_worker->listen(); }, Qt::BlockingQueuedConnection);
    return m_port != 0;
}
