// The rules read a received line's headline and plain text from the console that has just drawn
// it: for every console look that gives the same body as looking afresh, and any other line
// (held, another string, telnet mode) is not taken for it.
#include <QTest>

#include "automation/auto_event.h"
#include "console/console_pipeline.h"
#include "settings/settings.h"

namespace {

// Ignores whatever is drawn, since the tests ask the pipeline and not the view. Its answers are
// those of an empty console: no text, no selection, and -1 for a search without a hit.
class NullView : public ConsoleView {
public:
    void appendLine(const ConsoleLine&) override {}
    void clear() override {}
    int scrollMaximum() const override { return 0; }
    void resetScrollRange() override {}
    void scrollToEnd() override {}
    void scrollLines(int) override {}
    bool hasKeyboardFocus() const override { return false; }
    QString selectedText() const override { return {}; }
    void collapseSelection() override {}
    QString plainText() const override { return {}; }
    qsizetype characterCount() const override { return 0; }
    qsizetype find(const QString&, qsizetype, Qt::CaseSensitivity) const override { return -1; }
    void selectRange(qsizetype, qsizetype) override {}
    void setLook(const QString&, int, QRgb, QRgb) override {}
};

// Drops the chat, log and notification calls that drawing a line may cause, so the pipeline runs
// without any window.
class QuietHost : public ConsoleHost {
public:
    void AppendChatLine(const QString&) override {}
    bool chatWindowVisible() const override { return true; }
    void showChatWindow() override {}
    void NotifyConsoleLine(const QString&, const QString&) override {}
    void WriteLogLine(const QString&) override {}
    void focusInputBox() override {}
    void focusConsole() override {}
    // The same opaque black for every colour; the tests compare only the kind and the plain text,
    // so the colour has no bearing on them.
    QRgb resolveColor(ColorRef) const override { return 0xFF000000; }
    void popupConsoleMenu(const QPoint&) override {}
};

}  // namespace

class TestDrawnLines : public QObject {
    Q_OBJECT
private slots:
    void sameBodyAsLookingAgain_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("headlines");
        QTest::addColumn<bool>("stamps");
        QTest::addColumn<bool>("fullColor");
        // Chosen for what makes plain text hard to get right: colour codes inside, a lone caret at
        // the very end, spaces on both sides of the body, and a doubled caret before a digit.
        const QStringList lines{
            "ZRK-CHAT: ^1Bob^7: you ^3cheat^", "ZRK-KILL: ^4Al^7 teamkilled ^1Bob^7 with MP40",
            "ZRK-INFO:   Kim connected on slot 4  ", "ZRK-VOTE: Ox^^7 called a vote"};
        for (const QString& line : lines) {
            // The three lowest bits each switch one setting, so 0 to 7 covers every combination.
            // Look 5, binary 101, has headlines and full colour on and stamps off. Four lines give
            // 32 rows.
            for (int look = 0; look < 8; ++look) {
                QTest::addRow("%s / %d", qPrintable(line.left(12)), look)
                    << line << bool(look & 1) << bool(look & 2) << bool(look & 4);
            }
        }
    }
    void sameBodyAsLookingAgain() {
        QFETCH(QString, line);
        QFETCH(bool, headlines);
        QFETCH(bool, stamps);
        QFETCH(bool, fullColor);
        Settings settings;
        settings.ShowZRKHeadlines = headlines;
        settings.ShowTimestamp = stamps;
        settings.FullColor = fullColor;
        NullView view;
        QuietHost host;
        ConsolePipeline pipeline(settings, view, host);
        pipeline.WriteConsoleLine(line);
        ConsoleKind kind = ConsoleKind::Ordinary;
        QStringView plain;
        // Asks with the very string that was drawn; an equal string held elsewhere is refused, as
        // the "copy" row below shows.
        QVERIFY(pipeline.lastDrawn(line, &kind, &plain));
        qsizetype bodyStart = 0;
        // The expected kind and body come from parsing the received line afresh, so the shortcut
        // is measured against the slow way under each look.
        QCOMPARE(kind, autoevent::headlineOf(line, &bodyStart));
        // Trimmed because the drawn text may keep the outer spaces, as around "Kim connected on
        // slot 4", which the parsed body does not have.
        QCOMPARE(plain.trimmed().toString(), autoevent::parseReceived(line)->body);
    }

    void otherLinesAreNotTaken_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("another string of the same text") << "copy";
        QTest::newRow("held while paused") << "paused";
        QTest::newRow("telnet mode") << "telnet";
        QTest::newRow("headline further on") << "inside";
    }
    void otherLinesAreNotTaken() {
        QFETCH(QString, what);
        Settings settings;
        NullView view;
        QuietHost host;
        ConsolePipeline pipeline(settings, view, host);
        QString line = QStringLiteral("ZRK-CHAT: Bob: hi");
        pipeline.WriteConsoleLine(line);
        if (what == QLatin1String("copy")) {
            // Makes a deep copy with equal characters in a buffer of its own. The refusal shows
            // that lines are told apart by their storage, not by comparing text.
            line = QString(line.constData(), line.size());
        } else if (what == QLatin1String("paused")) {
            // The first line was drawn before the pause, the second is held back. Asking for the
            // held one must not return the result of the first.
            pipeline.setPaused(true);
            line = QStringLiteral("ZRK-CHAT: Al: held");
            pipeline.WriteConsoleLine(line);
        } else if (what == QLatin1String("telnet")) {
            // The same string was drawn a moment ago in the normal mode, so the earlier result has
            // to be given up once the line arrives in telnet mode.
            pipeline.TelnetMode = true;
            pipeline.WriteConsoleLine(line);
        } else {
            // This line is drawn, but its headline does not stand at the start, so it does not
            // count as one with a headline.
            line = QStringLiteral("[x] ZRK-CHAT: Bob: hi");
            pipeline.WriteConsoleLine(line);
        }
        ConsoleKind kind = ConsoleKind::Ordinary;
        QStringView plain;
        QVERIFY(!pipeline.lastDrawn(line, &kind, &plain));
    }
};

QTEST_GUILESS_MAIN(TestDrawnLines)
#include "tst_drawnlines.moc"
