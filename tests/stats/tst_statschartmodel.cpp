// The Statistics window's figures apart from its widgets: runs and gaps, axes, time marks in
// local time, the heat grid, the value texts and the CSV of each chart.
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QtTest>
#include <ctime>

#include "stats/stats_chart_model.h"
#include "stats/stats_csv.h"

namespace {

// Milliseconds since the epoch for a wall clock time in Berlin. The zone is named, so the result
// does not depend on TZ.
qint64 berlinMs(int y, int mo, int d, int h, int mi = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Europe/Berlin")).toMSecsSinceEpoch();
}

// "x" a watched bucket, "_" a gap.
QList<StatsBucket> pattern(const QString& marks) {
    QList<StatsBucket> series;
    // Midnight; each mark moves the start on by one hour, so the buckets follow each other without
    // holes.
    qint64 start = berlinMs(2024, 5, 1, 0);
    for (QChar c : marks) {
        StatsBucket b;
        b.start = start;
        b.seconds = 3600;
        // Only the watched seconds tell a gap from a watched bucket. The other figures stay at 1
        // in both, so code that judged by the average would fail the tests.
        b.watchedSeconds = c == u'x' ? 3600 : 0;
        b.average = 1;
        b.minimum = 1;
        b.maximum = 1;
        series.append(b);
        start += 3600 * 1000;
    }
    return series;
}

// A watched hour and a gap, with names chosen to trouble the CSV: quotes, a comma, a line break,
// and first characters that a spreadsheet takes for a formula.
StatsReport smallReport() {
    StatsReport r;
    r.server = QStringLiteral("alpha:27960");
    r.range = StatsRange::Day;
    r.from = berlinMs(2024, 5, 1, 12);
    r.to = berlinMs(2024, 5, 1, 14);
    StatsBucket watched;
    watched.start = berlinMs(2024, 5, 1, 12);
    watched.seconds = 3600;
    watched.average = 12.5;
    watched.minimum = 8;
    watched.maximum = 16;
    // Less than the full 3600 seconds: an hour watched in part still counts as watched and shows
    // its figures.
    watched.watchedSeconds = 3000;
    // Only the start and the length are set; the gap keeps the defaults for the rest.
    StatsBucket gap;
    gap.start = berlinMs(2024, 5, 1, 13);
    gap.seconds = 3600;
    r.series = {watched, gap};
    StatsMapRow plain{QStringLiteral("oasis"), 3, 0.75, 10.25, 20, 1800};
    StatsMapRow odd{QStringLiteral("te \"st\",1"), 1, 0.25, 4, 6, 600};
    StatsMapRow formula{QStringLiteral("=HYPERLINK(1)"), 1, 0, 0, 0, 0};
    r.maps = {plain, odd, formula};
    r.days = {{QDate(2024, 4, 30), 10, 4, 6}, {QDate(2024, 5, 1), 12, 2, 10}};
    // The second name starts with '@' only after its colour code "^2" is gone, so the order in
    // which a name is cleaned matters.
    r.top = {{QStringLiteral("GUID1"), QStringLiteral("^1Bob^7"), 7200},
             {QStringLiteral("GUID2"), QStringLiteral("^2@al\nice, \"x\""), 60}};
    r.heat = {{3, 20, 7.5, 1800}};
    return r;
}

}  // namespace

// Calls the model and CSV functions directly with hand-made reports. Most tests come as a pair,
// where the _data function fills the rows and the test of the same name runs once for each row.
class TestStatsChartModel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Local time is not UTC here, and the week below crosses the spring change of clocks.
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
        // Month names and number formats in the expected texts are those of this locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // A field is quoted only if it holds a comma, a quote or a line break.
    void csvField_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "oasis"
                               << "oasis";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        // Each quote inside is doubled and the whole is wrapped in another pair, so say "hi" ends
        // in three quotes.
        QTest::newRow("quotes") << "say \"hi\""
                                << "\"say \"\"hi\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        // Blanks at the ends are neither trimmed nor a reason for quotes.
        QTest::newRow("blank kept") << " a "
                                    << " a ";
    }
    void csvField() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(statscsv::field(value), expected);
    }

    // Spreadsheets read a cell that starts with one of these four signs as a formula. A leading
    // apostrophe makes it plain text.
    void outsideText_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("formula") << "=1+1"
                                 << "'=1+1";
        QTest::newRow("plus") << "+cmd"
                              << "'+cmd";
        QTest::newRow("minus") << "-cmd"
                               << "'-cmd";
        QTest::newRow("at") << "@sum"
                            << "'@sum";
        // Only the first character counts; a sign further on leaves the text as it is.
        QTest::newRow("inside") << "a=b"
                                << "a=b";
        QTest::newRow("empty") << ""
                               << "";
    }
    void outsideText() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(statscsv::outsideText(value), expected);
    }

    void csv_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("expected");
        // The times carry the offset of local summer time, +02:00. The gap keeps its row but
        // leaves average, minimum and maximum blank, so it cannot be taken for an hour with zero
        // players.
        QTest::newRow("series: local times, a gap without figures")
            << "series"
            << "start,end,average,minimum,maximum,watched_seconds\r\n"
               "2024-05-01T12:00:00+02:00,2024-05-01T13:00:00+02:00,12.50,8,16,3000\r\n"
               "2024-05-01T13:00:00+02:00,2024-05-01T14:00:00+02:00,,,,0\r\n";
        // The formula gets its apostrophe but no quotes, as it holds neither comma nor quote nor
        // line break.
        QTest::newRow("maps: quoted names, no formula")
            << "maps"
            << "map,times_played,share_of_time,average_players,peak_players,"
               "average_length_seconds\r\n"
               "oasis,3,0.7500,10.25,20,1800\r\n"
               "\"te \"\"st\"\",1\",1,0.2500,4.00,6,600\r\n"
               "'=HYPERLINK(1),1,0.0000,0.00,0,0\r\n";
        QTest::newRow("days") << "days"
                              << "day,unique_players,new_players,returning_players\r\n"
                                 "2024-04-30,10,4,6\r\n"
                                 "2024-05-01,12,2,10\r\n";
        // The steps build on each other: the colour code is removed, the '@' that now comes first
        // gets an apostrophe, and the result is quoted for its comma, quotes and line feed.
        QTest::newRow("top: names without colour codes, line breaks quoted")
            << "top"
            << "rank,guid,name,seconds_played\r\n"
               "1,GUID1,Bob,7200\r\n"
               "2,GUID2,\"'@al\nice, \"\"x\"\"\",60\r\n";
    }
    void csv() {
        QFETCH(QString, part);
        QFETCH(QString, expected);
        const StatsReport r = smallReport();
        // A part other than the three named falls through to the top players, so a misspelt row
        // would be compared with their CSV.
        const QString text = part == u"series" ? statscsv::series(r)
                             : part == u"maps" ? statscsv::maps(r)
                             : part == u"days" ? statscsv::days(r)
                                               : statscsv::topPlayers(r);
        QCOMPARE(text, expected);
    }

    void heatCsvHasEveryCell() {
        const QStringList lines = statscsv::heat(smallReport()).split(QStringLiteral("\r\n"));
        // The header, 7 × 24 cells Monday 0:00 first, and the empty end after the last CR LF.
        QCOMPARE(lines.size(), 1 + 7 * 24 + 1);
        // An unwatched hour has a blank average and 0 watched seconds.
        QCOMPARE(lines[1], QStringLiteral("Monday,0,,0"));
        QCOMPARE(lines[1 + 2 * 24 + 20], QStringLiteral("Wednesday,20,7.50,1800"));
        QCOMPARE(lines[7 * 24], QStringLiteral("Sunday,23,,0"));
    }

    // The bounds of a run are both inclusive, so "xxx" gives 0 and 2.
    void runsAndGaps_data() {
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QList<int>>("gaps");
        QTest::addColumn<QList<int>>("runBounds");  // first, last, first, last, …
        QTest::newRow("all watched") << "xxx" << QList<int>{} << QList<int>{0, 2};
        // The last bucket stands alone and forms a run whose first and last index are both 3.
        QTest::newRow("gap inside") << "xx_x" << QList<int>{2} << QList<int>{0, 1, 3, 3};
        QTest::newRow("gaps at the ends") << "_xx__" << QList<int>{0, 3, 4} << QList<int>{1, 2};
        // Without a watched bucket there is no run at all, not an empty one.
        QTest::newRow("nothing watched") << "__" << QList<int>{0, 1} << QList<int>{};
    }
    void runsAndGaps() {
        QFETCH(QString, marks);
        QFETCH(QList<int>, gaps);
        QFETCH(QList<int>, runBounds);
        const QList<StatsBucket> series = pattern(marks);
        QCOMPARE(statschart::gapIndexes(series), gaps);
        // The runs are flattened into plain numbers, which can be compared with the row's list
        // directly.
        QList<int> bounds;
        for (const statschart::Run& run : statschart::watchedRuns(series)) {
            bounds << run.first << run.last;
        }
        QCOMPARE(bounds, runBounds);
    }

    // The top is a round number no lower than the highest value, and the step is a fifth of it: 31
    // gives 40 in steps of 8.
    void playerAxis_data() {
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("step");
        // With no players the axis still reaches 5, so it never has a height of zero.
        QTest::newRow("empty") << 0 << 5 << 1;
        // A value that is itself a round top stays there and gets no extra room.
        QTest::newRow("five") << 5 << 5 << 1;
        QTest::newRow("six") << 6 << 10 << 2;
        QTest::newRow("twenty-one") << 21 << 25 << 5;
        QTest::newRow("thirty-one") << 31 << 40 << 8;
        QTest::newRow("hundred and one") << 101 << 150 << 30;
    }
    void playerAxis() {
        QFETCH(int, highest);
        QFETCH(int, top);
        QFETCH(int, step);
        QCOMPARE(statschart::playerAxisTop(highest), top);
        // Given the top from the row, so the marks are tested apart from playerAxisTop().
        const QList<int> marks = statschart::playerAxisMarks(top);
        QCOMPARE(marks.first(), 0);
        QCOMPARE(marks.last(), top);
        QCOMPARE(marks[1] - marks[0], step);
    }

    void timeMarks_data() {
        QTest::addColumn<int>("range");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<qint64>("firstAt");
        // From 10:20 the first local hour divisible by three is 12:00. The next day's 12:00 lies
        // beyond the end, so 09:00 is the last of eight marks.
        QTest::newRow("day: every three local hours")
            << int(StatsRange::Day) << berlinMs(2024, 5, 1, 10, 20) << berlinMs(2024, 5, 2, 10, 20)
            << QStringList{"12:00", "15:00", "18:00", "21:00", "00:00", "03:00", "06:00", "09:00"}
            << berlinMs(2024, 5, 1, 12);
        // The night of 31 March has 23 hours: the marks stay on the local midnights.
        QTest::newRow("week over the change of clocks")
            << int(StatsRange::Week) << berlinMs(2024, 3, 28, 9) << berlinMs(2024, 4, 4, 9)
            << QStringList{"Fri 29", "Sat 30", "Sun 31", "Mon 1", "Tue 2", "Wed 3", "Thu 4"}
            << berlinMs(2024, 3, 29, 0);
        // The period starts in the middle of November, so December is the first month start inside
        // it. Of these labels only January carries its year.
        QTest::newRow("year: month starts")
            << int(StatsRange::Year) << berlinMs(2023, 11, 15, 0) << berlinMs(2024, 3, 15, 0)
            << QStringList{"Dec", "Jan 2024", "Feb", "Mar"} << berlinMs(2023, 12, 1, 0);
    }
    void timeMarks() {
        QFETCH(int, range);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(QStringList, labels);
        QFETCH(qint64, firstAt);
        // In the week's row, steps of a fixed 24 hours would go wrong after 31 March: its midnight
        // plus 24 hours is 01:00 on 1 April.
        const QList<statschart::TimeMark> marks =
            statschart::timeMarks(from, to, StatsRange(range));
        QStringList got;
        for (const statschart::TimeMark& mark : marks) {
            got << mark.label;
        }
        QCOMPARE(got, labels);
        // The labels alone do not tell the date or the zone, so the first mark is also checked as
        // a point in time. An empty list has already failed the comparison above.
        QCOMPARE(marks.first().at, firstAt);
    }

    void heatGrid() {
        // Weekday 8 and hour 24 lie just outside 1 to 7 and 0 to 23. Their average of 99 would
        // become the maximum if either cell got into the grid.
        const QList<StatsHeatCell> cells{{3, 20, 7.5, 1800}, {8, 1, 99, 60}, {1, 24, 99, 60}};
        const statschart::HeatGrid grid = statschart::heatGrid(cells);
        const StatsHeatCell& wednesday = grid[size_t(statschart::heatIndex(3, 20))];
        QCOMPARE(wednesday.weekday, 3);
        QCOMPARE(wednesday.hour, 20);
        QCOMPARE(wednesday.average, 7.5);
        // Cells outside the week are dropped; the busiest hour is the one inside it.
        QCOMPARE(statschart::heatMaximum(grid), 7.5);
        // A cell that was not supplied still knows its own weekday and hour, which its value text
        // needs.
        const StatsHeatCell& monday = grid[0];
        QCOMPARE(monday.weekday, 1);
        QCOMPARE(monday.hour, 0);
        QCOMPARE(monday.watchedSeconds, 0);
    }

    // The texts are made here and only compared in valueTexts(). That works because initTestCase()
    // has set the zone and the locale before this function runs.
    void valueTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const StatsReport r = smallReport();
        QTest::newRow("bucket")
            << statschart::bucketText(r.series[0])
            << "Wed 1 May 2024 12:00–13:00: average 12.5, minimum 8, maximum 16";
        QTest::newRow("gap") << statschart::bucketText(r.series[1])
                             << "Wed 1 May 2024 13:00–14:00: not watched";
        // The same figures stretched to 24 hours from midnight: the text then names the date
        // alone, without the times.
        StatsBucket day = r.series[0];
        day.start = berlinMs(2024, 5, 1, 0);
        day.seconds = 24 * 3600;
        QTest::newRow("day bucket")
            << statschart::bucketText(day) << "Wed 1 May 2024: average 12.5, minimum 8, maximum 16";
        QTest::newRow("heat cell")
            << statschart::heatCellText(r.heat[0]) << "Wednesday 20:00–21:00: average 7.5 players";
        // The end of the last hour reads 24:00 and not 00:00, so the span does not seem to run
        // backwards.
        QTest::newRow("last hour, never watched")
            << statschart::heatCellText({7, 23, 0, 0}) << "Sunday 23:00–24:00: never watched";
        QTest::newRow("day") << statschart::dayText(r.days[1])
                             << "Wed 1 May 2024: 12 unique players, 2 new, 10 returning";
        QTest::newRow("seconds") << statschart::durationText(45) << "45 s";
        // 3900 seconds are one hour and five minutes; the minutes are padded to two digits after
        // an hour.
        QTest::newRow("hours") << statschart::durationText(3900) << "1 h 05 min";
    }
    void valueTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void status_data() {
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("expected");
        // The report has figures here, yet loading comes first.
        QTest::newRow("loading") << true << "" << false << "Loading…";
        // An error comes before the note that nothing was recorded.
        QTest::newRow("error") << false << "database is locked" << true << "database is locked";
        QTest::newRow("no samples") << false << "" << true << "No samples yet";
        QTest::newRow("figures") << false << "" << false
                                 << "Last 24 hours: 1 May 2024 12:00 – 1 May 2024 14:00";
    }
    void status() {
        QFETCH(bool, loading);
        QFETCH(QString, error);
        QFETCH(bool, empty);
        QFETCH(QString, expected);
        StatsReport r = smallReport();
        r.error = error;
        if (empty) {
            // As a period nobody watched comes: gaps, unwatched hours, days without players.
            r.series = pattern(QStringLiteral("__"));
            // Neither the series, the heat nor the days are empty lists, so "No samples yet" has
            // to be decided from what they hold and not from their sizes.
            r.heat = {{1, 0, 0, 0}};
            r.maps.clear();
            r.days = {{QDate(2024, 5, 1), 0, 0, 0}};
            r.top.clear();
        }
        QCOMPARE(statschart::statusText(loading, r), expected);
    }
};

// Runs with a QCoreApplication, so these tests need no display; no widget may be created here.
QTEST_GUILESS_MAIN(TestStatsChartModel)
#include "tst_statschartmodel.moc"
