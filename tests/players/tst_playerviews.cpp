// What the player views show: counters, comparative lists, highlight, tooltip and the table model.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "platform/plain_tooltip.h"
#include "players/player_list.h"
#include "players/players_table_model.h"
#include "settings/settings.h"
#include "support/player_doubles.h"

namespace {

// Moves the level to the end, so that cases that do not care about class or level can leave them
// out, and reorders the arguments for makePlayer().
MYPLAYERS player(const QString& name, int slot, const QString& team, const QString& cls = {},
                 int level = 0) {
    return makePlayer(name, slot, level, team, cls);
}

}  // namespace

// Players are put into the list directly and published with FillPlayerViews(), which does not
// sort, or parsed row by row and published with FinishPlayerList(), which does.
class TestPlayerViews : public QObject {
    Q_OBJECT
private slots:
    void fillCountsAndSides() {
        Settings settings;
        PlayerList list(settings);
        list.Players = {player("A1", 1, "b", "M"), player("X1", 2, "r", "E"),
                        player("S1", 3, "s"),      player("D1", 4, "-"),
                        player("Q1", 5, "x"),      player("X2", 6, "r", "Z")};
        list.FillPlayerViews();
        // The counters are allies, axis, spectators and total. A1 is the one ally, X1 and X2 are
        // axis, S1 and D1 both count as spectators, and Q1 with its unknown team appears only in
        // the total of 6.
        QCOMPARE(list.counters(), (PlayerCounters{1, 2, 2, 6}));
        QCOMPARE(list.counters().alliesText(), QStringLiteral("1 Allies"));
        QCOMPARE(list.counters().axisText(), QStringLiteral("2 Axis"));
        QCOMPARE(list.counters().spectatorsText(), QStringLiteral("2 Spectators (hidden)"));
        QCOMPARE(list.sides().allies, (QList<SideItem>{{"A1", 3, 0}}));
        // A side item holds the name, the class image and the team image. The unknown class Z
        // gives -1 but does not keep X2 off its side.
        QCOMPARE(list.sides().axis, (QList<SideItem>{{"X1", 1, 1}, {"X2", -1, 1}}));

        // Clearing alone is not what the views follow; the fill after it publishes the empty list.
        list.ClearPlayers();
        list.FillPlayerViews();
        QCOMPARE(list.counters(), PlayerCounters{});
        QVERIFY(list.sides().axis.isEmpty());
        QVERIFY(list.rows().isEmpty());
    }

    void images_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("classImage");
        QTest::addColumn<int>("teamImage");
        // Each text goes through both lookups. Classes are upper case and teams lower case, so a
        // row expects a picture from one of them at most.
        QTest::newRow("C / b") << "C" << 0 << -1;
        QTest::newRow("E") << "E" << 1 << -1;
        QTest::newRow("F") << "F" << 2 << -1;
        QTest::newRow("M") << "M" << 3 << -1;
        QTest::newRow("S / s") << "S" << 4 << -1;
        QTest::newRow("b") << "b" << -1 << 0;
        QTest::newRow("r") << "r" << -1 << 1;
        QTest::newRow("s") << "s" << -1 << 2;
        // This team counts as a spectator but has no picture, so the counters cannot be derived
        // from the image index.
        QTest::newRow("-") << "-" << -1 << -1;
        QTest::newRow("lower-case class") << "m" << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1;
    }
    void images() {
        QFETCH(QString, text);
        QTEST(PlayerList::ClassImageIndex(text), "classImage");
        QTEST(PlayerList::TeamImageIndex(text), "teamImage");
    }

    void highlight_data() {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("expected");  // PlayerList::Highlight

        const int none = int(PlayerList::Highlight::None);
        const int term = int(PlayerList::Highlight::SearchTerm);
        const int lvl = int(PlayerList::Highlight::Level);
        // The middle term is blank once trimmed. It must be dropped, since an empty string is
        // contained in every name.
        const QString tags = QStringLiteral("abc, ,xyz");
        // Threshold 9 against level 0 rules out the level highlight, so only the term can match.
        QTest::newRow("term anywhere in the name") << tags << 9 << "xyzzy" << 0 << term;
        // Both rules apply here, as level 5 is over threshold 1, and the term is the one reported.
        QTest::newRow("term wins over level") << tags << 1 << "^1abc" << 5 << term;
        QTest::newRow("case-sensitive") << tags << 9 << "ABC" << 0 << none;
        QTest::newRow("empty term never matches") << ",," << 9 << "Bob" << 0 << none;
        QTest::newRow("terms trimmed") << "  bo  ,q" << 9 << "Ribbon" << 0 << term;
        QTest::newRow("below threshold") << "" << 3 << "Bob" << 2 << none;
        QTest::newRow("at threshold") << "" << 3 << "Bob" << 3 << lvl;
        QTest::newRow("above threshold") << "" << 3 << "Bob" << 9 << lvl;
        // Level 0 reaches threshold 0, so with this threshold even players without a level are
        // highlighted.
        QTest::newRow("no term match, level decides") << tags << 0 << "Bob" << 0 << lvl;
    }
    void highlight() {
        QFETCH(QString, tags);
        QFETCH(int, threshold);
        QFETCH(QString, name);
        QFETCH(int, level);
        Settings settings;
        PlayerList list(settings);
        list.Players = {player(name, 1, "b", "M", level)};
        list.FillPlayerViews();
        // Read when asked, not when filled.
        settings.HighlightTags = tags;
        settings.HighlightLevel = threshold;
        QTEST(int(list.highlightFor(0)), "expected");
        // Only row 0 exists. A row past the end gives None.
        QCOMPARE(list.highlightFor(1), PlayerList::Highlight::None);
    }

    void highlightColours() {
        // The values are ARGB with full alpha. 0 means no highlight and stays distinct from opaque
        // black, 0xFF000000.
        QCOMPARE(PlayerList::highlightRgb(PlayerList::Highlight::SearchTerm), 0xFF9ECB8Fu);
        QCOMPARE(PlayerList::highlightRgb(PlayerList::Highlight::Level), 0xFFFFC6AAu);
        QCOMPARE(PlayerList::highlightRgb(PlayerList::Highlight::None), 0u);
    }

    void tooltip() {
        Settings settings;
        PlayerList list(settings);
        MYPLAYERS bob = player("^1Bob", 3, "b");
        bob.Stats = {"10", "2", "5.00", "1", "0", "1.00", "1.25", "12:34"};
        // Two players share slot 3. The lookup goes by slot, not by row, and takes the first
        // match, so Other never shows up for slot 3.
        list.Players = {player("Ann", 2, "r"), bob, player("Other", 3, "r")};
        QCOMPARE(list.tooltipText(3), QStringLiteral("^1Bob\n------------------------\n"
                                                     "Kills: 10\nDeaths: 2\nRatio: 5.00\n"
                                                     "Teamkills: 1\nTeamdeaths: 0\n"
                                                     "TK-Ratio: 1.00\nKills/Minute: 1.25\n"
                                                     "Time: 12:34\n"));
        // Ann has no Stats, so each value falls back to N/A while the lines themselves stay.
        QCOMPARE(list.tooltipText(2), QStringLiteral("Ann\n------------------------\n"
                                                     "Kills: N/A\nDeaths: N/A\nRatio: N/A\n"
                                                     "Teamkills: N/A\nTeamdeaths: N/A\n"
                                                     "TK-Ratio: N/A\nKills/Minute: N/A\n"
                                                     "Time: N/A\n"));
        // No player has slot 9, so the text is empty.
        QCOMPARE(list.tooltipText(9), QString());

        // Earlier names, when the history knows some, end the tooltip.
        struct Aliases : PlayerAliasProvider {
            QStringList otherNames(const MYPLAYERS& p) const override {
                // The name that looks like markup has to come through unchanged, because
                // tooltipText() returns plain text. The model passes that text through
                // tooltips::plain() for display.
                return p.Name == QLatin1String("Ann") ? QStringList{"Anna", "<b>A</b>"}
                                                      : QStringList{};
            }
        } aliases;
        list.setAliasProvider(&aliases);
        QVERIFY(list.tooltipText(2).endsWith(
            QStringLiteral("Time: N/A\nAlso known as: Anna, <b>A</b>\n")));
        // Without other names the line is left out entirely.
        QVERIFY(list.tooltipText(3).endsWith(QStringLiteral("Time: 12:34\n")));
    }

    // The end of a list answer hands every player, sorted, to whoever records it.
    void answerFinished() {
        Settings settings;
        PlayerList list(settings);
        QSignalSpy finished(&list, &PlayerList::playerListFinished);
        list.ClearPlayers();
        // The fields after the first word are slot, level, guid, IP, team, TK index, class and
        // name. Slot 7 arrives before slot 2, so the order checked below can only come from the
        // sort.
        QVERIFY(list.ParsePlayerRow(QStringLiteral("ZRK-ANSWER-0 7 0 G7 1.2.3.7 b 0.00 M Zed")));
        QVERIFY(list.ParsePlayerRow(QStringLiteral("ZRK-ANSWER-0 2 0 G2 1.2.3.2 r 0.00 E Amy")));
        QCOMPARE(finished.size(), 0);
        list.FinishPlayerList();
        QCOMPARE(finished.size(), 1);
        // The signal carries the records themselves, so a receiver need not read them back from
        // the list.
        const auto players = finished.at(0).at(0).value<PlayerRecords>();
        QCOMPARE(players.size(), 2);
        QCOMPARE(players[0].Name, QStringLiteral("Amy"));
        QCOMPARE(players[1].Guid, QStringLiteral("G7"));
    }

    void modelShowsLastFill() {
        Settings settings;
        settings.HighlightLevel = 5;
        PlayerList list(settings);
        PlayersTableModel model(list);
        // The tester checks the model's consistency whenever it signals a change and reports a
        // violation as a test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);

        list.Players = {player("Ann", 2, "r", "E", 5), player("Bob", 3, "x", "M", 0)};
        list.FillPlayerViews();
        // A fill replaces the whole content in a single reset instead of inserting row by row.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 8);

        // Rows arriving for the next answer stay out of the view until it is finished.
        list.ClearPlayers();
        QVERIFY(list.ParsePlayerRow("ZRK-ANSWER-0 7 0 G I b 0.00 M Cid"));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Ann"));
        list.FinishPlayerList();
        // Sorting and filling at the end of an answer together cause just one more reset.
        QCOMPARE(resets.count(), 2);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Cid"));
    }

    void modelRoles() {
        Settings settings;
        settings.HighlightLevel = 5;
        PlayerList list(settings);
        PlayersTableModel model(list);
        MYPLAYERS ann = player("Ann", 2, "r", "E", 5);
        ann.TKIndex = QStringLiteral("1.50");
        list.Players = {ann, player("Bob", 3, "x", "M", 0)};
        list.FillPlayerViews();

        const QStringList captions{"", "Name", "Slot", "Level", "Guid", "IP", "TK Index", "Class"};
        // makePlayer() derives guid and IP from the slot, so slot 2 gives G2 and 10.0.0.2. Column
        // 0 has no text, as the team is exposed through TeamImageRole.
        const QStringList texts{"", "Ann", "2", "5", "G2", "10.0.0.2", "1.50", "E"};
        for (int c = 0; c < 8; ++c) {
            QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), captions[c]);
            QCOMPARE(model.index(0, c).data().toString(), texts[c]);
        }
        QCOMPARE(model.index(0, 0).data(PlayersTableModel::TeamImageRole).toInt(), 1);
        // An unknown team still yields a valid number, -1, so the view has to test for it before
        // choosing an icon.
        QCOMPARE(model.index(1, 0).data(PlayersTableModel::TeamImageRole).toInt(), -1);
        QCOMPARE(model.index(0, 3).data(PlayersTableModel::BackgroundRgbRole).toUInt(),
                 0xFFFFC6AAu);
        // Bob's level 0 is below the threshold of 5. The invalid value leaves the view its normal
        // background.
        QVERIFY(!model.index(1, 3).data(PlayersTableModel::BackgroundRgbRole).isValid());

        QCOMPARE(model.index(0, 4).data(Qt::ToolTipRole).toString(),
                 tooltips::plain(list.tooltipText(2)));
        model.setShowHints(false);
        QVERIFY(!model.index(0, 4).data(Qt::ToolTipRole).isValid());
        model.setShowHints(true);
        // The tooltip reads the live model: a player gone since the fill has none.
        list.ClearPlayers();
        QVERIFY(!model.index(0, 4).data(Qt::ToolTipRole).isValid());

        // A settings change asks the view to repaint the highlight.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // With threshold 0 Bob's level 0 qualifies as well, so his row gains a background without
        // a refill.
        settings.HighlightLevel = 0;
        settings.notifyChanged();
        QCOMPARE(changes.count(), 1);
        QVERIFY(model.index(1, 1).data(PlayersTableModel::BackgroundRgbRole).isValid());
    }
};

QTEST_GUILESS_MAIN(TestPlayerViews)
#include "tst_playerviews.moc"
