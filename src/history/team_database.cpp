#include "history/team_database.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QVariant>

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

}  // namespace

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
    db.setConnectOptions(QStringLiteral("connect_timeout=%1;sslmode=%2;application_name=%3")
                             .arg(limits.connectTimeoutS)
                             .arg(sslMode, quoted(QStringLiteral("ZarnikCC"))));
    if (!db.open()) {
        return failure(db.lastError().text());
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

Outcome prepareSchema(const QString& connection) {
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    HistoryDb tables(connection, HistoryDb::Dialect::PostgreSQL);
    if (!db.transaction()) {
        return failure(db.lastError().text());
    }
    const auto abandon = [&](Outcome outcome) {
        db.rollback();
        return outcome;
    };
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
            if (!vacuum.exec(QStringLiteral("VACUUM (ANALYZE) players"))) {
                qWarning("team database: %s", qPrintable(vacuum.lastError().text()));
            }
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

Problem classify(const QString& error) {
    const QString e = error.toLower();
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
        "could not receive",        "could not send",         "ssl"};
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
    const QString detail = outcome.detail.trimmed();
    switch (outcome.problem) {
        case Problem::None:
            return tr("Connected to the team database.");
        case Problem::Unreachable:
            return tr("The team database cannot be reached: %1").arg(detail);
        case Problem::Refused:
            return tr("The team database refused the user name or password: %1").arg(detail);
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
    return tr("The team database answered with an error: %1").arg(detail);
}

Outcome test(const TeamDatabaseConfig& config, const TeamDatabaseLimits& limits) {
    const QString connection =
        QStringLiteral("zarnik-teamdb-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    Outcome outcome = open(connection, config, limits);
    if (outcome.problem == Problem::None) {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        QSqlQuery q(db);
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
