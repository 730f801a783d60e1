// The reconnect gap: when a lost connection to a server comes back, one line says how long the
// link was gone, so a gap in the console and the log is not taken for a quiet server.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <optional>

class LinkGap {
public:
    // The connection to host:port was lost (not closed by the user).
    void lost(const QString& host, qint32 port, const QDateTime& at);
    // The user closed the connection, or a new server was chosen: no gap to tell.
    void forget() { m_lostAt.reset(); }
    // A connection to host:port is up again: the line to show and log, once; nothing when the
    // link was not lost or another server is connected.
    std::optional<QString> back(const QString& host, qint32 port, const QDateTime& at);

    // "Link lost at 21:03:10, back at 21:04:02 (52 s); events of that time were not received."
    // The date is added to a time of another day than the return's.
    static QString line(const QDateTime& lostAt, const QDateTime& backAt);
    static QString duration(qint64 seconds);

private:
    std::optional<QDateTime> m_lostAt;
    QString m_host;
    qint32 m_port = 0;
};
