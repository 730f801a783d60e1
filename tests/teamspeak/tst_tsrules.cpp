// The watch's decisions: the announcement command and lines, the tree, ports and the join link.
#include <QTest>

#include "session/command_rights.h"
#include "teamspeak/ts_watch_rules.h"

namespace {

// The defaults, channel 1 and status "0", suit tests that look only at the name. The player id
// stays unset, as these rules are tested by name, channel and status.
TS_PLAYER player(const QString& name, qint32 channel = 1, const QString& status = "0") {
    TS_PLAYER p;
    p.Name = name;
    p.ChannelId = channel;
    p.Status = status;
    return p;
}

// Keeps the order of `names`, which the announcement tests rely on when they compare whole lines.
QList<TS_PLAYER> players(const QStringList& names) {
    QList<TS_PLAYER> list;
    for (const QString& name : names) {
        list.append(player(name));
    }
    return list;
}

TS_CHANNEL channel(qint32 id, qint32 parent, const QString& name) {
    TS_CHANNEL c;
    c.Id = id;
    c.ParentId = parent;
    c.Name = name;
    return c;
}

CommandRights rightsFrom(const QStringList& entries) {
    // The command-list answer: commands and "right:" entries, each ended by a tab.
    CommandRights rights;
    // join() puts tabs only between the entries, so the last one is added by hand: {"!kick",
    // "!say"} becomes "!kick", tab, "!say", tab.
    rights.ParseCommandList(entries.join(u'\t') + u'\t');
    return rights;
}

// The tree as indented lines "text [icon]".
void flatten(const TSTreeItem& item, int depth, QStringList& out) {
    // Two blanks per level make the nesting part of the compared text, and the icon's number is
    // shown so that a wrong icon fails as well.
    out << QString(depth * 2, u' ') + item.text + QStringLiteral(" [%1]").arg(int(item.icon));
    // Depth first and in the stored order, so a line's place shows both its parent and its
    // position among its siblings.
    for (const TSTreeItem& child : item.children) {
        flatten(child, depth + 1, out);
    }
}

}  // namespace

class TestTSRules : public QObject {
    Q_OBJECT
private slots:
    // The choice follows a fixed preference of !qsay, then !chat, then !say. The rows list the
    // commands in another order on purpose, so taking the first match in the list would fail.
    void announceCommand_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("commandList");
        QTest::addColumn<QString>("command");
        QTest::newRow("qsay first") << true << QStringList{"!say", "!chat", "!qsay"} << "!qsay";
        QTest::newRow("then chat") << true << QStringList{"!say", "!chat"} << "!chat";
        QTest::newRow("then say") << true << QStringList{"!kick", "!say"} << "!say";
        // With this right the command gets a leading slash: "!say" becomes "/!say".
        QTest::newRow("silent commands")
            << true << QStringList{"!say", "right:silentcommands"} << "/!say";
        // An empty command means that there is no way to announce. "/bc" is in the list but is not
        // among the commands used.
        QTest::newRow("none of them") << true << QStringList{"!kick", "/bc"} << "";
        QTest::newRow("not connected") << false << QStringList{"!qsay"} << "";
    }
    void announceCommand() {
        QFETCH(bool, connected);
        QFETCH(QStringList, commandList);
        QFETCH(QString, command);
        QCOMPARE(tswatch::AnnounceCommand(connected, rightsFrom(commandList)), command);
    }

    // `last` holds the names of the previous poll, `now` those of the current one. Joins are names
    // found only in `now`, leaves are names found only in `last`.
    void announcements_data() {
        QTest::addColumn<QStringList>("last");
        QTest::addColumn<QStringList>("now");
        QTest::addColumn<QStringList>("lines");
        // An empty previous list is treated like any other, so all present players count as new.
        QTest::newRow("first poll announces everyone")
            << QStringList{} << QStringList{"Ann", "Bob"}
            << QStringList{"!qsay ^/TS-Connects: ^NAnn, Bob"};
        // The lists are compared as sets of names; a mere change of order gives no line.
        QTest::newRow("same players: nothing")
            << QStringList{"Ann", "Bob"} << QStringList{"Bob", "Ann"} << QStringList{};
        // Names are the sole identity here: Bob becoming Bobby is seen as one player arriving and
        // another leaving.
        QTest::newRow("a rename is a join and a leave, joins first")
            << QStringList{"Ann", "Bob"} << QStringList{"Ann", "Bobby"}
            << QStringList{"!qsay ^/TS-Connects: ^NBobby", "!qsay ^/TS-Disconnects: ^NBob"};
        QTest::newRow("names compared exactly")
            << QStringList{"ann"} << QStringList{"Ann"}
            << QStringList{"!qsay ^/TS-Connects: ^NAnn", "!qsay ^/TS-Disconnects: ^Nann"};
        QTest::newRow("everyone left") << QStringList{"Ann", "Bob"} << QStringList{}
                                       << QStringList{"!qsay ^/TS-Disconnects: ^NAnn, Bob"};
        // Names come from the voice server and go into a game command line.
        QTest::newRow("control characters removed")
            << QStringList{} << QStringList{"Ev\r\nil", "\x01Tab\tby", "\x1b\x7f"}
            << QStringList{"!qsay ^/TS-Connects: ^NEvil, Tabby"};
    }
    // In the control character row, "Ev\r\nil" is sent as "Evil", so a name cannot start a new
    // line in the command. The third name has nothing left after the removal and is dropped, with
    // no stray comma at the end.
    void announcements() {
        QFETCH(QStringList, last);
        QFETCH(QStringList, now);
        QFETCH(QStringList, lines);
        QCOMPARE(tswatch::announcementLines("!qsay", last, players(now)), lines);
    }

    // The head is 23 characters long, which leaves 57 of the 80 for names. Names of 8 characters
    // with ", " between them take 48 for five and 58 for six, so a line holds five at most.
    void longAnnouncementsAreSplit() {
        QStringList names;
        for (int i = 0; i < 30; ++i) {
            // Padding to two digits makes all names equally long, from Player00 to Player29.
            names << QStringLiteral("Player%1").arg(i, 2, 10, QChar(u'0'));
        }
        const QString head = QStringLiteral("!qsay ^/TS-Connects: ^N");
        const QStringList lines = tswatch::announcementLines("!qsay", {}, players(names), 80);
        QVERIFY(lines.size() > 1);
        QStringList again;
        // Every line must be a full command with its own head, as each is sent by itself. Removing
        // the heads and joining the parts again shows that no name was lost, doubled, reordered or
        // cut at a split.
        for (const QString& line : lines) {
            QVERIFY2(line.size() <= 80, qPrintable(line));
            QVERIFY(line.startsWith(head));
            again += line.mid(head.size()).split(QStringLiteral(", "));
        }
        QCOMPARE(again, names);

        // A single name longer than a line is cut, not sent whole.
        const QStringList cut =
            tswatch::announcementLines("!qsay", {}, players({QString(500, u'x')}), 80);
        // The 500 characters are cut to 57, which with the head of 23 fills the limit exactly. The
        // rest is dropped and not carried over to a second line.
        QCOMPARE(cut.size(), 1);
        QCOMPARE(cut.first().size(), 80);
    }

    // The split's boundary: a list that fits the line limit exactly stays one line.
    void announcementSplitBoundary_data() {
        QTest::addColumn<int>("spare");  // characters the limit leaves beyond the whole list
        QTest::addColumn<QStringList>("lines");
        // 33 characters: 23 for the head and 10 for "Anna, Bert".
        const QString whole = QStringLiteral("!qsay ^/TS-Connects: ^NAnna, Bert");
        QTest::newRow("fits exactly: one line") << 0 << QStringList{whole};
        QTest::newRow("room to spare: one line") << 1 << QStringList{whole};
        // With a limit of 32 the second name no longer fits. The separator vanishes at the split,
        // so the first line does not end in a comma.
        QTest::newRow("one character over: split at the comma")
            << -1 << QStringList{"!qsay ^/TS-Connects: ^NAnna", "!qsay ^/TS-Connects: ^NBert"};
    }
    void announcementSplitBoundary() {
        QFETCH(int, spare);
        // The limit is measured from the same text that the rows expect, so `spare` is exact: a
        // slip of one in the length comparison fails one of the rows.
        const int whole = int(QStringLiteral("!qsay ^/TS-Connects: ^NAnna, Bert").size());
        QTEST(tswatch::announcementLines("!qsay", {}, players({"Anna", "Bert"}), whole + spare),
              "lines");
    }

    // Fields and records are set directly and nothing is parsed, so just the building of the tree
    // is tested.
    void tree() {
        TSQuery query({}, {}, {});
        // The literal is in two parts because "C" is a hex digit: written together, "\x01C" would
        // be read as one longer escape. The tree shows the name without the control byte.
        query.ServerName = QStringLiteral(
            "\x01"
            "Clan Voice");
        // Channel 5 comes before its parent 2, so parents cannot be looked up only among earlier
        // rows. Channel 6 has a parent that does not exist, and channel 7 lies below 5, which is a
        // sub-channel itself; neither appears in the tree.
        query.ChannelRecords = {
            channel(5, 2, "Sub before its parent"),
            channel(1, -1, "Lobby"),
            channel(2, -1, "Games"),
            channel(6, 99, "Orphan"),
            channel(7, 5, "Sub of a sub"),
            channel(8, 1, "Quiet"),
        };
        // Cid and Dan sit in the two channels left out, and Nobody in channel 42, which is not
        // listed, so all three are missing from the result. The other statuses give each shown
        // player an expected icon.
        query.PlayerRecords = {
            player("Ann", 1, "1"),  player("Bob", 5, "8"),     player("Cid", 6, "0"),
            player("Dan", 7, "16"), player("Eve", 2, "32"),    player("Fay", 1, "48"),
            player("Gus", 8, "0"),  player("Nobody", 42, "0"),
        };
        QStringList lines;
        flatten(tswatch::buildTree(query), 0, lines);
        // Within a channel the players come first and then the sub-channels, as with Ann, Fay and
        // Quiet under Lobby. Top-level channels keep the order of the records, so Lobby precedes
        // Games.
        const QStringList expected{
            "Clan Voice [0]", "  Lobby [2]",   "    Ann [9]",
            "    Fay [3]",    "    Quiet [2]", "      Gus [3]",
            "  Games [2]",    "    Eve [12]",  "    Sub before its parent [2]",
            "      Bob [10]",
        };
        QCOMPARE(lines, expected);
    }

    // The status is compared as a whole text and not bit by bit: "24" is 8 + 16 and still gets the
    // plain icon 3, as does "01" although its value is 1.
    void playerIcons_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("icon");
        QTest::newRow("commander") << "1" << 9;
        QTest::newRow("away") << "8" << 10;
        QTest::newRow("microphone muted") << "16" << 11;
        QTest::newRow("speakers muted") << "32" << 12;
        QTest::newRow("nothing") << "0" << 3;
        QTest::newRow("two flags") << "24" << 3;
        QTest::newRow("compared whole") << "01" << 3;
    }
    void playerIcons() {
        QFETCH(QString, status);
        QFETCH(int, icon);
        QCOMPARE(int(tswatch::playerIcon(status)), icon);
    }

    // Stricter than readNumber(), which would accept the blank and the plus sign and stop quietly
    // at the line break. Here the entire text must be a port from 1 to 65535.
    void ports_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");  // -1: refused
        QTest::newRow("default query port") << "51234" << 51234;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "65535" << 65535;
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("too large") << "65536" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blank") << " 8767" << -1;
        QTest::newRow("sign") << "+8767" << -1;
        // Refused as a whole and not read as 8767, so a text with a second line never yields a
        // port.
        QTest::newRow("line break") << "8767\r\nquit" << -1;
        QTest::newRow("long digits") << "0000008767" << -1;
    }
    void ports() {
        QFETCH(QString, text);
        QFETCH(int, port);
        const std::optional<quint16> parsed = tswatch::parsePort(text);
        // -1 stands for "refused" and cannot be mistaken for a result, as a quint16 is never
        // negative.
        QCOMPARE(parsed ? int(*parsed) : -1, port);
    }

    // Address and port are checked and can make the link fail, while any nickname is accepted and
    // encoded.
    void joinLinks_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("nickname");
        QTest::addColumn<QString>("link");  // empty: refused
        QTest::newRow("plain") << "ts.example.org"
                               << "8767"
                               << "admin"
                               << "teamspeak://ts.example.org:8767/nickname=admin";
        QTest::newRow("address") << "10.0.0.5"
                                 << "9000"
                                 << "Zarnik"
                                 << "teamspeak://10.0.0.5:9000/nickname=Zarnik";
        // Each character with a meaning in a URL is escaped, so "/" becomes %2F and "%" itself
        // %25. Left as they are, "?" or "#" would end the path and cut the nickname short.
        QTest::newRow("nickname encoded")
            << "ts.example.org"
            << "8767"
            << "a b/c?d#e&f=g%"
            << "teamspeak://ts.example.org:8767/nickname=a%20b%2Fc%3Fd%23e%26f%3Dg%25";
        // An empty nickname still gives a link, whereas an empty address does not.
        QTest::newRow("empty nickname") << "ts.example.org"
                                        << "8767"
                                        << ""
                                        << "teamspeak://ts.example.org:8767/nickname=";
        QTest::newRow("no address") << ""
                                    << "8767"
                                    << "admin"
                                    << "";
        // With this address the ":8767" would end up behind the "?" and no longer be the port, so
        // the address is refused and not encoded.
        QTest::newRow("address with a path") << "evil.org/x?y"
                                             << "8767"
                                             << "admin"
                                             << "";
        QTest::newRow("address with a space") << "ts example"
                                              << "8767"
                                              << "admin"
                                              << "";
        // The letter makes the whole port invalid; a lenient reading would have linked to port 87.
        QTest::newRow("port not a number") << "ts.example.org"
                                           << "87a"
                                           << "admin"
                                           << "";
        QTest::newRow("port out of range") << "ts.example.org"
                                           << "70000"
                                           << "admin"
                                           << "";
    }
    void joinLinks() {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, nickname);
        QFETCH(QString, link);
        const std::optional<QUrl> url = tswatch::joinLink(address, port, nickname);
        // FullyEncoded keeps the escapes in the text, while the default form may show some of them
        // decoded. A refused link gives a null string, which compares equal to the empty one in
        // the row.
        QCOMPARE(url ? url->toString(QUrl::FullyEncoded) : QString(), link);
    }
};

// QUrl needs no display, so a QCoreApplication is enough for these tests.
QTEST_GUILESS_MAIN(TestTSRules)
#include "tst_tsrules.moc"
