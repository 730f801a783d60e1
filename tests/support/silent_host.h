// A loopback port whose handshakes never complete: the listening socket's accept queue (backlog 0)
// is kept full by one connection of its own that is never accepted, so the kernel drops every
// further SYN, as a host behind a dropping firewall does.
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

class SilentHost {
public:
    // False when the port could not be set up.
    bool start() {
        m_server.setListenBacklogSize(0);
        if (!m_server.listen(QHostAddress::LocalHost)) {
            return false;
        }
        m_server.pauseAccepting();
        m_filler.connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        return m_filler.waitForConnected(5000);
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QTcpSocket m_filler;
};
