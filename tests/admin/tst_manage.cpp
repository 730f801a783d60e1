// The management panel: for each task, the checks in order with their exact texts, and what
// opens or is sent when they pass.
#include <QTest>

#include "admin/manage_panel.h"
#include "session/command_rights.h"
#include "support/fake_platform.h"
#include "support/player_doubles.h"

namespace {

// Writes each panel call as a short phrase into one list. The echo callbacks in the tests append
// to the same list, so one comparison proves the order between page switch, opened window and
// echo.
class RecordingHost : public ManageHost {
public:
    QStringList calls;
    void showConsolePage() override { calls << QStringLiteral("console page"); }
    void openTCPUsers() override { calls << QStringLiteral("tcp users"); }
    void openBans() override { calls << QStringLiteral("bans"); }
    void openMaps() override { calls << QStringLiteral("maps"); }
};

}  // namespace

// Qt Test runs each private slot as a test and pairs doubleClick with doubleClick_data through the
// suffix, so the two must be renamed together.
class TestManage : public QObject {
    Q_OBJECT
private slots:
    void doubleClick_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("commands");  // the command-list answer
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("sent");

        // Entries are separated by tabs. The user and ban commands stand here with a slash, while
        // the expected error texts name them with an exclamation mark.
        const QString all =
            QStringLiteral("/userlist\t/banlist\t!cc_maps\t!rcon\tright:silentcommands\t");
        const QStringList none;
        QTest::newRow("users") << 0 << true << all << false
                               << QStringList{"console page", "tcp users"} << "" << none;
        // The full command list is held here, so the error can come only from the connection
        // check.
        QTest::newRow("users offline")
            << 0 << false << all << false << none << "No connection established!" << none;
        QTest::newRow("users without command")
            << 0 << true << "/banlist\t" << false << none
            << "Insufficient rights for the following command: !userlist" << none;
        QTest::newRow("bans") << 1 << true << all << false << QStringList{"console page", "bans"}
                              << "" << none;
        QTest::newRow("bans without command")
            << 1 << true << "/userlist\t" << false << none
            << "Insufficient rights for the following command: !banlist" << none;
        QTest::newRow("maps") << 2 << true << all << false << QStringList{"console page", "maps"}
                              << "" << none;
        // The two failing maps rows each lack just one of the two requirements, so each pins one
        // message. Which message wins when both are missing is not fixed here.
        QTest::newRow("maps without right, command held")
            << 2 << true << "!cc_maps\t" << false << none
            << "You need \"right:silentcommands\" to use map management!" << none;
        QTest::newRow("maps without command")
            << 2 << true << "right:silentcommands\t" << false << none
            << "Insufficient rights for the following command: !cc_maps" << none;
        // "!cc_maps2" contains "!cc_maps", so a plain substring search would let this row pass.
        // The whole entry has to match.
        QTest::newRow("maps longer name only")
            << 2 << true << "right:silentcommands\t!cc_maps2\t" << false << none
            << "Insufficient rights for the following command: !cc_maps" << none;
        // The page switch comes before the echo, and the echo carries the line end that the
        // sender's record lacks.
        QTest::newRow("shutdown yes")
            << 3 << true << all << true << QStringList{"console page", "console:!rcon quit\r\n"}
            << "" << QStringList{"!rcon quit"};
        // A "no" leaves the call list empty, so even the console page must wait for the answer.
        QTest::newRow("shutdown no") << 3 << true << all << false << none << "" << none;
        // The queued answer is "yes" and still no question may appear: rights are checked before
        // asking.
        QTest::newRow("shutdown without command")
            << 3 << true << "/userlist\t" << true << none
            << "Insufficient rights for the following command: !rcon" << none;
        QTest::newRow("shutdown offline")
            << 3 << false << all << true << none << "No connection established!" << none;
        QTest::newRow("nothing selected") << -1 << true << all << true << none << "" << none;
    }
    void doubleClick() {
        QFETCH(int, item);
        QFETCH(bool, connected);
        QFETCH(QString, commands);
        QFETCH(bool, yes);
        QFETCH(QStringList, calls);
        QFETCH(QString, error);
        QFETCH(QStringList, sent);

        // The panel is not handed this object, yet its messages and questions are read from it
        // below, so it has to exist before the click.
        FakePlatform platform;
        platform.yesNoAnswers.enqueue(yes);
        RecordingSender sender;
        sender.connected = connected;
        CommandRights rights;
        rights.ParseCommandList(commands);
        RecordingHost host;
        ManagePanel panel(
            sender, rights,
            [&](const QString& line) { host.calls << QStringLiteral("console:") + line; }, host);

        panel.lstvw_ManageDblClick(item);
        QCOMPARE(host.calls, calls);
        QCOMPARE(sender.lines, sent);
        if (error.isEmpty()) {
            QVERIFY(platform.messages.isEmpty());
        } else {
            QCOMPARE(platform.messages.size(), 1);
            QCOMPARE(platform.messages[0].caption, QStringLiteral("Zarnik CC - Error"));
            QCOMPARE(platform.messages[0].text, error);
            QCOMPARE(platform.messages[0].icon, Platform::Icon::Error);
        }
        // "shutdown no" counts as asked too, because its error is empty. Rows that fail a check
        // must end before the question.
        const bool asked = item == 3 && error.isEmpty();
        QCOMPARE(platform.questions,
                 asked ? QStringList{"Zarnik CC|Really shut down gameserver?"} : QStringList{});
    }

    // The connection went while the question was open: nothing is echoed or sent.
    void shutdownAfterConnectionLost() {
        // Connected for the checks, gone once the question has been answered.
        struct LosingSender : RecordingSender {
            // Mutable because isConnected is const but has to count its calls.
            mutable int looks = 0;
            // The first call makes looks 1 and returns true, the second makes it 2 and returns
            // false. The panel may therefore look only once before the question; another early
            // look would end the click without asking.
            bool isConnected() const override { return ++looks < 2; }
        } sender;
        FakePlatform platform;
        platform.yesNoAnswers.enqueue(true);
        CommandRights rights;
        rights.ParseCommandList(QStringLiteral("!rcon\t"));
        RecordingHost host;
        ManagePanel panel(
            sender, rights, [&](const QString& line) { host.calls << line; }, host);
        panel.lstvw_ManageDblClick(ManagePanel::Shutdown);
        // One question proves that the first connection check and the rights check both passed.
        QCOMPARE(platform.questions.size(), 1);
        QVERIFY(sender.lines.isEmpty());
        // Not even "console page" is recorded, so the second connection check comes before the
        // page switch.
        QVERIFY(host.calls.isEmpty());
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.messages[0].text, QStringLiteral("No connection established!"));
    }
};

// Starts only a core application without a GUI, which is enough because no widget is created here.
// The moc include below is needed since the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestManage)
#include "tst_manage.moc"
