// Received text in a tooltip reads exactly as it was sent: no markup, lines kept apart.
#include <QTest>
#include <QTextDocument>

#include "platform/desktop_platform_widgets.h"  // links the desktop side, for QTextDocument
#include "platform/plain_tooltip.h"

class TestPlainTooltip : public QObject {
    Q_OBJECT
private slots:
    void shownAsTyped_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold tag") << "<b>Bob</b>";
        QTest::newRow("strike tag") << "<S>niper";
        QTest::newRow("entities") << "a &amp; b & c";
        QTest::newRow("lines") << "^1Bob\n------------------------\nKills: 3\n";
        QTest::newRow("blanks") << "two  spaces";
        QTest::newRow("link") << "<a href=\"http://x\">click</a>";
    }
    void shownAsTyped() {
        QFETCH(QString, text);
        // The tooltip decides on markup the way Qt does for any text it is given.
        const QString tip = tooltips::plain(text);
        QVERIFY(Qt::mightBeRichText(tip));
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(), text.endsWith(u'\n') ? text.chopped(1) : text);
    }
};

QTEST_MAIN(TestPlainTooltip)
#include "tst_plaintooltip.moc"
