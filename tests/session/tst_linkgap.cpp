// The reconnect gap line: its text for short and long gaps and across midnight, and when it is
// told at all.
#include <QTest>

#include "session/link_gap.h"

namespace {

// Checks the sentence LinkGap writes about a lost connection and the conditions under which it is
// given at all. The table test calls the static line() with two fixed times. The other test drives
// one LinkGap object through lost(), back() and forget(), where a loss stays stored until back()
// or forget() ends it. The fixed day keeps the results independent of the clock.
const QDate kDay(2026, 12, 14);

}  // namespace

class TestLinkGap : public QObject {
    Q_OBJECT

private slots:
    void line_data() {
        QTest::addColumn<QDateTime>("lost");
        QTest::addColumn<QDateTime>("back");
        QTest::addColumn<QString>("expected");
        // 50 seconds are left of minute 21:03 and 2 more follow, which makes 52.
        QTest::newRow("seconds") << QDateTime(kDay, QTime(21, 3, 10))
                                 << QDateTime(kDay, QTime(21, 4, 2))
                                 << "Link lost at 21:03:10, back at 21:04:02 (52 s); events of "
                                    "that time were not received.";
        QTest::newRow("same second")
            << QDateTime(kDay, QTime(8, 0, 0)) << QDateTime(kDay, QTime(8, 0, 0))
            << "Link lost at 08:00:00, back at 08:00:00 (0 s); events of "
               "that time were not received.";
        // 59 min 59 s is the longest gap below one hour, so it must still use the form with
        // minutes and seconds.
        QTest::newRow("minutes") << QDateTime(kDay, QTime(10, 0, 0))
                                 << QDateTime(kDay, QTime(10, 59, 59))
                                 << "Link lost at 10:00:00, back at 10:59:59 (59 min 59 s); "
                                    "events of that time were not received.";
        // The gap is 2 h 30 min 40 s. From an hour on the seconds are cut off and not rounded,
        // otherwise this would read 31 min.
        QTest::newRow("hours") << QDateTime(kDay, QTime(1, 0, 0))
                               << QDateTime(kDay, QTime(3, 30, 40))
                               << "Link lost at 01:00:00, back at 03:30:40 (2 h 30 min); events "
                                  "of that time were not received.";
        // The date is added to the time of the loss only, because the two days differ. The length
        // still counts through midnight: 10 s before it and 40 s after.
        QTest::newRow("across midnight")
            << QDateTime(kDay, QTime(23, 59, 50)) << QDateTime(kDay.addDays(1), QTime(0, 0, 40))
            << "Link lost at 2026-12-14 23:59:50, back at 00:00:40 (50 s); events of that time "
               "were not received.";
    }
    void line() {
        QFETCH(QDateTime, lost);
        QFETCH(QDateTime, back);
        QFETCH(QString, expected);
        QCOMPARE(LinkGap::line(lost, back), expected);
    }

    // Told once per loss, from the first loss of a run of failed reconnects, for that server.
    void toldOnceForTheLostServer() {
        const QDateTime t0(kDay, QTime(12, 0, 0));
        LinkGap gap;
        QVERIFY(!gap.back(QStringLiteral("a"), 1, t0));
        gap.lost(QStringLiteral("a"), 1, t0);
        // A repeated loss must not move the start. The line below therefore counts 30 s from t0
        // and not 15 s from this call.
        gap.lost(QStringLiteral("a"), 1, t0.addSecs(15));  // a failed reconnect
        const auto line = gap.back(QStringLiteral("a"), 1, t0.addSecs(30));
        QVERIFY(line);
        QVERIFY(line->startsWith(QLatin1String("Link lost at 12:00:00, back at 12:00:30 (30 s)")));
        // The successful back() above used up the stored loss, so a second one has nothing to
        // tell.
        QVERIFY(!gap.back(QStringLiteral("a"), 1, t0.addSecs(60)));

        gap.lost(QStringLiteral("a"), 1, t0);
        QVERIFY(!gap.back(QStringLiteral("b"), 1, t0.addSecs(5)));
        QVERIFY(!gap.back(QStringLiteral("a"), 1, t0.addSecs(9)));  // the other server ended it

        gap.lost(QStringLiteral("a"), 1, t0);
        // Drops the stored loss, so even the same server coming back gives no line.
        gap.forget();
        QVERIFY(!gap.back(QStringLiteral("a"), 1, t0.addSecs(5)));
    }
};

QTEST_GUILESS_MAIN(TestLinkGap)
#include "tst_linkgap.moc"
