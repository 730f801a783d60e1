// The Statistics window against a source double: what it asks for, what its charts and tables
// get from the answer, the status line, the keyboard, and the PNG and CSV exports.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>
#include <ctime>

#include "stats/frm_statistics.h"
#include "stats/stats_chart_model.h"
#include "stats/stats_chart_widgets.h"
#include "stats/stats_source.h"
#include "support/fake_platform.h"

namespace {

// One call of request() as the window made it, kept so that a test can compare the arguments after
// the window has moved on.
struct Asked {
    QString server;
    StatsRange range;
    qint64 now;
};

// Records each question and leaves it open until the test calls answer(), so the loading state in
// between can be looked at. With answerAtOnce set, the answer goes out inside request() instead.
class FakeStatsSource : public StatsSource {
public:
    // Ids count up from 1. The counter is raised before anything is emitted, so the id in
    // finished() is the same one the caller gets back.
    quint64 request(const QString& server, StatsRange range, qint64 now) override {
        asked.append({server, range, now});
        ++last;
        // Emitted before the return: a directly connected window hears of an id that it has not
        // been given yet. answerWithinTheQuestion() depends on this order.
        if (answerAtOnce) {
            emit finished(last, *answerAtOnce);
        }
        return last;
    }
    // The id is passed on unchecked, so a test can also answer a question that a later one has
    // replaced.
    void answer(quint64 id, const StatsReport& report) { emit finished(id, report); }

    QList<Asked> asked;
    // The id of the newest question; 0 as long as nothing was asked.
    quint64 last = 0;
    std::optional<StatsReport> answerAtOnce;
};

// The zone is named here because this constant is set up before initTestCase() puts TZ in place.
// The expected status line and the date in the proposed file names agree with this day.
const qint64 kNow =
    QDateTime(QDate(2024, 5, 2), QTime(12, 0), QTimeZone("Europe/Berlin")).toMSecsSinceEpoch();

// Six hourly buckets before now, the third and fourth not watched; one busy Wednesday hour; two
// maps; two days; one player.
StatsReport report() {
    StatsReport r;
    r.server = QStringLiteral("alpha:27960");
    // Six hours before noon is 06:00, the start that statusLine() expects to read.
    r.from = kNow - 6 * 3600 * 1000;
    r.to = kNow;
    for (int i = 0; i < 6; ++i) {
        StatsBucket b;
        // Bucket 5 starts at 11:00 and lasts an hour, so the series ends exactly at kNow.
        b.start = r.from + qint64(i) * 3600 * 1000;
        b.seconds = 3600;
        // The gap runs from 08:00 to 10:00, with watched buckets on both sides of it.
        const bool gap = i == 2 || i == 3;
        b.watchedSeconds = gap ? 0 : 3600;
        // The figures grow with the index, so a mixed-up bucket shows: bucket 5 has average 15,
        // minimum 10 and maximum 20.
        b.average = gap ? 0 : 10 + i;
        b.minimum = gap ? 0 : 5 + i;
        b.maximum = gap ? 0 : 15 + i;
        r.series.append(b);
    }
    // Weekday, hour, average, watched seconds. Weekdays count from Monday as 1, so 3 is Wednesday.
    r.heat = {{3, 20, 7.5, 1800}};
    // The comma in the second name is there for the CSV export, which has to quote it. The last
    // figure is the average length in seconds.
    r.maps = {{QStringLiteral("oasis"), 3, 0.75, 10.4, 20, 1800},
              {QStringLiteral("te,st"), 1, 0.25, 4, 6, 600}};
    // Unique, new and returning players; the last two add up to the first, as in 4 + 6 = 10.
    r.days = {{QDate(2024, 5, 1), 10, 4, 6}, {QDate(2024, 5, 2), 12, 2, 10}};
    // The name carries colour codes, which the table must not show.
    r.top = {{QStringLiteral("GUID1"), QStringLiteral("^1Bob^7"), 7200}};
    return r;
}

// Looks through the whole widget tree for an object with this type and name. A miss ends the test
// program through qFatal(), so callers use the result without a null check.
template <typename T>
T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        qFatal("no %s", name);
    }
    return found;
}

// Reads the display text from the view's model, so it sees what the user would read and not the
// raw figure.
QString cell(QTableView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

}  // namespace

// Each test builds its own Fixture, so no window, source or queued dialog answer carries over to
// the next. The usual path is showFor(), which makes the window question the fake source, then an
// answer under the id of that question, then a look at the child widgets by object name.
class TestStatisticsWindow : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared in this order so that the platform and the source exist before the window is
        // built and outlive it, since members are destroyed in reverse.
        FakePlatform platform;
        FakeStatsSource source;
        Tfrm_Statistics window{source};
        Fixture() {
            // A fixed clock makes the time in the request, and with it the comparison to kNow,
            // exact.
            window.setClock([] { return kNow; });
            // Display name and address. "gamma:1" is left out, as asksForTheSelection() needs a
            // server that is not in this list.
            window.setServers({{QStringLiteral("Alpha"), QStringLiteral("alpha:27960")},
                               {QStringLiteral("Beta"), QStringLiteral("beta:27961")}});
            window.resize(900, 560);
        }
        // Shown on alpha and answered.
        void answered(const StatsReport& r = report()) {
            window.showFor(QStringLiteral("alpha:27960"));
            // The id is read after showFor(), when it belongs to the question just asked.
            source.answer(source.last, r);
        }
    };

private slots:
    // Runs once before the tests and their data functions. tzset() makes the C library read the
    // changed TZ, and the fixed locale keeps month names and decimal points the same on every
    // machine.
    void initTestCase() {
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void asksForTheSelection_data() {
        QTest::addColumn<QString>("shownFor");
        QTest::addColumn<int>("range");  // -1: left as it is
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("askedRange");
        // With the range left alone the window asks for range 0, the day.
        QTest::newRow("one server, a day") << "beta:27961" << -1 << "beta:27961" << 0;
        // An empty address stands for all servers and reaches the source as it is.
        QTest::newRow("all servers") << "" << -1 << "" << 0;
        // An address missing from the saved servers is still asked for and stays selected.
        QTest::newRow("a server not saved") << "gamma:1" << -1 << "gamma:1" << 0;
        QTest::newRow("a year") << "alpha:27960" << int(StatsRange::Year) << "alpha:27960"
                                << int(StatsRange::Year);
    }
    void asksForTheSelection() {
        QFETCH(QString, shownFor);
        QFETCH(int, range);
        QFETCH(QString, server);
        QFETCH(int, askedRange);
        Fixture f;
        f.window.showFor(shownFor);
        if (range >= 0) {
            auto* combo = child<QComboBox>(f.window, "cmb_StatsRange");
            // Looked up by the item's data, the range as an int, so the order of the entries does
            // not matter.
            combo->setCurrentIndex(combo->findData(range));
            // QComboBox sends activated() only for a choice by the user, not for
            // setCurrentIndex(), so the test sends it itself.
            emit combo->activated(combo->currentIndex());
        }
        QVERIFY(!f.source.asked.isEmpty());
        // Choosing a range comes after showFor() has asked already, so only the newest question is
        // compared.
        const Asked& asked = f.source.asked.last();
        QCOMPARE(asked.server, server);
        QCOMPARE(int(asked.range), askedRange);
        QCOMPARE(asked.now, kNow);
        QCOMPARE(f.window.selectedServer(), server);
    }

    // Follows one answer into the series, the heat map, the maps table, the days chart and the
    // table of top players.
    void chartsGetTheSeries() {
        Fixture f;
        f.answered();
        auto* series = child<StatsSeriesChart>(f.window, "img_StatsPlayers");
        QCOMPARE(series->buckets().size(), 6);
        QCOMPARE(series->gapIndexes(), (QList<int>{2, 3}));
        // 15 + 5 from report(), so the last bucket arrived in its place.
        QCOMPARE(series->buckets()[5].maximum, 20);

        auto* heat = child<StatsHeatMap>(f.window, "img_StatsBusyHours");
        // The answer holds a single cell; the chart still has one for each hour of the week, 168
        // in all.
        QCOMPARE(heat->itemCount(), 7 * 24);
        const StatsHeatCell& busy = heat->grid()[size_t(statschart::heatIndex(3, 20))];
        QCOMPARE(busy.average, 7.5);
        QCOMPARE(busy.watchedSeconds, 1800);
        // Monday 0:00 was not in the answer and counts as unwatched.
        QCOMPARE(heat->grid()[0].watchedSeconds, 0);

        auto* maps = child<QTableView>(f.window, "lstvw_StatsMaps");
        QCOMPARE(maps->model()->rowCount(), 2);
        // The table formats the raw figures: a share of 0.75 reads "75.0 %" and 1800 seconds read
        // "30 min".
        const QStringList first{cell(maps, 0, 0), cell(maps, 0, 1), cell(maps, 0, 2),
                                cell(maps, 0, 3), cell(maps, 0, 4), cell(maps, 0, 5)};
        QCOMPARE(first, (QStringList{"oasis", "3", "75.0 %", "10.4", "20", "30 min"}));
        QCOMPARE(cell(maps, 1, 0), QStringLiteral("te,st"));

        auto* days = child<StatsDaysChart>(f.window, "img_StatsPlayersPerDay");
        QCOMPARE(days->days().size(), 2);
        QCOMPARE(days->days()[1].newPlayers, 2);

        auto* top = child<QTableView>(f.window, "lstvw_StatsTop");
        QCOMPARE(top->model()->rowCount(), 1);
        // "^1Bob^7" without its colour codes.
        QCOMPARE(cell(top, 0, 0), QStringLiteral("Bob"));
        QCOMPARE(cell(top, 0, 2), QStringLiteral("2 h 00 min"));
    }

    // The rows also fix which message wins when several could apply.
    void statusLine_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("expected");
        QTest::newRow("asked") << false << "" << false << "Loading…";
        // The report is empty as well, yet the error is shown and not "No samples yet".
        QTest::newRow("failed") << true << "The history is off" << true << "The history is off";
        QTest::newRow("nothing recorded") << true << "" << true << "No samples yet";
        // The words name the range while the times come from the report's own from and to, which
        // here lie only six hours apart.
        QTest::newRow("figures") << true << "" << false
                                 << "Last 24 hours: 2 May 2024 06:00 – 2 May 2024 12:00";
    }
    void statusLine() {
        QFETCH(bool, answer);
        QFETCH(QString, error);
        QFETCH(bool, empty);
        QFETCH(QString, expected);
        Fixture f;
        f.window.showFor(QStringLiteral("alpha:27960"));
        if (answer) {
            StatsReport r = empty ? StatsReport{} : report();
            r.error = error;
            f.source.answer(f.source.last, r);
        }
        QCOMPARE(child<QLabel>(f.window, "lbl_StatsStatus")->text(), expected);
        // Any answer ends the loading, one with an error too.
        QCOMPARE(f.window.loading(), !answer);
    }

    void onlyTheLastQuestionCounts() {
        Fixture f;
        f.window.showFor(QStringLiteral("alpha:27960"));
        // Kept before the refresh, which asks again and overwrites source.last.
        const quint64 first = f.source.last;
        f.window.btn_RefreshClick();
        StatsReport old = report();
        // Five buckets instead of six, so a chart filled from the outdated answer could be told
        // from a correct one.
        old.series.removeLast();
        f.source.answer(first, old);
        // The late answer must change nothing: the window still waits and the chart stays empty
        // until the second id is answered.
        QVERIFY(f.window.loading());
        QCOMPARE(child<StatsSeriesChart>(f.window, "img_StatsPlayers")->buckets().size(), 0);
        f.source.answer(f.source.last, report());
        QVERIFY(!f.window.loading());
        QCOMPARE(child<StatsSeriesChart>(f.window, "img_StatsPlayers")->buckets().size(), 6);
    }

    // The answer arrives while the window is still inside its call to request(). It must be
    // accepted all the same, and the window must not go back to loading once the call returns.
    void answerWithinTheQuestion() {
        Fixture f;
        // Set before showFor(), which asks the question.
        f.source.answerAtOnce = report();
        f.window.showFor(QString());
        QVERIFY(!f.window.loading());
        QCOMPARE(child<StatsSeriesChart>(f.window, "img_StatsPlayers")->buckets().size(), 6);
    }

    void keysMoveTheHighlight_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("expected");  // item index
        // Focus starts on the latest watched bucket, the busiest hour, the latest day.
        QTest::newRow("series: focus") << int(Tfrm_Statistics::Part::Series) << QList<int>{} << 5;
        // From 5 over 4 to 3, a bucket nobody watched: the keys step onto gaps and do not skip
        // them.
        QTest::newRow("series: left twice onto a gap")
            << int(Tfrm_Statistics::Part::Series) << QList<int>{Qt::Key_Left, Qt::Key_Left} << 3;
        // At the first bucket Left has no effect; the highlight does not wrap round to the last
        // one.
        QTest::newRow("series: home, left stays")
            << int(Tfrm_Statistics::Part::Series) << QList<int>{Qt::Key_Home, Qt::Key_Left} << 0;
        // The rows of the map are weekdays, so Up keeps the hour and goes from Wednesday to
        // Tuesday.
        QTest::newRow("heat: up is the day before")
            << int(Tfrm_Statistics::Part::Heat) << QList<int>{Qt::Key_Up}
            << statschart::heatIndex(2, 20);
        QTest::newRow("heat: right is the next hour")
            << int(Tfrm_Statistics::Part::Heat) << QList<int>{Qt::Key_Right}
            << statschart::heatIndex(3, 21);
        // Of the two days the later one, index 1, is highlighted first.
        QTest::newRow("days: left")
            << int(Tfrm_Statistics::Part::Days) << QList<int>{Qt::Key_Left} << 0;
    }
    void keysMoveTheHighlight() {
        QFETCH(int, part);
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        Fixture f;
        f.answered();
        // The part is brought to the front first, so that the focus goes to a chart that can be
        // seen.
        f.window.showPart(Tfrm_Statistics::Part(part));
        // Null for a part that is not a chart; the check below then ends the test before the
        // pointer is used.
        auto* chart = qobject_cast<StatsChart*>(f.window.partWidget(Tfrm_Statistics::Part(part)));
        QVERIFY(chart);
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Taking the focus sets the first highlight. The row without keys tests nothing but this.
        chart->setFocus(Qt::TabFocusReason);
        for (int key : keys) {
            QTest::keyClick(chart, Qt::Key(key));
        }
        QCOMPARE(chart->highlighted(), expected);
        // The value line says what a tooltip would, and so does the chart's description.
        QCOMPARE(child<QLabel>(f.window, "lbl_StatsValue")->text(), chart->itemText(expected));
        QCOMPARE(chart->accessibleDescription(), chart->itemText(expected));
    }

    // Screen readers announce a control by its accessible name, so a new control of one of these
    // types fails here until it has one.
    void everyControlHasAName() {
        Fixture f;
        f.answered();
        for (QWidget* widget : f.window.findChildren<QWidget*>()) {
            const bool control =
                qobject_cast<QComboBox*>(widget) || qobject_cast<QPushButton*>(widget) ||
                qobject_cast<StatsChart*>(widget) || qobject_cast<QTableView*>(widget) ||
                qobject_cast<QTabWidget*>(widget) || qobject_cast<QTabBar*>(widget);
            // The search also returns children that live in a top-level widget of their own, such
            // as a popup. Those are left out.
            if (control && widget->window() == &f.window) {
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            }
        }
    }

    // "typed" is the name chosen in the save dialog, "file" the one that must then be on disk,
    // "proposed" the one the dialog was offered.
    void exportsCsv_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("content");
        // The colon of the address becomes an underscore in the proposed name, and the chosen name
        // without a suffix gets ".csv".
        QTest::newRow("maps, suffix added")
            << int(Tfrm_Statistics::Part::Maps) << "maps"
            << "maps.csv"
            << "statistics-alpha_27960-maps-20240502.csv"
            << "map,times_played,share_of_time,average_players,peak_players,"
               "average_length_seconds\r\n"
               "oasis,3,0.7500,10.40,20,1800\r\n"
               "\"te,st\",1,0.2500,4.00,6,600\r\n";
        // The suffix is recognised whatever its case, so "d.CSV" does not become "d.CSV.csv".
        QTest::newRow("days, suffix kept") << int(Tfrm_Statistics::Part::Days) << "d.CSV"
                                           << "d.CSV"
                                           << "statistics-alpha_27960-players-per-day-20240502.csv"
                                           << "day,unique_players,new_players,returning_players\r\n"
                                              "2024-05-01,10,4,6\r\n2024-05-02,12,2,10\r\n";
    }
    void exportsCsv() {
        QFETCH(int, part);
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(QString, proposed);
        QFETCH(QString, content);
        QTemporaryDir dir;
        Fixture f;
        f.answered();
        f.window.showPart(Tfrm_Statistics::Part(part));
        // Queued before the click, because click() runs the whole export, including the question
        // for a file name, before it returns.
        f.platform.saveAnswers.enqueue(dir.filePath(typed));
        child<QPushButton>(f.window, "btn_StatsExportCsv")->click();
        QCOMPARE(f.platform.savesAsked, QStringList{proposed});
        QFile written(dir.filePath(file));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The file starts with the UTF-8 byte order mark, by which spreadsheet programs recognise
        // the encoding.
        QCOMPARE(written.readAll(), QByteArray("\xEF\xBB\xBF") + content.toUtf8());
        QVERIFY(f.platform.problems().isEmpty());
    }

    void exportsPng() {
        QTemporaryDir dir;
        Fixture f;
        f.answered();
        f.window.show();
        // Waits until the window is on screen, so its layout has given the chart its final size.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.window.showPart(Tfrm_Statistics::Part::Heat);
        f.platform.saveAnswers.enqueue(dir.filePath(QStringLiteral("heat")));
        child<QPushButton>(f.window, "btn_StatsExportPng")->click();
        const QImage image(dir.filePath(QStringLiteral("heat.png")));
        // Null if the file is missing or unreadable, so this also proves that "heat" was given the
        // suffix ".png".
        QVERIFY(!image.isNull());
        const QWidget* heat = f.window.partWidget(Tfrm_Statistics::Part::Heat);
        // The picture is in device pixels: at a ratio of 2, a chart of 400 × 300 gives 800 × 600.
        QCOMPARE(image.size(), heat->size() * heat->devicePixelRatio());
    }

    void replacingAskedFirst_data() {
        QTest::addColumn<bool>("replace");
        QTest::newRow("kept") << false;
        QTest::newRow("replaced") << true;
    }
    void replacingAskedFirst() {
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.csv"));
        {
            // The inner scope closes the file, so "old" is on disk before the export looks at it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        Fixture f;
        f.answered();
        f.platform.saveAnswers.enqueue(path);
        // The answer to the question whether the existing file may be replaced.
        f.platform.yesNoAnswers.enqueue(replace);
        child<QPushButton>(f.window, "btn_StatsExportCsv")->click();
        QCOMPARE(f.platform.questions.size(), 1);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // After a no the old content must be untouched; after a yes it is enough that it has
        // changed, as exportsCsv() checks the content itself.
        QCOMPARE(written.readAll() == "old", !replace);
    }
};

// Creates a QApplication, which widgets need.
QTEST_MAIN(TestStatisticsWindow)
#include "tst_statisticswindow.moc"
