// The active-users window over its logic: the user list with its picture and menu, the chat
// drawn in its colours as plain text, the input, the focus and the splitter.
#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include "admin/active_users_logic.h"
#include "admin/frm_activetcpusers.h"
#include "session/line_sender.h"
#include "support/admin_doubles.h"
#include "support/fake_platform.h"

namespace {

// Bob's slot 3 is in row 1, so the menu test can tell a slot from a row number.
const QStringList kThree{"Slot 0: alice", "Slot 3: bob", "Slot 5: carol"};

// Here the real window takes the place of the view and selection doubles, and attach connects it
// to the logic. The window is declared last and so is destroyed first, while the logic it is
// attached to still exists.
struct WindowFixture {
    WindowFixture() : logic(sender, [this](const QString& line) { console << line; }) {
        window.attach(logic);
    }
    // Finds a control by its object name, so renaming one in the window breaks the tests that ask
    // for it. A missing control ends the whole run through qFatal, and callers can use the pointer
    // without a check.
    template <class T>
    T* control(const char* name) {
        T* widget = window.findChild<T*>(QLatin1String(name));
        if (!widget) {
            qFatal("missing control %s", name);
        }
        return widget;
    }
    void who(const QStringList& rows) {
        logic.beginWhoList();
        for (const QString& r : rows) {
            logic.ParseWhoRow(r);
        }
        logic.endWhoList();
    }

    FakePlatform platform;
    CheckingSender sender;
    QStringList console;
    ActiveUsersLogic logic;
    Tfrm_ActiveTCPUsers window;
};

}  // namespace

// The tests build their own WindowFixture, except showWithoutFocus, which needs a parent window
// that already holds the focus.
class TestActiveUsersWindow : public QObject {
    Q_OBJECT

private slots:
    void list();
    void chatColours();
    void chatFollowsEnd();
    void chatEnabled_data();
    void chatEnabled();
    void sendKeys();
    void menu();
    void shownSignal();
    void showWithoutFocus();
    void chatFocusPassesOn();
    void resizeGoesToChat();
};

void TestActiveUsersWindow::list() {
    WindowFixture f;
    auto* list = f.control<QTreeView>("lstvw_TCPUsers");
    QAbstractItemModel* model = list->model();
    QCOMPARE(model->columnCount(), 2);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Slot"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("User"));
    // A click on the header therefore cannot start a sort of the rows.
    QVERIFY(!list->header()->sectionsClickable());
    QCOMPARE(list->columnWidth(1), 400);

    f.who({"Slot 0: alice", "Slot 3: <b>x", "Slot 5: carol"});
    QCOMPARE(model->rowCount(), 3);
    // A name is text as typed; no role hands it to anything that reads markup.
    QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("<b>x"));
    QVERIFY(!model->index(1, 1).data(Qt::ToolTipRole).isValid());
    // Every row has the user picture in front of its slot.
    QVERIFY(!model->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    // The picture belongs to the slot column alone.
    QVERIFY(!model->index(1, 1).data(Qt::DecorationRole).isValid());

    // The selection follows the slot across a refill, in the view too.
    f.window.selectRow(1);
    // selectedRows counts a row only when all its columns are selected, so this also proves that
    // the whole row is marked.
    QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(f.window.selectedRow(), 1);
    // Slot 3 moves from row 1 to row 0, and the selection has to move with it.
    f.who({"Slot 3: <b>x", "Slot 0: alice"});
    QCOMPARE(f.window.selectedRow(), 0);
    // Slot 3 is gone. The selection is dropped rather than passed to alice, who now stands in row
    // 0.
    f.who({"Slot 0: alice"});
    QCOMPARE(f.window.selectedRow(), -1);

    f.logic.clearUsers();
    QCOMPARE(model->rowCount(), 0);
}

void TestActiveUsersWindow::chatColours() {
    WindowFixture f;
    auto* chat = f.control<QTextEdit>("redit_Chat");
    QVERIFY(chat->isReadOnly());

    f.logic.AppendChatLine(QStringLiteral("[12:00:01] <b>admin</b> (bc): <i>not italic</i>"));
    f.logic.AppendChatLine(QStringLiteral("[12:00:02] plain line"));
    QCOMPARE(chat->toPlainText(), QStringLiteral("[12:00:01] <b>admin</b> : <i>not italic</i>\n"
                                                 "[12:00:02] plain line\n"));

    // Each piece in its colour; the line without a marker takes the colour before it.
    QList<QPair<QString, QColor>> runs;
    // A fragment is a stretch of text in one format, so each change of colour starts a new run.
    // Line ends separate blocks and appear in no fragment.
    for (QTextBlock block = chat->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.append({fragment.text(), fragment.charFormat().foreground().color()});
            // Bold or italic text would mean that the tags had been read as markup.
            QVERIFY(!fragment.charFormat().font().bold());
            QVERIFY(!fragment.charFormat().font().italic());
        }
    }
    // Two runs come from the first line and one from the second; the empty block after the last
    // newline adds none.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs[0].first, QStringLiteral("[12:00:01] <b>admin</b> : "));
    QCOMPARE(runs[0].second, QColor(Qt::black));
    QCOMPARE(runs[1].first, QStringLiteral("<i>not italic</i>"));
    QCOMPARE(runs[1].second, QColor(Qt::blue));
    QCOMPARE(runs[2].first, QStringLiteral("[12:00:02] plain line"));
    // The line before ended in blue, and a line without a marker goes on in that colour.
    QCOMPARE(runs[2].second, QColor(Qt::blue));

    f.logic.clearChat();
    QVERIFY(chat->toPlainText().isEmpty());
    f.logic.showNoChatPermission();
    QCOMPARE(chat->toPlainText(),
             QStringLiteral("You don't have permission to chat! Command: \"/bc\"\n"));
}

void TestActiveUsersWindow::chatFollowsEnd() {
    WindowFixture f;
    auto* chat = f.control<QTextEdit>("redit_Chat");
    QScrollBar* scroll = chat->verticalScrollBar();
    f.window.show();
    // The scroll range depends on the laid-out size, so the window has to be on screen before
    // lines are counted against it.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));

    // Stops at the first line that overflows, so the checks below see the view right after its
    // first scroll. The limit of 100 keeps the loop from running forever if no overflow comes.
    for (int i = 0; i < 100 && scroll->maximum() == 0; ++i) {
        f.logic.AppendChatLine(QStringLiteral("[12:00:00] admin (bc): line %1").arg(i));
    }
    // The first overflow of the fresh view shows its end.
    QVERIFY(scroll->maximum() > 0);
    QVERIFY(!f.logic.ChatFresh);
    QCOMPARE(scroll->value(), scroll->maximum());
    // The view is no longer fresh, so this line is followed only because the reader is at the end.
    f.logic.AppendChatLine(QStringLiteral("[12:00:01] admin (bc): next"));
    QCOMPARE(scroll->value(), scroll->maximum());

    // A reader who scrolled back keeps the place.
    scroll->setValue(0);
    f.logic.AppendChatLine(QStringLiteral("[12:00:02] admin (bc): later"));
    // The maximum is above 0, so position 0 is not the end and must stay put.
    QCOMPARE(scroll->value(), 0);
}

void TestActiveUsersWindow::chatEnabled_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("enabled at connect") << true;
    QTest::newRow("disabled at disconnect") << false;
}

void TestActiveUsersWindow::chatEnabled() {
    QFETCH(bool, on);

    WindowFixture f;
    auto* input = f.control<QLineEdit>("txt_ChatSend");
    auto* send = f.control<QToolButton>("spdbtn_Send");
    QVERIFY(!input->isEnabled() && !send->isEnabled());
    QVERIFY(send->autoRaise());

    // Takes the expected colours from the application's palette for this control, so the test
    // holds under any style.
    const QPalette standard = QApplication::palette(input);
    const QColor normal = standard.color(QPalette::Active, QPalette::Base);
    const QColor grey = standard.color(QPalette::Disabled, QPalette::WindowText);
    // If both colours were the same, the comparison at the end could not tell enabled from
    // disabled.
    QVERIFY(normal != grey);

    // Goes to the opposite state first. The controls start disabled, so without this step the
    // "disabled" row would pass even if the call did nothing.
    f.logic.setChatEnabled(!on);
    f.logic.setChatEnabled(on);
    QCOMPARE(input->isEnabled(), on);
    QCOMPARE(send->isEnabled(), on);
    QCOMPARE(input->palette().color(QPalette::Base), on ? normal : grey);
}

void TestActiveUsersWindow::sendKeys() {
    WindowFixture f;
    auto* input = f.control<QLineEdit>("txt_ChatSend");
    f.logic.setChatEnabled(true);

    QTest::keyClicks(input, QStringLiteral("hello <b>all</b>"));
    // Return has to send just as the button does; the second message below goes through the
    // button.
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(f.sender.lines, QStringList{"/bc hello <b>all</b>"});
    QVERIFY(input->text().isEmpty());

    input->setText(QStringLiteral("second"));
    QTest::mouseClick(f.control<QToolButton>("spdbtn_Send"), Qt::LeftButton);
    QCOMPARE(f.sender.lines, QStringList({"/bc hello <b>all</b>", "/bc second"}));

    // A line break can only come in by paste; it never reaches the wire.
    input->setText(QStringLiteral("a\nb"));
    QTest::keyClick(input, Qt::Key_Return);
    // The count is still 2: the text was refused as a whole, with one error box.
    QCOMPARE(f.sender.lines.size(), 2);
    QCOMPARE(f.platform.messages.size(), 1);
}

void TestActiveUsersWindow::menu() {
    WindowFixture f;
    auto* list = f.control<QTreeView>("lstvw_TCPUsers");
    auto* menu = f.control<QMenu>("popmen_TCPUsers");
    auto* item = f.control<QAction>("popmen_DisconnectUser");
    QCOMPARE(item->text(), QStringLiteral("Disconnect this user"));
    QVERIFY(!item->icon().isNull());
    f.window.show();
    f.who(kThree);

    // Without a selected row nothing opens.
    f.window.lstvw_TCPUsersMouseDown(QPoint(5, 5));
    // Filling the list selects no row, so the click finds no user to act on.
    QVERIFY(!menu->isVisible());

    f.window.selectRow(1);
    // The menu has to open without blocking, because the refill below must run while it is still
    // visible.
    f.window.lstvw_TCPUsersMouseDown(list->visualRect(list->model()->index(1, 0)).center());
    QVERIFY(menu->isVisible());
    // A refill while the menu is open moves another user into that row.
    f.who({"Slot 0: alice", "Slot 5: carol"});
    // The slot was captured when the menu opened, so this sends 3 for bob, although row 1 now
    // holds carol in slot 5.
    item->trigger();
    // Triggering the action from code does not close the menu as a real click would.
    menu->hide();
    QCOMPARE(f.sender.lines, QStringList{"/disconnect 3"});
    QCOMPARE(f.console, QStringList{"/disconnect 3"});

    f.window.setDisconnectEnabled(false);
    QVERIFY(!item->isEnabled());
    f.window.setDisconnectEnabled(true);
    QVERIFY(item->isEnabled());
}

void TestActiveUsersWindow::shownSignal() {
    WindowFixture f;
    QSignalSpy shown(&f.window, &Tfrm_ActiveTCPUsers::shown);
    f.window.show();
    QCOMPARE(shown.count(), 1);
    f.window.show();  // already visible: no second poll
    QCOMPARE(shown.count(), 1);
    // Escape hides the window, so the next show counts as a new opening and signals again.
    QTest::keyClick(&f.window, Qt::Key_Escape);
    QVERIFY(!f.window.isVisible());
    f.window.show();
    QCOMPARE(shown.count(), 2);
}

void TestActiveUsersWindow::showWithoutFocus() {
    // The main window with its command input, where the user is typing.
    QWidget main;
    auto* commandInput = new QLineEdit(&main);
    main.show();
    main.activateWindow();
    commandInput->setFocus();
    // Focus can only be compared once the main window is really active; before that there may be
    // no focus widget at all.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QTRY_COMPARE(QApplication::focusWidget(), commandInput);

    CheckingSender sender;
    // No console callback is needed, since nothing in this test sends a command.
    ActiveUsersLogic logic(sender, {});
    // Declared after its parent so that it is destroyed first. The other way round, the parent
    // would delete a child that lives on the stack.
    Tfrm_ActiveTCPUsers window(&main);
    window.attach(logic);
    // With chat allowed, the input is able to take the focus, which gives the checks below their
    // meaning.
    logic.setChatEnabled(true);
    QSignalSpy shown(&window, &Tfrm_ActiveTCPUsers::shown);
    auto* chatInput = window.findChild<QLineEdit*>("txt_ChatSend");

    // Checked before the event loop runs again: the offscreen platform activates every shown
    // window then, whatever it was asked; a desktop one keeps the focus where it is.
    window.showWithoutFocus();
    // An arriving line must not draw the focus into this window either.
    logic.AppendChatLine(QStringLiteral("[12:00:01] admin (bc): hello"));
    QVERIFY(window.isVisible());
    QCOMPARE(shown.count(), 1);
    QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(!chatInput->hasFocus());
    // This is the control that would get the focus once the window is activated; it must not have
    // moved to the input.
    QVERIFY(window.focusWidget() != chatInput);
    QCOMPARE(QApplication::focusWidget(), commandInput);
    QCOMPARE(QApplication::activeWindow(), &main);

    // Once hidden, the user's own opening is an ordinary one again.
    window.hide();
    QVERIFY(!window.testAttribute(Qt::WA_ShowWithoutActivating));
}

void TestActiveUsersWindow::chatFocusPassesOn() {
    WindowFixture f;
    auto* chat = f.control<QTextEdit>("redit_Chat");
    auto* input = f.control<QLineEdit>("txt_ChatSend");
    auto* list = f.control<QTreeView>("lstvw_TCPUsers");
    f.window.show();
    f.window.activateWindow();
    // Widgets receive the focus only in an active window, so the handover cannot be seen before
    // this.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));

    f.logic.setChatEnabled(true);
    chat->setFocus();
    // Retried, because the focus may be passed on only after the event loop has run.
    QTRY_VERIFY(input->hasFocus());

    f.logic.setChatEnabled(false);
    chat->setFocus();
    // The disabled input cannot take the focus, so the user list gets it.
    QTRY_VERIFY(list->hasFocus());
}

void TestActiveUsersWindow::resizeGoesToChat() {
    WindowFixture f;
    QCOMPARE(f.window.minimumSize(), QSize(527, 292));
    auto* chat = f.control<QTextEdit>("redit_Chat");
    auto* list = f.control<QTreeView>("lstvw_TCPUsers");
    // Starts above the minimum of 527 by 292, so the window really takes this size.
    f.window.resize(600, 340);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Read only after the window is exposed, when the layout has given the controls their final
    // widths.
    const int chatWidth = chat->width();
    const int listWidth = list->width();

    f.window.resize(800, 340);
    // From 600 to 800 the window gains 200, and all of it has to go to the chat while the list
    // keeps its width.
    QTRY_COMPARE(chat->width(), chatWidth + 200);
    QCOMPARE(list->width(), listWidth);
}

QTEST_MAIN(TestActiveUsersWindow)
#include "tst_activeuserswindow.moc"
