// Player list rows, statistics rows and disconnect removal turned into the player model.
#include <QSignalSpy>
#include <QTest>

#include "players/player_list.h"
#include "settings/settings.h"

namespace {

// Feeds answer rows and disconnect lines to a PlayerList and compares the records it ends up with.
// ParsePlayerRow() adds a record, ParsePlayerStatsRow() fills in the statistics of a record that
// already has the slot, and RemoveDisconnectedPlayer() takes one out by name. ClearPlayers()
// starts a new listing and drops the rows parsed so far. A removal must refill the views once,
// while a statistics row must not refill them.
const QString kListTag = QStringLiteral("ZRK-ANSWER-0 ");
const QString kStatsTag = QStringLiteral("ZRK-ANSWER-8 ");

// The state of a record before any statistics arrive; playerRow() expects exactly this for a newly
// parsed player.
MYPLAYERSTATS allUnknown() {
    const QString na = QStringLiteral("N/A");
    return {na, na, na, na, na, na, na, na};
}

MYPLAYERS player(const QString& name, int slot) {
    MYPLAYERS p;
    p.Name = name;
    p.Slot = slot;
    p.Stats = allUnknown();
    return p;
}

}  // namespace

class TestPlayerRows : public QObject {
    Q_OBJECT
private slots:
    void playerRow_data() {
        QTest::addColumn<QString>("row");
        // The return value and whether a record was added are separate results. A row that is cut
        // short returns true but adds nothing, while a slot or level that is not a number returns
        // false.
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("added");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("guid");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("tkIndex");
        QTest::addColumn<QString>("playerClass");
        QTest::addColumn<QString>("name");

        // Runs of spaces are shortened before the row is split, so padded columns still line up,
        // and the two spaces inside the name become one.
        QTest::newRow("padded columns, two-word name")
            << kListTag + "3   1  ABCD  1.2.3.4  b  0.00  M  Big  Bob" << true << true << 3 << 1
            << "ABCD"
            << "1.2.3.4"
            << "b"
            << "0.00"
            << "M"
            << "Big Bob";
        // Only one field is left after the TK index, so it is taken as the name and the class
        // stays empty.
        QTest::newRow("class missing, one-word name")
            << kListTag + "3 1 ABCD 1.2.3.4 b 0.00 Bob" << true << true << 3 << 1 << "ABCD"
            << "1.2.3.4"
            << "b"
            << "0.00"
            << ""
            << "Bob";
        QTest::newRow("cut after the team letter is dropped")
            << kListTag + "3 1 ABCD 1.2.3.4 b" << true << false << 0 << 0 << ""
            << ""
            << ""
            << ""
            << ""
            << "";
        // Nothing is left that could be the name, so no record is made, though the row still
        // counts as handled.
        QTest::newRow("cut after the TK index is dropped")
            << kListTag + "3 1 ABCD 1.2.3.4 b 0.00" << true << false << 0 << 0 << ""
            << ""
            << ""
            << ""
            << ""
            << "";
        // Five spaces shrink to two, not one, which leaves an empty field between them. Each later
        // value then lands one column further on: the team is empty, b becomes the TK index, 0.00
        // the class, and M joins the name.
        QTest::newRow("five spaces leave an empty team field")
            << kListTag + "3 1 ABCD 1.2.3.4     b 0.00 M Bob" << true << true << 3 << 1 << "ABCD"
            << "1.2.3.4"
            << ""
            << "b"
            << "0.00"
            << "M Bob";
        QTest::newRow("colour codes and spaces in the name")
            << kListTag + "12 0 F00D 10.0.0.1 r 1.50 S ^1The ^7Big One" << true << true << 12 << 0
            << "F00D"
            << "10.0.0.1"
            << "r"
            << "1.50"
            << "S"
            << "^1The ^7Big One";
        QTest::newRow("negative level")
            << kListTag + "4 -1 AB 1.1.1.1 s 0.00 E Eve" << true << true << 4 << -1 << "AB"
            << "1.1.1.1"
            << "s"
            << "0.00"
            << "E"
            << "Eve";
        QTest::newRow("tag only") << QStringLiteral("ZRK-ANSWER-0") << true << false << 0 << 0 << ""
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "";
        QTest::newRow("slot not a number")
            << kListTag + "x 1 ABCD 1.2.3.4 b 0.00 M Bob" << false << false << 0 << 0 << ""
            << ""
            << ""
            << ""
            << ""
            << "";
        QTest::newRow("level not a number")
            << kListTag + "3 one ABCD 1.2.3.4 b 0.00 M Bob" << false << false << 0 << 0 << ""
            << ""
            << ""
            << ""
            << ""
            << "";
        // 4294967299 is 2^32 + 3. A conversion that wrapped around would store it as slot 3, so
        // the row has to be refused.
        QTest::newRow("slot beyond 32 bits")
            << kListTag + "4294967299 1 ABCD 1.2.3.4 b 0.00 M Bob" << false << false << 0 << 0 << ""
            << ""
            << ""
            << ""
            << ""
            << "";
    }
    void playerRow() {
        QFETCH(QString, row);
        QFETCH(bool, accepted);
        QFETCH(bool, added);
        Settings settings;
        PlayerList list(settings);
        QCOMPARE(list.ParsePlayerRow(row), accepted);
        QCOMPARE(list.Players.size(), added ? 1 : 0);
        // The other columns of such a row are only fillers, and there is no first record to read.
        if (!added) {
            return;
        }
        const MYPLAYERS& p = list.Players.first();
        QTEST(int(p.Slot), "slot");
        QTEST(int(p.Level), "level");
        QTEST(p.Guid, "guid");
        QTEST(p.IP, "ip");
        QTEST(p.Team, "team");
        QTEST(p.TKIndex, "tkIndex");
        QTEST(p.Class, "playerClass");
        QTEST(p.Name, "name");
        QCOMPARE(p.Stats, allUnknown());
    }

    // A run of n spaces inside the name shows how the two collapsing passes shorten it.
    void spaceRuns_data() {
        QTest::addColumn<int>("run");
        QTest::addColumn<int>("left");
        // The values fit a pass that turns three spaces into one, followed by a pass that turns
        // two into one. A run of 5 becomes 3 and then 2, 6 becomes 2 and then 1, and 11 becomes 5
        // and then 3. A longer run can therefore leave fewer spaces than a shorter one.
        const int left[] = {1, 1, 1, 1, 2, 1, 2, 2, 2, 2, 3, 2};
        for (int n = 1; n <= 12; ++n) {
            QTest::addRow("%d spaces", n) << n << left[n - 1];
        }
    }
    void spaceRuns() {
        QFETCH(int, run);
        QFETCH(int, left);
        Settings settings;
        PlayerList list(settings);
        QVERIFY(list.ParsePlayerRow(kListTag + "1 0 G I b 0.00 M A" + QString(run, u' ') + "B"));
        QCOMPARE(list.Players.size(), 1);
        QCOMPARE(list.Players.first().Name, "A" + QString(left, u' ') + "B");
    }

    void headerTwiceKeepsOnlyLaterRows() {
        Settings settings;
        PlayerList list(settings);
        list.ClearPlayers();
        QVERIFY(list.ParsePlayerRow(kListTag + "1 0 G I b 0.00 M Early"));
        // The second header arrives before any views were filled, and Early must be gone all the
        // same.
        list.ClearPlayers();
        QVERIFY(list.ParsePlayerRow(kListTag + "2 0 G I r 0.00 M Late"));
        QCOMPARE(list.Players.size(), 1);
        QCOMPARE(list.Players.first().Name, QStringLiteral("Late"));
    }

    void statsRow_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("changed");  // index into the fixture's players, -1 for none
        QTest::addColumn<QStringList>("stats");

        const QStringList full{"10", "2", "5.00", "0", "0", "0.00", "1.25", "12:34"};
        QTest::newRow("all eight with trailing name")
            << kStatsTag + "3  10  2  5.00  0  0  0.00  1.25  12:34  Bob" << 0 << full;
        // Only the value at index 7 goes back to N/A. The seven before it are each followed by
        // another field and are stored as usual.
        QStringList noTime = full;
        noTime[7] = "N/A";
        QTest::newRow("last value without a name after it is not stored")
            << kStatsTag + "3 10 2 5.00 0 0 0.00 1.25 12:34" << 0 << noTime;
        // The 10 and 2 read before the N/A are kept, while the good values after it are no longer
        // looked at.
        QTest::newRow("N/A stops the row")
            << kStatsTag + "3 10 2 N/A 0 0 0.00 1.25 12:34 Bob" << 0
            << QStringList{"10", "2", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"};
        QTest::newRow("extra fields ignored")
            << kStatsTag + "3 10 2 5.00 0 0 0.00 1.25 12:34 99 Bob" << 0 << full;
        // The players at index 1 and 2 share slot 7, and just the one at index 1 may change.
        QTest::newRow("duplicate slot: first record only")
            << kStatsTag + "7 10 2 5.00 0 0 0.00 1.25 12:34 Bob" << 1 << full;
        QTest::newRow("unknown slot")
            << kStatsTag + "9 10 2 5.00 0 0 0.00 1.25 12:34 Bob" << -1 << QStringList{};
        QTest::newRow("slot not a number")
            << kStatsTag + "x 10 2 5.00 0 0 0.00 1.25 12:34 Bob" << -1 << QStringList{};
        QTest::newRow("N/A in the slot field")
            << kStatsTag + "N/A 10 2 5.00 0 0 0.00 1.25 12:34 Bob" << -1 << QStringList{};
    }
    void statsRow() {
        QFETCH(QString, row);
        QFETCH(int, changed);
        QFETCH(QStringList, stats);
        Settings settings;
        PlayerList list(settings);
        list.Players = {player("Bob", 3), player("Ann", 7), player("Ann2", 7)};
        // A copy of the whole list with at most one record's statistics replaced, so the
        // comparison also shows that no other record or field was touched.
        PlayerRecords expected = list.Players;
        // Rows that change nothing carry an empty list of values, which must not be indexed.
        if (changed >= 0) {
            MYPLAYERSTATS& s = expected[changed].Stats;
            s = {stats[0], stats[1], stats[2], stats[3], stats[4], stats[5], stats[6], stats[7]};
        }
        QSignalSpy refills(&list, &PlayerList::viewsRefilled);
        // The result is true even for an unknown or unreadable slot, unlike ParsePlayerRow(),
        // which returns false for a slot it can't read.
        QVERIFY(list.ParsePlayerStatsRow(row));
        QCOMPARE(list.Players, expected);
        QCOMPARE(refills.count(), 0);
    }

    void disconnect_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("left");

        // The first listed player whose name occurs in the line is removed. Bobby begins with Bob,
        // so both names occur, and the order of the list decides which of them goes.
        const QString bobby = QStringLiteral("ZRK-INFO: Bobby disconnected on slot 4");
        QTest::newRow("shorter name first wins")
            << QStringList{"Bob", "Bobby"} << bobby << true << QStringList{"Bobby"};
        QTest::newRow("longer name first wins")
            << QStringList{"Bobby", "Bob"} << bobby << true << QStringList{"Bob"};
        QTest::newRow("letter case ignored")
            << QStringList{"Ann", "^1BoB"} << "ZRK-INFO: ^1bob disconnected on slot 2" << true
            << QStringList{"Ann"};
        // An empty string occurs in any text, so an empty name has to be passed over, or it would
        // be removed here in place of Zed.
        QTest::newRow("empty name never matches")
            << QStringList{"", "Zed"} << "ZRK-INFO: Zed disconnected on slot 1" << true
            << QStringList{""};
        QTest::newRow("no name in the line")
            << QStringList{"Ann", "Bob"} << "ZRK-INFO: Carl disconnected on slot 9" << false
            << QStringList{"Ann", "Bob"};
    }
    void disconnect() {
        QFETCH(QStringList, names);
        QFETCH(QString, line);
        Settings settings;
        PlayerList list(settings);
        for (const QString& name : names) {
            // The slot is just the position in the list. The line about Bobby says slot 4 while
            // the players have 0 and 1, so the match can't depend on the slot.
            list.Players.append(player(name, int(list.Players.size())));
        }
        QSignalSpy refills(&list, &PlayerList::viewsRefilled);
        QTEST(list.RemoveDisconnectedPlayer(line), "removed");
        QStringList left;
        for (const MYPLAYERS& p : std::as_const(list.Players)) {
            left << p.Name;
        }
        QTEST(left, "left");
        QFETCH(bool, removed);
        QCOMPARE(refills.count(), removed ? 1 : 0);
        // rows() shows the list as of the last refill. This test never fills the views itself, so
        // without a removal the rows are still empty although Players is not.
        QCOMPARE(list.rows(), removed ? list.Players : PlayerRecords{});
    }
};

QTEST_GUILESS_MAIN(TestPlayerRows)
#include "tst_playerrows.moc"
