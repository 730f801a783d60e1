#include "history/history_store.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include "console/color_codes.h"
#include "history/history_location.h"

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// A null QString binds as SQL NULL; the columns hold empty texts instead.
QVariant text(const QString& value) {
    return QVariant(value.isNull() ? QStringLiteral("") : value);
}

QDateTime fromSecs(qint64 secs) {
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
}

// Names that differ only in colour codes or case are one name to the reader.
void appendDistinct(QStringList& list, QSet<QString>& seen, const QString& plain) {
    const QString folded = plain.toLower();
    if (!seen.contains(folded)) {
        seen.insert(folded);
        list.append(plain);
    }
}

const char* const kSchema[] = {
    "CREATE TABLE players(id INTEGER PRIMARY KEY, pkey TEXT NOT NULL UNIQUE, guid TEXT NOT NULL,"
    " name TEXT NOT NULL, first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL,"
    " sightings INTEGER NOT NULL)",
    "CREATE TABLE names(player_id INTEGER NOT NULL REFERENCES players(id), name TEXT NOT NULL,"
    " plain TEXT NOT NULL, plain_lower TEXT NOT NULL, first_seen INTEGER NOT NULL,"
    " last_seen INTEGER NOT NULL, sightings INTEGER NOT NULL, PRIMARY KEY(player_id, name))"
    " WITHOUT ROWID",
    "CREATE TABLE ips(player_id INTEGER NOT NULL REFERENCES players(id), ip TEXT NOT NULL,"
    " first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL, sightings INTEGER NOT NULL,"
    " PRIMARY KEY(player_id, ip)) WITHOUT ROWID",
    "CREATE TABLE servers(player_id INTEGER NOT NULL REFERENCES players(id), server TEXT NOT NULL,"
    " first_seen INTEGER NOT NULL, last_seen INTEGER NOT NULL, sightings INTEGER NOT NULL,"
    " PRIMARY KEY(player_id, server)) WITHOUT ROWID",
    "CREATE TABLE watchlist(pkey TEXT PRIMARY KEY, guid TEXT NOT NULL, name TEXT NOT NULL,"
    " note TEXT NOT NULL, added_by TEXT NOT NULL, added_at INTEGER NOT NULL)",
    "CREATE INDEX players_last_seen ON players(last_seen)",
};

// The same merge for every table of "seen" rows: the dates widen, the counts add up.
QString seenUpsert(const QString& table, const QString& columns, const QString& values,
                   const QString& conflict) {
    return QStringLiteral(
               "INSERT INTO %1(player_id, %2, first_seen, last_seen, sightings)"
               " VALUES(?, %3, ?, ?, ?) ON CONFLICT(player_id, %4) DO UPDATE SET"
               " first_seen = min(first_seen, excluded.first_seen),"
               " last_seen = max(last_seen, excluded.last_seen),"
               " sightings = sightings + excluded.sightings")
        .arg(table, columns, values, conflict);
}

}  // namespace

HistoryStore::HistoryStore(const QString& path, const QString& formerPath, QObject* parent)
    : QObject(parent),
      m_path(path),
      m_formerPath(formerPath),
      m_connection(QStringLiteral("zarnik-history-%1").arg(quintptr(this), 0, 16)) {}

HistoryStore::~HistoryStore() {
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void HistoryStore::open() {
    // Here on the worker: a slow file system holds up the history, not the window.
    m_path = settleHistoryDatabase(m_formerPath, m_path);
    emit located(m_path);
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        fail(QCoreApplication::translate("HistoryStore", "the SQLite driver of Qt is missing"));
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, m_connection);
        db.setDatabaseName(m_path);
        // A second copy of the program may be writing; its transactions are short.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            fail(db.lastError().text());
            return;
        }
    }
    m_ok = true;

    QSqlQuery version(QSqlDatabase::database(m_connection, false));
    version.setForwardOnly(true);
    // A damaged file shows here: SQLite reads the header only at the first statement.
    if (!version.prepare(QStringLiteral("PRAGMA user_version"))) {
        fail(version.lastError().text());
        return;
    }
    if (!exec(version)) {
        return;
    }
    if (!version.next()) {
        fail(QCoreApplication::translate("HistoryStore", "its version cannot be read"));
        return;
    }
    const int found = version.value(0).toInt();
    version.finish();
    if (found > kSchemaVersion) {
        fail(QCoreApplication::translate("HistoryStore",
                                         "it was written by a newer version of the program"));
        return;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (found == 0) {
        // Checked before anything is written: someone else's file stays as it was.
        QSqlQuery tables(db);
        tables.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!exec(tables) || !tables.next()) {
            return;
        }
        if (tables.value(0).toInt() != 0) {
            fail(QCoreApplication::translate("HistoryStore", "the file is not a player history"));
            return;
        }
    }
    // WAL lets the window's queries read while an answer is written. A file system without
    // shared memory keeps the old journal; the history works all the same.
    if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
        !exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        return;
    }

    if (found < kSchemaVersion) {
        if (!db.transaction()) {
            fail(db.lastError().text());
            return;
        }
        const bool done = found == 0 ? createSchema() : migrateFrom1();
        if (!done || !exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion))) {
            return;
        }
        if (!db.commit()) {
            fail(db.lastError().text());
            return;
        }
    }
    const QList<WatchEntry> watchlist = loadWatchlist();
    if (m_ok) {
        emit opened(watchlist);
    }
}

bool HistoryStore::createSchema() {
    for (const char* statement : kSchema) {
        if (!exec(QString::fromLatin1(statement))) {
            return false;
        }
    }
    return true;
}

// The first layout kept one row per GUID and server with only the latest name and address.
bool HistoryStore::migrateFrom1() {
    if (!createSchema()) {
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
        if (!merge(old.value(3).toString(), player, old.value(4).toLongLong(),
                   old.value(5).toLongLong(), std::max<qint64>(1, old.value(6).toLongLong()),
                   &id)) {
            return false;
        }
    }
    old.finish();
    return exec(QStringLiteral("DROP TABLE seen"));
}

bool HistoryStore::merge(const QString& server, const HistorySighting& player, qint64 first,
                         qint64 last, qint64 count, qint64* playerId) {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const bool placeholder = isPlaceholderGuid(player.guid);
    const QString key = historyPlayerKey(player.guid, player.name);

    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO players(pkey, guid, name, first_seen, last_seen, sightings)"
        " VALUES(?, ?, ?, ?, ?, ?) ON CONFLICT(pkey) DO UPDATE SET"
        " name = CASE WHEN excluded.last_seen >= last_seen THEN excluded.name ELSE name END,"
        " first_seen = min(first_seen, excluded.first_seen),"
        " last_seen = max(last_seen, excluded.last_seen),"
        " sightings = sightings + excluded.sightings"));
    for (const QVariant& value :
         {text(key), text(placeholder ? QString() : player.guid.trimmed().toUpper()),
          text(player.name), QVariant(first), QVariant(last), QVariant(count)}) {
        q.addBindValue(value);
    }
    if (!exec(q)) {
        return false;
    }
    q.prepare(QStringLiteral("SELECT id FROM players WHERE pkey = ?"));
    q.addBindValue(key);
    if (!exec(q) || !q.next()) {
        return false;
    }
    const qint64 id = q.value(0).toLongLong();
    *playerId = id;
    q.finish();

    auto upsert = [&](const QString& sql, const QVariantList& values) {
        q.prepare(sql);
        q.addBindValue(id);
        for (const QVariant& value : values) {
            q.addBindValue(value);
        }
        q.addBindValue(first);
        q.addBindValue(last);
        q.addBindValue(count);
        return exec(q);
    };
    if (!player.name.isEmpty()) {
        const QString plain = StripColorCodes(player.name);
        if (!upsert(seenUpsert(QStringLiteral("names"), QStringLiteral("name, plain, plain_lower"),
                               QStringLiteral("?, ?, ?"), QStringLiteral("name")),
                    {text(player.name), text(plain), text(plain.toLower())})) {
            return false;
        }
    }
    if (!player.ip.isEmpty() && !upsert(seenUpsert(QStringLiteral("ips"), QStringLiteral("ip"),
                                                   QStringLiteral("?"), QStringLiteral("ip")),
                                        {player.ip})) {
        return false;
    }
    return upsert(seenUpsert(QStringLiteral("servers"), QStringLiteral("server"),
                             QStringLiteral("?"), QStringLiteral("server")),
                  {text(server)});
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
    QSet<QString> done;
    QHash<QString, qint64> guidIds;
    for (const HistorySighting& player : players) {
        const QString key = historyPlayerKey(player.guid, player.name);
        // A row shown twice in one answer is one sighting.
        if (done.contains(key)) {
            continue;
        }
        done.insert(key);
        qint64 id = 0;
        if (!merge(server, player, when, when, 1, &id)) {
            return;
        }
        if (!isPlaceholderGuid(player.guid)) {
            guidIds.insert(key, id);
        }
    }
    if (!db.commit()) {
        fail(db.lastError().text());
        return;
    }

    QHash<QString, QStringList> aliases;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    for (auto it = guidIds.cbegin(); it != guidIds.cend(); ++it) {
        q.prepare(
            QStringLiteral("SELECT plain FROM names WHERE player_id = ?"
                           " ORDER BY last_seen DESC"));
        q.addBindValue(it.value());
        if (!exec(q)) {
            return;
        }
        QStringList names;
        QSet<QString> seen;
        while (q.next()) {
            appendDistinct(names, seen, q.value(0).toString());
        }
        if (names.size() > 1) {
            aliases.insert(it.key(), names);
        }
    }
    emit recorded(aliases);
}

void HistoryStore::search(quint64 request, const QString& term, int limit) {
    if (!m_ok) {
        return;
    }
    const QString trimmed = term.trimmed();
    QString sql = QStringLiteral("SELECT id FROM players");
    if (!trimmed.isEmpty()) {
        sql += QStringLiteral(
            " WHERE instr(guid, ?) > 0"
            " OR EXISTS (SELECT 1 FROM names n WHERE n.player_id = players.id"
            " AND instr(n.plain_lower, ?) > 0)"
            " OR EXISTS (SELECT 1 FROM ips i WHERE i.player_id = players.id AND instr(i.ip, ?) > "
            "0)");
    }
    sql += QStringLiteral(" ORDER BY last_seen DESC, id DESC LIMIT ?");
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(sql);
    if (!trimmed.isEmpty()) {
        q.addBindValue(trimmed.toUpper());
        q.addBindValue(StripColorCodes(trimmed).toLower());
        q.addBindValue(trimmed);
    }
    q.addBindValue(limit);
    if (!exec(q)) {
        return;
    }
    QList<qint64> ids;
    while (q.next()) {
        ids.append(q.value(0).toLongLong());
    }
    q.finish();
    QList<HistoryPlayer> players;
    players.reserve(ids.size());
    for (const qint64 id : std::as_const(ids)) {
        HistoryPlayer player;
        if (!loadPlayer(id, player)) {
            return;
        }
        players.append(player);
    }
    emit searchFinished(request, players);
}

bool HistoryStore::loadPlayer(qint64 id, HistoryPlayer& player) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("SELECT pkey, guid, name, first_seen, last_seen, sightings"
                       " FROM players WHERE id = ?"));
    q.addBindValue(id);
    if (!exec(q)) {
        return false;
    }
    if (!q.next()) {
        return true;
    }
    player.key = q.value(0).toString();
    player.guid = q.value(1).toString();
    player.name = q.value(2).toString();
    player.firstSeen = fromSecs(q.value(3).toLongLong());
    player.lastSeen = fromSecs(q.value(4).toLongLong());
    player.sightings = q.value(5).toLongLong();

    const std::pair<QString, QStringList*> lists[] = {
        {QStringLiteral("SELECT plain FROM names WHERE player_id = ? ORDER BY last_seen DESC"),
         &player.names},
        {QStringLiteral("SELECT ip FROM ips WHERE player_id = ? ORDER BY last_seen DESC"),
         &player.ips},
        {QStringLiteral("SELECT server FROM servers WHERE player_id = ? ORDER BY last_seen DESC"),
         &player.servers},
    };
    for (const auto& [sql, out] : lists) {
        q.prepare(sql);
        q.addBindValue(id);
        if (!exec(q)) {
            return false;
        }
        QSet<QString> seen;
        while (q.next()) {
            appendDistinct(*out, seen, q.value(0).toString());
        }
    }
    return true;
}

bool HistoryStore::seenList(const QString& table, const QString& column, qint64 id,
                            QList<HistorySeen>& out) {
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, first_seen, last_seen, sightings FROM %2"
                             " WHERE player_id = ? ORDER BY last_seen DESC")
                  .arg(column, table));
    q.addBindValue(id);
    if (!exec(q)) {
        return false;
    }
    while (q.next()) {
        out.append({q.value(0).toString(), fromSecs(q.value(1).toLongLong()),
                    fromSecs(q.value(2).toLongLong()), q.value(3).toLongLong()});
    }
    return true;
}

void HistoryStore::details(quint64 request, const QString& key) {
    if (!m_ok) {
        return;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id FROM players WHERE pkey = ?"));
    q.addBindValue(key);
    if (!exec(q)) {
        return;
    }
    HistoryDetails details;
    if (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        q.finish();
        if (!loadPlayer(id, details.player) ||
            !seenList(QStringLiteral("names"), QStringLiteral("name"), id, details.names) ||
            !seenList(QStringLiteral("ips"), QStringLiteral("ip"), id, details.ips) ||
            !seenList(QStringLiteral("servers"), QStringLiteral("server"), id, details.servers)) {
            return;
        }
    }
    emit detailsFinished(request, details);
}

QList<WatchEntry> HistoryStore::loadWatchlist() {
    QList<WatchEntry> entries;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT guid, name, note, added_by, added_at FROM watchlist ORDER BY added_at"));
    if (!exec(q)) {
        return entries;
    }
    while (q.next()) {
        entries.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                        q.value(3).toString(), fromSecs(q.value(4).toLongLong())});
    }
    return entries;
}

void HistoryStore::storeWatch(const WatchEntry& entry) {
    if (!m_ok) {
        return;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO watchlist(pkey, guid, name, note, added_by,"
                       " added_at) VALUES(?, ?, ?, ?, ?, ?)"));
    for (const QVariant& value :
         {text(entry.key()), text(entry.guid), text(entry.name), text(entry.note),
          text(entry.addedBy), QVariant(entry.addedAt.toSecsSinceEpoch())}) {
        q.addBindValue(value);
    }
    exec(q);
}

void HistoryStore::removeWatch(const QString& key) {
    if (!m_ok) {
        return;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("DELETE FROM watchlist WHERE pkey = ?"));
    q.addBindValue(key);
    exec(q);
}

void HistoryStore::close() {
    m_ok = false;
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
