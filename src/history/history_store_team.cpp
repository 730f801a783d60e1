// The team database's side of the history store: connecting, the queue's flush, the
// notices of other programs, and what is told about trouble.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <tuple>

#include "history/history_store.h"
#include "history/queue_payload.h"

using queuepayload::unpack;

namespace {

// Queued writes sent in one transaction of the team database.
constexpr int kFlushBatch = 50;

}  // namespace

void HistoryStore::setTeam(const TeamDatabaseConfig& team) {
    if (!m_ok || team == m_team) {
        return;
    }
    closeTeam(true);
    m_team = team;
    m_teamOff = false;
    m_reported.clear();
    if (m_team.enabled) {
        m_heartbeat->start();
        connectTeam();
    } else {
        m_heartbeat->stop();
        emitStatus();
    }
}

void HistoryStore::connectTeam() {
    if (!m_ok || !teamEnabled() || m_teamUp) {
        return;
    }
    teamdb::Outcome outcome = teamdb::open(m_teamConnection, m_team, m_limits);
    if (outcome.problem == teamdb::Problem::None) {
        outcome = teamdb::prepareSchema(m_teamConnection);
    }
    if (outcome.problem == teamdb::Problem::None && !m_remote.findTextIndex()) {
        outcome = {teamdb::classify(m_remote.lastError()), m_remote.lastError()};
    }
    if (outcome.problem != teamdb::Problem::None) {
        QSqlDatabase::database(m_teamConnection, false).close();
        reportTeam(outcome);
        emitStatus();
        return;
    }
    QSqlDriver* driver = QSqlDatabase::database(m_teamConnection, false).driver();
    connect(driver, &QSqlDriver::notification, this,
            [this](const QString& name, QSqlDriver::NotificationSource source, const QVariant&) {
                onNotification(name, int(source));
            });
    driver->subscribeToNotification(QString::fromLatin1(teamdb::kChannel));
    m_teamUp = true;
    m_reported.clear();
    // Players without lists may be left by an upgrade this or another program began.
    m_remoteFilled = 0;
    if (m_filler != nullptr) {
        m_filler->start();
    }
    flush();
    if (m_teamUp) {
        reloadTeamWatchlist();
    }
    emitStatus();
}

void HistoryStore::heartbeat() {
    if (!m_ok || !teamEnabled() || m_closing.load()) {
        return;
    }
    if (!m_teamUp) {
        connectTeam();
        return;
    }
    // A dropped connection shows only when it is used.
    if (!m_remote.exec(QStringLiteral("SELECT 1"))) {
        teamLost(m_remote.lastError());
        return;
    }
    flush();
}

void HistoryStore::flush() {
    if (!m_ok || !m_teamUp) {
        emitStatus();
        return;
    }
    QSqlDatabase local = QSqlDatabase::database(m_connection, false);
    QSqlDatabase remote = QSqlDatabase::database(m_teamConnection, false);
    bool watchlistSent = false;
    for (;;) {
        QSqlQuery q(local);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT id, kind, payload FROM outbox ORDER BY id LIMIT ?"));
        q.addBindValue(kFlushBatch);
        if (!exec(q)) {
            return;
        }
        QList<std::tuple<qint64, int, QByteArray>> ops;
        while (q.next()) {
            ops.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toByteArray()});
        }
        q.finish();
        if (ops.isEmpty()) {
            break;
        }
        if (!remote.transaction()) {
            teamLost(remote.lastError().text());
            return;
        }
        for (const auto& [id, kind, payload] : std::as_const(ops)) {
            // The team database remembers what it has applied: a write whose removal from the
            // queue was lost (the program ended in between) is not counted twice.
            QSqlQuery applied(remote);
            applied.prepare(
                QStringLiteral("INSERT INTO applied_ops(origin, op_id) VALUES(?, ?)"
                               " ON CONFLICT DO NOTHING"));
            applied.addBindValue(m_origin);
            applied.addBindValue(id);
            if (!m_remote.exec(applied) ||
                (applied.numRowsAffected() > 0 && !applyOp(kind, payload))) {
                remote.rollback();
                teamLost(m_remote.lastError());
                return;
            }
            watchlistSent = watchlistSent || kind != int(OpKind::Record);
        }
        if (!remote.commit()) {
            teamLost(remote.lastError().text());
            return;
        }
        q.prepare(QStringLiteral("DELETE FROM outbox WHERE id <= ?"));
        q.addBindValue(std::get<0>(ops.last()));
        if (!exec(q)) {
            return;
        }
    }
    // Our own notices do not come back to us: the list is read again here instead, so an
    // entry added while an older list was on its way is not lost from view.
    if (watchlistSent) {
        reloadTeamWatchlist();
    }
    emitStatus();
}

bool HistoryStore::applyOp(int kind, const QByteArray& payload) {
    switch (OpKind(kind)) {
        case OpKind::Record: {
            QString server;
            qint64 when = 0;
            QList<HistorySighting> players;
            // A damaged entry is dropped: it cannot be sent, and it must not hold up the rest.
            return !unpack(payload, server, when, players) ||
                   m_remote.record(server, players, when, nullptr);
        }
        case OpKind::Watch: {
            WatchEntry entry;
            if (!unpack(payload, entry)) {
                return true;
            }
            return m_remote.storeWatch(entry) &&
                   m_remote.exec(QStringLiteral("NOTIFY %1").arg(QLatin1String(teamdb::kChannel)));
        }
        case OpKind::Unwatch: {
            QString key;
            if (!unpack(payload, key)) {
                return true;
            }
            return m_remote.removeWatch(key) &&
                   m_remote.exec(QStringLiteral("NOTIFY %1").arg(QLatin1String(teamdb::kChannel)));
        }
    }
    return true;
}

void HistoryStore::reloadTeamWatchlist() {
    QList<WatchEntry> entries;
    if (!m_remote.loadWatchlist(&entries)) {
        teamLost(m_remote.lastError());
        return;
    }
    // The file keeps the team's list for a start without the database.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        fail(db.lastError().text());
        return;
    }
    if (!m_local.replaceWatchlist(entries)) {
        fail(m_local.lastError());
        return;
    }
    if (!db.commit()) {
        fail(db.lastError().text());
        return;
    }
    emit watchlistReplaced(entries);
}

void HistoryStore::onNotification(const QString& name, int source) {
    if (name != QLatin1String(teamdb::kChannel) || !m_teamUp ||
        source == int(QSqlDriver::SelfSource)) {
        return;
    }
    reloadTeamWatchlist();
}

void HistoryStore::teamLost(const QString& error) {
    closeTeam();
    reportTeam({teamdb::classify(error) == teamdb::Problem::Other ? teamdb::Problem::Unreachable
                                                                  : teamdb::classify(error),
                error});
    emitStatus();
}

void HistoryStore::reportTeam(const teamdb::Outcome& outcome) {
    using teamdb::Problem;
    if (outcome.problem == Problem::NewerSchema || outcome.problem == Problem::NotOurs ||
        outcome.problem == Problem::DriverMissing) {
        m_teamOff = true;
        if (m_heartbeat != nullptr) {
            m_heartbeat->stop();
        }
    }
    if (m_reported.contains(int(outcome.problem))) {
        return;
    }
    m_reported.insert(int(outcome.problem));
    emit teamProblem(teamdb::describe(outcome));
}

void HistoryStore::emitStatus() {
    if (!m_ok) {
        return;
    }
    qint64 waiting = 0;
    if (m_team.enabled) {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT coalesce(sum(sightings), 0) FROM outbox"));
        if (!exec(q) || !q.next()) {
            return;
        }
        waiting = q.value(0).toLongLong();
    }
    emit teamStatus(m_team.enabled, m_teamUp, waiting);
}

void HistoryStore::closeTeam(bool remove) {
    m_teamUp = false;
    if (!QSqlDatabase::contains(m_teamConnection)) {
        return;
    }
    {
        // Queries of the connection may still be alive up the stack: it is only closed here.
        QSqlDatabase db = QSqlDatabase::database(m_teamConnection, false);
        if (QSqlDriver* driver = db.driver()) {
            QObject::disconnect(driver, nullptr, this, nullptr);
        }
        db.close();
    }
    if (remove) {
        QSqlDatabase::removeDatabase(m_teamConnection);
    }
}
