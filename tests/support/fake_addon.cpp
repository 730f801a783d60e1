/*
 * Turns the bytes of the newest loopback connection into lines, which are stored in received and
 * then announced through lineReceived. It all runs on signals in the test's own thread, so nothing
 * arrives unless the event loop runs, as it does inside the two wait functions. Sending, closing
 * and resetting act on the current client and do nothing without one.
 */
#include "support/fake_addon.h"

#include <QDeadlineTimer>
#include <QSignalSpy>

FakeAddon::FakeAddon(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            m_client = socket;
            m_buffer.clear();
            ++m_connections;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // Bytes from a replaced connection are read and dropped, so they cannot mix with
                // the newest client's half line in m_buffer.
                if (socket != m_client) {
                    socket->readAll();
                    return;
                }
                m_buffer.append(socket->readAll());
                for (qsizetype end; (end = m_buffer.indexOf("\r\n")) >= 0;) {
                    const QString line = QString::fromLatin1(m_buffer.left(end));
                    m_buffer.remove(0, end + 2);
                    received.append(line);
                    emit lineReceived(line);
                }
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The socket is still emitting here, so deletion is deferred; m_client turns null
                // once it is gone.
                socket->deleteLater();
                emit clientDisconnected();
            });
            emit clientConnected();
        }
    });
}

bool FakeAddon::listen() {
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void FakeAddon::stopListening() {
    m_server.close();
}

void FakeAddon::send(const QByteArray& bytes) {
    if (m_client) {
        m_client->write(bytes);
        m_client->flush();
    }
}

void FakeAddon::closeClient() {
    if (m_client) {
        m_client->disconnectFromHost();
    }
}

void FakeAddon::resetClient() {
    if (m_client) {
        m_client->abort();
    }
}

bool FakeAddon::waitForLine(const QString& line, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // A line received earlier counts at once, so clear received before waiting for a repeat.
    while (!received.contains(line)) {
        QSignalSpy spy(this, &FakeAddon::lineReceived);
        // At least 1 ms, so the event loop still gets a turn when the deadline has just passed.
        if (!spy.wait(int(std::max<qint64>(1, deadline.remainingTime())))) {
            return received.contains(line);
        }
    }
    return true;
}

bool FakeAddon::waitForClient(int timeoutMs) {
    if (m_client) {
        return true;
    }
    QSignalSpy spy(this, &FakeAddon::clientConnected);
    return spy.wait(timeoutMs);
}
