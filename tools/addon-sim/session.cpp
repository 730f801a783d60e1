/*
 * Wraps one socket and turns its byte stream into signals for the server. Incoming data runs
 * through the line splitter, and complete lines go out as lineReceived. Once closing_ is set,
 * sends and received data are ignored, while closedEmitted_ limits closed to one emission,
 * whichever way the connection ends.
 */
#include "session.h"

namespace addonsim {

Session::Session(QTcpSocket* socket, int id, int tcpSlot, QObject* parent)
    : QObject(parent), socket_(socket), id_(id), tcpSlot_(tcpSlot) {
    socket_->setParent(this);
    QHostAddress address = socket_->peerAddress();
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    // An IPv4 client on a dual-stack listener appears as an IPv4-mapped IPv6 address; this
    // restores the plain dotted form.
    if (isV4) {
        address = QHostAddress(v4);
    }
    peer_ = address.toString().toLatin1();
    scenarioTimer.setSingleShot(true);
    connect(socket_, &QTcpSocket::readyRead, this, &Session::onReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &Session::onDisconnected);
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] { emit writable(this); });
    // Errors (peer reset, broken pipe) always end in a disconnect as well;
    // a socket that errs without being connected is reported here.
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] {
        if (socket_->state() == QAbstractSocket::UnconnectedState) {
            onDisconnected();
        }
    });
}

QByteArray Session::label() const {
    return loggedIn ? account.name : peer_;
}

void Session::send(const QByteArray& bytes) {
    if (isOpen()) {
        socket_->write(bytes);
    }
}

void Session::closeGracefully() {
    if (closing_) {
        return;
    }
    closing_ = true;
    scenarioTimer.stop();
    socket_->disconnectFromHost();
}

void Session::drop() {
    closing_ = true;
    scenarioTimer.stop();
    // Hand over what the kernel takes at once (the reason line), then cut.
    socket_->flush();
    socket_->abort();
    // abort() may have led here already through disconnected; closedEmitted_ then makes this call
    // do nothing.
    onDisconnected();
}

void Session::onReadyRead() {
    const QByteArray data = socket_->readAll();
    if (closing_) {
        return;
    }
    QList<QByteArray> lines;
    const bool ok = splitter_.feed(data, lines);
    for (const QByteArray& line : lines) {
        // The handler of an earlier line, such as /quit, may have closed the session, so the
        // remaining lines of the chunk are discarded.
        if (closing_) {
            return;
        }
        emit lineReceived(this, line);
    }
    if (!ok && !closing_) {
        emit lineTooLong(this);
    }
}

void Session::onDisconnected() {
    if (closedEmitted_) {
        return;
    }
    closedEmitted_ = true;
    closing_ = true;
    scenarioTimer.stop();
    emit closed(this);
}

}  // namespace addonsim
