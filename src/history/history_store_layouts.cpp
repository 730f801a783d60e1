// The history file's layouts: a new file made, an older one brought up to this version a step
// at a time, each in the one write transaction that opens the file.
#include <QSqlQuery>

#include "history/history_store.h"

bool HistoryStore::prepareLocal(int found, QString* error) {
    bool done = false;
    if (found == 0) {
        done = m_local.createTables() && createQueueTables() && createTextIndex();
    } else {
        // The first layout is copied over; the others are brought up a step at a time.
        done = found == 1 ? migrateFrom1()
                          : (found > 2 || migrateFrom2()) && (found > 3 || migrateFrom3()) &&
                                (found > 4 || migrateFrom4());
    }
    done = done && (found >= 6 || migrateFrom5()) && m_local.createBanTables() &&
           m_local.createReportTables() && m_local.createActionTable() &&
           m_local.createStatsTables();
    if (!done) {
        *error = m_local.lastError();
        return false;
    }
    return runLocal(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion), error);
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
           exec(QStringLiteral("CREATE INDEX ips_ip ON ips(ip)")) && createQueueTables();
}

// The third layout searched names, addresses and GUIDs each in its own index.
bool HistoryStore::migrateFrom3() {
    if (!m_local.addSearchable()) {
        fail(m_local.lastError());
        return false;
    }
    return createTextIndex();
}

// The fourth layout loaded each player's names, addresses and servers from their tables.
bool HistoryStore::migrateFrom4() {
    if (!m_local.addShownLists()) {
        fail(m_local.lastError());
        return false;
    }
    return true;
}

// The fifth layout named every queued write by the file's origin and its id, so a copy of the
// file reused the names of the other's writes; its watchlist kept no versions.
bool HistoryStore::migrateFrom5() {
    if (!m_local.addWatchVersions()) {
        fail(m_local.lastError());
        return false;
    }
    return exec(QStringLiteral("ALTER TABLE outbox ADD COLUMN origin TEXT NOT NULL DEFAULT ''")) &&
           exec(QStringLiteral(
               "UPDATE outbox SET origin = (SELECT value FROM local_meta WHERE key = 'origin')")) &&
           exec(QStringLiteral(
               "CREATE TABLE dead_letters(id INTEGER PRIMARY KEY, kind INTEGER NOT NULL,"
               " payload BLOB NOT NULL, origin TEXT NOT NULL, op_id INTEGER NOT NULL,"
               " reason TEXT NOT NULL, refused_at INTEGER NOT NULL)"));
}
