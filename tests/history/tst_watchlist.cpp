// The watchlist: the alert when a watched player joins, the note asked for, the list's mark and
// the entries kept in the history file.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "history/player_history.h"
#include "history/watchlist.h"
#include "players/player_list.h"
#include "players/player_list_widgets.h"
#include "players/players_table_model.h"
#include "settings/settings.h"
#include "support/fake_platform.h"
#include "support/player_doubles.h"

namespace {

// The addresses serve as keys for the previous answer, and the alert text ends its "joined" part
// with them, so the two must differ.
const QString kServerA = QStringLiteral("a.example:27960");
const QString kServerB = QStringLiteral("b.example:27961");
// Written in upper case on purpose to the tests: other places pass the same GUID through
// toLower(), and both spellings have to reach one entry.
const QString kBobGuid = QStringLiteral("AAAA0000AAAA0000AAAA0000AAAA0001");

MYPLAYERS seen(const QString& name, int slot, const QString& guid) {
    MYPLAYERS p = makePlayer(name, slot, 0, QStringLiteral("b"));
    p.Guid = guid;
    return p;
}

// The players a list answer may hold, by a short name.
MYPLAYERS named(const QString& who) {
    // The name carries a colour code, ^1, which the alerts and the prompt are expected to leave
    // out.
    if (who == QLatin1String("bob")) {
        return seen(QStringLiteral("^1Bob"), 1, kBobGuid);
    }
    // Shares nothing with the watched entry but the GUID, and that in lower case, so a match
    // proves that neither the name nor the letter case matters.
    if (who == QLatin1String("bob-renamed")) {
        return seen(QStringLiteral("Robert"), 1, kBobGuid.toLower());
    }
    // NO_GUID stands where a GUID would be and has to count as having none, which leaves the name
    // to match by.
    if (who == QLatin1String("anon")) {
        return seen(QStringLiteral("^2Anon"), 2, QStringLiteral("NO_GUID"));
    }
    // An empty GUID is the other form of having none. The name differs from the watched "^2Anon"
    // in case and colour code, and still has to match.
    if (who == QLatin1String("anon-other-case")) {
        return seen(QStringLiteral("ANON"), 3, QString());
    }
    if (who == QLatin1String("fake-anon")) {
        // Anon's name, but a GUID of his own: someone else.
        return seen(QStringLiteral("Anon"), 4, QStringLiteral("DDDD0000DDDD0000DDDD0000DDDD0004"));
    }
    // Every other name gets the same slot and GUID, so "alice" and "carol" differ by name alone.
    // Neither is on the watchlist.
    return seen(who, 9, QStringLiteral("EEEE0000EEEE0000EEEE0000EEEE0009"));
}

// Order and repeats are kept: {"bob", "bob"} gives two equal records, which the duplicate row of
// joins needs.
PlayerRecords answer(const QStringList& who) {
    PlayerRecords players;
    for (const QString& w : who) {
        players.append(named(w));
    }
    return players;
}

// Bob watched by GUID, Anon by name.
void watchBoth(Watchlist& list) {
    list.add(kBobGuid, QStringLiteral("^1Bob"), QStringLiteral("aimbot?"));
    // The GUID "0000" has to be treated as no GUID, or Anon would not be found by name. The empty
    // note makes his alert end after the server, without a colon.
    list.add(QStringLiteral("0000"), QStringLiteral("^2Anon"), QString());
}

}  // namespace

// Each test builds its own Watchlist, so no entry or previous answer carries over between tests.
// Apart from keptInTheHistory they pass no history, and the entries live in memory.
class TestWatchlist : public QObject {
    Q_OBJECT
private slots:
    // Answers of one server in turn; each row lists the alerts of its last answer.
    void joins_data() {
        QTest::addColumn<QList<QStringList>>("answers");
        QTest::addColumn<QStringList>("alerts");
        // The placeholder is filled with the server by each row. The name is "Bob" although the
        // entry holds "^1Bob".
        const QString bobJoined = QStringLiteral("Watched player Bob joined %1: aimbot?");

        QTest::newRow("by GUID") << QList<QStringList>{{"alice"}, {"alice", "bob"}}
                                 << QStringList{bobJoined.arg(kServerA)};
        // The alert shows the name from the answer, Robert, while the note still comes from the
        // entry stored for Bob.
        QTest::newRow("by GUID under another name")
            << QList<QStringList>{{"alice"}, {"bob-renamed"}}
            << QStringList{"Watched player Robert joined a.example:27960: aimbot?"};
        QTest::newRow("by name without GUID")
            << QList<QStringList>{{"alice"}, {"anon-other-case"}}
            << QStringList{"Watched player ANON joined a.example:27960"};
        QTest::newRow("the name with a GUID of its own is someone else")
            << QList<QStringList>{{"alice"}, {"fake-anon"}} << QStringList{};
        // Only the order changes between the two answers, so presence must be compared by player
        // and not by position.
        QTest::newRow("already there")
            << QList<QStringList>{{"bob", "anon"}, {"anon", "bob"}} << QStringList{};
        // The middle answer lacks Bob and so ends his presence; the third one counts as a new
        // join.
        QTest::newRow("back after leaving") << QList<QStringList>{{"bob"}, {"alice"}, {"bob"}}
                                            << QStringList{bobJoined.arg(kServerA)};
        // With no earlier answer, everyone present is new. The alerts follow the order of the
        // answer, Anon before Bob, not the order in which the entries were added.
        QTest::newRow("first answer counts everyone")
            << QList<QStringList>{{"alice", "anon", "bob"}}
            << QStringList{"Watched player Anon joined a.example:27960", bobJoined.arg(kServerA)};
        QTest::newRow("twice in one answer")
            << QList<QStringList>{{}, {"bob", "bob"}} << QStringList{bobJoined.arg(kServerA)};
        QTest::newRow("nobody watched joins")
            << QList<QStringList>{{}, {"alice", "carol"}} << QStringList{};
    }
    void joins() {
        QFETCH(QList<QStringList>, answers);
        QFETCH(QStringList, alerts);
        Watchlist list;
        watchBoth(list);
        QSignalSpy raised(&list, &Watchlist::alert);
        QStringList last;
        for (const QStringList& who : answers) {
            // Clearing before each answer leaves just the last answer's signals in the spy, to
            // match what "last" holds.
            raised.clear();
            last = list.checkAnswer(kServerA, answer(who));
        }
        QCOMPARE(last, alerts);
        // This comes before the loop because a failed QCOMPARE leaves the function, which keeps
        // raised.at(i) within range.
        QCOMPARE(raised.size(), alerts.size());
        for (qsizetype i = 0; i < alerts.size(); ++i) {
            QCOMPARE(raised.at(i).at(0).toString(), alerts.at(i));
        }
    }

    // Each server has its own previous answer; a lost connection starts afresh.
    void serversApart() {
        Watchlist list;
        watchBoth(list);
        QCOMPARE(list.checkAnswer(kServerA, answer({"bob"})).size(), 1);
        // Server A has already shown Bob, yet he is new on B. The next check on A stays silent, so
        // the answer from B has not replaced A's.
        QCOMPARE(list.checkAnswer(kServerB, answer({"bob"})),
                 QStringList{"Watched player Bob joined b.example:27961: aimbot?"});
        QCOMPARE(list.checkAnswer(kServerA, answer({"bob"})).size(), 0);
        list.forgetServer(kServerA);
        QCOMPARE(list.checkAnswer(kServerA, answer({"bob"})).size(), 1);
        // The key is built from the GUID with an empty name, which is enough to find an entry
        // watched by GUID.
        list.remove(historyPlayerKey(kBobGuid, {}));
        // Without forgetting the server again, the silence below could come from Bob's being there
        // already instead of from his removal.
        list.forgetServer(kServerA);
        QCOMPARE(list.checkAnswer(kServerA, answer({"bob"})).size(), 0);
    }

    void asksForTheNote() {
        FakePlatform platform;
        Watchlist list;
        list.setAdministrator(QStringLiteral("admin1"));
        // An empty optional is a cancelled prompt: askAndAdd returns false and adds nothing.
        platform.inputAnswers.enqueue(std::nullopt);
        QVERIFY(!list.askAndAdd(kBobGuid, QStringLiteral("^1Bob")));
        QVERIFY(list.entries().isEmpty());

        platform.inputAnswers.enqueue(QStringLiteral(" wallhack "));
        QVERIFY(list.askAndAdd(kBobGuid, QStringLiteral("^1Bob")));
        // The cancelled prompt is counted too, so the accepted one is at index 1 and the later
        // edit at index 2.
        QCOMPARE(platform.inputs.size(), 2);
        QVERIFY(platform.inputs.at(1).prompt.contains(QStringLiteral("Bob")));
        QVERIFY(!platform.inputs.at(1).prompt.contains(QStringLiteral("^1")));
        const QList<WatchEntry> entries = list.entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].guid, kBobGuid);
        QCOMPARE(entries[0].note, QStringLiteral("wallhack"));
        QCOMPARE(entries[0].addedBy, QStringLiteral("admin1"));

        // Asked again, the note is offered for editing and replaced.
        platform.inputAnswers.enqueue(QStringLiteral("cleared"));
        // The lower-case GUID and the new name still lead to the existing entry, so the count
        // stays at one.
        QVERIFY(list.askAndAdd(kBobGuid.toLower(), QStringLiteral("Robert")));
        QCOMPARE(platform.inputs.at(2).initial, QStringLiteral("wallhack"));
        QCOMPARE(list.entries().size(), 1);
        QCOMPARE(list.entries()[0].note, QStringLiteral("cleared"));
    }

    // The list marks watched players with an eye beside the name, which a screen reader names.
    void mark() {
        Settings settings;
        PlayerList players(settings);
        Watchlist list;
        players.setWatchProvider(&list);
        players.Players = answer({"alice", "bob", "anon-other-case"});
        players.FillPlayerViews();
        QSignalSpy repaint(&players, &PlayerList::highlightSettingsChanged);
        // Connected before watchBoth, so that its two additions each send one change on to the
        // list, giving two repaints.
        connect(&list, &Watchlist::changed, &players, &PlayerList::watchMarksChanged);
        watchBoth(list);
        QCOMPARE(repaint.size(), 2);

        QList<bool> marks;
        for (int row = 0; row < players.rows().size(); ++row) {
            marks << players.isWatchedRow(row);
        }
        QCOMPARE(marks, (QList<bool>{false, true, true}));
        // Row 3 is one past the last of three players and has to answer false.
        QVERIFY(!players.isWatchedRow(3));

        PlayersTableModel model(players);
        PlayersViewProxy proxy;
        proxy.setSourceModel(&model);
        proxy.setPlayerList(&players);
        for (int row = 0; row < 3; ++row) {
            // The marks were taken from the list's rows, so this comparison needs the proxy to
            // keep the list's order.
            const QModelIndex name = proxy.index(row, PlayerList::ColName);
            QCOMPARE(name.data(Qt::DecorationRole).isValid(), marks[row]);
            QCOMPARE(name.data(Qt::AccessibleDescriptionRole).toString(),
                     marks[row] ? QStringLiteral("Watched player") : QString());
            QVERIFY(!proxy.index(row, PlayerList::ColGuid).data(Qt::DecorationRole).isValid());
        }
    }

    // The entries live in the history file across runs.
    void keptInTheHistory() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        {
            // The inner block is the first run. Its list and history are destroyed at the closing
            // brace, so what follows can come from the file alone.
            PlayerHistory history;
            history.open(path);
            Watchlist list(&history);
            list.setAdministrator(QStringLiteral("admin1"));
            watchBoth(list);
            list.add(QStringLiteral("FFFF0000FFFF0000FFFF0000FFFF0005"), QStringLiteral("Gone"),
                     QStringLiteral("x"));
            list.remove(historyPlayerKey(QStringLiteral("ffff0000ffff0000ffff0000ffff0005"), {}));
        }
        PlayerHistory history;
        Watchlist list(&history);
        // The spy is in place before open(), since the stored entries arrive later through the
        // event loop and are announced by one change.
        QSignalSpy loaded(&list, &Watchlist::changed);
        history.open(path);
        QVERIFY(loaded.wait(10000));
        const QList<WatchEntry> entries = list.entries();
        QCOMPARE(entries.size(), 2);
        QVERIFY(list.isWatched(named("bob-renamed")));
        QVERIFY(list.isWatched(named("anon-other-case")));
        const std::optional<WatchEntry> bob = list.entryFor(named("bob"));
        QVERIFY(bob.has_value());
        QCOMPARE(bob->note, QStringLiteral("aimbot?"));
        QCOMPARE(bob->addedBy, QStringLiteral("admin1"));
        QVERIFY(bob->addedAt.isValid());

        // A note added right after start-up, before the stored list has been read, is the
        // newer one and survives the read.
        PlayerHistory again;
        Watchlist early(&again);
        QSignalSpy changed(&early, &Watchlist::changed);
        again.open(path);
        early.add(kBobGuid, QStringLiteral("Bob"), QStringLiteral("fresh note"));
        // This change comes from add() itself. The one waited for next comes from the stored list,
        // which is merged: Bob is in both and keeps the fresh note, Anon comes from the file.
        QCOMPARE(changed.size(), 1);
        QVERIFY(changed.wait(10000));
        QCOMPARE(early.entries().size(), 2);
        QCOMPARE(early.entryFor(named("bob"))->note, QStringLiteral("fresh note"));
        QVERIFY(early.isWatched(named("anon-other-case")));
    }
};

QTEST_MAIN(TestWatchlist)
#include "tst_watchlist.moc"
