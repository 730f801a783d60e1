#include "history/history_store.h"

#include <algorithm>
#include <functional>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include "history/history_location.h"
#include "history/queue_payload.h"
#include "text/color_codes.h"

namespace {

const QString kDriver = QStringLiteral("QSQLITE");
// The lists of players from before they were kept are made this many at a time, with this pause
// between: each batch holds up a search for a fraction of a second at most.
constexpr int kFillBatch = 500;
constexpr int kFillPauseMs = 50;
// A write transaction that finds the file busy (another program on the same history) is tried
// this often, each after the busy time-out.
constexpr int kBusyAttempts = 5;
// Past those attempts the answers are held in memory and tried again this often.
constexpr int kBusyRetryMs = 2000;

bool isBusy(const QString& error) {
    return error.contains(QLatin1String("database is locked")) ||
           error.contains(QLatin1String("database is busy"));
}

QString connectionName(const char* what, const void* self) {
    return QStringLiteral("zarnik-%1-%2").arg(QLatin1String(what)).arg(quintptr(self), 0, 16);
}

}  // namespace

HistoryStore::HistoryStore(const QString& path, const QString& formerPath,
                           const TeamDatabaseConfig& team, const TeamDatabaseLimits& limits,
                           QObject* parent)
    : QObject(parent),
      m_path(path),
      m_formerPath(formerPath),
      m_connection(connectionName("history", this)),
      m_teamConnection(connectionName("teamdb", this)),
      m_local(m_connection, HistoryDb::Dialect::SQLite),
      m_remote(m_teamConnection, HistoryDb::Dialect::PostgreSQL),
      m_team(team),
      m_limits(limits),
      m_origin(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_pingState(std::make_shared<PingState>()) {
    m_pingState->store = this;
}

HistoryStore::~HistoryStore() {
    {
        const std::lock_guard lock(m_pingState->mutex);
        m_pingState->store = nullptr;
    }
    closeTeam(true);
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void HistoryStore::open() {
    // Here on the worker: a slow file system holds up the history, not the window.
    m_path = settleHistoryDatabase(m_formerPath, m_path);
    emit located(m_path);
    if (!openLocal()) {
        if (m_ok) {
            // Another program holds the file in a long write: this one waits, it does not
            // turn the history off.
            QSqlDatabase::database(m_connection, false).close();
            QSqlDatabase::removeDatabase(m_connection);
            m_ok = false;
            m_openPending = true;
            holdWhileBusy();
        }
        return;
    }
    m_openPending = false;
    QList<WatchEntry> watchlist;
    if (!m_local.loadWatchlist(&watchlist)) {
        fail(m_local.lastError());
        return;
    }
    emit opened(watchlist);
    emitBans();
    emitReports();
    m_filler = new QTimer(this);
    m_filler->setInterval(kFillPauseMs);
    connect(m_filler, &QTimer::timeout, this, &HistoryStore::fillLists);
    m_filler->start();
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
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);

    // Read and created in one write transaction: a second program starting on the same file
    // waits, then finds the tables made. A damaged file shows here: SQLite reads the header
    // only at the first statement.
    QString refusal;
    const bool prepared = writeLocal([&](QString* error) {
        QSqlQuery version(db);
        version.setForwardOnly(true);
        if (!version.exec(QStringLiteral("PRAGMA user_version"))) {
            *error = version.lastError().text();
            return false;
        }
        if (!version.next()) {
            refusal = QCoreApplication::translate("HistoryStore", "its version cannot be read");
            return true;
        }
        const int found = version.value(0).toInt();
        version.finish();
        if (found > kSchemaVersion) {
            refusal = QCoreApplication::translate(
                "HistoryStore", "it was written by a newer version of the program");
            return true;
        }
        if (found == 0) {
            // Checked before anything is written: someone else's file stays as it was.
            QSqlQuery tables(db);
            if (!tables.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) ||
                !tables.next()) {
                *error = tables.lastError().text();
                return false;
            }
            if (tables.value(0).toInt() != 0) {
                refusal =
                    QCoreApplication::translate("HistoryStore", "the file is not a player history");
                return true;
            }
        }
        return found == kSchemaVersion || prepareLocal(found, error);
    });
    if (!prepared) {
        return false;  // failed (m_ok false) or busy
    }
    if (!refusal.isEmpty()) {
        fail(refusal);
        return false;
    }
    // WAL lets the window's queries read while an answer is written. A file system without
    // shared memory keeps the old journal; the history works all the same.
    for (const QString& pragma :
         {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL")}) {
        QSqlQuery q(db);
        if (!q.exec(pragma)) {
            qWarning("history: %s: %s", qPrintable(pragma), qPrintable(q.lastError().text()));
        }
    }
    // Searches read pages all over a large history: mapped, they cost no system call each. The
    // library caps the size at its own limit; where it cannot map, it reads as before.
    QSqlQuery(QStringLiteral("PRAGMA mmap_size=2147483648"), db).finish();

    QSqlQuery origin(db);
    origin.setForwardOnly(true);
    origin.prepare(QStringLiteral("SELECT value FROM local_meta WHERE key = 'origin'"));
    if (!exec(origin) || !origin.next()) {
        fail(QCoreApplication::translate("HistoryStore", "its identity cannot be read"));
        return false;
    }
    m_fileOrigin = origin.value(0).toString();
    origin.finish();
    if (!m_local.findTextIndex()) {
        fail(m_local.lastError());
        return false;
    }
    return true;
}

bool HistoryStore::runLocal(const QString& statement, QString* error) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(statement)) {
        if (error != nullptr) {
            *error = q.lastError().text();
        }
        return false;
    }
    return true;
}

bool HistoryStore::writeLocal(const std::function<bool(QString*)>& body) {
    // At exit the busy time-out is waited once at most.
    const int attempts = m_closing.load() ? 1 : kBusyAttempts;
    QString error;
    for (int attempt = 0; attempt < attempts && m_ok; ++attempt) {
        error.clear();
        if (runLocal(QStringLiteral("BEGIN IMMEDIATE"), &error) && body(&error) && m_ok &&
            runLocal(QStringLiteral("COMMIT"), &error)) {
            return true;
        }
        runLocal(QStringLiteral("ROLLBACK"), nullptr);
        if (!m_ok) {
            return false;  // told by fail() already
        }
        if (!isBusy(error)) {
            fail(error);
            return false;
        }
    }
    if (m_ok) {
        qWarning("history: the file stayed busy (%s)", qPrintable(error));
    }
    return false;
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

bool HistoryStore::enqueue(OpKind kind, const QByteArray& payload, qint64 sightings,
                           QString* error) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(
        QStringLiteral("INSERT INTO outbox(kind, payload, sightings, origin) VALUES(?, ?, ?, ?)"));
    q.addBindValue(int(kind));
    q.addBindValue(payload);
    q.addBindValue(sightings);
    q.addBindValue(m_origin);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

void HistoryStore::record(const QString& server, const QList<HistorySighting>& players,
                          qint64 when) {
    if (!m_ok && !m_openPending) {
        return;
    }
    if (!m_held.isEmpty() || m_openPending || !recordNow(server, players, when)) {
        if (m_ok || m_openPending) {
            m_held.append({server, players, when, std::nullopt, {}});
            holdWhileBusy();
        }
    }
}

void HistoryStore::holdWhileBusy() {
    if (m_busyRetry == nullptr) {
        m_busyRetry = new QTimer(this);
        m_busyRetry->setInterval(kBusyRetryMs);
        connect(m_busyRetry, &QTimer::timeout, this, &HistoryStore::retryBusy);
    }
    if (!m_busyRetry->isActive()) {
        qWarning("history: another program keeps the file busy; waiting");
        m_busyRetry->start();
    }
    emit fileBusy(true, heldAnswers());
}

bool HistoryStore::writeHeld(const HeldAnswer& held) {
    return held.sample ? recordSampleNow(*held.sample, held.keys)
                       : recordNow(held.server, held.players, held.when);
}

qint64 HistoryStore::heldAnswers() const {
    return std::count_if(m_held.cbegin(), m_held.cend(),
                         [](const HeldAnswer& held) { return !held.sample; });
}

void HistoryStore::retryBusy() {
    if (m_openPending) {
        open();
        if (m_openPending) {
            return;
        }
    }
    while (m_ok && !m_held.isEmpty()) {
        if (!writeHeld(m_held.constFirst())) {
            if (m_ok) {
                emit fileBusy(true, heldAnswers());
            }
            return;
        }
        m_held.removeFirst();
    }
    m_held.clear();
    m_busyRetry->stop();
    emit fileBusy(false, 0);
}

bool HistoryStore::recordNow(const QString& server, const QList<HistorySighting>& players,
                             qint64 when) {
    // Nothing is queued for a database that is not used (a newer schema, someone else's).
    const bool queued = teamEnabled();
    QHash<QString, qint64> guidIds;
    // In one transaction: a sighting is in the file and the queue, or in neither.
    if (!writeLocal([&](QString* error) {
            guidIds.clear();
            if (!m_local.record(server, players, when, &guidIds)) {
                *error = m_local.lastError();
                return false;
            }
            return !queued || enqueue(OpKind::Record, queuepayload::pack(server, when, players),
                                      qint64(players.size()), error);
        })) {
        return false;
    }
    QHash<QString, QStringList> aliases;
    if (!m_local.aliases(guidIds, &aliases)) {
        fail(m_local.lastError());
        return true;
    }
    emit recorded(aliases);
    if (queued && !m_closing.load()) {
        flush();
    }
    return true;
}

void HistoryStore::search(quint64 request, const QString& term, int limit) {
    if (!m_ok) {
        return;
    }
    QList<HistoryPlayer> players;
    if (m_teamUp && !m_closing.load()) {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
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
    if (m_teamUp && !m_closing.load()) {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        if (m_remote.details(key, &details) &&
            m_remote.loadActions(key, HistoryDetails::kActionsShown, &details.actions)) {
            emit detailsFinished(request, details);
            return;
        }
        teamLost(m_remote.lastError());
        details = {};
    }
    if (!m_local.details(key, &details) ||
        !m_local.loadActions(key, HistoryDetails::kActionsShown, &details.actions)) {
        fail(m_local.lastError());
        return;
    }
    emit detailsFinished(request, details);
}

void HistoryStore::storeWatch(const WatchEntry& entry) {
    changeWatchlist(
        entry.key(), [&] { return m_local.storeWatch(entry); }, OpKind::Watch,
        [&](qint64 base) { return queuepayload::pack(entry, base); });
}

void HistoryStore::removeWatch(const QString& key) {
    changeWatchlist(
        key, [&] { return m_local.removeWatch(key); }, OpKind::Unwatch,
        [&](qint64 base) { return queuepayload::pack(key, base); });
}

void HistoryStore::changeWatchlist(const QString& key, const std::function<bool()>& changeLocal,
                                   OpKind kind,
                                   const std::function<QByteArray(qint64 base)>& payload) {
    if (!m_ok) {
        return;
    }
    const bool queued = teamEnabled();
    // The file's copy and the team database's queue change in one transaction. The queued
    // change carries the entry's version as last read from the team database: it applies only
    // where nobody else changed the entry since.
    if (!writeLocal([&](QString* error) {
            qint64 base = 0;
            if ((queued && !m_local.watchVersion(key, &base)) || !changeLocal()) {
                *error = m_local.lastError();
                return false;
            }
            return !queued || enqueue(kind, payload(base), 0, error);
        })) {
        return;
    }
    if (queued && !m_closing.load()) {
        flush();
    }
}

void HistoryStore::fillLists() {
    if (!m_ok || m_closing.load()) {
        m_filler->stop();
        return;
    }
    QString error;
    if (m_localFilled >= 0) {
        if (!fillBatch(m_local, m_connection, &m_localFilled, &error)) {
            // Another program on the file writes just now: the next round tries again.
            if (!isBusy(error)) {
                fail(error);
            }
            return;
        }
    } else if (m_teamUp && !m_teamReadOnly && m_remoteFilled >= 0) {
        const teamdb::AnswerWatch::Scope wait(m_watch, m_limits.answerTimeoutMs);
        if (!fillBatch(m_remote, m_teamConnection, &m_remoteFilled, &error)) {
            teamLost(error);
        }
    }
    // Started again at the team database's next connection.
    if (m_localFilled < 0 && (m_remoteFilled < 0 || !m_teamUp)) {
        m_filler->stop();
    }
}

bool HistoryStore::fillBatch(HistoryDb& db, const QString& connection, qint64* afterId,
                             QString* error) {
    QSqlDatabase sql = QSqlDatabase::database(connection, false);
    qint64 last = 0;
    if (!sql.transaction()) {
        *error = sql.lastError().text();
        return false;
    }
    if (!db.fillLists(*afterId, kFillBatch, &last)) {
        *error = db.lastError();
        sql.rollback();
        return false;
    }
    if (!sql.commit()) {
        *error = sql.lastError().text();
        return false;
    }
    *afterId = last > 0 ? last : -1;
    return true;
}

void HistoryStore::close() {
    // Held answers get one more try (one busy time-out at most, as the exit's writes).
    while (m_ok && !m_held.isEmpty() && writeHeld(m_held.constFirst())) {
        m_held.removeFirst();
    }
    if (!m_held.isEmpty()) {
        qWarning("history: the file stayed busy; %lld answers and samples not written",
                 static_cast<long long>(m_held.size()));
    }
    m_ok = false;
    // Stopped on their own thread: the store is deleted from the window's.
    for (QTimer* timer : {m_heartbeat, m_filler, m_busyRetry}) {
        if (timer != nullptr) {
            timer->stop();
        }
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
