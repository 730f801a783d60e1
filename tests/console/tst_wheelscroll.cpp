// The wheel over the main window: three console lines per whole notch, none for less.
#include <QTest>
#include <algorithm>
#include <climits>

#include "console/wheel_scroll.h"

class TestWheelScroll : public QObject {
    Q_OBJECT
private slots:
    void lines_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("lines");
        // Negative lines scroll up, towards older text.
        QTest::newRow("one notch away: up") << 120 << -3;
        QTest::newRow("one notch towards: down") << -120 << 3;
        QTest::newRow("two notches") << 240 << -6;
        QTest::newRow("two notches down") << -240 << 6;
        QTest::newRow("a notch and a half counts one") << 180 << -3;
        QTest::newRow("just under two notches") << -239 << 3;
        QTest::newRow("less than a notch") << 119 << 0;
        QTest::newRow("less than a notch down") << -119 << 0;
        QTest::newRow("a touchpad step") << 15 << 0;
        QTest::newRow("no turn") << 0 << 0;
        QTest::newRow("largest turn") << INT_MAX << -(INT_MAX / 120) * 3;
        QTest::newRow("smallest turn") << INT_MIN << (INT_MAX / 120) * 3;
    }
    void lines() {
        QFETCH(int, delta);
        QFETCH(int, lines);
        QCOMPARE(wheelScrollLines(delta), lines);
    }

    // A burst of touchpad steps scrolls as many lines as the whole notches they add up to.
    void touchpadBurst_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<int>("lines");
        QTest::newRow("eight steps of 15: one notch up") << QList<int>(8, 15) << -3;
        QTest::newRow("sixteen steps of -15: two notches down") << QList<int>(16, -15) << 6;
        QTest::newRow("steps of 50: 250 is two notches") << QList<int>(5, 50) << -6;
        QTest::newRow("a whole notch among the steps") << QList<int>{60, 120, 60} << -6;
        QTest::newRow("short of a notch") << QList<int>(7, 15) << 0;
        // Turning back starts afresh: 90 up, then 90 down, is no notch either way.
        QTest::newRow("turned back") << QList<int>{90, -90} << 0;
        QTest::newRow("turned back, then a notch down") << QList<int>{90, -60, -60} << 3;
    }
    void touchpadBurst() {
        QFETCH(QList<int>, deltas);
        QFETCH(int, lines);
        WheelAccumulator wheel;
        int scrolled = 0;
        int total = 0;
        for (const int delta : deltas) {
            scrolled += wheel.add(delta);
            total += delta;
        }
        QCOMPARE(scrolled, lines);
        // The same as the whole notches at once, unless the burst turned back.
        if (std::all_of(deltas.cbegin(), deltas.cend(),
                        [&](int d) { return (d > 0) == (total > 0); })) {
            QCOMPARE(scrolled, wheelScrollLines(total));
        }
    }
};

QTEST_GUILESS_MAIN(TestWheelScroll)
#include "tst_wheelscroll.moc"
