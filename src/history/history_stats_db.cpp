// The servers' statistics in either back-end: each counted sample, its minute, hour and day
// roll-ups, the maps' time per hour and day, and each player's time per day (server "" stands
// for all servers in the players' tables). A sample costs a read and up to five writes on the
// file, three round trips on the team database.
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "history/history_db.h"
#include "stats/stats_rollup.h"

namespace {

// The lock the team database's recording of an answer takes too: one lock, so two programs'
// backlogs of answers and samples never wait for each other in turn.
constexpr qint64 kRecordLock = 0x5a524b52;

const char* const kStatsTables[] = {
    "CREATE TABLE IF NOT EXISTS stats_samples(server TEXT NOT NULL, at BIGINT NOT NULL,"
    " origin BIGINT NOT NULL, axis INTEGER NOT NULL, allies INTEGER NOT NULL,"
    " spectators INTEGER NOT NULL, map TEXT NOT NULL, span_s INTEGER NOT NULL,"
    " PRIMARY KEY(server, at))%1",
    "CREATE INDEX IF NOT EXISTS stats_samples_at ON stats_samples(at)",
    "CREATE TABLE IF NOT EXISTS stats_rollups(res INTEGER NOT NULL, server TEXT NOT NULL,"
    " start BIGINT NOT NULL, how INTEGER NOT NULL, watched_s BIGINT NOT NULL,"
    " player_s BIGINT NOT NULL, samples BIGINT NOT NULL, min_players INTEGER NOT NULL,"
    " max_players INTEGER NOT NULL, PRIMARY KEY(res, server, start))%1",
    "CREATE INDEX IF NOT EXISTS stats_rollups_time ON stats_rollups(res, start)",
    "CREATE TABLE IF NOT EXISTS stats_map_rollups(res INTEGER NOT NULL, server TEXT NOT NULL,"
    " start BIGINT NOT NULL, map TEXT NOT NULL, seconds BIGINT NOT NULL,"
    " player_s BIGINT NOT NULL, peak INTEGER NOT NULL, starts BIGINT NOT NULL,"
    " PRIMARY KEY(res, server, start, map))%1",
    "CREATE INDEX IF NOT EXISTS stats_map_rollups_time ON stats_map_rollups(res, start)",
    "CREATE TABLE IF NOT EXISTS stats_player_days(server TEXT NOT NULL, day BIGINT NOT NULL,"
    " pkey TEXT NOT NULL, seconds BIGINT NOT NULL, PRIMARY KEY(server, day, pkey))%1",
    "CREATE TABLE IF NOT EXISTS stats_player_first(server TEXT NOT NULL, pkey TEXT NOT NULL,"
    " first_day BIGINT NOT NULL, PRIMARY KEY(server, pkey))%1",
    "CREATE INDEX IF NOT EXISTS stats_player_first_day ON stats_player_first(server, first_day)",
};

QString num(qint64 value) {
    return QString::number(value);
}

}  // namespace

bool HistoryDb::createStatsTables() {
    const QString withoutRowid =
        m_dialect == Dialect::SQLite ? QStringLiteral(" WITHOUT ROWID") : QString();
    for (const char* sql : kStatsTables) {
        QString statement = QString::fromLatin1(sql);
        if (statement.contains(QLatin1String("%1"))) {
            statement = statement.arg(withoutRowid);
        }
        if (!exec(statement)) {
            return false;
        }
    }
    return true;
}

bool HistoryDb::recordStats(const StatsSample& sample, qint64 origin, const QStringList& players,
                            bool* counted) {
    using namespace statsrollup;
    *counted = false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool pg = m_dialect == Dialect::PostgreSQL;
    // Read after the lock, in a statement of its own: a statement sees what was committed when
    // it began.
    if (pg && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kRecordLock))) {
        m_error = q.lastError().text();
        return false;
    }
    const QString server = literal(sample.server);
    const QString at = num(sample.at);
    const QString before = QStringLiteral(
                               " FROM stats_samples WHERE server = %1 AND at < %2"
                               " ORDER BY at DESC LIMIT 1")
                               .arg(server, at);
    if (!q.exec(QStringLiteral("SELECT EXISTS(SELECT 1 FROM stats_samples WHERE server = %1"
                               " AND at > %2 AND at < %3 AND origin <> %4), (SELECT at%5),"
                               " (SELECT map%5)")
                    .arg(server, num(sample.at - kSameSampleMs), num(sample.at + kSameSampleMs),
                         num(origin), before)) ||
        !q.next()) {
        m_error = q.lastError().text();
        return false;
    }
    // Another program counted this poll of the server already.
    if (q.value(0).toBool()) {
        return true;
    }
    const qint64 previous = q.value(1).isNull() ? 0 : q.value(1).toLongLong();
    const QString previousMap = q.value(2).toString();
    q.finish();

    const qint64 span = spanSeconds(previous, sample.at);
    const int players_ = sample.players();
    const Keys keys = keysOf(sample.at);
    const QString least = pg ? QStringLiteral("LEAST") : QStringLiteral("min");
    const QString greatest = pg ? QStringLiteral("GREATEST") : QStringLiteral("max");
    QStringList writes;
    writes << QStringLiteral(
                  "INSERT INTO stats_samples(server, at, origin, axis, allies,"
                  " spectators, map, span_s) VALUES(%1, %2, %3, %4, %5, %6, %7, %8)"
                  " ON CONFLICT DO NOTHING")
                  .arg(server, at, num(origin), num(sample.axis), num(sample.allies),
                       num(sample.spectators), literal(sample.map), num(span));
    const QString rollup = QStringLiteral("(%1, %2, %3, %4, %5, %6, 1, %7, %7)");
    const QString playerS = num(span * players_);
    QStringList rows;
    for (const auto& [res, start] :
         {std::pair{Minute, keys.minute}, std::pair{Hour, keys.hour}, std::pair{Day, keys.day}}) {
        rows << rollup.arg(num(res), server, num(start), num(keys.hourOfWeek), num(span), playerS,
                           num(players_));
    }
    writes << QStringLiteral(
                  "INSERT INTO stats_rollups(res, server, start, how, watched_s,"
                  " player_s, samples, min_players, max_players) VALUES %1"
                  " ON CONFLICT(res, server, start) DO UPDATE SET"
                  " watched_s = stats_rollups.watched_s + excluded.watched_s,"
                  " player_s = stats_rollups.player_s + excluded.player_s,"
                  " samples = stats_rollups.samples + 1,"
                  " min_players = %2(stats_rollups.min_players, excluded.min_players),"
                  " max_players = %3(stats_rollups.max_players, excluded.max_players)")
                  .arg(rows.join(QLatin1Char(',')), least, greatest);
    if (!sample.map.isEmpty()) {
        const bool started =
            previous <= 0 || sample.at - previous > kSameRunMs || previousMap != sample.map;
        const QString mapRow = QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8)");
        const QString map = literal(sample.map);
        const QString starts = num(started ? 1 : 0);
        writes << QStringLiteral(
                      "INSERT INTO stats_map_rollups(res, server, start, map, seconds,"
                      " player_s, peak, starts) VALUES %1, %2"
                      " ON CONFLICT(res, server, start, map) DO UPDATE SET"
                      " seconds = stats_map_rollups.seconds + excluded.seconds,"
                      " player_s = stats_map_rollups.player_s + excluded.player_s,"
                      " peak = %3(stats_map_rollups.peak, excluded.peak),"
                      " starts = stats_map_rollups.starts + excluded.starts")
                      .arg(mapRow.arg(num(Hour), server, num(keys.hour), map, num(span), playerS,
                                      num(players_), starts),
                           mapRow.arg(num(Day), server, num(keys.day), map, num(span), playerS,
                                      num(players_), starts),
                           greatest);
    }
    // A player shown twice in one answer is one player (and one row of each statement).
    QStringList dayRows;
    QStringList firstRows;
    QSet<QString> seen;
    for (const QString& key : players) {
        if (key.isEmpty() || seen.contains(key)) {
            continue;
        }
        seen.insert(key);
        const QString pkey = literal(key);
        for (const QString& where : {server, QStringLiteral("''")}) {
            dayRows
                << QStringLiteral("(%1, %2, %3, %4)").arg(where, num(keys.day), pkey, num(span));
            firstRows << QStringLiteral("(%1, %2, %3)").arg(where, pkey, num(keys.day));
        }
    }
    if (!dayRows.isEmpty()) {
        writes << QStringLiteral(
                      "INSERT INTO stats_player_days(server, day, pkey, seconds)"
                      " VALUES %1 ON CONFLICT(server, day, pkey) DO UPDATE SET"
                      " seconds = stats_player_days.seconds + excluded.seconds")
                      .arg(dayRows.join(QLatin1Char(',')));
        // A queued sample may be older than the day a player was first counted on.
        writes << QStringLiteral(
                      "INSERT INTO stats_player_first(server, pkey, first_day)"
                      " VALUES %1 ON CONFLICT(server, pkey) DO UPDATE SET"
                      " first_day = excluded.first_day"
                      " WHERE excluded.first_day < stats_player_first.first_day")
                      .arg(firstRows.join(QLatin1Char(',')));
    }
    if (pg) {
        // One round trip for all of them.
        QStringList parts;
        for (qsizetype i = 0; i < writes.size(); ++i) {
            parts << QStringLiteral("w%1 AS (%2)").arg(i).arg(writes.at(i));
        }
        writes = {QStringLiteral("WITH %1 SELECT 1").arg(parts.join(QStringLiteral(", ")))};
    }
    for (const QString& statement : std::as_const(writes)) {
        if (!q.exec(statement)) {
            m_error = q.lastError().text();
            return false;
        }
    }
    *counted = true;
    return true;
}

bool HistoryDb::thinStats(qint64 beforeMs) {
    return exec(QStringLiteral("DELETE FROM stats_samples WHERE at < %1").arg(beforeMs)) &&
           exec(QStringLiteral("DELETE FROM stats_rollups WHERE res = %1 AND start < %2")
                    .arg(int(statsrollup::Minute))
                    .arg(beforeMs));
}

bool HistoryDb::loadStats(const QString& server, StatsRange range, qint64 now,
                          StatsReport* report) {
    using namespace statsrollup;
    const Plan p = plan(range, now);
    report->server = server;
    report->range = range;
    report->from = p.from;
    report->to = p.to;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    const auto run = [&](const QString& sql) {
        if (!q.exec(sql)) {
            m_error = q.lastError().text();
            return false;
        }
        return true;
    };
    const QString period = QStringLiteral("start >= %1 AND start < %2").arg(p.from).arg(p.to);
    const QString ofServer =
        server.isEmpty() ? QString() : QStringLiteral(" AND server = %1").arg(literal(server));

    QList<Row> rows;
    if (!run(QStringLiteral("SELECT server, start, watched_s, player_s, min_players, max_players"
                            " FROM stats_rollups WHERE res = %1 AND %2%3")
                 .arg(int(p.series))
                 .arg(period, ofServer))) {
        return false;
    }
    while (q.next()) {
        rows.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                     q.value(3).toLongLong(), q.value(4).toInt(), q.value(5).toInt()});
    }
    report->series = series(p.buckets, rows);

    QList<HeatRow> heatRows;
    if (!run(QStringLiteral("SELECT server, how, sum(player_s), sum(watched_s) FROM stats_rollups"
                            " WHERE res = %1 AND %2%3 GROUP BY server, how")
                 .arg(int(Hour))
                 .arg(period, ofServer))) {
        return false;
    }
    while (q.next()) {
        heatRows.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toLongLong(),
                         q.value(3).toLongLong()});
    }
    report->heat = heat(heatRows);

    QList<MapRow> mapRows;
    if (!run(QStringLiteral("SELECT map, sum(seconds), sum(player_s), max(peak), sum(starts)"
                            " FROM stats_map_rollups WHERE res = %1 AND %2%3 GROUP BY map")
                 .arg(int(p.maps))
                 .arg(period, ofServer))) {
        return false;
    }
    while (q.next()) {
        mapRows.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                        q.value(3).toInt(), q.value(4).toLongLong()});
    }
    report->maps = maps(mapRows);

    // The players' tables keep all servers under "".
    const QString who = literal(server);
    const qint64 firstDay = localDayStart(p.from);
    QHash<qint64, int> unique;
    QHash<qint64, int> fresh;
    if (!run(QStringLiteral("SELECT day, count(*) FROM stats_player_days WHERE server = %1"
                            " AND day >= %2 AND day < %3 GROUP BY day")
                 .arg(who)
                 .arg(firstDay)
                 .arg(p.to))) {
        return false;
    }
    while (q.next()) {
        unique.insert(q.value(0).toLongLong(), q.value(1).toInt());
    }
    if (!run(QStringLiteral("SELECT first_day, count(*) FROM stats_player_first WHERE server = %1"
                            " AND first_day >= %2 AND first_day < %3 GROUP BY first_day")
                 .arg(who)
                 .arg(firstDay)
                 .arg(p.to))) {
        return false;
    }
    while (q.next()) {
        fresh.insert(q.value(0).toLongLong(), q.value(1).toInt());
    }
    report->days = days(p.from, p.to, unique, fresh);

    if (!run(
            QStringLiteral("SELECT d.pkey, d.t, p.guid, p.name FROM (SELECT pkey, sum(seconds) AS t"
                           " FROM stats_player_days WHERE server = %1 AND day >= %2 AND day < %3"
                           " GROUP BY pkey ORDER BY t DESC, pkey LIMIT %4) AS d"
                           " LEFT JOIN players AS p ON p.pkey = d.pkey ORDER BY d.t DESC, d.pkey")
                .arg(who)
                .arg(firstDay)
                .arg(p.to)
                .arg(kTopPlayers))) {
        return false;
    }
    report->top.clear();
    while (q.next()) {
        const QString key = q.value(0).toString();
        report->top.append({q.value(2).isNull() ? key : q.value(2).toString(),
                            q.value(3).isNull() ? key : q.value(3).toString(),
                            q.value(1).toLongLong()});
    }
    return true;
}
