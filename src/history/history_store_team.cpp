// The team database's side of the history store: connecting, the queue's flush, the
// notices of other programs, and what is told about trouble.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>
#include <thread>

#include "history/history_store.h"
#include "history/queue_payload.h"

using queuepayload::unpack;

namespace {

// Queued writes sent in one transaction of the team database.
constexpr int kFlushBatch = 50;
// How often the record of applied writes is pruned while connected (and at each connection).
constexpr qint64 kPruneEveryMs = 6 * 3600 * 1000;

QString noAnswer(int ms) {
    return QCoreApplication::translate("HistoryStore", "no answer within %1 s")
        .arg((ms + 999) / 1000);
}

}  // namespace

void HistoryStore::setTeam(const TeamDatabaseConfig& team) {
    if (!m_ok || team == m_team) {
        return;
    }
    closeTeam(true);
    m_team = team;
    m_teamOff = false;
    m_reported.clear();
    // An attempt still under way was for the former settings.
    ++m_pingAttempt;
    m_pinging = false;
    if (m_team.enabled) {
        m_heartbeat->start();
        connectTeam();
    } else {
        m_heartbeat->stop();
        emitStatus();
    }
}

void HistoryStore::connectTeam() {
    if (!m_ok || !teamEnabled() || m_teamUp || m_pinging || m_closing.load()) {
        return;
    }
    m_pinging = true;
    const quint64 attempt = ++m_pingAttempt;
    // Left to end alone at exit: it holds copies and the shared state only.
    std::thread([state = m_pingState, config = m_team, limits = m_limits, attempt] {
        QElapsedTimer clock;
        clock.start();
        const teamdb::Ping answer = teamdb::ping(config, limits);
        const bool waited = clock.elapsed() >= qint64(limits.connectTimeoutS) * 1000 - 250;
        const std::lock_guard lock(state->mutex);
        if (HistoryStore* store = state->store) {
            QMetaObject::invokeMethod(
                store,
                [store, attempt, answer, waited] { store->pinged(attempt, int(answer), waited); },
                Qt::QueuedConnection);
        }
    }).detach();
}

void HistoryStore::pinged(quint64 attempt, int answer, bool waited) {
    if (attempt != m_pingAttempt) {
        return;
    }
    m_pinging = false;
    if (!m_ok || !teamEnabled() || m_teamUp || m_closing.load()) {
        return;
    }
    // A refused port fails at once: the connection itself then tells what is wrong.
    if (teamdb::Ping(answer) != teamdb::Ping::Answers && waited) {
        reportTeam({teamdb::Problem::Unreachable, noAnswer(m_limits.connectTimeoutS * 1000)});
        emitStatus();
        return;
    }
    openTeam();
}

void HistoryStore::openTeam() {
    teamdb::Outcome outcome = teamdb::open(m_teamConnection, m_team, m_limits);
    if (outcome.problem == teamdb::Problem::None) {
        m_watch.attach(m_teamConnection);
        // Creating or upgrading the schema may take long; a silent server is still cut.
        const teamdb::AnswerWatch::Scope wait(m_watch, std::max(m_limits.answerTimeoutMs, 600000));
        outcome = teamdb::prepareSchema(m_teamConnection, m_limits);
    }
    if (outcome.problem == teamdb::Problem::None) {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        if (!m_remote.findTextIndex()) {
            outcome = {teamdb::classify(m_remote.lastError()), m_remote.lastError()};
        }
    }
    if (outcome.problem != teamdb::Problem::None) {
        if (m_watch.takeCut()) {
            outcome = {teamdb::Problem::Unreachable, noAnswer(m_limits.answerTimeoutMs)};
        } else if (outcome.problem == teamdb::Problem::Other) {
            outcome.problem = teamdb::Problem::Unreachable;
        }
        closeTeam();
        reportTeam(outcome);
        emitStatus();
        return;
    }
    QSqlDriver* driver = QSqlDatabase::database(m_teamConnection, false).driver();
    connect(driver, &QSqlDriver::notification, this,
            [this](const QString& name, QSqlDriver::NotificationSource source, const QVariant&) {
                onNotification(name, int(source));
            });
    {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        driver->subscribeToNotification(QString::fromLatin1(teamdb::kChannel));
    }
    m_teamUp = true;
    // Players without lists may be left by an upgrade this or another program began.
    m_remoteFilled = 0;
    if (m_filler != nullptr) {
        m_filler->start();
    }
    prune();
    flush();
    if (m_teamUp) {
        reloadTeamWatchlist();
    }
    if (m_teamUp) {
        reloadTeamBans();
    }
    if (m_teamUp) {
        reloadTeamReports();
    }
    publishPresence();
    emitStatus();
}

void HistoryStore::prune() {
    if (!m_teamUp || m_closing.load()) {
        return;
    }
    m_sincePrune.start();
    const QString days = QString::number(m_limits.keepAppliedDays);
    const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
    // A write older than this is not sent again: its queue entry went long ago.
    for (const QString& statement :
         {QStringLiteral("DELETE FROM applied_ops WHERE created_at < now() - interval '%1 days'")
              .arg(days),
          QStringLiteral("DELETE FROM watchlist WHERE removed AND changed_at <"
                         " (extract(epoch from now() - interval '%1 days') * 1000000)::bigint")
              .arg(days)}) {
        if (!m_remote.exec(statement)) {
            if (m_watch.takeCut() ||
                teamdb::classify(m_remote.lastError()) == teamdb::Problem::Unreachable) {
                teamLost(m_remote.lastError());
                return;
            }
            // Pruning waits for the next time; the history goes on.
            qWarning("team database: %s", qPrintable(m_remote.lastError()));
        }
    }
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
    bool alive = false;
    {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        alive = m_remote.exec(QStringLiteral("SELECT 1"));
    }
    if (!alive) {
        teamLost(m_remote.lastError());
        return;
    }
    if (m_sincePrune.hasExpired(kPruneEveryMs)) {
        prune();
    }
    flush();
    publishPresence();
}

void HistoryStore::flush() {
    if (!m_ok || !m_teamUp) {
        emitStatus();
        return;
    }
    QSqlDatabase local = QSqlDatabase::database(m_connection, false);
    QSqlDatabase remote = QSqlDatabase::database(m_teamConnection, false);
    bool watchlistSent = false;
    // Each write and each batch ends at a statement: at exit the rest waits in the file.
    while (!m_closing.load()) {
        QSqlQuery q(local);
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT id, kind, payload, origin FROM outbox ORDER BY id LIMIT ?"));
        q.addBindValue(kFlushBatch);
        if (!exec(q)) {
            return;
        }
        QList<Op> ops;
        while (q.next()) {
            ops.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toByteArray(),
                        q.value(3).toString()});
        }
        q.finish();
        if (ops.isEmpty()) {
            // The database took everything: trouble from now on is news again. (Not at the
            // connection: a row held elsewhere fails each connection's first flush.)
            m_reported.clear();
            m_teamReadOnly = false;
            break;
        }
        const auto lost = [&](const QString& error) {
            {
                const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
                remote.rollback();
            }
            teamLost(error);
        };
        bool begun = false;
        {
            const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
            begun = remote.transaction();
        }
        if (!begun) {
            teamLost(remote.lastError().text());
            return;
        }
        const Op* refused = nullptr;
        QString refusal;
        for (const Op& op : std::as_const(ops)) {
            if (m_closing.load()) {
                lost(QString());
                return;
            }
            const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
            // The team database remembers what it has applied: a write whose removal from the
            // queue was lost (the program ended in between) is not counted twice.
            m_remote.setRecorder(op.origin);
            bool fresh = false;
            if (!m_remote.markApplied(op.origin, op.id, &fresh) ||
                (fresh && !applyOp(op.kind, op.payload))) {
                const QString error = m_remote.lastError();
                if (!m_watch.takeCut() && teamdb::refusesContent(error)) {
                    refused = &op;
                    refusal = error;
                    break;
                }
                lost(error);
                return;
            }
            watchlistSent = watchlistSent ||
                            (op.kind != int(OpKind::Record) && op.kind != int(OpKind::StatsSample));
        }
        if (refused != nullptr) {
            // The batch goes again without the write the server will never take.
            {
                const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
                remote.rollback();
            }
            if (!setAside(*refused, refusal)) {
                return;
            }
            continue;
        }
        bool committed = false;
        {
            const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
            committed = remote.commit();
        }
        if (!committed) {
            lost(remote.lastError().text());
            return;
        }
        if (!writeLocal([&](QString* error) {
                return runLocal(
                    QStringLiteral("DELETE FROM outbox WHERE id <= %1").arg(ops.last().id), error);
            })) {
            return;
        }
    }
    // Our own notices do not come back to us: the list is read again here instead, so an
    // entry added while an older list was on its way is not lost from view.
    if (watchlistSent && m_teamUp && !m_closing.load()) {
        reloadTeamWatchlist();
    }
    emitStatus();
}

bool HistoryStore::setAside(const Op& op, const QString& error) {
    if (!writeLocal([&](QString* failure) {
            QSqlQuery q(QSqlDatabase::database(m_connection, false));
            q.prepare(QStringLiteral(
                "INSERT INTO dead_letters(kind, payload, origin, op_id, reason, refused_at)"
                " VALUES(?, ?, ?, ?, ?, ?)"));
            for (const QVariant& value :
                 {QVariant(op.kind), QVariant(op.payload), QVariant(op.origin), QVariant(op.id),
                  QVariant(error), QVariant(QDateTime::currentSecsSinceEpoch())}) {
                q.addBindValue(value);
            }
            if (!q.exec()) {
                *failure = q.lastError().text();
                return false;
            }
            return runLocal(QStringLiteral("DELETE FROM outbox WHERE id = %1").arg(op.id), failure);
        })) {
        return false;
    }
    const QString what = op.kind == int(OpKind::Record)
                             ? QCoreApplication::translate("HistoryStore", "a list answer")
                             : QCoreApplication::translate("HistoryStore", "a watchlist change");
    reportTeam({teamdb::Problem::RefusedWrite,
                QStringLiteral("%1 (%2)").arg(teamdb::serverWords(error), what)});
    return true;
}

bool HistoryStore::applyOp(int kind, const QByteArray& payload) {
    const auto notify = [this] {
        return m_remote.exec(QStringLiteral("NOTIFY %1").arg(QLatin1String(teamdb::kChannel)));
    };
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
            qint64 base = 0;
            // An entry queued by an earlier version carries no version: it knew none.
            if (!unpack(payload, entry, base) && !unpack(payload, entry)) {
                return true;
            }
            bool applied = false;
            return m_remote.applyWatch(entry, base, m_fileOrigin, &applied) &&
                   (!applied || notify());
        }
        case OpKind::Unwatch: {
            QString key;
            qint64 base = 0;
            if (!unpack(payload, key, base) && !unpack(payload, key)) {
                return true;
            }
            bool applied = false;
            return m_remote.applyUnwatch(key, base, m_fileOrigin, &applied) &&
                   (!applied || notify());
        }
        case OpKind::BanAdd:
        case OpKind::BanEdit:
        case OpKind::BanLift: {
            bool applied = false;
            return applyBanOp(OpKind(kind), payload, &applied) && (!applied || notify());
        }
        case OpKind::ReportAdd:
        case OpKind::ReportCount:
        case OpKind::ReportClose:
            return applyReportOp(OpKind(kind), payload) && notify();
        case OpKind::ActionAdd:
            return applyActionOp(payload);
        case OpKind::StatsSample:
            return applyStatsOp(payload);
    }
    return true;
}

void HistoryStore::reloadTeamWatchlist() {
    QList<WatchEntry> entries;
    QHash<QString, qint64> versions;
    bool loaded = false;
    {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        loaded = m_remote.loadWatchlist(&entries, &versions);
    }
    if (!loaded) {
        teamLost(m_remote.lastError());
        return;
    }
    // The file keeps the team's list, with the version of each entry, for a start without the
    // database and for the changes made then.
    if (!writeLocal([&](QString* error) {
            if (!m_local.replaceWatchlist(entries) || !m_local.setWatchVersions(versions)) {
                *error = m_local.lastError();
                return false;
            }
            return true;
        })) {
        return;
    }
    emit watchlistReplaced(entries);
}

void HistoryStore::onNotification(const QString& name, int source) {
    if (name != QLatin1String(teamdb::kChannel) || !m_teamUp ||
        source == int(QSqlDriver::SelfSource)) {
        return;
    }
    // One channel for every shared list: each is read again.
    reloadTeamWatchlist();
    if (m_teamUp) {
        reloadTeamBans();
    }
    if (m_teamUp) {
        reloadTeamReports();
    }
}

void HistoryStore::teamLost(const QString& error) {
    const bool cut = m_watch.takeCut();
    if (!cut && !m_closing.load() && teamdb::refusesWrites(error)) {
        // A database that takes no writes still answers searches: the connection stays, the
        // queue waits and the heartbeat tries it again.
        {
            const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
            QSqlDatabase::database(m_teamConnection, false).rollback();
        }
        m_teamReadOnly = true;
        reportTeam({teamdb::Problem::ReadOnly, teamdb::serverWords(error)});
        emitStatus();
        return;
    }
    closeTeam();
    // Unknown now: nobody counts as there, so alerts for those away still go out.
    if (!m_othersPresent.isEmpty()) {
        m_othersPresent.clear();
        emit presenceChanged({});
    }
    if (m_closing.load()) {
        return;
    }
    const QString detail = cut ? noAnswer(m_limits.answerTimeoutMs) : error;
    const teamdb::Problem problem = teamdb::classify(detail);
    reportTeam(
        {problem == teamdb::Problem::Other ? teamdb::Problem::Unreachable : problem, detail});
    emitStatus();
}

void HistoryStore::reportTeam(const teamdb::Outcome& outcome) {
    using teamdb::Problem;
    // The file alone from now on: nothing is queued for a database that is not used.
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
    emit teamStatus(teamEnabled(), m_teamUp, waiting, m_teamUp && m_teamReadOnly);
}

void HistoryStore::closeTeam(bool remove) {
    m_teamUp = false;
    m_watch.detach();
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
