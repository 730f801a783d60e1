// Sorting the player list by a column and keeping the selected player across sorts and fills.
#include <QTest>

#include "players/player_list.h"
#include "settings/settings.h"
#include "support/player_doubles.h"

namespace {

// "name|slot|level|team|tk" per player.
PlayerRecords players(const QStringList& entries) {
    PlayerRecords records;
    for (const QString& entry : entries) {
        // value() gives an empty string for a missing field and toInt() turns that into 0, so
        // "b|12" becomes slot 12, level 0, with empty team and TK index.
        const QStringList f = entry.split(u'|');
        MYPLAYERS p;
        p.Name = f.value(0);
        p.Slot = f.value(1).toInt();
        p.Level = f.value(2).toInt();
        p.Team = f.value(3);
        p.TKIndex = f.value(4);
        records.append(p);
    }
    return records;
}

QStringList names(const PlayerRecords& records) {
    QStringList result;
    for (const MYPLAYERS& p : records) {
        result << p.Name;
    }
    return result;
}

}  // namespace

// Records are written straight into Players, so no answer rows are parsed here. Each test builds
// its own Settings and PlayerList, because the sort column and direction live in the list and
// would otherwise carry over.
class TestPlayerSort : public QObject {
    Q_OBJECT
private slots:
    void sort_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QStringList>("expected");

        // Compared as text these slots would order as 12, 3, 7, so the expected 3, 7, 12 needs a
        // numeric comparison.
        const QStringList slotRows{"twelve|12", "three|3", "seven|7"};
        QTest::newRow("slot ascending")
            << 2 << 1 << slotRows << QStringList{"three", "seven", "twelve"};
        QTest::newRow("slot descending")
            << 2 << -1 << slotRows << QStringList{"twelve", "seven", "three"};
        QTest::newRow("slot signed")
            << 2 << 1 << QStringList{"a|2", "b|-1", "c|0"} << QStringList{"b", "c", "a"};
        // The first bytes decide: B is 0x42, the caret 0x5E and a 0x61.
        QTest::newRow("name bytes: upper, caret, lower")
            << 1 << 1 << QStringList{"alpha", "Bravo", "^1Charlie"}
            << QStringList{"Bravo", "^1Charlie", "alpha"};
        QTest::newRow("proper prefix first")
            << 1 << 1 << QStringList{"Bob", "Bo", "Bobby"} << QStringList{"Bo", "Bob", "Bobby"};
        // In the add-on's code page the euro sign is byte 0x80, below e-acute at 0xE9.
        QTest::newRow("code page bytes, not UTF-16")
            << 1 << 1 << QStringList{QStringLiteral("\u00E9clair"), QStringLiteral("\u20ACuro")}
            << QStringList{QStringLiteral("\u20ACuro"), QStringLiteral("\u00E9clair")};
        // The accented letter is byte 233 and z is 122. Read as a signed char, 233 would be -23
        // and come first.
        QTest::newRow("bytes above 127 after ASCII")
            << 1 << 1 << QStringList{QStringLiteral("\u00E9clair"), QStringLiteral("zulu")}
            << QStringList{QStringLiteral("zulu"), QStringLiteral("\u00E9clair")};
        // The bytes order as - (0x2D), b (0x62), r (0x72), s (0x73).
        QTest::newRow("team letters")
            << 0 << 1 << QStringList{"S|1|0|s", "R|2|0|r", "D|3|0|-", "B|4|0|b"}
            << QStringList{"D", "B", "R", "S"};
        // The character 1 is below 2, so 10.00 precedes 2.00 in ascending order.
        QTest::newRow("TK index as text")
            << 6 << 1 << QStringList{"two|1|0|b|2.00", "ten|2|0|b|10.00"}
            << QStringList{"ten", "two"};
        const QStringList levels{"A|1|1", "B|2|0", "C|3|1", "D|4|0"};
        // Descending is not the ascending result reversed. Reversing B, D, A, C would give C, A,
        // D, B, but ties keep their input order, so A, C, B, D is expected.
        QTest::newRow("equal levels stable ascending")
            << 3 << 1 << levels << QStringList{"B", "D", "A", "C"};
        QTest::newRow("equal levels stable descending")
            << 3 << -1 << levels << QStringList{"A", "C", "B", "D"};
        QTest::newRow("equal teams stable descending")
            << 0 << -1 << QStringList{"A|1|0|b", "B|2|0|r", "C|3|0|b", "D|4|0|r"}
            << QStringList{"B", "D", "A", "C"};
    }
    void sort() {
        QFETCH(int, column);
        QFETCH(int, direction);
        QFETCH(QStringList, input);
        Settings settings;
        PlayerList list(settings);
        list.Players = players(input);
        // SortPlayers() takes only the column, so the direction has to be set on the list first.
        list.SortDirection = direction;
        list.SortPlayers(column);
        QTEST(names(list.Players), "expected");
        // The sort alone must also refresh rows(), without a separate fill.
        QCOMPARE(list.rows(), list.Players);
    }

    void columnClickToggles() {
        Settings settings;
        PlayerList list(settings);
        list.Players = players({"b|12", "c|3", "a|7"});
        // A new list sorts by slot ascending: 3, 7, 12 gives c, a, b.
        list.FinishPlayerList();
        QCOMPARE(names(list.rows()), (QStringList{"c", "a", "b"}));

        // Slot is already the sort column, so the click flips the direction from 1 to -1.
        list.columnClick(2);
        QCOMPARE(list.SortDirection, -1);
        QCOMPARE(names(list.rows()), (QStringList{"b", "a", "c"}));

        // Another column starts ascending, although the direction was -1 just before.
        list.columnClick(1);
        QCOMPARE(list.SortColumn, 1);
        QCOMPARE(list.SortDirection, 1);
        QCOMPARE(names(list.rows()), (QStringList{"a", "b", "c"}));

        // The next answer is sorted the chosen way again.
        list.ClearPlayers();
        // Slot order would give z, y, so y, z shows that the name column is still in force.
        list.Players = players({"z|1", "y|2"});
        list.FinishPlayerList();
        QCOMPARE(names(list.rows()), (QStringList{"y", "z"}));
    }

    // After a sort or a fresh answer the selected name is selected again, at its new row.
    void selectionKeptByName_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("expectedRow");

        QTest::newRow("player moved")
            << QStringList{"Ann|1", "Bob|2"} << 1 << QStringList{"Bob|0", "Ann|1"} << 0;
        QTest::newRow("player left")
            << QStringList{"Ann|1", "Bob|2"} << 1 << QStringList{"Ann|1"} << -1;
        // Sorted by slot the rows are Ann 0, Bob 3, Bob 5, and the search by name stops at row 1.
        QTest::newRow("first of equal names")
            << QStringList{"Ann|1", "Bob|2"} << 1 << QStringList{"Ann|0", "Bob|3", "Bob|5"} << 1;
        QTest::newRow("nothing selected")
            << QStringList{"Ann|1", "Bob|2"} << -1 << QStringList{"Bob|0", "Ann|1"} << -1;
    }
    void selectionKeptByName() {
        QFETCH(QStringList, before);
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        Settings settings;
        PlayerList list(settings);
        FakeSelection selection;
        list.setSelection(&selection);
        list.Players = players(before);
        list.FinishPlayerList();
        // Set after the first fill, so that the index refers to the sorted rows; -1 means no
        // selection.
        selection.row = selected;

        // The selection is not touched from here on, so the name has to survive both the clearing
        // and the refill.
        list.ClearPlayers();
        list.Players = players(after);
        list.FinishPlayerList();
        QTEST(selection.row, "expectedRow");
    }

    void columnClickKeepsSelection() {
        Settings settings;
        PlayerList list(settings);
        FakeSelection selection;
        list.setSelection(&selection);
        list.Players = players({"Cid|1", "Ann|2", "Bob|3"});
        list.FinishPlayerList();
        selection.row = 0;  // Cid
        list.columnClick(1);
        // By name the rows are Ann, Bob, Cid, so Cid moves from row 0 to row 2.
        QCOMPARE(selection.row, 2);
        QCOMPARE(list.selectedName(), QStringLiteral("Cid"));
    }
};

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPlayerSort)
#include "tst_playersort.moc"
