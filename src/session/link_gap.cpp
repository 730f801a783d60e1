#include "session/link_gap.h"

void LinkGap::lost(const QString& host, qint32 port, const QDateTime& at) {
    // A reconnect that fails again does not move the start of the gap.
    if (m_lostAt && m_host == host && m_port == port) {
        return;
    }
    m_lostAt = at;
    m_host = host;
    m_port = port;
}

std::optional<QString> LinkGap::back(const QString& host, qint32 port, const QDateTime& at) {
    if (!m_lostAt) {
        return std::nullopt;
    }
    const QDateTime lostAt = *m_lostAt;
    m_lostAt.reset();
    if (host != m_host || port != m_port) {
        return std::nullopt;
    }
    return line(lostAt, at);
}

QString LinkGap::duration(qint64 seconds) {
    seconds = qMax<qint64>(0, seconds);
    if (seconds < 60) {
        return QStringLiteral("%1 s").arg(seconds);
    }
    if (seconds < 3600) {
        return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    }
    return QStringLiteral("%1 h %2 min").arg(seconds / 3600).arg(seconds % 3600 / 60);
}

QString LinkGap::line(const QDateTime& lostAt, const QDateTime& backAt) {
    // The line goes to the log as well, so it stays in English like the rest of the log.
    const QString time = QStringLiteral("HH:mm:ss");
    const QString lost = lostAt.date() == backAt.date()
                             ? lostAt.toString(time)
                             : lostAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return QStringLiteral(
               "Link lost at %1, back at %2 (%3); events of that time were not received.")
        .arg(lost, backAt.toString(time), duration(lostAt.secsTo(backAt)));
}
