// The active users' logic: block 1 rows, the selection kept by slot across refills, dropping a
// user, the chat lines in their colours, sending chat and where the focus goes.
#include <QTest>

#include "admin/active_users_logic.h"
#include "admin/command_args.h"
#include "admin/list_selection.h"
#include "session/line_sender.h"
#include "support/admin_doubles.h"
#include "support/fake_platform.h"

namespace {

// Records the chat as "colour:text" pieces and every other request as a word.
class RecordingChatView final : public ChatView {
public:
    // A newline arrives as a piece of its own, "same:\n", so the tests can tell where a chat line
    // ends.
    QStringList pieces;
    // Keeps the order of the requests. Enabling and emptying the input are not listed here; they
    // change inputEnabled and input instead.
    QStringList calls;
    // These flags are the answers the logic gets when it asks the view, so a test sets them before
    // the call it checks.
    bool hasFocus = false;
    bool overflows = false;
    bool atEnd = true;
    bool inputEnabled = false;
    QString input;

    void appendChatText(const QString& text, ChatColor color) override {
        // Indexed by the value of ChatColor, so the order must match the enum, and a new colour
        // needs an entry here or the read goes past the end.
        static const char* names[] = {"black", "blue", "same"};
        pieces << QLatin1String(names[int(color)]) + QLatin1Char(':') + text;
    }
    void clearChatView() override {
        pieces.clear();
        calls << QStringLiteral("clear");
    }
    bool chatViewHasFocus() const override { return hasFocus; }
    void focusChatInput() override { calls << QStringLiteral("focusInput"); }
    void focusUserList() override { calls << QStringLiteral("focusList"); }
    bool chatOverflows() const override { return overflows; }
    bool chatAtEnd() const override { return atEnd; }
    void scrollChatToEnd() override { calls << QStringLiteral("scroll"); }
    void setChatInputEnabled(bool on) override { inputEnabled = on; }
    QString chatInputText() const override { return input; }
    void clearChatInput() override { input.clear(); }
};

// The logic is wired to the doubles as the window would wire it. It is declared last, so it is
// built after the sender, selection, view and console it works with and destroyed before them.
struct Fixture {
    Fixture() : logic(sender, [this](const QString& line) { console << line; }) {
        logic.setSelection(&selection);
        logic.setView(&view);
    }

    // One block 1 answer, as the dispatcher hands it over.
    void who(const QStringList& rows) {
        // The order matters: begin, then the rows, then end. A second pass replaces the rows of
        // the first instead of adding to them.
        logic.beginWhoList();
        for (const QString& r : rows) {
            logic.ParseWhoRow(r);
        }
        logic.endWhoList();
    }

    // Not handed to the logic, yet the error boxes the logic raises are found in its messages.
    FakePlatform platform;
    CheckingSender sender;
    FakeListSelection selection;
    RecordingChatView view;
    QStringList console;
    ActiveUsersLogic logic;
};

// Rows 0, 1 and 2 hold slots 0, 3 and 5. Row and slot differ from row 1 on, so code that mixed
// them up would fail the tests.
const QStringList kThree{"Slot 0: alice", "Slot 3: bob", "Slot 5: carol"};

}  // namespace

// Qt Test runs a slot once for each row of its matching _data slot. Each run builds its own
// Fixture, so nothing carries over from one row to the next.
class TestActiveUsers : public QObject {
    Q_OBJECT

private slots:
    void whoRows_data();
    void whoRows();
    void selectionFollowsSlot_data();
    void selectionFollowsSlot();
    void disconnectUser_data();
    void disconnectUser();
    void disconnectUsesSlotFromMenuOpening();
    void noMenuWithoutSelection();

    void chatLine_data();
    void chatLine();
    void chatFocus_data();
    void chatFocus();
    void chatScrolling_data();
    void chatScrolling();
    void chatClearEnableAndNotice();
    void send_data();
    void send();
};

void TestActiveUsers::whoRows_data() {
    QTest::addColumn<QStringList>("rows");
    // Runs parallel to rows, one expected ParseWhoRow result per input, while cells holds only the
    // rows kept, written as "slot|user".
    QTest::addColumn<QList<bool>>("accepted");
    QTest::addColumn<QStringList>("cells");

    // Spaces around the user name are trimmed, those inside it stay.
    QTest::newRow("two users") << QStringList{"Slot 0: alice", "Slot 12:  bob the builder  "}
                               << QList<bool>{true, true}
                               << QStringList{"0|alice", "12|bob the builder"};
    // A refused row must not end the list: the valid row after it is still taken.
    QTest::newRow("no colon dropped") << QStringList{"Slot 1 alice", "Slot 2: bob"}
                                      << QList<bool>{false, true} << QStringList{"2|bob"};
    QTest::newRow("empty slot dropped")
        << QStringList{"Slot : x", "Slot   : y"} << QList<bool>{false, false} << QStringList{};
    // "S:" does contain a colon, so looking for the colon alone would not be enough to refuse it.
    QTest::newRow("short row dropped")
        << QStringList{"S:", ""} << QList<bool>{false, false} << QStringList{};
    // Only the first colon separates slot and user; later ones belong to the name.
    QTest::newRow("user with colon kept whole")
        << QStringList{"Slot 4: a:b"} << QList<bool>{true} << QStringList{"4|a:b"};
}

// Calls the three steps itself instead of using who(), because the result of every single row is
// checked.
void TestActiveUsers::whoRows() {
    QFETCH(QStringList, rows);
    QFETCH(QList<bool>, accepted);
    QFETCH(QStringList, cells);

    Fixture f;
    f.logic.beginWhoList();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int before = f.logic.model().count();
        QCOMPARE(f.logic.ParseWhoRow(rows[i]), accepted[i]);
        // The model grows with the row itself, not at the end of the list, and a refused row
        // leaves the count as it was.
        QCOMPARE(f.logic.model().count(), before + (accepted[i] ? 1 : 0));
    }
    f.logic.endWhoList();

    QStringList got;
    for (int r = 0; r < f.logic.model().count(); ++r) {
        QCOMPARE(f.logic.model().columnCount(), 2);
        got << f.logic.model().cell(r, 0) + QLatin1Char('|') + f.logic.model().cell(r, 1);
    }
    QCOMPARE(got, cells);
}

void TestActiveUsers::selectionFollowsSlot_data() {
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QStringList>("refill");
    QTest::addColumn<int>("selectedAfter");

    QTest::newRow("same order") << 1 << kThree << 1;
    // Row 1 is bob in slot 3. After the refill slot 3 stands in row 2, so the selection has to go
    // there.
    QTest::newRow("moved down") << 1 << QStringList{"Slot 0: alice", "Slot 5: carol", "Slot 3: bob"}
                                << 2;
    QTest::newRow("moved up, rows before gone") << 1 << QStringList{"Slot 3: bob"} << 0;
    // Row 1 still exists, but it is another administrator now.
    QTest::newRow("gone") << 1 << QStringList{"Slot 0: alice", "Slot 5: carol"} << -1;
    QTest::newRow("nothing selected") << -1 << kThree << -1;
    // Row 2 is carol in slot 5. With no rows left the selection must be cleared explicitly, which
    // shows as -1.
    QTest::newRow("empty refill") << 2 << QStringList{} << -1;
}

void TestActiveUsers::selectionFollowsSlot() {
    QFETCH(int, selectedBefore);
    QFETCH(QStringList, refill);
    QFETCH(int, selectedAfter);

    Fixture f;
    f.who(kThree);
    f.selection.row = selectedBefore;
    // Forgets what the first fill recorded, so the comparison below sees the refill alone.
    f.selection.selected.clear();

    f.who(refill);
    // Exactly one selection request is expected per refill, even when it only says that nothing is
    // selected.
    QCOMPARE(f.selection.selected, QList<int>{selectedAfter});
    QCOMPARE(f.logic.model().count(), refill.size());
}

void TestActiveUsers::disconnectUser_data() {
    QTest::addColumn<QString>("whoRow");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("error");

    // An empty error column means that no message box may appear.
    QTest::newRow("digits") << "Slot 7: eve" << true << QStringList{"/disconnect 7"} << "";
    // Without a connection the click does nothing and says nothing; it is not treated as an error.
    QTest::newRow("not connected") << "Slot 7: eve" << false << QStringList{} << "";
    QTest::newRow("slot with letters")
        << "Slot 7x: eve" << true << QStringList{}
        << commandargs::notANumberMessage(QStringLiteral("slot"), QStringLiteral("7x"));
    // The slot is text from the other side and ends up in a command line. Anything but digits must
    // stop the command, or "1;/quit" would carry a second one along.
    QTest::newRow("slot with a second command")
        << "Slot 1;/quit: eve" << true << QStringList{}
        << commandargs::notANumberMessage(QStringLiteral("slot"), QStringLiteral("1;/quit"));
    QTest::newRow("slot with a space")
        << "Slot 1 2: eve" << true << QStringList{}
        << commandargs::notANumberMessage(QStringLiteral("slot"), QStringLiteral("1 2"));
}

void TestActiveUsers::disconnectUser() {
    QFETCH(QString, whoRow);
    QFETCH(bool, connected);
    QFETCH(QStringList, sent);
    QFETCH(QString, error);

    Fixture f;
    f.who({whoRow});
    // Set after the list was filled, so the row is there and only the sending is affected.
    f.sender.connected = connected;
    f.selection.row = 0;

    // Opening the menu is what captures the slot. The click acts on that captured slot, so this
    // call has to come first.
    QVERIFY(f.logic.popupRequested());
    f.logic.popmen_DisconnectUserClick();
    QCOMPARE(f.sender.lines, sent);
    // Echoed without its line end, and only what is sent.
    QCOMPARE(f.console, sent);
    if (error.isEmpty()) {
        QVERIFY(f.platform.messages.isEmpty());
    } else {
        // A refused slot gives one error box, and the checks above have already shown that nothing
        // was sent or echoed.
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages[0].caption, QStringLiteral("Zarnik CC - Error"));
        QCOMPARE(f.platform.messages[0].text, error);
        QCOMPARE(f.platform.messages[0].icon, Platform::Icon::Error);
    }
}

void TestActiveUsers::disconnectUsesSlotFromMenuOpening() {
    Fixture f;
    f.who(kThree);
    f.selection.row = 1;  // bob, slot 3
    QVERIFY(f.logic.popupRequested());

    // A poll answers while the menu is open: bob has left, carol is in row 1 now.
    f.who({"Slot 0: alice", "Slot 5: carol"});
    // Row 1 is selected again on purpose: a click that read the current row would now send slot 5
    // and drop carol instead of bob.
    f.selection.row = 1;
    f.logic.popmen_DisconnectUserClick();
    QCOMPARE(f.sender.lines, QStringList{"/disconnect 3"});
    QCOMPARE(f.console, QStringList{"/disconnect 3"});

    // The menu acted once; a second click without opening it again sends nothing.
    f.logic.popmen_DisconnectUserClick();
    // The first click used up the captured slot, so the count stays at 1.
    QCOMPARE(f.sender.lines.size(), 1);

    // A slot captured before a disconnect means nothing after it.
    QVERIFY(f.logic.popupRequested());
    // Clears the captured slot along with the rows. Otherwise the click below would send a slot
    // number from the session before.
    f.logic.clearUsers();
    QCOMPARE(f.logic.model().count(), 0);
    f.logic.popmen_DisconnectUserClick();
    QCOMPARE(f.sender.lines.size(), 1);
}

void TestActiveUsers::noMenuWithoutSelection() {
    Fixture f;
    f.who(kThree);
    f.selection.row = -1;
    // The refusal keeps the menu shut and captures no slot, so a click that arrives anyway finds
    // nothing to act on.
    QVERIFY(!f.logic.popupRequested());
    f.logic.popmen_DisconnectUserClick();
    QVERIFY(f.sender.lines.isEmpty());
    QVERIFY(f.console.isEmpty());
}

void TestActiveUsers::chatLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");

    // The marker "(bc):" is cut out and ": " is put behind the text before it, whose trailing
    // space stays; hence "admin : ". The message follows in blue.
    QTest::newRow("broadcast") << "[12:00:01] admin (bc): hello there"
                               << QStringList{"black:[12:00:01] admin : ", "blue:hello there",
                                              "same:\n"};
    // The colons in the time and in the headline do not split the line; only the marker does.
    QTest::newRow("headline kept")
        << "[12:00:01] ZRK-BC: admin (bc): hi"
        << QStringList{"black:[12:00:01] ZRK-BC: admin : ", "blue:hi", "same:\n"};
    // Without a marker the line is not split and keeps whatever colour was used last.
    QTest::newRow("no marker") << "[12:00:02] admin left the chat"
                               << QStringList{"same:[12:00:02] admin left the chat", "same:\n"};
    // Nothing stands before the marker, so the black piece is the bare separator.
    QTest::newRow("marker at the start")
        << "(bc): x" << QStringList{"black:: ", "blue:x", "same:\n"};
    // An empty message adds no blue piece, so the view is not asked to append empty text.
    QTest::newRow("marker at the end") << "[t] a (bc):" << QStringList{"black:[t] a : ", "same:\n"};
    // The split is at the first marker; a user who types "(bc):" in a message gets it shown as
    // written.
    QTest::newRow("second marker is message")
        << "a (bc): b (bc): c" << QStringList{"black:a : ", "blue:b (bc): c", "same:\n"};
    QTest::newRow("markup is text") << "<b>x</b> (bc): <i>y</i>"
                                    << QStringList{"black:<b>x</b> : ", "blue:<i>y</i>", "same:\n"};
    // An empty line still ends with a newline, but no empty piece comes before it.
    QTest::newRow("empty") << "" << QStringList{"same:\n"};
}

void TestActiveUsers::chatLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);

    Fixture f;
    f.logic.AppendChatLine(line);
    QCOMPARE(f.view.pieces, pieces);
    // Showing a received line must never send anything, or the broadcast would go round in a loop.
    QVERIFY(f.sender.lines.isEmpty());
}

void TestActiveUsers::chatFocus_data() {
    QTest::addColumn<bool>("chatHasFocus");
    QTest::addColumn<bool>("chatEnabled");
    QTest::addColumn<QStringList>("focus");

    QTest::newRow("focus in chat, chat allowed") << true << true << QStringList{"focusInput"};
    QTest::newRow("focus in chat, chat not allowed") << true << false << QStringList{"focusList"};
    // Focus elsewhere (the main window's input, say) is left alone.
    QTest::newRow("focus elsewhere") << false << true << QStringList{};
}

void TestActiveUsers::chatFocus() {
    QFETCH(bool, chatHasFocus);
    QFETCH(bool, chatEnabled);
    QFETCH(QStringList, focus);

    Fixture f;
    f.logic.setChatEnabled(chatEnabled);
    f.view.hasFocus = chatHasFocus;
    // Keeps "scroll" out of the recorded calls, so they hold nothing but the focus request.
    f.view.atEnd = false;
    f.logic.AppendChatLine(QStringLiteral("a (bc): b"));
    QCOMPARE(f.view.calls, focus);
}

void TestActiveUsers::chatScrolling_data() {
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("freshAfter");

    // While the text still fits, the view stays fresh, however many lines arrive.
    QTest::newRow("fresh, fits") << true << false << true << true << true;
    // The reader is not at the end here, yet the view scrolls: the first overflow of a fresh view
    // counts as following. That also ends the fresh state.
    QTest::newRow("fresh, first overflow") << true << true << false << true << false;
    QTest::newRow("reader at the end") << false << true << true << true << false;
    // Once the view is no longer fresh, a reader who has scrolled back must not be pulled to the
    // end.
    QTest::newRow("reader in the history") << false << true << false << false << false;
}

void TestActiveUsers::chatScrolling() {
    QFETCH(bool, fresh);
    QFETCH(bool, overflows);
    QFETCH(bool, atEnd);
    QFETCH(bool, scrolls);
    QFETCH(bool, freshAfter);

    Fixture f;
    // Set directly, so each row starts from a known state without first filling the view.
    f.logic.ChatFresh = fresh;
    f.view.overflows = overflows;
    f.view.atEnd = atEnd;
    f.logic.AppendChatLine(QStringLiteral("line"));
    // The view reports no focus by default, so a focus request cannot appear among the calls.
    QCOMPARE(f.view.calls, scrolls ? QStringList{"scroll"} : QStringList{});
    QCOMPARE(f.logic.ChatFresh, freshAfter);
}

void TestActiveUsers::chatClearEnableAndNotice() {
    Fixture f;
    QVERIFY(!f.logic.chatEnabled());
    f.logic.setChatEnabled(true);
    QVERIFY(f.view.inputEnabled && f.logic.chatEnabled());
    f.logic.setChatEnabled(false);
    QVERIFY(!f.view.inputEnabled && !f.logic.chatEnabled());

    f.logic.AppendChatLine(QStringLiteral("a (bc): b"));
    // Put to false by hand, so the check below proves that clearChat sets it back.
    f.logic.ChatFresh = false;
    f.logic.clearChat();
    QVERIFY(f.view.pieces.isEmpty());
    QVERIFY(f.logic.ChatFresh);

    f.logic.showNoChatPermission();
    QCOMPARE(f.view.pieces,
             QStringList({"same:You don't have permission to chat! Command: \"/bc\"", "same:\n"}));

    // The command list decides: without "/bc" closed with the notice, with it open and empty.
    f.view.pieces.clear();
    // Enabled first, so it is applyChatRight that closes the input and not the state it started
    // in.
    f.logic.setChatEnabled(true);
    f.logic.applyChatRight(false);
    QVERIFY(!f.view.inputEnabled);
    // The two pieces are the notice and its line end.
    QCOMPARE(f.view.pieces.size(), 2);
    // Gaining the right also removes the notice, which would otherwise stay above an open input.
    f.logic.applyChatRight(true);
    QVERIFY(f.view.inputEnabled);
    QVERIFY(f.view.pieces.isEmpty());
}

void TestActiveUsers::send_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("inputAfter");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("error");

    QTest::newRow("sends") << "hello all" << true << true << QStringList{"/bc hello all"} << ""
                           << QStringList{"focusInput"} << false;
    // An empty input is no error: nothing is sent, and the focus goes back to the input.
    QTest::newRow("empty") << "" << true << true << QStringList{} << "" << QStringList{"focusInput"}
                           << false;
    // The text stays in the input when it could not be sent, so the user does not have to type it
    // again.
    QTest::newRow("not connected") << "hello" << false << true << QStringList{} << "hello"
                                   << QStringList{"focusInput"} << false;
    // With the input disabled not even the focus is requested.
    QTest::newRow("input disabled")
        << "" << false << false << QStringList{} << "" << QStringList{} << false;
    // The text is refused whole rather than cut at the break, and it stays in the input to be
    // corrected. Sent as it is, "/quit" would stand on a line of its own.
    QTest::newRow("pasted line break") << "hi\r\n/quit" << true << true << QStringList{}
                                       << "hi\r\n/quit" << QStringList{"focusInput"} << true;
    // The hex escape takes in the b as well, so the text is an a followed by the single control
    // character U+001B.
    QTest::newRow("control byte") << QStringLiteral("a\x01b") << true << true << QStringList{}
                                  << QStringLiteral("a\x01b") << QStringList{"focusInput"} << true;
}

void TestActiveUsers::send() {
    QFETCH(QString, input);
    QFETCH(bool, connected);
    QFETCH(bool, enabled);
    QFETCH(QStringList, sent);
    QFETCH(QString, inputAfter);
    QFETCH(QStringList, calls);
    QFETCH(bool, error);

    Fixture f;
    f.sender.connected = connected;
    // Must come before the click, since a disabled chat asks for no focus.
    f.logic.setChatEnabled(enabled);
    f.view.input = input;

    f.logic.spdbtn_SendClick();
    QCOMPARE(f.sender.lines, sent);
    QCOMPARE(f.view.input, inputAfter);
    QCOMPARE(f.view.calls, calls);
    // The sent text shows only when the add-on broadcasts it back.
    QVERIFY(f.view.pieces.isEmpty());
    // Unlike a disconnect, a chat message is not echoed to the console.
    QVERIFY(f.console.isEmpty());
    if (error) {
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages[0].caption, QStringLiteral("Zarnik CC - Error"));
        QCOMPARE(f.platform.messages[0].text,
                 commandargs::notATextMessage(QStringLiteral("chat message")));
    } else {
        QVERIFY(f.platform.messages.isEmpty());
    }
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included after
// it.
QTEST_MAIN(TestActiveUsers)
#include "tst_activeusers.moc"
