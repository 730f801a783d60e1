// One TCP client of the simulator: framing, login state, subscription mask,
// flood progress and scenario position.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include "accounts.h"
#include "wire.h"

namespace addonsim {

class Session : public QObject {
    Q_OBJECT
public:
    // Takes ownership of socket.
    Session(QTcpSocket* socket, int id, int tcpSlot, QObject* parent);

    int id() const { return id_; }
    int tcpSlot() const { return tcpSlot_; }
    QByteArray peerAddress() const { return peer_; }
    QByteArray label() const;  // user name when logged in, else the address

    // Writes raw bytes (lines already ending with CR LF); ignored once the
    // connection is closing.
    void send(const QByteArray& bytes);
    void sendLine(const QByteArray& line) { send(line + "\r\n"); }
    qint64 bytesToWrite() const { return socket_->bytesToWrite(); }
    bool isOpen() const { return !closing_ && socket_->state() == QAbstractSocket::ConnectedState; }
    // Sends what is buffered, then closes.
    void closeGracefully();
    // Closes at once, dropping what is buffered.
    void drop();

    bool loggedIn = false;
    Account account;
    int mask = 0;

    bool flooding = false;
    bool floodDone = false;
    qint64 floodSent = 0;
    QElapsedTimer floodClock;

    qsizetype scenarioIndex = 0;
    QTimer scenarioTimer;

signals:
    void lineReceived(addonsim::Session* session, const QByteArray& line);
    void lineTooLong(addonsim::Session* session);
    void writable(addonsim::Session* session);
    void closed(addonsim::Session* session);

private:
    void onReadyRead();
    void onDisconnected();

    QTcpSocket* socket_;
    LineSplitter splitter_;
    int id_;
    int tcpSlot_;
    QByteArray peer_;
    bool closing_ = false;
    bool closedEmitted_ = false;
};

}  // namespace addonsim
