// The console font chooser offers what the options page promises: a family and the sizes 8 to
// 24, no style, and gives back exactly what was picked.
#include <QComboBox>
#include <QFontComboBox>
#include <QTest>

#include "platform/font_chooser_widgets.h"

class TestFontChooser : public QObject {
    Q_OBJECT
private slots:
    void offersFamilyAndSizesOnly() {
        FontChooser chooser(FontSetting{QStringLiteral("Courier"), 10, 255});
        QStringList sizes;
        for (int i = 0; i < chooser.sizeBox()->count(); ++i) {
            sizes << chooser.sizeBox()->itemText(i);
        }
        QStringList expected;
        for (int size = 8; size <= 24; ++size) {
            expected << QString::number(size);
        }
        QCOMPARE(sizes, expected);
        QCOMPARE(chooser.sizeBox()->currentText(), QStringLiteral("10"));
        // Two choices and nothing else (no style, no effects).
        QCOMPARE(chooser.findChildren<QComboBox*>().size(), 2);
    }

    void givesBackWhatWasPicked_data() {
        QTest::addColumn<int>("initial");
        QTest::addColumn<int>("shown");
        QTest::newRow("in range") << 12 << 12;
        QTest::newRow("below") << 6 << 8;
        QTest::newRow("above") << 30 << 24;
    }
    void givesBackWhatWasPicked() {
        QFETCH(int, initial);
        QFETCH(int, shown);
        FontChooser chooser(FontSetting{QStringLiteral("Courier"), initial, 255});
        QCOMPARE(chooser.selected().size, shown);
        QCOMPARE(chooser.selected().color, 255);
        chooser.sizeBox()->setCurrentIndex(chooser.sizeBox()->findText(QStringLiteral("20")));
        const QString family = chooser.familyBox()->itemText(0);
        chooser.familyBox()->setCurrentIndex(0);
        QCOMPARE(chooser.selected().size, 20);
        QCOMPARE(chooser.selected().name, QFont(family).family());
    }
};

QTEST_MAIN(TestFontChooser)
#include "tst_fontchooser.moc"
