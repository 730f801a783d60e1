#include "history/history_store.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QVariant>

// The queue's payloads; found by the list's stream operators, so outside the anonymous namespace.
static QDataStream& operator<<(QDataStream& out, const HistorySighting& s) {
    return out << s.guid << s.name << s.ip;
}
static QDataStream& operator>>(QDataStream& in, HistorySighting& s) {
    return in >> s.guid >> s.name >> s.ip;
}
static QDataStream& operator<<(QDataStream& out, const WatchEntry& e) {
    return out << e.guid << e.name << e.note << e.addedBy << e.addedAt << e.addedHost;
}
static QDataStream& operator>>(QDataStream& in, WatchEntry& e) {
    return in >> e.guid >> e.name >> e.note >> e.addedBy >> e.addedAt >> e.addedHost;
}

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
// Queued writes sent in one transaction of the team database.
constexpr int kFlushBatch = 50;

QString connectionName(const char* what, const void* self) {
    return QStringLiteral("zarnik-%1-%2").arg(QLatin1String(what)).arg(quintptr(self), 0, 16);
}

template <typename... T>
QByteArray pack(const T&... values) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    (out << ... << values);
    return bytes;
}

template <typename... T>
bool unpack(const QByteArray& bytes, T&... values) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    (in >> ... >> values);
    return in.status() == QDataStream::Ok;
}

}  // namespace

HistoryStore::HistoryStore(const QString& path, const TeamDatabaseConfig& team,
                           const TeamDatabaseLimits& limits, QObject* parent)
    : QObject(parent),
      m_path(path),
      m_connection(connectionName("history", this)),
      m_teamConnection(connectionName("teamdb", this)),
      m_local(m_connection, HistoryDb::Dialect::SQLite),
      m_remote(m_teamConnection, HistoryDb::Dialect::PostgreSQL),
      m_team(team),
      m_limits(limits) {}

HistoryStore::~HistoryStore() {
    closeTeam(true);
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void HistoryStore::open() {
    if (!openLocal()) {
        return;
    }
    QList<WatchEntry> watchlist;
    if (!m_local.loadWatchlist(&watchlist)) {
        fail(m_local.lastError());
        return;
    }
    emit opened(watchlist);
    m_heartbeat = new QTimer(this);
    m_heartbeat->setInterval(m_limits.retryMs);
    connect(m_heartbeat, &QTimer::timeout, this, &HistoryStore::heartbeat);
    if (m_team.enabled) {
        m_heartbeat->start();
        connectTeam();
    }
}

bool HistoryStore::openLocal() {
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        fail(QCoreApplication::translate("HistoryStore", "the SQLite driver of Qt is missing"));
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connection);
        db.setDatabaseName(m_path);
        // A second copy of the program may be writing; its transactions are short.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            fail(db.lastError().text());
            return false;
        }
    }
    m_ok = true;

    QSqlQuery version(QSqlDatabase::database(m_connection, false));
    version.setForwardOnly(true);
    // A damaged file shows here: SQLite reads the header only at the first statement.
    if (!version.prepare(QStringLiteral("PRAGMA user_version"))) {
        fail(version.lastError().text());
        return false;
    }
    if (!exec(version)) {
        return false;
    }
    if (!version.next()) {
        fail(QCoreApplication::translate("HistoryStore", "its version cannot be read"));
        return false;
    }
    const int found = version.value(0).toInt();
    version.finish();
    if (found > kSchemaVersion) {
        fail(QCoreApplication::translate("HistoryStore",
                                         "it was written by a newer version of the program"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (found == 0) {
        // Checked before anything is written: someone else's file stays as it was.
        QSqlQuery tables(db);
        tables.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!exec(tables) || !tables.next()) {
            return false;
        }
        if (tables.value(0).toInt() != 0) {
            fail(QCoreApplication::translate("HistoryStore", "the file is not a player history"));
            return false;
        }
    }
    // WAL lets the window's queries read while an answer is written. A file system without
    // shared memory keeps the old journal; the history works all the same.
    if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        return false;
    }

    if (found < kSchemaVersion) {
        if (!db.transaction()) {
            fail(db.lastError().text());
            return false;
        }
        bool done = false;
        if (found == 0) {
            done = m_local.createTables() && createQueueTables() && createTextIndex();
            if (!done && m_ok) {
                fail(m_local.lastError());
            }
        } else {
            done = found == 1 ? migrateFrom1() : migrateFrom2();
        }
        if (!done || !exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion))) {
            return false;
        }
        if (!db.commit()) {
            fail(db.lastError().text());
            return false;
        }
    }
    QSqlQuery origin(db);
    origin.setForwardOnly(true);
    origin.prepare(QStringLiteral("SELECT value FROM local_meta WHERE key = 'origin'"));
    if (!exec(origin) || !origin.next()) {
        fail(QCoreApplication::translate("HistoryStore", "its identity cannot be read"));
        return false;
    }
    m_origin = origin.value(0).toString();
    origin.finish();
    if (!m_local.findTextIndex()) {
        fail(m_local.lastError());
        return false;
    }
    return true;
}

bool HistoryStore::createTextIndex() {
    // A SQLite without FTS5 keeps the history all the same; its searches scan.
    if (!exec(QStringLiteral("SAVEPOINT text_index"))) {
        return false;
    }
    if (!m_local.createSearchIndexes()) {
        qWarning("history: no text index (%s)", qPrintable(m_local.lastError()));
        if (!exec(QStringLiteral("ROLLBACK TO text_index"))) {
            return false;
        }
    }
    return exec(QStringLiteral("RELEASE text_index"));
}

bool HistoryStore::createQueueTables() {
    return exec(QStringLiteral(
               "CREATE TABLE outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL,"
               " payload BLOB NOT NULL, sightings INTEGER NOT NULL)")) &&
           exec(QStringLiteral(
               "CREATE TABLE local_meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)")) &&
           exec(QStringLiteral("INSERT INTO local_meta VALUES('origin', '%1')")
                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

// The first layout kept one row per GUID and server with only the latest name and address.
bool HistoryStore::migrateFrom1() {
    if (!m_local.createTables() || !createQueueTables() || !createTextIndex()) {
        if (m_ok) {
            fail(m_local.lastError());
        }
        return false;
    }
    QSqlQuery old(QSqlDatabase::database(m_connection, false));
    old.setForwardOnly(true);
    if (!old.prepare(QStringLiteral("SELECT guid, name, ip, server, first_seen, last_seen, count"
                                    " FROM seen ORDER BY last_seen")) ||
        !exec(old)) {
        return false;
    }
    while (old.next()) {
        const HistorySighting player{old.value(0).toString(), old.value(1).toString(),
                                     old.value(2).toString()};
        qint64 id = 0;
        if (!m_local.merge(old.value(3).toString(), player, old.value(4).toLongLong(),
                           old.value(5).toLongLong(),
                           std::max<qint64>(1, old.value(6).toLongLong()), &id)) {
            fail(m_local.lastError());
            return false;
        }
    }
    old.finish();
    return exec(QStringLiteral("DROP TABLE seen"));
}

bool HistoryStore::migrateFrom2() {
    return exec(QStringLiteral(
               "ALTER TABLE watchlist ADD COLUMN added_host TEXT NOT NULL DEFAULT ''")) &&
           exec(QStringLiteral("CREATE INDEX names_plain ON names(plain_lower)")) &&
           exec(QStringLiteral("CREATE INDEX ips_ip ON ips(ip)")) && createQueueTables() &&
           createTextIndex();
}

bool HistoryStore::enqueue(OpKind kind, const QByteArray& payload, qint64 sightings) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("INSERT INTO outbox(kind, payload, sightings) VALUES(?, ?, ?)"));
    q.addBindValue(int(kind));
    q.addBindValue(payload);
    q.addBindValue(sightings);
    return exec(q);
}

void HistoryStore::record(const QString& server, const QList<HistorySighting>& players,
                          qint64 when) {
    if (!m_ok) {
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        fail(db.lastError().text());
        return;
    }
    QHash<QString, qint64> guidIds;
    if (!m_local.record(server, players, when, &guidIds)) {
        fail(m_local.lastError());
        return;
    }
    // In the same transaction as the file's copy: a sighting is in both or in neither.
    if (m_team.enabled &&
        !enqueue(OpKind::Record, pack(server, when, players), qint64(players.size()))) {
        return;
    }
    if (!db.commit()) {
        fail(db.lastError().text());
        return;
    }
    QHash<QString, QStringList> aliases;
    if (!m_local.aliases(guidIds, &aliases)) {
        fail(m_local.lastError());
        return;
    }
    emit recorded(aliases);
    if (m_team.enabled) {
        flush();
    }
}

void HistoryStore::search(quint64 request, const QString& term, int limit) {
    if (!m_ok) {
        return;
    }
    QList<HistoryPlayer> players;
    if (m_teamUp) {
        if (m_remote.search(term, limit, &players)) {
            emit searchFinished(request, players);
            return;
        }
        teamLost(m_remote.lastError());
        players.clear();
    }
    // The file's copy answers while the team database is away.
    if (!m_local.search(term, limit, &players)) {
        fail(m_local.lastError());
        return;
    }
    emit searchFinished(request, players);
}

void HistoryStore::details(quint64 request, const QString& key) {
    if (!m_ok) {
        return;
    }
    HistoryDetails details;
    if (m_teamUp) {
        if (m_remote.details(key, &details)) {
            emit detailsFinished(request, details);
            return;
        }
        teamLost(m_remote.lastError());
        details = {};
    }
    if (!m_local.details(key, &details)) {
        fail(m_local.lastError());
        return;
    }
    emit detailsFinished(request, details);
}

void HistoryStore::storeWatch(const WatchEntry& entry) {
    if (!m_ok) {
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        fail(db.lastError().text());
        return;
    }
    if (!m_local.storeWatch(entry)) {
        fail(m_local.lastError());
        return;
    }
    if (m_team.enabled && !enqueue(OpKind::Watch, pack(entry), 0)) {
        return;
    }
    if (!db.commit()) {
        fail(db.lastError().text());
        return;
    }
    if (m_team.enabled) {
        flush();
    }
}

void HistoryStore::removeWatch(const QString& key) {
    if (!m_ok) {
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction()) {
        fail(db.lastError().text());
        return;
    }
    if (!m_local.removeWatch(key)) {
        fail(m_local.lastError());
        return;
    }
    if (m_team.enabled && !enqueue(OpKind::Unwatch, pack(key), 0)) {
        return;
    }
    if (!db.commit()) {
        fail(db.lastError().text());
        return;
    }
    if (m_team.enabled) {
        flush();
    }
}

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
    flush();
    if (m_teamUp) {
        reloadTeamWatchlist();
    }
    emitStatus();
}

void HistoryStore::heartbeat() {
    if (!m_ok || !teamEnabled()) {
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

void HistoryStore::close() {
    m_ok = false;
    if (m_heartbeat != nullptr) {
        m_heartbeat->stop();
    }
    closeTeam(true);
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
    QThread::currentThread()->quit();
}

bool HistoryStore::exec(QSqlQuery& query) {
    if (!m_ok) {
        return false;
    }
    if (!query.exec()) {
        fail(query.lastError().text());
        return false;
    }
    return true;
}

bool HistoryStore::exec(const QString& statement) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    return q.prepare(statement) ? exec(q) : (fail(q.lastError().text()), false);
}

void HistoryStore::fail(const QString& error) {
    m_ok = false;
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.rollback();
        db.close();
    }
    emit failed(error);
}
