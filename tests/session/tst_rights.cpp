// The command list answer turned into commands and rights, and the tests on them.
#include <QTest>

#include "session/command_rights.h"

// Feeds command list answers to CommandRights and checks the two lists it builds, the lookup, the
// printed list and the command prefix. ParseCommandList() fills the state that the other methods
// read, so each test parses first and asks afterwards. The input is the text the dispatcher
// collects, with a tab behind every row. The state lasts until another answer with content or
// clear() replaces it.
class TestRights : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QStringList>("rights");

        // The sort puts "!" before "/" and B before k. The words behind a command, such as "text"
        // or "5", hold no command sign and fall away.
        QTest::newRow("commands sorted, descriptions dropped")
            << "!kick  Kicks a player\t/bc text\t!Ban 5\t" << QStringList{"!Ban", "!kick", "/bc"}
            << QStringList{};
        // The spelling met first is the one that stays.
        QTest::newRow("duplicate ignoring case")
            << "!kick\t!KICK\t!kick\t" << QStringList{"!kick"} << QStringList{};
        QTest::newRow("rights") << "Rights: right:silentcommands right:etconsole_log\t"
                                << QStringList{} << QStringList{"silentcommands", "etconsole_log"};
        QTest::newRow("slash anywhere makes a command")
            << "a/b\tplain\t" << QStringList{"a/b"} << QStringList{};
        // The token is accepted although "right:" is not at its front, and the first six
        // characters are cut whatever they are. "xright" goes and ":abc" remains.
        QTest::newRow("right token cut at its 7th character")
            << "xright:abc\t" << QStringList{} << QStringList{":abc"};
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QStringList, commands);
        QFETCH(QStringList, rights);
        CommandRights r;
        r.ParseCommandList(text);
        QCOMPARE(r.Commands(), commands);
        QCOMPARE(r.Rights(), rights);
    }

    void emptyAnswerKeepsLists() {
        CommandRights r;
        r.ParseCommandList("!kick\t");
        // An empty answer is no news and must not wipe the known commands; only clear() does that.
        r.ParseCommandList(QString());
        QCOMPARE(r.Commands(), QStringList{"!kick"});
    }

    void tests_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("held");
        QTest::newRow("same case") << "!kick" << true;
        QTest::newRow("other case") << "!KICK" << true;
        // The whole name has to match apart from case, neither a part of it nor more than it.
        QTest::newRow("prefix only") << "!kic" << false;
        QTest::newRow("longer name") << "!kickall" << false;
    }
    void tests() {
        QFETCH(QString, name);
        QFETCH(bool, held);
        CommandRights r;
        r.ParseCommandList("!Kick\t");
        QCOMPARE(r.HasCommand(name), held);
    }

    void commandListLines() {
        CommandRights r;
        r.ParseCommandList("/bc\t!kick\t");
        // Without a connection only the hint is returned, even though commands are still stored.
        QCOMPARE(r.commandListLines(false),
                 QStringList{"You must be connected to a server to view the command list!"});
        QCOMPARE(r.commandListLines(true), (QStringList{"---Begin of command list---", "!kick",
                                                        "/bc", "----End of command list----"}));
    }

    void prefixFollowsSilentRight() {
        CommandRights r;
        QCOMPARE(r.GameCommandPrefix(), QStringLiteral("!"));
        // The right is written here with capitals, yet the silent prefix applies, so its name is
        // compared without regard to case.
        r.ParseCommandList("!kick right:SilentCommands\t");
        QCOMPARE(r.GameCommandPrefix(), QStringLiteral("/!"));
        r.clear();
        QCOMPARE(r.GameCommandPrefix(), QStringLiteral("!"));
    }
};

QTEST_GUILESS_MAIN(TestRights)
#include "tst_rights.moc"
