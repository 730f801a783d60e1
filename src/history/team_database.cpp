#include "history/team_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <vector>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif
#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#endif

#include "history/history_db.h"

namespace {

const QString kDriver = QStringLiteral("QPSQL");
// Any number of ours: the advisory lock that makes schema creation happen once.
constexpr qint64 kSchemaLock = 0x5a524b48;

// libpq takes values with blanks or quotes only in single quotes, backslash-escaped.
QString quoted(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

teamdb::Outcome failure(const QString& error) {
    return {teamdb::classify(error), error};
}

// The few libpq calls Qt's driver does not offer, from the library the driver has loaded.
struct LibPq {
    using Ping = int (*)(const char* const*, const char* const*, int);
    using Socket = int (*)(const void*);
    Ping ping = nullptr;
    Socket socket = nullptr;
};

const LibPq& libPq() {
    static const LibPq functions = [] {
        LibPq found;
        for (const auto& [name, version] : {std::pair{"pq", 5}, std::pair{"libpq", -1}}) {
            QLibrary library(QString::fromLatin1(name), version);
            // Kept loaded: a ping thread may still be inside it when the program ends.
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (library.load()) {
                found.ping = reinterpret_cast<LibPq::Ping>(library.resolve("PQpingParams"));
                found.socket = reinterpret_cast<LibPq::Socket>(library.resolve("PQsocket"));
                break;
            }
        }
        return found;
    }();
    return functions;
}

// The connection's socket, -1 when it cannot be had.
long long socketOf(const QString& connection) {
    const QSqlDatabase db = QSqlDatabase::database(connection, false);
    const QVariant handle = db.driver() != nullptr ? db.driver()->handle() : QVariant();
    // The driver names the type as libpq declares it.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 &&
         qstrcmp(handle.typeName(), "pg_conn*") != 0) ||
        libPq().socket == nullptr) {
        return -1;
    }
    const void* pg = *static_cast<void* const*>(handle.constData());
    return pg != nullptr ? libPq().socket(pg) : -1;
}

// Milliseconds since the socket last received data; -1 where the system does not tell.
long long sinceReceived(long long socket) {
#ifdef Q_OS_LINUX
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(int(socket), IPPROTO_TCP, TCP_INFO, &info, &size) == 0) {
        return info.tcpi_last_data_recv;
    }
#else
    Q_UNUSED(socket);
#endif
    return -1;
}

// The server's words of an error, without the driver's wrapping and the error's code.
QString serverWords(const QString& error) {
    QString text = error;
    text.remove(QRegularExpression(QStringLiteral("\\([0-9A-Z]{5}\\)")));
    text.remove(QRegularExpression(QStringLiteral("QPSQL: [^\\n]*$")));
    const qsizetype level = std::max(text.lastIndexOf(QLatin1String("FATAL:")),
                                     text.lastIndexOf(QLatin1String("ERROR:")));
    if (level >= 0) {
        text = text.mid(level + 6);
    }
    return text.simplified();
}

}  // namespace

namespace teamdb {

QString serverWords(const QString& error) {
    return ::serverWords(error);
}

}  // namespace teamdb

namespace {}  // namespace

namespace teamdb {

QStringList sslModes() {
    return {QStringLiteral("disable"), QStringLiteral("allow"),     QStringLiteral("prefer"),
            QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
}

Outcome open(const QString& connection, const TeamDatabaseConfig& config,
             const TeamDatabaseLimits& limits) {
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        return {Problem::DriverMissing, {}};
    }
    QSqlDatabase db = QSqlDatabase::contains(connection)
                          ? QSqlDatabase::database(connection, false)
                          : QSqlDatabase::addDatabase(kDriver, connection);
    db.setHostName(config.host);
    db.setPort(config.port);
    db.setDatabaseName(config.name);
    db.setUserName(config.user);
    db.setPassword(config.password);
    const QString sslMode =
        sslModes().contains(config.sslMode) ? config.sslMode : QStringLiteral("prefer");
    // The kernel's probes find a dead link while the connection is idle.
    QString options = QStringLiteral(
                          "connect_timeout=%1;sslmode=%2;application_name=%3;keepalives=1;"
                          "keepalives_idle=%4;keepalives_interval=%5;keepalives_count=%6")
                          .arg(limits.connectTimeoutS)
                          .arg(sslMode, quoted(QStringLiteral("ZarnikCC")))
                          .arg(limits.keepaliveIdleS)
                          .arg(limits.keepaliveIntervalS)
                          .arg(limits.keepaliveCount);
    for (const auto& [key, file] :
         {std::pair{"sslrootcert", config.sslRootCert}, std::pair{"sslcert", config.sslCert},
          std::pair{"sslkey", config.sslKey}}) {
        if (file.isEmpty()) {
            continue;
        }
        // The driver cuts its options at every ';', quoted or not: such a name would change
        // what the options say.
        if (file.contains(QLatin1Char(';'))) {
            return {Problem::Other,
                    QCoreApplication::translate("TeamDatabase",
                                                "the file name %1 holds a ';', which the "
                                                "PostgreSQL driver cannot take")
                        .arg(file)};
        }
        options += QLatin1Char(';') + QLatin1String(key) + QLatin1Char('=') + quoted(file);
    }
    db.setConnectOptions(options);
    if (!db.open()) {
        return failure(db.lastError().text());
    }
    // Every statement, lock wait and open transaction has a limit on the server: a row held by
    // another session or a slow plan never holds the history's thread. Set here rather than in
    // the startup packet, which some connection poolers refuse.
    QSqlQuery limitsQuery(db);
    for (const auto& [name, value] :
         {std::pair{"statement_timeout", limits.statementTimeoutMs},
          std::pair{"lock_timeout", limits.lockTimeoutMs},
          std::pair{"idle_in_transaction_session_timeout", limits.idleInTransactionMs}}) {
        if (!limitsQuery.exec(QStringLiteral("SET %1 = %2").arg(QLatin1String(name)).arg(value))) {
            const QString error = limitsQuery.lastError().text();
            limitsQuery = QSqlQuery();
            db.close();
            return failure(error);
        }
    }
    // The searches' statements are prepared once; their plans must follow each term (a broad
    // part of a name and a narrow one want different ones). Our queries are short: compiling
    // them would cost more than it saves, and so would starting parallel workers, which turn the
    // walk through the newest players into a merge of three walks. A server that lacks a
    // setting plans as it always did.
    QSqlQuery plans(db);
    (void)plans.exec(QStringLiteral("SET plan_cache_mode = force_custom_plan"));
    (void)plans.exec(QStringLiteral("SET jit = off"));
    (void)plans.exec(QStringLiteral("SET max_parallel_workers_per_gather = 0"));
    return {};
}

// Schema 4: when each applied write was recorded (so the record can be pruned), and the
// watchlist's version of each entry: the server's time of its last change, who made it, and
// removed entries kept as such for a while so a stale queued change cannot bring them back.
static bool addMergeColumns(HistoryDb& tables) {
    return tables.exec(
               QStringLiteral("ALTER TABLE applied_ops ADD COLUMN created_at TIMESTAMPTZ NOT NULL"
                              " DEFAULT now()")) &&
           tables.exec(
               QStringLiteral("CREATE INDEX applied_ops_created ON applied_ops(created_at)")) &&
           tables.addWatchVersions();
}

Outcome prepareSchema(const QString& connection, const TeamDatabaseLimits& limits) {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    HistoryDb tables(connection, HistoryDb::Dialect::PostgreSQL);
    if (!db.transaction()) {
        return failure(db.lastError().text());
    }
    const auto abandon = [&](Outcome outcome) {
        db.rollback();
        return outcome;
    };
    // An upgrade of a large team database takes its time, and another program creating the
    // schema holds the lock a while: the session's limits are lifted for this transaction.
    if (!tables.exec(QStringLiteral("SET LOCAL statement_timeout = 0")) ||
        !tables.exec(QStringLiteral("SET LOCAL lock_timeout = 0"))) {
        return abandon(failure(tables.lastError()));
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
    q.addBindValue(kSchemaLock);
    if (!tables.exec(q)) {
        return abandon(failure(tables.lastError()));
    }
    q.finish();
    const auto scalar = [&](const QString& sql, QVariant* value) {
        if (!q.prepare(sql) || !tables.exec(q) || !q.next()) {
            return false;
        }
        *value = q.value(0);
        q.finish();
        return true;
    };
    QVariant value;
    if (!scalar(QStringLiteral("SELECT to_regclass('zarnik_schema') IS NOT NULL"), &value)) {
        return abandon(failure(tables.lastError()));
    }
    if (value.toBool()) {
        if (!scalar(QStringLiteral("SELECT coalesce(max(version), 0) FROM zarnik_schema"),
                    &value)) {
            return abandon(failure(tables.lastError()));
        }
        const int version = value.toInt();
        if (version > kSchemaVersion) {
            return abandon({Problem::NewerSchema, QString::number(version)});
        }
        // 1 searched names, addresses and GUIDs each in its own index; 2 loaded each player's
        // names, addresses and servers from their tables, and its trigram index took addresses
        // apart at every dot.
        if ((version < 2 && !tables.addSearchable()) ||
            (version < 3 &&
             (!tables.addShownLists() || !tables.exec(QStringLiteral("SAVEPOINT search_indexes")) ||
              (!tables.createSearchIndexes() &&
               !tables.exec(QStringLiteral("ROLLBACK TO SAVEPOINT search_indexes")))))) {
            return abandon(failure(tables.lastError()));
        }
        if ((version < 4 && !addMergeColumns(tables)) ||
            (version < 5 && (!tables.createSearchFunction() || !tables.addCountColumns())) ||
            (version < 6 && (!tables.createBanTables() || !tables.createReportTables())) ||
            (version < 7 && (!tables.createActionTable() || !tables.createPresenceTable())) ||
            (version < 8 && !tables.createStatsTables())) {
            return abandon(failure(tables.lastError()));
        }
        if (version < kSchemaVersion &&
            !tables.exec(
                QStringLiteral("UPDATE zarnik_schema SET version = %1").arg(kSchemaVersion))) {
            return abandon(failure(tables.lastError()));
        }
        if (!db.commit()) {
            return failure(db.lastError().text());
        }
        if (version < 3) {
            // The first schema's upgrade writes every player row anew: until the old versions
            // are cleared the walk through the newest players reads the table beside its index.
            // And the new index wants the table counted again, or the planner misjudges every
            // term. Outside the transaction (the server will not vacuum inside one); a role
            // that does not own the tables is told so by the server, and autovacuum does it.
            QSqlQuery vacuum(db);
            (void)vacuum.exec(QStringLiteral("SET statement_timeout = 0"));
            if (!vacuum.exec(QStringLiteral("VACUUM (ANALYZE) players"))) {
                qWarning("team database: %s", qPrintable(vacuum.lastError().text()));
            }
            (void)vacuum.exec(
                QStringLiteral("SET statement_timeout = %1").arg(limits.statementTimeoutMs));
        }
        return {};
    }
    // Someone else's tables are left alone.
    if (!scalar(QStringLiteral("SELECT to_regclass('players') IS NOT NULL"), &value)) {
        return abandon(failure(tables.lastError()));
    }
    if (value.toBool()) {
        return abandon({Problem::NotOurs, {}});
    }
    if (!tables.createTables() ||
        !tables.exec(QStringLiteral("CREATE TABLE applied_ops(origin TEXT NOT NULL,"
                                    " op_id BIGINT NOT NULL, PRIMARY KEY(origin, op_id))")) ||
        !addMergeColumns(tables) || !tables.createSearchFunction() || !tables.addCountColumns() ||
        !tables.createBanTables() || !tables.createReportTables() || !tables.createActionTable() ||
        !tables.createPresenceTable() || !tables.createStatsTables() ||
        !tables.exec(QStringLiteral("CREATE TABLE zarnik_schema(version INTEGER NOT NULL)")) ||
        !tables.exec(QStringLiteral("INSERT INTO zarnik_schema VALUES(%1)").arg(kSchemaVersion)) ||
        !tables.exec(QStringLiteral("SAVEPOINT search_indexes"))) {
        return abandon(failure(tables.lastError()));
    }
    // Without pg_trgm the search still works, scanning.
    if (!tables.createSearchIndexes() &&
        !tables.exec(QStringLiteral("ROLLBACK TO SAVEPOINT search_indexes"))) {
        return abandon(failure(tables.lastError()));
    }
    return db.commit() ? Outcome{} : failure(db.lastError().text());
}

QString sqlState(const QString& error) {
    // The driver puts the code after the server's words, before its own.
    static const QRegularExpression code(QStringLiteral("\\(([0-9A-Z]{5})\\)"));
    QString state;
    for (QRegularExpressionMatchIterator it = code.globalMatch(error); it.hasNext();) {
        state = it.next().captured(1);
    }
    return state;
}

bool refusesContent(const QString& error) {
    const QString state = sqlState(error);
    // 22: bad data; 23: a broken constraint; 54: a value too large; 42601: our statements are
    // fixed, so a syntax error comes from a value the driver could not pass (a NUL character
    // ends the text it sends).
    return state.startsWith(QLatin1String("22")) || state.startsWith(QLatin1String("23")) ||
           state.startsWith(QLatin1String("54")) || state == QLatin1String("42601");
}

bool refusesWrites(const QString& error) {
    return sqlState(error) == QLatin1String("25006");
}

Ping ping(const TeamDatabaseConfig& config, const TeamDatabaseLimits& limits) {
    if (libPq().ping == nullptr) {
        // Without the call the connection itself is the test.
        return Ping::Answers;
    }
    const QByteArray host = config.host.toUtf8();
    const QByteArray port = QByteArray::number(config.port);
    const QByteArray name = config.name.toUtf8();
    const QByteArray user = config.user.toUtf8();
    const QByteArray timeout = QByteArray::number(limits.connectTimeoutS);
    const QByteArray ssl =
        (sslModes().contains(config.sslMode) ? config.sslMode : QStringLiteral("prefer")).toUtf8();
    const QByteArray rootCert = config.sslRootCert.toUtf8();
    const QByteArray cert = config.sslCert.toUtf8();
    const QByteArray key = config.sslKey.toUtf8();
    std::vector<const char*> keys{"host", "port", "dbname", "user", "sslmode", "connect_timeout"};
    std::vector<const char*> values{host.constData(), port.constData(), name.constData(),
                                    user.constData(), ssl.constData(),  timeout.constData()};
    for (const auto& [word, file] : {std::pair{"sslrootcert", &rootCert},
                                     std::pair{"sslcert", &cert}, std::pair{"sslkey", &key}}) {
        if (!file->isEmpty()) {
            keys.push_back(word);
            values.push_back(file->constData());
        }
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // 0: the server accepts connections; 1: it is starting or stopping; 2: no answer.
    const int result = libPq().ping(keys.data(), values.data(), 0);
    return result == 0 ? Ping::Answers : result == 1 ? Ping::Refused : Ping::NoAnswer;
}

Problem classify(const QString& error) {
    const QString e = error.toLower();
    if (sqlState(error) == QLatin1String("3D000") ||
        (e.contains(QLatin1String("database \"")) && e.contains(QLatin1String("does not exist")))) {
        return Problem::MissingDatabase;
    }
    static const char* const refused[] = {"authentication failed", "no pg_hba.conf entry",
                                          "permission denied", "password authentication",
                                          "role \""};
    for (const char* words : refused) {
        if (e.contains(QLatin1String(words))) {
            return Problem::Refused;
        }
    }
    static const char* const away[] = {
        "could not connect",        "connection refused",     "timeout expired",
        "could not translate host", "server closed the conn", "no connection to the server",
        "terminating connection",   "connection to server",   "the database system is",
        "could not receive",        "could not send",         "ssl",
        "no answer within",         "lock timeout",           "statement timeout"};
    for (const char* words : away) {
        if (e.contains(QLatin1String(words))) {
            return Problem::Unreachable;
        }
    }
    return Problem::Other;
}

QString describe(const Outcome& outcome) {
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("TeamDatabase", text);
    };
    const QString detail = serverWords(outcome.detail);
    switch (outcome.problem) {
        case Problem::None:
            return tr("Connected to the team database.");
        case Problem::Unreachable:
            return detail.isEmpty() ? tr("The team database cannot be reached.")
                                    : tr("The team database cannot be reached: %1").arg(detail);
        case Problem::Refused:
            return detail.contains(QLatin1String("password"))
                       ? tr("The team database refused the password: %1").arg(detail)
                       : tr("The team database refused the user: %1").arg(detail);
        case Problem::MissingDatabase:
            return tr("The team database cannot be used: %1.").arg(detail);
        case Problem::ReadOnly:
            return tr("The team database takes no writes just now (it is read-only); the "
                      "sightings wait in the history file and go when it takes them again: %1")
                .arg(detail);
        case Problem::RefusedWrite:
            return tr("The team database refused a write, which is kept aside in the history file "
                      "(the others go on): %1")
                .arg(detail);
        case Problem::NewerSchema:
            return tr("The team database was set up by a newer version of the program (schema %1); "
                      "it is left as it is and not used.")
                .arg(detail);
        case Problem::NotOurs:
            return tr(
                "The team database holds tables of another program; it is left as it is and "
                "not used.");
        case Problem::DriverMissing:
            return tr("The PostgreSQL driver of Qt is missing (Debian package libqt6sql6-psql).");
        case Problem::Other:
            break;
    }
    return detail.isEmpty() ? tr("The team database answered with an error.")
                            : tr("The team database answered with an error: %1").arg(detail);
}

Outcome test(const TeamDatabaseConfig& config, const TeamDatabaseLimits& limits) {
    const QString connection =
        QStringLiteral("zarnik-teamdb-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    Outcome outcome = open(connection, config, limits);
    if (outcome.problem == Problem::None) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        QSqlQuery q(db);
        // What the user is told: whether the history crosses the network in the clear.
        if (q.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")) &&
            q.next()) {
            outcome.encrypted = q.value(0).toBool();
        }
        q.finish();
        // Only looks: the test changes nothing.
        if (!q.exec(QStringLiteral("SELECT CASE WHEN to_regclass('zarnik_schema') IS NULL"
                                   " THEN 0 ELSE 1 END")) ||
            !q.next()) {
            outcome = failure(q.lastError().text());
        } else if (q.value(0).toInt() == 1) {
            q.finish();
            if (!q.exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM zarnik_schema")) ||
                !q.next()) {
                outcome = failure(q.lastError().text());
            } else if (q.value(0).toInt() > kSchemaVersion) {
                outcome = {Problem::NewerSchema, q.value(0).toString()};
            }
        }
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return outcome;
}

}  // namespace teamdb

namespace teamdb {

AnswerWatch::AnswerWatch() = default;

AnswerWatch::~AnswerWatch() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void AnswerWatch::attach(const QString& connection) {
    const long long socket = socketOf(connection);
    const std::lock_guard lock(m_mutex);
    m_socket = socket;
    m_cut = false;
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] { run(); });
    }
}

void AnswerWatch::detach() {
    const std::lock_guard lock(m_mutex);
    m_socket = -1;
    m_armed = false;
}

void AnswerWatch::begin(int limitMs) {
    {
        const std::lock_guard lock(m_mutex);
        m_armed = true;
        m_limitMs = limitMs;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        if (m_aborted) {
            cutLocked();
        }
    }
    m_wake.notify_all();
}

void AnswerWatch::end() {
    const std::lock_guard lock(m_mutex);
    m_armed = false;
}

bool AnswerWatch::takeCut() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_cut, false);
}

void AnswerWatch::abortAll() {
    {
        const std::lock_guard lock(m_mutex);
        m_aborted = true;
        if (m_armed) {
            cutLocked();
        }
    }
    m_wake.notify_all();
}

void AnswerWatch::cutLocked() {
    // Only while a statement waits: the socket is the connection's until the worker detaches,
    // which it cannot do in the middle of a statement.
    if (m_socket < 0 || m_cut) {
        return;
    }
#ifdef Q_OS_WIN
    ::shutdown(SOCKET(m_socket), SD_BOTH);
#else
    ::shutdown(int(m_socket), SHUT_RDWR);
#endif
    m_cut = true;
}

void AnswerWatch::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_armed || m_cut) {
            m_wake.wait(lock);
            continue;
        }
        if (m_wake.wait_until(lock, m_deadline) != std::cv_status::timeout || !m_armed) {
            continue;
        }
        if (std::chrono::steady_clock::now() < m_deadline) {
            continue;
        }
        // A long statement of many answers is no silence: the limit counts from the last byte.
        const long long quiet = sinceReceived(m_socket);
        if (quiet >= 0 && quiet < m_limitMs) {
            m_deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(m_limitMs - quiet);
            continue;
        }
        cutLocked();
    }
}

}  // namespace teamdb
