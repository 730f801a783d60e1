// The command input: sending, the history keys, completion key sequences, raw telnet mode, and
// the on-screen adapter over a real line edit.
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "console/command_input.h"
#include "console/command_input_widgets.h"
#include "console/console_doubles.h"
#include "session/command_rights.h"
#include "session/line_sender.h"

namespace {

// Records lines in place of a connection. While `connected` is false a line is dropped without a
// trace, so an empty `sent` alone does not tell whether the input held back or called in vain.
class FakeSender : public LineSender {
public:
    bool connected = true;
    QStringList sent;
    bool isConnected() const override { return connected; }
    void sendLine(const QString& line) override {
        if (connected) {
            sent << line;
        }
    }
};

// The box as the logic sees it; the list's contents are kept as shown.
class FakeBox : public CommandInputBox {
public:
    // Tests write this directly, as typing would. No change notice follows from that, so whoever
    // writes it must call txt_SendChange for the input to react.
    QString boxText;
    bool focused = true;
    // Counts requests only; `focused` stays as the test set it, so a request for focus never
    // alters what hasFocus answers.
    int focusCalls = 0;
    QStringList shownList;  // empty while hidden
    int shownRow = -1;

    QString text() const override { return boxText; }
    void setText(const QString& text) override { boxText = text; }
    void moveCursorToEnd() override {}
    bool hasFocus() const override { return focused; }
    void setFocus() override { ++focusCalls; }
    void showCompletions(const QStringList& items, int selected) override {
        shownList = items;
        shownRow = selected;
    }
    // The row is taken unchecked, so a step past either end of the list would show up in the row
    // comparison.
    void selectCompletion(int row) override { shownRow = row; }
    void hideCompletions() override {
        shownList.clear();
        shownRow = -1;
    }
};

// Entries are separated by tabs. The completion rows depend on the prefixes here: "!k" fits one
// command, "!b" fits two and "!p" fits two. A further command beginning with "!k" would turn the
// single match into a list and break the rows that expect "!kick ".
const QString kCommandList = QStringLiteral(
    "!kick\t!ban\t!bani\t!putaxis\t!putallies\t/bc\t/userlist\tright:silentcommands\t");

// The input is built from references to the members above it, so they must stay declared before
// it; the pipeline and settings come from the base and exist earlier still.
struct InputFixture : ConsoleFixture {
    FakeSender sender;
    FakeBox box;
    CommandRights rights;
    bool userDisconnect = false;
    CommandInput input{box, pipeline, sender, userDisconnect, rights, settings};
    // Only key steps add an entry; typing, replacing and deleting add none. Sending A, B and C
    // therefore gives three entries, one for each enter.
    QStringList afterKeys;  // the box's text after each key

    InputFixture() {
        settings.ShowTimestamp = false;
        rights.ParseCommandList(kCommandList);
    }

    // type:X appends X as the user does, back deletes the last character, set:X replaces the
    // text; up, down, enter and esc are keys as the window passes them on.
    void run(const QStringList& script) {
        for (const QString& step : script) {
            // Takes everything after the first colon, so "set: " yields a single space and a step
            // without a colon yields an empty string.
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("type:"))) {
                box.boxText += arg;
                // One change is reported for the whole argument: "type:!p" arrives as a single
                // change of two characters, while "type:!" and "type:p" would arrive as two.
                input.txt_SendChange();
            } else if (step.startsWith(QLatin1String("set:"))) {
                box.boxText = arg;
                input.txt_SendChange();
            } else if (step == QLatin1String("back")) {
                box.boxText.chop(1);
                input.txt_SendChange();
            } else {
                // Any step not matched so far ends as Escape, so a new key name needs its own
                // branch here.
                const int key = step == QLatin1String("up")      ? Qt::Key_Up
                                : step == QLatin1String("down")  ? Qt::Key_Down
                                : step == QLatin1String("enter") ? Qt::Key_Return
                                                                 : Qt::Key_Escape;
                // The shortcut handler gets the key first, and the box's own handler sees it only
                // if the shortcut handler declined. Calling both regardless could act twice on one
                // key.
                if (!input.FormShortCut(key)) {
                    input.txt_SendKeyDown(key);
                }
                afterKeys << box.boxText;
            }
        }
    }
};

}  // namespace

class TestCommandInput : public QObject {
    Q_OBJECT
private slots:
    void send_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("shown");  // echo, log and history; empty: none
        QTest::addColumn<bool>("userDisconnect");
        QTest::addColumn<QString>("boxAfter");
        QTest::newRow("command") << "!kick 3" << true << QStringList{"!kick 3"} << "!kick 3"
                                 << false << "";
        // The quit text counts anywhere in the line: the flag is set, yet the line still goes out
        // whole.
        QTest::newRow("quit inside another command")
            << "!say bye /quit" << true << QStringList{"!say bye /quit"} << "!say bye /quit" << true
            << "";
        QTest::newRow("quit is case-sensitive")
            << "/QUIT" << true << QStringList{"/QUIT"} << "/QUIT" << false << "";
        // Two forms of one line: the sender gets the password, while log, notification and history
        // get the masked text. Recalling the line from history thus cannot bring the password
        // back.
        QTest::newRow("password sent as typed, shown masked")
            << "/identify admin s3cret" << true << QStringList{"/identify admin s3cret"}
            << "/identify admin ******" << false << "";
        // The connection counts before the quit text does: the flag stays false, and the line
        // stays in the box to be sent later.
        QTest::newRow("not connected: kept, nothing sent")
            << "/quit" << false << QStringList{} << "" << false << "/quit";
        QTest::newRow("empty") << "" << true << QStringList{} << "" << false << "";
    }
    void send() {
        QFETCH(QString, typed);
        QFETCH(bool, connected);
        QFETCH(QStringList, sent);
        QFETCH(QString, shown);
        QFETCH(bool, userDisconnect);
        QFETCH(QString, boxAfter);
        InputFixture f;
        f.sender.connected = connected;
        f.box.boxText = typed;
        // Enter counts as handled in each row, even when nothing could be sent, and the box is
        // asked to take the focus once either way.
        QVERIFY(f.input.txt_SendKeyDown(Qt::Key_Enter));
        QCOMPARE(f.sender.sent, sent);
        QCOMPARE(f.userDisconnect, userDisconnect);
        QCOMPARE(f.box.boxText, boxAfter);
        QCOMPARE(f.box.focusCalls, 1);
        if (shown.isEmpty()) {
            QVERIFY(f.log.take().isEmpty());
            QVERIFY(f.input.CommandHistory.isEmpty());
            QCOMPARE(f.input.HistoryIndex, -1);
        } else {
            // Taking the events also empties the log, so they are kept in a variable for the two
            // checks. Other events may stand beside these, hence contains and not an exact
            // comparison.
            const QStringList events = f.log.take();
            QVERIFY(events.contains(QStringLiteral("log:") + shown));
            QVERIFY(events.contains(QStringLiteral("notify:") + shown));
            QCOMPARE(f.input.CommandHistory, QStringList{shown});
            QCOMPARE(f.input.HistoryIndex, 0);
        }
        QVERIFY(!f.input.txt_SendKeyDown(Qt::Key_A));
    }

    void history_data() {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("afterKeys");
        // Every enter empties the box, which is why the expected texts of these scripts begin with
        // three empty strings.
        const QStringList sendABC{"set:A", "enter", "set:B", "enter", "set:C", "enter"};
        QTest::newRow("up to the oldest and stay") << sendABC + QStringList{"up", "up", "up", "up"}
                                                   << QStringList{"", "", "", "C", "B", "A", "A"};
        // The three ups show C, B, A; the downs then show B, C and again C, since there is no
        // newer entry to move to and the box is not emptied.
        QTest::newRow("down back to the newest and stay")
            << sendABC + QStringList{"up", "up", "up", "down", "down", "down"}
            << QStringList{"", "", "", "C", "B", "A", "B", "C", "C"};
        // Straight after a send the first up must show C itself, not step past it to B. The down
        // that follows finds nothing newer and leaves C.
        QTest::newRow("right after sending: up and down both show the last")
            << sendABC + QStringList{"up", "down"} << QStringList{"", "", "", "C", "C"};
        QTest::newRow("empty history")
            << QStringList{"set:x", "up", "down"} << QStringList{"x", "x"};
    }
    void history() {
        QFETCH(QStringList, script);
        QFETCH(QStringList, afterKeys);
        InputFixture f;
        f.run(script);
        QCOMPARE(f.afterKeys, afterKeys);
    }

    // Up and Down need the input box's focus unless the completion list is open.
    void historyNeedsFocus() {
        InputFixture f;
        // A sent line gives the history something to show, so the refusal below can only come from
        // the missing focus.
        f.run({"set:A", "enter"});
        f.box.focused = false;
        QVERIFY(!f.input.FormShortCut(Qt::Key_Up));
        QVERIFY(!f.input.FormShortCut(Qt::Key_Down));
        QCOMPARE(f.box.boxText, QString());
    }

    void completion_data() {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("list");  // shown items, empty while hidden
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("one match completes at once")
            << QStringList{"type:!", "type:k"} << "!kick " << QStringList{} << -1 << QStringList{};
        // After the deletion "!kick" still fits exactly one command. Completing again would put
        // the space straight back, and the user could never delete it.
        QTest::newRow("deleting does not complete again")
            << QStringList{"type:!", "type:k", "back"} << "!kick" << QStringList{} << -1
            << QStringList{};
        // The leading slash is kept and matching runs on what follows it, so "/!k" becomes "/!kick
        // ".
        QTest::newRow("slash form") << QStringList{"type:/", "type:!", "type:k"} << "/!kick "
                                    << QStringList{} << -1 << QStringList{};
        QTest::newRow("letters never complete")
            << QStringList{"type:k", "type:i"} << "ki" << QStringList{} << -1 << QStringList{};
        // "!ban" is already a whole command, but it also begins "!bani", so both are offered and
        // nothing is filled in. The first row starts out selected.
        QTest::newRow("several matches listed in order")
            << QStringList{"type:!", "type:b"} << "!b" << QStringList{"!ban", "!bani"} << 0
            << QStringList{};
        // From row 0 the keys give 1, 1, 0, 0, 1. The text stays "!p" throughout, as moving the
        // selection does not touch the box. The items are sorted: the command list has "!putaxis"
        // first.
        QTest::newRow("down and up move in the list, stopping at its ends")
            << QStringList{"type:!p", "down", "down", "up", "up", "down"} << "!p"
            << QStringList{"!putallies", "!putaxis"} << 1 << QStringList{};
        QTest::newRow("enter takes the selection without sending")
            << QStringList{"type:!p", "down", "enter"} << "!putaxis " << QStringList{} << -1
            << QStringList{};
        QTest::newRow("enter in the slash form")
            << QStringList{"type:/!p", "enter"} << "/!putallies " << QStringList{} << -1
            << QStringList{};
        QTest::newRow("escape closes the list")
            << QStringList{"type:!p", "esc"} << "!p" << QStringList{} << -1 << QStringList{};
        QTest::newRow("no match hides the list")
            << QStringList{"type:!p", "type:x"} << "!px" << QStringList{} << -1 << QStringList{};
        // The set step leaves one space in the box, so text made of blanks alone closes the list
        // as well.
        QTest::newRow("emptied box hides the list")
            << QStringList{"type:!p", "set: "} << " " << QStringList{} << -1 << QStringList{};
        // The same key has two meanings: with the list open it takes the selection, with the list
        // closed it sends the text as typed, here the incomplete "!p".
        QTest::newRow("after the list closes, enter sends")
            << QStringList{"type:!p", "esc", "enter"} << "" << QStringList{} << -1
            << QStringList{"!p"};
    }
    void completion() {
        QFETCH(QStringList, script);
        QFETCH(QString, text);
        QFETCH(QStringList, list);
        QFETCH(int, row);
        QFETCH(QStringList, sent);
        InputFixture f;
        f.run(script);
        QCOMPARE(f.box.boxText, text);
        QCOMPARE(f.box.shownList, list);
        // The input's own idea of whether the list is open must agree with what the box was last
        // told.
        QCOMPARE(f.input.completionVisible(), !list.isEmpty());
        QCOMPARE(f.box.shownRow, row);
        QCOMPARE(f.sender.sent, sent);
    }

    void completionOff() {
        InputFixture f;
        // Switched off after the input was built, so the setting has to take effect on later
        // typing and not only at construction.
        f.settings.CommandCompletion = false;
        f.run({"type:!", "type:k"});
        QCOMPARE(f.box.boxText, QStringLiteral("!k"));
        QVERIFY(!f.input.completionVisible());
    }

    void telnetMode() {
        InputFixture f;
        QSignalSpy spy(&f.input, &CommandInput::telnetHintChanged);
        QCOMPARE(f.input.telnetHint(), QStringLiteral("Switch to raw telnet mode"));
        // Gives the switch something to clear; the events of this line are then dropped so that
        // the next comparison holds the switch's events alone.
        f.pipeline.WriteConsoleLine(QStringLiteral("before"));
        f.log.take();

        f.input.img_TelnetModeClick();
        QVERIFY(f.pipeline.TelnetMode);
        QVERIFY(f.view.lines.isEmpty());
        QCOMPARE(f.log.take(), (QStringList{"clear", "look:MS Sans Serif,8,#c0c0c0,#000000"}));
        QCOMPARE(f.input.telnetHint(), QStringLiteral("Disable raw telnet mode"));

        f.pipeline.WriteConsoleLine(QStringLiteral("raw"));
        f.input.img_TelnetModeClick();
        QVERIFY(!f.pipeline.TelnetMode);
        QVERIFY(f.view.lines.isEmpty());
        // The first three events come from writing the raw line and are skipped; the switch back
        // adds the clear and the look, in that order.
        QCOMPARE(f.log.take().mid(3),
                 (QStringList{"clear", "look:MS Sans Serif,8,#000000,#c0c0c0"}));
        QCOMPARE(f.input.telnetHint(), QStringLiteral("Switch to raw telnet mode"));
        // One signal for each of the two switches; reading the hint sends none.
        QCOMPARE(spy.count(), 2);
    }

    // The adapter over a real line edit: typing opens the list above the box, keys move in it.
    void widgetAdapter() {
        FakePlatform platform;
        Settings settings;
        EventLog log(platform);
        RecordingConsoleView view(log);
        RecordingConsoleHost host(log);
        ConsolePipeline pipeline(settings, view, host);
        FakeSender sender;
        CommandRights rights;
        rights.ParseCommandList(kCommandList);
        bool userDisconnect = false;

        QWidget window;
        window.resize(400, 300);
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10, 250, 300, 20);
        auto* telnet = new QToolButton(&window);
        // Declared after the window, so it is destroyed first, while the line edit and button,
        // which the window owns, still exist.
        CommandInputWidgets widgets(edit, pipeline, sender, userDisconnect, rights, settings);
        widgets.attachTelnetButton(telnet);
        window.show();
        window.activateWindow();
        // A line edit gets the keyboard focus only in an active window, and the history keys below
        // need that focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QVERIFY(edit->hasFocus());

        QTest::keyClicks(edit, QStringLiteral("!p"));
        QListWidget* list = widgets.completionList();
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 2);
        // QRect's bottom is the last row inside the rectangle, so one more is the first row below
        // it: the list ends exactly where the box begins, at 250.
        QCOMPARE(list->geometry().bottom() + 1, edit->geometry().top());
        QCOMPARE(list->geometry().left(), edit->geometry().left() + 5);
        QTest::keyClick(edit, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("!putaxis "));
        QVERIFY(!list->isVisible());
        QVERIFY(sender.sent.isEmpty());

        // The completion left the cursor after its trailing space, so the digit simply follows and
        // the line reads "!putaxis 3".
        QTest::keyClicks(edit, QStringLiteral("3"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(sender.sent, QStringList{"!putaxis 3"});
        QCOMPARE(edit->text(), QString());
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(edit->text(), QStringLiteral("!putaxis 3"));

        QCOMPARE(telnet->toolTip(), QStringLiteral("Switch to raw telnet mode"));
        telnet->click();
        QCOMPARE(telnet->toolTip(), QStringLiteral("Disable raw telnet mode"));
        QVERIFY(pipeline.TelnetMode);
    }
};

// The test class is declared in this source file, so the generated moc file has to be included
// after it.
QTEST_MAIN(TestCommandInput)
#include "tst_commandinput.moc"
