// The wheel over the main window: three console lines per whole notch, none for less.
#include <QTest>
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
};

QTEST_GUILESS_MAIN(TestWheelScroll)
#include "tst_wheelscroll.moc"
