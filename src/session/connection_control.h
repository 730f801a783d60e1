// What the connect dialog needs of the add-on session: whether it is open, closing it at the
// user's request, and opening a new attempt.
#pragma once

#include <QString>

class ConnectionControl {
public:
    virtual ~ConnectionControl() = default;
    virtual bool isConnected() const = 0;
    // Marks the coming disconnect as asked for (no reconnect countdown) and closes the socket.
    virtual void closeByUser() = 0;
    // Sets host and port and starts a connection attempt. The login reads the user name and
    // password from the connect dialog when the connection is made.
    virtual void open(const QString& host, qint32 port) = 0;
};
