// How the roll-up rows become the charts' figures: a sample's time span, the buckets of one
// server and of several, the heat map's cells and the maps table, against values worked out
// by hand.
#include <QTest>

#include "stats/stats_map_watch.h"
#include "stats/stats_rollup.h"

using namespace statsrollup;

// QTest keeps its column values as metatypes, so the list needs this before addColumn and QFETCH
// can use it.
Q_DECLARE_METATYPE(QList<Row>)

class TestStatsRollup : public QObject {
    Q_OBJECT
private slots:
    // Times are in milliseconds, the result is in seconds. A previous time of 0 means there was
    // none.
    void span_data() {
        QTest::addColumn<qint64>("previous");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("first sample") << qint64(0) << qint64(1000000) << qint64(30);
        QTest::newRow("one poll later") << qint64(1000000) << qint64(1030000) << qint64(30);
        QTest::newRow("a slow poll") << qint64(1000000) << qint64(1045000) << qint64(45);
        // 100 s is too long to have been watched throughout, so the sample falls back to the 30 s
        // of a single poll, whereas a delay of 45 s is still counted in full.
        QTest::newRow("after a gap") << qint64(1000000) << qint64(1100000) << qint64(30);
        // A time before the previous one must not give a negative span; it gets the 30 s as well.
        QTest::newRow("out of order") << qint64(1100000) << qint64(1000000) << qint64(30);
    }
    void span() {
        QFETCH(qint64, previous);
        QFETCH(qint64, at);
        QFETCH(qint64, seconds);
        QCOMPARE(spanSeconds(previous, at), seconds);
    }

    // Two buckets of 300 s; "a" polled twice in the first, "b" once.
    void seriesSums_data() {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("secondIsGap");
        // In order: server, start in ms, watched seconds, player-seconds, minimum, maximum. So 4
        // players for 30 s are 120 player-seconds.
        const Row a1{"a", 0, 30, 120, 4, 4};
        const Row a2{"a", 60000, 30, 180, 6, 6};
        const Row b1{"b", 120000, 30, 60, 2, 2};
        QTest::newRow("one server") << QList<Row>{a1, a2} << "5.00 4-6 60" << true;
        // Each server is averaged on its own and the averages are then added: 300 / 60 + 60 / 30 =
        // 7. Minimum and maximum add up likewise, 4 + 2 and 6 + 2. Watched time is that of the
        // longest watched server, 60 s, not the sum of 90.
        QTest::newRow("sum of servers") << QList<Row>{a1, a2, b1} << "7.00 6-8 60" << true;
        // A row that starts at 300000 ms, just where the first bucket ends, belongs to the second;
        // the first keeps a1 alone.
        QTest::newRow("row in the second")
            << QList<Row>{a1, {"a", 300000, 30, 90, 3, 3}} << "4.00 4-4 30" << false;
    }
    void seriesSums() {
        QFETCH(QList<Row>, rows);
        QFETCH(QString, first);
        QFETCH(bool, secondIsGap);
        // The caller supplies the buckets, with starts in ms and lengths in seconds, and series()
        // fills in the figures. A bucket that no row falls into stays a gap.
        const QList<StatsBucket> empty{{0, 300, 0, 0, 0, 0}, {300000, 300, 0, 0, 0, 0}};
        const QList<StatsBucket> out = series(empty, rows);
        const StatsBucket& b = out.at(0);
        QCOMPARE(QStringLiteral("%1 %2-%3 %4")
                     .arg(b.average, 0, 'f', 2)
                     .arg(b.minimum)
                     .arg(b.maximum)
                     .arg(b.watchedSeconds),
                 first);
        QCOMPARE(out.at(1).isGap(), secondIsGap);
    }

    // The whole local months of a period: none when it holds no month from its first day on.
    void months_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        // May 2023 has begun before the period starts, so the first whole month is June. The end
        // is exclusive: May 2024 is cut off by the period's end and isn't part of it.
        QTest::newRow("a year") << "2023-05-04 00:00"
                                << "2024-05-03 00:00"
                                << "2023-06-01 00:00 2024-05-01 00:00";
        // Limits that fall exactly on the first of a month keep that month.
        QTest::newRow("exactly April") << "2024-04-01 00:00"
                                       << "2024-05-01 00:00"
                                       << "2024-04-01 00:00 2024-05-01 00:00";
        // With no whole month in the period, both ends are set to the period's end. The range is
        // then empty and everything before it is left to the finer roll-ups.
        QTest::newRow("30 days, no whole month") << "2024-04-02 00:00"
                                                 << "2024-05-02 00:00"
                                                 << "2024-05-02 00:00 2024-05-02 00:00";
        QTest::newRow("within a month") << "2024-04-01 00:00"
                                        << "2024-04-20 00:00"
                                        << "2024-04-20 00:00 2024-04-20 00:00";
    }
    void months() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        // Both helpers work in the machine's local time, so the text goes there and back in one
        // zone and the rows needn't name it.
        const auto ms = [](const QString& t) {
            return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm")).toMSecsSinceEpoch();
        };
        const auto shown = [](qint64 t) {
            return QDateTime::fromMSecsSinceEpoch(t).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        };
        const Months m = wholeMonths(ms(from), ms(to));
        QCOMPARE(shown(m.begin) + QLatin1Char(' ') + shown(m.end), expected);
    }

    void heatCells() {
        // Monday 0:00 of "a": 400 player-seconds over 100 s (4); of "b": 60 over 60 (1).
        const QList<HeatRow> rows{
            {"a", 0, 300, 60}, {"a", 0, 100, 40}, {"b", 0, 60, 60}, {"a", 25, 90, 30}};
        // The rows of "a" are put together before dividing, 400 / 100 = 4, and only then is the 1
        // of "b" added. Averaging the two rows' own averages, 5 and 2.5, would give 3.75.
        const QList<StatsHeatCell> cells = heat(rows);
        QCOMPARE(cells.size(), 168);
        QCOMPARE(cells.at(0).average, 5.0);
        // The longer of the servers' times, 100 s for "a" against 60 s for "b".
        QCOMPARE(cells.at(0).watchedSeconds, 100);
        // Cell 25 is 1 * 24 + 1, Tuesday 1:00, where 90 player-seconds over 30 s make 3. The last
        // cell, 167, is Sunday 23:00 and exists though no row names it.
        QCOMPARE(cells.at(25).weekday, 2);
        QCOMPARE(cells.at(25).hour, 1);
        QCOMPARE(cells.at(25).average, 3.0);
        QCOMPARE(cells.at(167).weekday, 7);
        QCOMPARE(cells.at(167).watchedSeconds, 0);
    }

    void mapTable() {
        // In order: map, seconds, player-seconds, peak, games begun. The two rows of oasis become
        // one: 3600 s, 27000 player-seconds, the higher peak and two games.
        const QList<MapRow> rows{{"oasis", 1800, 18000, 12, 1},
                                 {"goldrush", 1200, 2400, 3, 0},
                                 {"oasis", 1800, 9000, 8, 1}};
        const QList<StatsMapRow> out = maps(rows);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(0).map, QStringLiteral("oasis"));
        QCOMPARE(out.at(0).timesPlayed, 2);
        // Shares are of all maps' time: 3600 of 4800 s here, 1200 of 4800 s for goldrush.
        QCOMPARE(out.at(0).shareOfTime, 0.75);
        QCOMPARE(out.at(0).averagePlayers, 7.5);
        QCOMPARE(out.at(0).peakPlayers, 12);
        QCOMPARE(out.at(0).averageLengthS, 1800);
        // On when the period began: played once.
        QCOMPARE(out.at(1).timesPlayed, 1);
        QCOMPARE(out.at(1).shareOfTime, 0.25);
        QCOMPARE(out.at(1).averagePlayers, 2.0);
        // The 0 games begun are raised to 1 before this division, so the length is the whole 1200
        // s and nothing is divided by zero.
        QCOMPARE(out.at(1).averageLengthS, 1200);
    }

    void mapChangeLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("change");
        // A colour code stands between the prefix and the keyword, and others around the map's
        // name, so the match has to allow for them.
        QTest::newRow("map") << "ZRK-ETPRO: ^7map: ^3oasis^7, gametype: Stopwatch" << true;
        QTest::newRow("campaign") << "ZRK-ETPRO: ^7campaign: ^3cmpgn_x^7, map: goldrush" << true;
        QTest::newRow("other ETPro") << "ZRK-ETPRO: ^7shuffle" << false;
        // Players can type "map:" too; without the server mod's own prefix the line doesn't count.
        // The row above shows the reverse, that the prefix alone isn't enough.
        QTest::newRow("chat naming a map") << "ZRK-CHAT: bob: map: oasis next?" << false;
    }
    void mapChangeLines() {
        QFETCH(QString, line);
        QFETCH(bool, change);
        QCOMPARE(StatsMapWatch::tellsOfMapChange(line), change);
    }
};

QTEST_GUILESS_MAIN(TestStatsRollup)
#include "tst_statsrollup.moc"
