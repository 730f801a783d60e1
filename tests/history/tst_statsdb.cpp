// The servers' statistics in both back-ends (the history file, the team database on a private
// PostgreSQL server): samples rolled up into the charts' buckets, gaps, two programs watching
// one server, a change of the clocks, thinning, and the heat map's, maps' and players' figures
// of a small series against values worked out by hand. Local time is Berlin's.
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "history/player_history.h"
#include "history/team_program.h"
#include "support/player_doubles.h"
#include "support/private_postgres.h"

namespace {

// Server of each Poll that names no other, and the one the single-server row of yearOfMonths asks
// for.
const QString kServer = QStringLiteral("a.example:27960");
const TeamDatabaseLimits kLimits{2, 100};

// Null until initTestCase gets a server running, and null for the whole run if it can't; the
// "team" rows are then skipped with the reason kept in g_noPostgres.
PrivatePostgres* g_postgres = nullptr;
QString g_noPostgres;

// Reads the text in the process's local time, so it depends on the TZ that initTestCase sets:
// "2024-05-01 20:00:00" is summer time in Berlin and gives 18:00 UTC. Both the polls' times and
// the reports' "now" go through here, which keeps them on one clock.
qint64 local(const QString& when) {
    return QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss")).toMSecsSinceEpoch();
}

// One poll: `count` players p1…pN, Axis and Allies in turn.
struct Poll {
    // Index into Programs::programs, 0 or 1: which of the two programs saw this poll.
    int program = 0;
    QString at;  // local time
    int count = 0;
    QString map;
    // Last in the struct so that a poll can leave it out of its braces and get kServer.
    QString server = kServer;
};

// The same number gives the same player in each call, so a list of 6 holds the 4 players of a
// shorter list plus two new ones. The unique, new and returning figures and the playing times
// below rest on this overlap.
PlayerRecords playersOf(int count) {
    PlayerRecords list;
    for (int i = 1; i <= count; ++i) {
        MYPLAYERS p = makePlayer(QStringLiteral("p%1").arg(i), i, 0,
                                 i % 2 ? QStringLiteral("r") : QStringLiteral("b"));
        // The number is padded on the left with A to 32 characters: p1 gets 31 of them and a 1,
        // p10 gets 30 and 10. The GUID is thus distinct for each player and equal from poll to
        // poll.
        p.Guid = QStringLiteral("%1").arg(i, 32, 10, QLatin1Char('A'));
        list << p;
    }
    return list;
}

// The watched buckets: "start length average min-max watched".
QStringList watched(const StatsReport& report) {
    // Gaps are dropped here, so an expected list proves two things at once: the figures of the
    // buckets named, and that no other bucket of the period was watched.
    QStringList out;
    for (const StatsBucket& b : report.series) {
        if (!b.isGap()) {
            out << QStringLiteral("%1 %2 %3 %4-%5 %6")
                       .arg(QDateTime::fromMSecsSinceEpoch(b.start).toString(
                           QStringLiteral("yyyy-MM-dd HH:mm")))
                       .arg(b.seconds)
                       .arg(b.average, 0, 'f', 2)
                       .arg(b.minimum)
                       .arg(b.maximum)
                       .arg(b.watchedSeconds);
        }
    }
    return out;
}

// Test bed for one row: a fresh directory, two programs and, with the team back-end, a fresh
// database, so rows can't see each other's data. Whether `team` holds a value is what tells the
// back-ends apart in all the methods.
struct Programs {
    // Declared before the programs because members are destroyed in reverse order: the programs
    // are gone before the directory with their history files is removed.
    QTemporaryDir dir;
    std::optional<TeamDatabaseConfig> team;
    QString database;
    std::vector<std::unique_ptr<TeamProgram>> programs;

    // Two programs: on one history file, or each on its own with the team database.
    bool start(const QString& backend) {
        // False means only that the team back-end can't be had, either because no server runs or
        // because it gave no database name. START turns that into a skip, not a failure.
        if (backend == QLatin1String("team")) {
            if (g_postgres == nullptr || (database = g_postgres->createDatabase()).isEmpty()) {
                return false;
            }
            team = g_postgres->config(database);
        }
        for (int i = 0; i < 2; ++i) {
            // With the team database the files are h0.sqlite and h1.sqlite, so the programs can
            // share figures through the server alone. Otherwise both open the same h.sqlite, the
            // file that count() and heldWhileBusy() open as well.
            const QString file = dir.filePath(team ? QStringLiteral("h%1.sqlite").arg(i)
                                                   : QStringLiteral("h.sqlite"));
            programs.push_back(
                std::make_unique<TeamProgram>(file, team.value_or(TeamDatabaseConfig{}), kLimits));
        }
        return true;
    }

    // Turns the asynchronous request into a plain call: it runs the event loop until the answer
    // with this request's id comes, for at most 20 s. Without an answer it logs a warning and
    // returns a default report.
    StatsReport stats(int program, StatsRange range, qint64 now, const QString& server = {}) {
        PlayerHistory& history = *programs.at(program)->history;
        std::optional<StatsReport> result;
        quint64 request = 0;
        const auto c = QObject::connect(&history, &PlayerHistory::statsFinished,
                                        [&](quint64 id, const StatsReport& r) {
                                            // Answers to other requests on the same history are
                                            // passed over.
                                            if (id == request) {
                                                result = r;
                                            }
                                        });
        request = history.requestStats(server, range, now);
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000)) {
            qWarning("no statistics came");
        }
        // The lambda holds references to this function's locals, so it must not outlive the call;
        // a late answer would otherwise write to a dead stack frame.
        QObject::disconnect(c);
        return result.value_or(StatsReport{});
    }

    // Each poll written (and sent) before the next: the order the programs saw them in.
    bool record(const QList<Poll>& polls) {
        for (const Poll& poll : polls) {
            TeamProgram& p = *programs.at(poll.program);
            const QDateTime when = QDateTime::fromMSecsSinceEpoch(local(poll.at));
            // As a page does: the answer into the history, then its sample.
            p.history->recordAnswer(poll.server, playersOf(poll.count), when);
            p.history->recordSample(poll.server, playersOf(poll.count), poll.map, when);
            // The wait that keeps the polls in order. The team back-end is waited for through
            // settled(); with the file, a report is asked for and only its error is looked at. Its
            // "now" of 0 puts it in 1970, so its figures don't matter.
            if (team ? !p.settled() : !stats(poll.program, StatsRange::Day, 0).error.isEmpty()) {
                return false;
            }
        }
        return true;
    }

    // Runs a query that yields one number, past the programs and straight on the store in use. Any
    // failure gives -1, which no count(*) can return, so a broken query can't pass for an empty
    // table.
    qint64 count(const QString& sql) {
        QVariant value;
        if (team) {
            return g_postgres->exec(database, sql, &value) ? value.toLongLong() : -1;
        }
        {
            // The inner block destroys the query and the connection object before removeDatabase,
            // which Qt requires: a connection still referenced there is reported as in use and its
            // queries stop working.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
            db.setDatabaseName(dir.filePath(QStringLiteral("h.sqlite")));
            QSqlQuery q(db);
            if (db.open() && q.exec(sql) && q.next()) {
                value = q.value(0);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        return value.isValid() ? value.toLongLong() : -1;
    }
};

// A macro because QSKIP returns from the function it stands in, which has to be the test itself.
// It isn't wrapped in a block of its own, so the variable it declares lives on to the end of the
// test.
#define START(backend, programs)                                                    \
    Programs programs;                                                              \
    if (!programs.start(backend)) {                                                 \
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + g_noPostgres)); \
    }

// Called first in each _data function that runs per back-end, since QTest wants the columns before
// the rows and the values in column order.
void backends() {
    QTest::addColumn<QString>("backend");
}

}  // namespace

// Declared before the rows first use it, or an optimised build has made its own already.
Q_DECLARE_METATYPE(QList<Poll>)

class TestStatsDb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Has to come before the first local time conversion. QTest runs initTestCase ahead of the
        // tests and their _data functions, so the day limits and the 23-hour day come out the same
        // on a machine in another zone.
        qputenv("TZ", "Europe/Berlin");
        auto server = std::make_unique<PrivatePostgres>();
        if (server->start(&g_noPostgres)) {
            // The global takes over ownership and cleanupTestCase deletes it. On failure the
            // unique_ptr still owns the object and frees it here, and the run goes on with the
            // file back-end alone.
            g_postgres = server.release();
        } else {
            qWarning("PostgreSQL tests are skipped: %s", qPrintable(g_noPostgres));
        }
    }
    void cleanupTestCase() {
        delete g_postgres;
        g_postgres = nullptr;
    }

    void rollups_data() {
        backends();
        QTest::addColumn<QList<Poll>>("polls");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("expected");
        // Each of the first three polls stands for 30 s. The fourth comes 240 s after the third,
        // too late to stretch its span, and counts 30 s too.
        const QList<Poll> buckets{{0, "2024-05-01 20:00:00", 4, "oasis"},
                                  {0, "2024-05-01 20:00:30", 6, "oasis"},
                                  {0, "2024-05-01 20:01:00", 8, "oasis"},
                                  {0, "2024-05-01 20:05:00", 2, "oasis"}};
        // Nobody watched from 20:00:30 to 20:20: the buckets between are gaps, not zeros.
        const QList<Poll> gap{{0, "2024-05-01 20:00:00", 3, ""},
                              {0, "2024-05-01 20:00:30", 3, ""},
                              {0, "2024-05-01 20:20:00", 5, ""}};
        // The second program's polls fall within 20 s of the first's: counted once.
        const QList<Poll> two{{0, "2024-05-01 20:00:00", 4, ""},
                              {1, "2024-05-01 20:00:10", 4, ""},
                              {0, "2024-05-01 20:00:30", 4, ""},
                              {1, "2024-05-01 20:00:40", 4, ""},
                              {0, "2024-05-01 20:01:00", 4, ""}};
        // Just after midnight in winter time and in summer time: local days, the first of them
        // (the clocks went forward) 23 hours long.
        const QList<Poll> dst{{0, "2024-03-31 00:30:00", 3, ""}, {0, "2024-04-01 00:30:00", 5, ""}};
        // Both back-ends get the same polls and the same expected text, so a difference between
        // their roll-ups shows as one failing row.
        for (const QString& backend : QStringList{"file", "team"}) {
            const QByteArray b = backend.toLatin1();
            // The first bucket holds 4, 6 and 8 players for 30 s each: 540 player-seconds over 90
            // s is 6.00. The poll at 20:05:00 sits exactly on the limit and belongs to the bucket
            // that starts there.
            QTest::newRow(b + " buckets")
                << backend << buckets << int(StatsRange::Day) << "2024-05-01 20:07:00"
                << QStringList{"2024-05-01 20:00 300 6.00 4-8 90",
                               "2024-05-01 20:05 300 2.00 2-2 30"};
            // Watched time is 60 s and then 30 s: the 19.5 minutes before the poll at 20:20 are
            // not credited to it.
            QTest::newRow(b + " gap")
                << backend << gap << int(StatsRange::Day) << "2024-05-01 20:21:00"
                << QStringList{"2024-05-01 20:00 300 3.00 3-3 60",
                               "2024-05-01 20:20 300 5.00 5-5 30"};
            // The 90 s are the first program's three polls at 30 s each; the second program's two
            // add no watched time.
            QTest::newRow(b + " two programs")
                << backend << two << int(StatsRange::Day) << "2024-05-01 20:02:00"
                << QStringList{"2024-05-01 20:00 300 4.00 4-4 90"};
            // The polls of the first row over a week, where buckets are an hour long: 120 + 180 +
            // 240 + 60 = 600 player-seconds over 120 s is 5.00, and the extremes span both
            // five-minute buckets.
            QTest::newRow(b + " hours")
                << backend << buckets << int(StatsRange::Week) << "2024-05-02 10:00:00"
                << QStringList{"2024-05-01 20:00 3600 5.00 2-8 120"};
            // A year is charted in days that run from local midnight to local midnight: 23 * 3600
            // = 82800 s on the day of the change, 86400 s on the next. Days of a fixed 24 hours
            // would put the second poll's bucket at the wrong start.
            QTest::newRow(b + " clocks forward")
                << backend << dst << int(StatsRange::Year) << "2024-04-02 12:00:00"
                << QStringList{"2024-03-31 00:00 82800 3.00 3-3 30",
                               "2024-04-01 00:00 86400 5.00 5-5 30"};
        }
    }
    void rollups() {
        QFETCH(QString, backend);
        QFETCH(QList<Poll>, polls);
        // The enum travels through the test table as an int and is cast back for the request.
        QFETCH(int, range);
        QFETCH(QString, now);
        QFETCH(QStringList, expected);
        START(backend, p);
        QVERIFY(p.record(polls));
        const StatsReport report = p.stats(0, StatsRange(range), local(now));
        // Checked before the buckets, so a failed read shows its own message and not just an empty
        // list.
        QCOMPARE(report.error, QString());
        QCOMPARE(watched(report), expected);
    }

    // Raw samples and minute roll-ups go after the days kept; the day roll-ups stay.
    void thinning_data() {
        backends();
        QTest::newRow("file") << "file";
        QTest::newRow("team") << "team";
    }
    void thinning() {
        QFETCH(QString, backend);
        START(backend, p);
        // The two polls lie 30 days apart, and recording the later one is enough to have the
        // earlier one thinned: nothing else is called before the counts.
        QVERIFY(p.record(
            {{0, "2024-04-01 12:00:00", 2, "oasis"}, {0, "2024-05-01 12:00:00", 4, "oasis"}}));
        // The one row left in each table is May's. A result of 2 would mean nothing was thinned, 0
        // that too much was.
        QCOMPARE(p.count("SELECT count(*) FROM stats_samples"), 1);
        QCOMPARE(p.count("SELECT count(*) FROM stats_rollups WHERE res = 1"), 1);
        // April can now come only from the coarser roll-ups, and it still has its average,
        // extremes and watched time.
        const StatsReport year = p.stats(0, StatsRange::Year, local("2024-05-01 13:00:00"));
        QCOMPARE(watched(year), (QStringList{"2024-04-01 00:00 86400 2.00 2-2 30",
                                             "2024-05-01 00:00 86400 4.00 4-4 30"}));
    }

    // A small series worked out by hand: 30 s each, oasis 4, 6, 8 players, goldrush 2, 2, then
    // oasis again with 10, on Wednesday evening; p1 was also there on Tuesday.
    void figures_data() {
        backends();
        QTest::newRow("file") << "file";
        QTest::newRow("team") << "team";
    }
    void figures() {
        QFETCH(QString, backend);
        START(backend, p);
        // Wednesday's polls make 120 + 180 + 240 + 60 + 60 + 300 = 960 player-seconds in 180 s;
        // Tuesday adds 30 in 30 s. The figures below are fractions of these sums.
        QVERIFY(p.record({{0, "2024-04-30 18:00:00", 1, "oasis"},
                          {0, "2024-05-01 20:00:00", 4, "oasis"},
                          {0, "2024-05-01 20:00:30", 6, "oasis"},
                          {0, "2024-05-01 20:01:00", 8, "oasis"},
                          {0, "2024-05-01 20:01:30", 2, "goldrush"},
                          {0, "2024-05-01 20:02:00", 2, "goldrush"},
                          {0, "2024-05-01 20:02:30", 10, "oasis"}}));
        const StatsReport r = p.stats(0, StatsRange::Week, local("2024-05-02 10:00:00"));
        QCOMPARE(r.error, QString());

        // One cell for each hour of the week, watched or not, at index (weekday - 1) * 24 + hour
        // with Monday as 1. Wednesday 20:00 is 2 * 24 + 20 = 68.
        QCOMPARE(r.heat.size(), 7 * 24);
        const StatsHeatCell wednesday = r.heat.at(2 * 24 + 20);
        QCOMPARE(wednesday.weekday, 3);
        QCOMPARE(wednesday.hour, 20);
        QCOMPARE(wednesday.watchedSeconds, 180);
        QCOMPARE(wednesday.average, 960.0 / 180.0);
        QCOMPARE(r.heat.at(1 * 24 + 18).average, 1.0);
        // The hour after the last poll: the cell is there but has no watched time, so the polls
        // didn't spill over.
        QCOMPARE(r.heat.at(2 * 24 + 21).watchedSeconds, 0);

        QCOMPARE(r.maps.size(), 2);
        const StatsMapRow oasis = r.maps.at(0);
        QCOMPARE(oasis.map, QStringLiteral("oasis"));
        QCOMPARE(oasis.timesPlayed, 3);  // Tuesday, Wednesday, and again after goldrush
        // Oasis was on for five polls, 150 s of the 210 s watched in all. Its player-seconds are
        // 30 + 120 + 180 + 240 + 300 = 870.
        QCOMPARE(oasis.shareOfTime, 150.0 / 210.0);
        QCOMPARE(oasis.averagePlayers, 870.0 / 150.0);
        QCOMPARE(oasis.peakPlayers, 10);
        // Time on the map over times played: 150 s / 3 = 50 s. Goldrush's two polls in a row are
        // one game of 60 s.
        QCOMPARE(oasis.averageLengthS, 50);
        const StatsMapRow goldrush = r.maps.at(1);
        QCOMPARE(goldrush.timesPlayed, 1);
        QCOMPARE(goldrush.averagePlayers, 2.0);
        QCOMPARE(goldrush.averageLengthS, 60);

        // Seven days back from 10:00 on May 2 reach into April 25, so eight local dates are
        // touched. The last entry is May 2 itself, which puts May 1 second from the end and April
        // 30 third.
        QCOMPARE(r.days.size(), 8);
        const StatsPlayerDay tuesday = r.days.at(r.days.size() - 3);
        QCOMPARE(tuesday.day, QDate(2024, 4, 30));
        QCOMPARE(tuesday.unique, 1);
        QCOMPARE(tuesday.newPlayers, 1);
        const StatsPlayerDay day = r.days.at(r.days.size() - 2);
        QCOMPARE(day.day, QDate(2024, 5, 1));
        QCOMPARE(day.unique, 10);
        // p1 was already seen on Tuesday and counts as returning, which leaves p2 to p10 as new.
        QCOMPARE(day.newPlayers, 9);
        QCOMPARE(day.returning, 1);

        QCOMPARE(r.top.size(), 10);
        QCOMPARE(r.top.at(0).name, QStringLiteral("p1"));
        QCOMPARE(r.top.at(0).secondsPlayed, 210);  // every poll, Tuesday's too
        // p2 is in all six of Wednesday's polls, 6 * 30 s, but not in Tuesday's. At the other end,
        // p9 and p10 are only in the last poll, for 30 s.
        QCOMPARE(r.top.at(1).secondsPlayed, 180);
        QCOMPARE(r.top.at(9).secondsPlayed, 30);
    }

    // A year: March is a whole month (its roll-ups answer), May 1 is in the month the year
    // ends in (its days and hours answer). Wednesdays at 20:00: "a" 4 then 2 players on oasis,
    // "b" 6 on goldrush. All servers: each server's average summed, the maps' and players'
    // figures added up.
    void yearOfMonths_data() {
        backends();
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("expected");
        for (const QString& backend : QStringList{"file", "team"}) {
            const QByteArray b = backend.toLatin1();
            // Heat: "a" averages (4 + 2) / 2 = 3 and "b" 6, summed to 9.00, while the watched time
            // is the longer of the two, 60 s, not 90. Oasis has 60 of the 90 s, 0.67. On March 20
            // only p5 and p6 are new, although p1 to p4 were seen on the other server. p1 is in
            // all three polls, 90 s.
            QTest::newRow(b + " all") << backend << QString()
                                      << QStringList{"2024-03-13 00:00 86400 4.00 4-4 30",
                                                     "2024-03-20 00:00 86400 6.00 6-6 30",
                                                     "2024-05-01 00:00 86400 2.00 2-2 30",
                                                     "heat 9.00 60",
                                                     "map oasis 2 0.67 3.00 4",
                                                     "map goldrush 1 0.33 6.00 6",
                                                     "day 2024-03-13 4 4",
                                                     "day 2024-03-20 6 2",
                                                     "day 2024-05-01 2 0",
                                                     "top p1 90 p2 90 p3 60 p4 60 p5 30 p6 30"};
            // Without "b" its day, its map and p5 and p6 are gone, oasis has the whole time, and
            // p1 and p2 drop to the two polls of "a", 60 s.
            QTest::newRow(b + " one") << backend << kServer
                                      << QStringList{"2024-03-13 00:00 86400 4.00 4-4 30",
                                                     "2024-05-01 00:00 86400 2.00 2-2 30",
                                                     "heat 3.00 60",
                                                     "map oasis 2 1.00 3.00 4",
                                                     "day 2024-03-13 4 4",
                                                     "day 2024-05-01 2 0",
                                                     "top p1 60 p2 60 p3 30 p4 30"};
        }
    }
    void yearOfMonths() {
        QFETCH(QString, backend);
        QFETCH(QString, server);
        QFETCH(QStringList, expected);
        START(backend, p);
        const QString b = QStringLiteral("b.example:27960");
        QVERIFY(p.record({{0, "2024-03-13 20:00:00", 4, "oasis"},
                          {0, "2024-03-20 20:00:00", 6, "goldrush", b},
                          {0, "2024-05-01 20:00:00", 2, "oasis"}}));
        // Read by the program that recorded nothing: with the team database its own file is
        // empty, so these figures are the team's, not the file's standing in for it.
        QVERIFY(!p.team || p.programs.at(1)->settled());
        const StatsReport r = p.stats(1, StatsRange::Year, local("2024-05-02 10:00:00"), server);
        QCOMPARE(r.error, QString());
        QStringList got = watched(r);
        // value() gives a default cell if the list is too short, so a missing heat map shows as a
        // differing line and doesn't stop the test on an assertion.
        const StatsHeatCell wednesday = r.heat.value(2 * 24 + 20);
        got << QStringLiteral("heat %1 %2")
                   .arg(wednesday.average, 0, 'f', 2)
                   .arg(wednesday.watchedSeconds);
        for (const StatsMapRow& m : r.maps) {
            got << QStringLiteral("map %1 %2 %3 %4 %5")
                       .arg(m.map)
                       .arg(m.timesPlayed)
                       .arg(m.shareOfTime, 0, 'f', 2)
                       .arg(m.averagePlayers, 0, 'f', 2)
                       .arg(m.peakPlayers);
        }
        for (const StatsPlayerDay& d : r.days) {
            // Days on which nobody was seen are left out, so the expected lists need name only the
            // days with polls.
            if (d.unique > 0) {
                got << QStringLiteral("day %1 %2 %3")
                           .arg(d.day.toString(Qt::ISODate))
                           .arg(d.unique)
                           .arg(d.newPlayers);
            }
        }
        QString top = QStringLiteral("top");
        for (const StatsTopPlayer& t : r.top) {
            top += QStringLiteral(" %1 %2").arg(t.name).arg(t.secondsPlayed);
        }
        got << top;
        // One list for all the figures, so the lines must be added in the order the rows give
        // them: buckets, heat, maps, days, top players.
        QCOMPARE(got, expected);
    }

    // Samples that find the file busy wait with the answers and go in once it is free.
    void heldWhileBusy() {
        // Only the file back-end matters here, as the test locks the shared h.sqlite from outside.
        START("file", p);
        QVERIFY(p.record({{0, "2024-05-01 20:00:00", 4, "oasis"}}));
        PlayerHistory& history = *p.programs.at(0)->history;
        // The signal's first argument tells whether the file is busy, its second how many entries
        // are held.
        QSignalSpy busy(&history, &PlayerHistory::fileBusyChanged);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
            db.setDatabaseName(p.dir.filePath(QStringLiteral("h.sqlite")));
            QVERIFY(db.open());
            // Takes SQLite's write lock at once, not at the first write, so from here on other
            // connections can't write until the COMMIT below. Nothing is written under it.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE")));
            for (const char* at : {"2024-05-01 20:00:30", "2024-05-01 20:01:00"}) {
                const QDateTime when = QDateTime::fromMSecsSinceEpoch(local(QLatin1String(at)));
                history.recordAnswer(kServer, playersOf(6), when);
                history.recordSample(kServer, playersOf(6), QStringLiteral("oasis"), when);
            }
            // Also makes sure that the spy holds at least one change, which the later busy.last()
            // relies on.
            QTRY_VERIFY_WITH_TIMEOUT(!busy.isEmpty() && busy.last().at(0).toBool(), 30000);
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("COMMIT")));
            db.close();
        }
        // After the block, so that the connection object is gone by the time its name is removed.
        QSqlDatabase::removeDatabase("holder");
        QTRY_VERIFY_WITH_TIMEOUT(!busy.last().at(0).toBool(), 20000);
        // The status counts the answers held, not the samples.
        for (const QList<QVariant>& change : std::as_const(busy)) {
            // Two answers and two samples were held; a count of the samples as well would reach 4.
            QVERIFY(change.at(1).toLongLong() <= 2);
        }
        const StatsReport r = p.stats(0, StatsRange::Day, local("2024-05-01 20:02:00"));
        // (4 + 6 + 6) * 30 = 480 player-seconds over 90 s is 5.33. The held samples went in once
        // each and under the times they were taken at, not the time the file came free.
        QCOMPARE(watched(r), QStringList{"2024-05-01 20:00 300 5.33 4-6 90"});
    }
};

// Gives the test a QCoreApplication, whose event loop the waits above need, but no GUI. The class
// is declared in a .cpp, so its moc output has to be included here.
QTEST_GUILESS_MAIN(TestStatsDb)
#include "tst_statsdb.moc"
