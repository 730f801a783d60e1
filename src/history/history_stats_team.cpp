// The team database's recording of a sample: one call of a function made with the schema. The
// function takes the lock the recording of answers takes too (one lock, so two programs'
// backlogs of answers and samples never wait for each other in turn); each of its statements
// then sees what was committed before it began, so the read of the server's previous sample
// follows the lock, which one statement sent from here could not do.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "history/history_db.h"
#include "stats/stats_rollup.h"

namespace {

// PostgreSQL ties an advisory lock to nothing but its number, so programs wait for each other only
// while they all pass this same one. Changing it lets programs with the old and the new number
// record at the same time.
constexpr qint64 kRecordLock = 0x5a524b52;

}  // namespace

// Refuses a sample when another origin has one for the server less than p_same_ms away. Otherwise
// the time since the previous sample, rounded to seconds, becomes the span: 29600 ms gives (29600
// + 500) / 1000 = 30 s, and with 6 people counted 180 player seconds; 400 ms gives 0, raised to 1.
// A gap above p_max_s counts as p_first_s, not as the maximum. Map and player rows are written for
// both entries of wheres, the other totals for p_server alone. CREATE OR REPLACE swaps the body
// only while the parameter types stay the same; other types make a second function beside the old
// one.
bool HistoryDb::createStatsFunction() {
    // The span and the map's start as statsrollup::spanSeconds and the file's recording work
    // them out; their limits come with each call.
    return exec(QStringLiteral(
        "CREATE OR REPLACE FUNCTION zarnik_record_sample(p_server text, p_at bigint,"
        " p_origin bigint, p_axis integer, p_allies integer, p_spectators integer, p_map text,"
        " p_keys text[], p_minute bigint, p_hour bigint, p_day bigint, p_month bigint,"
        " p_how integer, p_lock bigint, p_same_ms bigint, p_first_s bigint, p_max_s bigint,"
        " p_run_ms bigint) RETURNS boolean LANGUAGE plpgsql AS $f$"
        " DECLARE prev bigint; prev_map text; since bigint; span bigint; ps bigint;"
        " n integer := p_axis + p_allies + p_spectators; run_starts integer := 0;"
        " wheres text[] := ARRAY[p_server, ''];"
        " BEGIN"
        " PERFORM pg_advisory_xact_lock(p_lock);"
        " IF EXISTS(SELECT 1 FROM stats_samples WHERE server = p_server"
        " AND at > p_at - p_same_ms AND at < p_at + p_same_ms AND origin <> p_origin) THEN"
        " RETURN false; END IF;"
        " SELECT at, map INTO prev, prev_map FROM stats_samples WHERE server = p_server"
        " AND at < p_at ORDER BY at DESC LIMIT 1;"
        " IF prev IS NULL OR prev <= 0 OR p_at <= prev THEN span := p_first_s; ELSE"
        " since := (p_at - prev + 500) / 1000;"
        " span := CASE WHEN since > p_max_s THEN p_first_s ELSE greatest(since, 1) END; END IF;"
        " ps := span * n;"
        " IF prev IS NULL OR prev <= 0 OR p_at - prev > p_run_ms OR prev_map <> p_map THEN"
        " run_starts := 1; END IF;"
        " INSERT INTO stats_samples(server, at, origin, axis, allies, spectators, map, span_s)"
        " VALUES(p_server, p_at, p_origin, p_axis, p_allies, p_spectators, p_map, span)"
        " ON CONFLICT DO NOTHING;"
        " INSERT INTO stats_rollups(res, server, start, how, watched_s, player_s, samples,"
        " min_players, max_players) VALUES(1, p_server, p_minute, p_how, span, ps, 1, n, n),"
        " (2, p_server, p_hour, p_how, span, ps, 1, n, n),"
        " (3, p_server, p_day, p_how, span, ps, 1, n, n)"
        " ON CONFLICT(res, server, start) DO UPDATE SET"
        " watched_s = stats_rollups.watched_s + excluded.watched_s,"
        " player_s = stats_rollups.player_s + excluded.player_s,"
        " samples = stats_rollups.samples + 1,"
        " min_players = LEAST(stats_rollups.min_players, excluded.min_players),"
        " max_players = GREATEST(stats_rollups.max_players, excluded.max_players);"
        " INSERT INTO stats_heat_months(server, month, how, player_s, watched_s)"
        " VALUES(p_server, p_month, p_how, ps, span) ON CONFLICT(server, month, how)"
        " DO UPDATE SET player_s = stats_heat_months.player_s + excluded.player_s,"
        " watched_s = stats_heat_months.watched_s + excluded.watched_s;"
        " IF p_map <> '' THEN"
        " INSERT INTO stats_map_rollups(res, server, start, map, seconds, player_s, peak, starts)"
        " SELECT r.res, w.srv, r.start, p_map, span, ps, n, run_starts FROM unnest(wheres) AS "
        "w(srv)"
        " CROSS JOIN (VALUES (2, p_hour), (3, p_day)) AS r(res, start)"
        " ON CONFLICT(res, server, start, map) DO UPDATE SET"
        " seconds = stats_map_rollups.seconds + excluded.seconds,"
        " player_s = stats_map_rollups.player_s + excluded.player_s,"
        " peak = GREATEST(stats_map_rollups.peak, excluded.peak),"
        " starts = stats_map_rollups.starts + excluded.starts;"
        " END IF;"
        " IF cardinality(p_keys) > 0 THEN"
        // Before the players' days: the players not counted on that day yet.
        " INSERT INTO stats_day_players(server, day, players) SELECT w.srv, p_day, count(*)"
        " FROM unnest(wheres) AS w(srv) CROSS JOIN unnest(p_keys) AS k(pkey)"
        " WHERE NOT EXISTS(SELECT 1 FROM stats_player_days AS d WHERE d.server = w.srv"
        " AND d.day = p_day AND d.pkey = k.pkey) GROUP BY w.srv"
        " ON CONFLICT(server, day) DO UPDATE SET"
        " players = stats_day_players.players + excluded.players;"
        " INSERT INTO stats_player_days(server, day, pkey, seconds)"
        " SELECT w.srv, p_day, k.pkey, span FROM unnest(wheres) AS w(srv)"
        " CROSS JOIN unnest(p_keys) AS k(pkey) ON CONFLICT(server, day, pkey) DO UPDATE SET"
        " seconds = stats_player_days.seconds + excluded.seconds;"
        " INSERT INTO stats_player_months(server, month, pkey, seconds)"
        " SELECT w.srv, p_month, k.pkey, span FROM unnest(wheres) AS w(srv)"
        " CROSS JOIN unnest(p_keys) AS k(pkey) ON CONFLICT(server, month, pkey) DO UPDATE SET"
        " seconds = stats_player_months.seconds + excluded.seconds;"
        // A queued sample may be older than the day a player was first counted on.
        " INSERT INTO stats_player_first(server, pkey, first_day)"
        " SELECT w.srv, k.pkey, p_day FROM unnest(wheres) AS w(srv)"
        " CROSS JOIN unnest(p_keys) AS k(pkey) ON CONFLICT(server, pkey) DO UPDATE SET"
        " first_day = excluded.first_day WHERE excluded.first_day < stats_player_first.first_day;"
        " END IF;"
        " RETURN true;"
        " END $f$"));
}

// The return value tells whether the database answered, *counted whether the sample was added.
// True with *counted false means that another origin's sample already covers this moment, which is
// no error. On false, m_error holds the reason and *counted is left untouched, so it must not be
// read then. The keys must be distinct: PostgreSQL refuses an ON CONFLICT DO UPDATE that meets the
// same row twice in one statement, and the whole call would fail with it.
bool HistoryDb::recordStatsTeam(const StatsSample& sample, qint64 origin, const QStringList& keys,
                                bool* counted) {
    using namespace statsrollup;
    // QString::number writes plain digits whatever the locale, with no group separators that SQL
    // would misread.
    const auto num = [](qint64 value) { return QString::number(value); };
    // The values become part of the statement's text instead of being bound, so each key has to be
    // a complete SQL literal before the list is joined.
    QStringList quoted;
    for (const QString& key : keys) {
        quoted << literal(key);
    }
    // Minute, hour, day and month come from the sample's own time, not from the time of sending,
    // so a sample that waited in a queue still lands in the periods it belongs to.
    const Keys k = keysOf(sample.at);
    // Matched by position to the parameters in createStatsFunction, so both lists change together.
    // Two neighbouring numbers swapped here would still be accepted and would add to the wrong
    // columns. The cast on the array is needed for a sample without keys: PostgreSQL cannot tell
    // the type of a bare ARRAY[], while the typed one has cardinality 0 and skips the player
    // tables.
    const QStringList args{literal(sample.server),
                           num(sample.at),
                           num(origin),
                           num(sample.axis),
                           num(sample.allies),
                           num(sample.spectators),
                           literal(sample.map),
                           QStringLiteral("ARRAY[%1]::text[]").arg(quoted.join(QLatin1Char(','))),
                           num(k.minute),
                           num(k.hour),
                           num(k.day),
                           num(k.month),
                           num(k.hourOfWeek),
                           num(kRecordLock),
                           num(kSameSampleMs),
                           num(kFirstSpanS),
                           num(kMaxSpanS),
                           num(kSameRunMs)};
    // With false, a closed connection is not reopened here; the call below then fails and reports
    // it.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The answer is a single row read once, so the driver need not keep it for moving back.
    q.setForwardOnly(true);
    // The arguments are joined first and put in with a single arg(), which does not scan the
    // inserted text again: a map called "a%2" stays as it is, where one arg() for each value would
    // replace its %2. Being one statement, the call adds all of the sample's rows or, on an error,
    // none. The lock lasts until the transaction ends, which is the end of this statement unless
    // the caller has opened one.
    if (!q.exec(QStringLiteral("SELECT zarnik_record_sample(%1)")
                    .arg(args.join(QStringLiteral(", ")))) ||
        !q.next()) {
        m_error = q.lastError().text();
        return false;
    }
    *counted = q.value(0).toBool();
    return true;
}
