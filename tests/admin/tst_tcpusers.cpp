// The TCP accounts window: its handlers' checks in order, the exact lines sent, the list from
// the add-on's answer, and the form following real selection changes only.
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "admin/frm_tcpusers.h"
#include "admin/tcp_users_logic.h"
#include "support/fake_platform.h"
#include "support/player_doubles.h"

namespace {

// Keeps the form and the selection in plain members. The logic reads them through selectedRow()
// and form() and writes through the setters, while tests set the members directly, which raises no
// selection change.
class FakeTCPUsersView : public TCPUsersView {
public:
    int row = -1;
    // Level "3" is also what the form returns to after a successful send.
    AccountForm f{QString(), QStringLiteral("3"), QString(), QString()};
    bool accountSelected = false;
    bool updateEnabled = false;

    int selectedRow() const override { return row; }
    void selectRow(int r) override { row = r; }
    AccountForm form() const override { return f; }
    void setUserName(const QString& name) override { f.userName = name; }
    void setLevel(const QString& level) override { f.level = level; }
    void clearPasswords() override { f.pass1.clear(), f.pass2.clear(); }
    // Sets both flags, so updateEnabled follows the selection until setUpdateEnabled() changes it
    // separately.
    void setAccountSelected(bool selected) override {
        accountSelected = selected;
        updateEnabled = selected;
    }
    void setUpdateEnabled(bool on) override { updateEnabled = on; }
};

// A logic with its view attached and two accounts loaded: row 0 is admin with level 5, row 1 is
// bob with level 3. The sender is declared before the logic that refers to it, so it also outlives
// it.
struct Fixture {
    FakePlatform platform;
    RecordingSender sender;
    FakeTCPUsersView view;
    TCPUsersLogic logic{sender};

    Fixture() {
        logic.setView(&view);
        logic.clearUserList();
        // The run of spaces pads the name to a column; the parser must yield "admin" and "5"
        // without it.
        logic.ParseUserRow(QStringLiteral("ZRK-ANSWER-2 admin            5"));
        logic.ParseUserRow(QStringLiteral("ZRK-ANSWER-2 bob              3"));
    }
    // Joins each message to "caption|text", so that one string list checks number, order, caption
    // and text together.
    QStringList messages() const {
        QStringList out;
        for (const auto& m : platform.messages) {
            out << m.caption + QLatin1Char('|') + m.text;
        }
        return out;
    }
};

const QString kFill = QStringLiteral("Error|Please fill in all requested fields!");
const QString kMismatch = QStringLiteral("Error|Passwords do not match!");

}  // namespace

// Most checks run the button handlers against the fake view; windowFollowsSelection() uses the
// real window with mouse and keyboard events.
class TestTCPUsers : public QObject {
    Q_OBJECT
private slots:
    // "selected" is the list row, with -1 for none and 1 for bob. Empty "lines" and "messages"
    // together mean that the handler must do nothing visible.
    void actions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("form");  // name, level, password, repeat
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("messages");

        const QStringList list{"ZRK-2:/userlist"};
        // The password comes last on the line and may hold a space: "pw 1" is sent as it is. Name
        // and level stand before it and must each be a single word.
        QTest::newRow("add") << "add" << -1 << QStringList{"carl", "4", "pw 1", "pw 1"} << true
                             << QStringList{"/useradd carl 4 pw 1", "ZRK-2:/userlist"}
                             << QStringList{};
        QTest::newRow("add missing repeat") << "add" << -1 << QStringList{"carl", "4", "pw", ""}
                                            << true << QStringList{} << QStringList{kFill};
        // The level is empty and the passwords differ too; just the fill-in message may appear, so
        // the check for empty boxes comes before the comparison.
        QTest::newRow("add empty level first") << "add" << -1 << QStringList{"carl", "", "a", "b"}
                                               << true << QStringList{} << QStringList{kFill};
        QTest::newRow("add mismatch") << "add" << -1 << QStringList{"carl", "4", "a", "b"} << true
                                      << QStringList{} << QStringList{kMismatch};
        // A complete and matching form while offline: no line and no message, and what was typed
        // stays in place.
        QTest::newRow("add offline silent") << "add" << -1 << QStringList{"carl", "4", "a", "a"}
                                            << false << QStringList{} << QStringList{};
        QTest::newRow("add name with space")
            << "add" << -1 << QStringList{"carl x", "4", "a", "a"} << true << QStringList{}
            << QStringList{
                   "Error|The user name \"carl x\" cannot be sent: it must be one word "
                   "without spaces or control characters. Nothing was sent."};
        // A space in the level would add words to the command line, so anything but digits is
        // refused and the message quotes the input.
        QTest::newRow("add level not digits")
            << "add" << -1 << QStringList{"carl", "4 /quit", "a", "a"} << true << QStringList{}
            << QStringList{
                   "Error|The level \"4 /quit\" cannot be sent: it must be a number "
                   "(digits only). Nothing was sent."};
        // Both boxes hold the same text, so the comparison passes and the character check has to
        // catch it. Sent as it is, the line feed would put "/quit" on a line of its own. The
        // message does not show the password.
        QTest::newRow("add password with line feed")
            << "add" << -1 << QStringList{"carl", "4", "a\n/quit", "a\n/quit"} << true
            << QStringList{}
            << QStringList{
                   "Error|The password cannot be sent: it must not contain line breaks "
                   "or other control characters. Nothing was sent."};

        QTest::newRow("level") << "level" << 1 << QStringList{"bob", "4", "", ""} << true
                               << QStringList{"/userlevel bob 4", "ZRK-2:/userlist"}
                               << QStringList{};
        QTest::newRow("level without selection") << "level" << -1 << QStringList{"bob", "4", "", ""}
                                                 << true << QStringList{} << QStringList{};
        // A level change sends no password, yet the two boxes are still compared: "x" against an
        // empty box is a mismatch, while two empty boxes pass.
        QTest::newRow("level passwords differ") << "level" << 1 << QStringList{"bob", "4", "x", ""}
                                                << true << QStringList{} << QStringList{kMismatch};
        QTest::newRow("level empty") << "level" << 1 << QStringList{"bob", "", "", ""} << true
                                     << QStringList{} << QStringList{kFill};
        QTest::newRow("level offline") << "level" << 1 << QStringList{"bob", "4", "", ""} << false
                                       << QStringList{} << QStringList{};

        QTest::newRow("password") << "password" << 1 << QStringList{"bob", "3", "n3w", "n3w"}
                                  << true << QStringList{"/userpassword bob n3w", "ZRK-2:/userlist"}
                                  << QStringList{};
        // An empty repeat box counts as missing, not as different, so the fill-in message wins
        // here too.
        QTest::newRow("password missing") << "password" << 1 << QStringList{"bob", "3", "n3w", ""}
                                          << true << QStringList{} << QStringList{kFill};
        QTest::newRow("password mismatch") << "password" << 1 << QStringList{"bob", "3", "a", "b"}
                                           << true << QStringList{} << QStringList{kMismatch};

        // The name box is empty on purpose: the name for "/userdel" is taken from the selected
        // row, here bob.
        QTest::newRow("delete") << "delete" << 1 << QStringList{"", "3", "", ""} << true
                                << QStringList{"/userdel bob", "ZRK-2:/userlist"} << QStringList{};
        QTest::newRow("delete offline") << "delete" << 1 << QStringList{"", "3", "", ""} << false
                                        << QStringList{} << QStringList{};
        QTest::newRow("delete nothing selected") << "delete" << -1 << QStringList{"", "3", "", ""}
                                                 << true << QStringList{} << QStringList{};
    }
    void actions() {
        QFETCH(QString, action);
        QFETCH(int, selected);
        QFETCH(QStringList, form);
        QFETCH(bool, connected);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, messages);

        Fixture f;
        // Set without going through the logic, so the form below stays exactly as the row of the
        // table gives it.
        f.view.row = selected;
        f.view.f = {form[0], form[1], form[2], form[3]};
        f.sender.connected = connected;
        if (action == QLatin1String("add")) {
            f.logic.btn_AddUserClick();
        } else if (action == QLatin1String("level")) {
            f.logic.btn_UpdateLevelClick();
        } else if (action == QLatin1String("password")) {
            f.logic.btn_UpdatePassClick();
        } else {
            f.logic.btn_DeleteUserClick();
        }
        QCOMPARE(f.sender.lines, lines);
        QCOMPARE(f.messages(), messages);
        // Delete is left out because it is not held to the form reset; its rows with sent lines
        // take neither branch.
        if (!lines.isEmpty() && action != QLatin1String("delete")) {
            // Sent: the form starts over and the list is asked for anew.
            QCOMPARE(f.view.f.userName, QString());
            QCOMPARE(f.view.f.level, QStringLiteral("3"));
            QCOMPARE(f.view.f.pass1, QString());
            // The old rows go as soon as the request is sent, so the list stays empty until the
            // answer arrives.
            QCOMPARE(f.logic.model()->count(), 0);
        } else if (lines.isEmpty()) {
            // Nothing was sent, so the user must be able to correct the input: the name is still
            // there and both accounts are still listed.
            QCOMPARE(f.view.f.userName, form[0]);
            QCOMPARE(f.logic.model()->count(), 2);
        }
    }

    // A name taken from the add-on's answer is checked like a typed one before "/userdel".
    void deleteRefusesReceivedNameThatIsNotAWord() {
        Fixture f;
        // The control character sits inside the name and is no space, so the row parses as one
        // account and lands in row 2, after the two of the fixture.
        f.logic.ParseUserRow(QStringLiteral("ZRK-ANSWER-2 eve\x01x 2"));
        f.view.row = 2;
        f.logic.btn_DeleteUserClick();
        QVERIFY(f.sender.lines.isEmpty());
        QCOMPARE(f.platform.messages.size(), 1);
        QCOMPARE(f.platform.messages[0].caption, QStringLiteral("Zarnik CC - Error"));
    }

    void listFromAnswer() {
        Fixture f;
        QCOMPARE(f.logic.model()->count(), 2);
        QCOMPARE(f.logic.model()->rowCells(1), (QStringList{"bob", "3"}));
        // With no space there is no level to split off; the row is refused with false and the list
        // stays as it was.
        QVERIFY(!f.logic.ParseUserRow(QStringLiteral("ZRK-ANSWER-2 nospace")));
        QCOMPARE(f.logic.model()->count(), 2);

        // A refusal takes the accounts already listed away as well as telling the user.
        f.logic.userListRefused();
        QCOMPARE(f.logic.model()->count(), 0);
        QCOMPARE(f.platform.messages.size(), 1);
        QVERIFY(f.platform.messages[0].posted);
        QCOMPARE(f.platform.messages[0].caption, QStringLiteral("Zarnik CC - Error"));
        QCOMPARE(f.platform.messages[0].text, QStringLiteral("Insufficient rights!"));
    }

    void showRequestsListOnlyWhenConnected() {
        Fixture f;
        // Starts out enabled, so the check below shows that FormShow() switches the update buttons
        // off even when it sends nothing.
        f.view.updateEnabled = true;
        f.sender.connected = false;
        f.logic.FormShow();
        QVERIFY(f.sender.lines.isEmpty());
        // Offline the old rows stay, as no answer would come to replace them; connected, the list
        // is emptied along with the request.
        QCOMPARE(f.logic.model()->count(), 2);
        QVERIFY(!f.view.updateEnabled);
        f.sender.connected = true;
        f.logic.FormShow();
        QCOMPARE(f.sender.lines, QStringList{"ZRK-2:/userlist"});
        QCOMPARE(f.logic.model()->count(), 0);
    }

    // The window: a real selection fills and locks the form, a refill does not wipe what the
    // user typed, hiding clears the passwords.
    void windowFollowsSelection() {
        // Created before the window, so the logic is still there when the window is destroyed.
        Fixture f;
        Tfrm_TCPUsers window;
        window.attach(f.logic);
        window.show();
        // The clicks below aim at positions taken from the list's layout, so the window has to be
        // on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* name = window.findChild<QLineEdit*>(QStringLiteral("txt_Username"));
        auto* level = window.findChild<QLineEdit*>(QStringLiteral("txt_Level"));
        auto* pass1 = window.findChild<QLineEdit*>(QStringLiteral("txt_Pass1"));
        auto* add = window.findChild<QPushButton*>(QStringLiteral("btn_AddUser"));
        auto* updateLevel = window.findChild<QPushButton*>(QStringLiteral("btn_UpdateLevel"));
        auto* list = window.findChild<QTableView*>(QStringLiteral("lstvw_TCPUsers"));
        // Shown while connected: the list was asked for and emptied; the answer fills it.
        QCOMPARE(f.sender.lines, QStringList{"ZRK-2:/userlist"});
        f.logic.clearUserList();
        f.logic.ParseUserRow(QStringLiteral("ZRK-ANSWER-2 admin 5"));
        // A name with markup but no space is a valid single word; it must reach the name box
        // character by character.
        f.logic.ParseUserRow(QStringLiteral("ZRK-ANSWER-2 <b>bob</b> 3"));

        // Clicks row 1 through the viewport, so the selection changes the way it does for a user
        // and not by a call to the logic.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(name->text(), QStringLiteral("<b>bob</b>"));
        QCOMPARE(level->text(), QStringLiteral("3"));
        QVERIFY(!name->isEnabled());
        QVERIFY(!add->isEnabled());
        QVERIFY(updateLevel->isEnabled());

        // A click on the empty part of the list resets the form.
        pass1->setText(QStringLiteral("typed"));
        // Aims three pixels above the lower edge of the viewport, which lies below the two rows as
        // long as the list is taller than they are.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(5, list->viewport()->height() - 3));
        QCOMPARE(window.selectedRow(), -1);
        QCOMPARE(name->text(), QString());
        // The form's starting level; bob's own level happens to be the same.
        QCOMPARE(level->text(), QStringLiteral("3"));
        QCOMPARE(pass1->text(), QString());
        QVERIFY(name->isEnabled());
        QVERIFY(!updateLevel->isEnabled());

        // Typing a new account while the list is refilled keeps every box.
        name->setText(QStringLiteral("carl"));
        level->setText(QStringLiteral("4"));
        pass1->setText(QStringLiteral("secret"));
        // Nothing is selected at this point, so emptying the list changes no selection. A form
        // reset tied to the refill itself would wipe the three boxes here.
        f.logic.clearUserList();
        f.logic.ParseUserRow(QStringLiteral("ZRK-ANSWER-2 admin 5"));
        QCOMPARE(name->text(), QStringLiteral("carl"));
        QCOMPARE(level->text(), QStringLiteral("4"));
        QCOMPARE(pass1->text(), QStringLiteral("secret"));

        // A refill that removes the selected account unlocks the form.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(!name->isEnabled());
        // Here admin is selected, so the same call does end a selection and has to free the name
        // box and the add button again.
        f.logic.clearUserList();
        QVERIFY(name->isEnabled());
        QVERIFY(add->isEnabled());
        QVERIFY(!updateLevel->isEnabled());

        pass1->setText(QStringLiteral("secret"));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        // The box was filled just before closing, so an empty one shows that hiding the window
        // cleared it and no password waits there for the next show.
        QCOMPARE(pass1->text(), QString());
    }
};

QTEST_MAIN(TestTCPUsers)
#include "tst_tcpusers.moc"
