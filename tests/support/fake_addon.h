// An in-process stand-in for the add-on on loopback: records the lines a client sends and
// sends back whatever the test asks for.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class FakeAddon : public QObject {
    Q_OBJECT
public:
    explicit FakeAddon(QObject* parent = nullptr);

    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // Stops accepting: a later connection attempt is refused.
    void stopListening();

    // Raw bytes to the newest client.
    void send(const QByteArray& bytes);
    void sendLine(const QByteArray& line) { send(line + "\r\n"); }
    // Orderly close of the newest client's connection.
    void closeClient();
    // Hard reset of the newest client's connection.
    void resetClient();

    bool hasClient() const { return !m_client.isNull(); }
    int connectionCount() const { return m_connections; }

    // Every complete line received (without CR LF), from all clients in order.
    QStringList received;
    // Waits until a line equal to `line` has been received; false on timeout.
    bool waitForLine(const QString& line, int timeoutMs = 5000);
    bool waitForClient(int timeoutMs = 5000);

signals:
    void lineReceived(const QString& line);
    void clientConnected();
    void clientDisconnected();

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_buffer;
    int m_connections = 0;
};
