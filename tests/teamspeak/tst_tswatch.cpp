// The watch's life with a scripted voice server in place of the network: what each poll shows,
// ticks during a poll, closing mid-poll, the announcements, the join link and the exit.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "session/command_rights.h"
#include "settings/settings.h"
#include "support/fake_platform.h"
#include "support/player_doubles.h"
#include "support/ts_doubles.h"
#include "teamspeak/ts_watch.h"

namespace {

// The tree as the window would hold it: one line per item, indented by depth.
class RecordingView : public TeamspeakView {
public:
    // Holds one string for each item in display order, so a test can compare the whole tree with a
    // single string list.
    QStringList items;
    void clearTree() override { items.clear(); }
    // Puts the icon number in brackets behind the text, as in "Socket Error! [7]". Lines written
    // by showTree() carry no number, so an expected list tells notices and tree items apart.
    void addRootItem(const QString& text, TSIcon icon) override {
        items << text + QStringLiteral(" [%1]").arg(int(icon));
    }
    // A failed QVERIFY returns from this function at once, so removeLast() is never reached with
    // an empty list.
    void removeLastRootItem() override {
        // Only root items are ever removed: a tree's children would follow its root.
        QVERIFY(!items.isEmpty() && !items.last().startsWith(u' '));
        items.removeLast();
    }
    // Replaces everything shown so far, notices included. That is why the expected lists after a
    // good poll hold no "Connecting..." line.
    void showTree(const TSTreeItem& root) override {
        items.clear();
        add(root, 0);
    }

private:
    // Writes an item before its children, two spaces for each level: a player in a channel has
    // depth 2 and becomes "    Ann". Root items therefore never start with a space, which
    // removeLastRootItem() relies on.
    void add(const TSTreeItem& item, int depth) {
        items << QString(depth * 2, u' ') + item.text;
        for (const TSTreeItem& child : item.children) {
            add(child, depth + 1);
        }
    }
};

// The watch is declared last, so it is destroyed first, while the settings, session, rights, view
// and server it was given still exist. Keep that order when adding members.
struct Fixture {
    Settings settings;
    RecordingSender session;
    CommandRights rights;
    RecordingView view;
    ScriptedServer server;
    TeamspeakWatch watch{settings, session, rights};

    Fixture() {
        settings.EnableTSWatch = true;
        settings.TSServerAddress = QStringLiteral("127.0.0.1");
        // Each entry ends with a tab. "!qsay" is the command the announcements are sent with; a
        // list without a say command silences them.
        rights.ParseCommandList(QStringLiteral("!qsay\t!kick\t"));
        watch.setView(&view);
        watch.setExchanger(server.exchanger());
    }

    // One poll started by a tick, run to its end.
    bool poll(const TSExchange& answer) {
        server.append(answer);
        // The spy has to exist before the tick, or a poll that ends quickly could go unnoticed.
        // The tick handler is called directly, so no test waits for the real interval.
        QSignalSpy ended(&watch, &TeamspeakWatch::pollEnded);
        watch.timer_TSTimer();
        // Runs the event loop until the signal arrives. The result is false if that takes more
        // than five seconds, so callers wrap poll() in QVERIFY.
        return ended.wait(5000);
    }
};

}  // namespace

// Each test builds its own Fixture, so no watch state passes from one test or data row to the
// next. Slots ending in _data supply the rows for the slot of the same name.
class TestTSWatch : public QObject {
    Q_OBJECT
private slots:
    void disabledWatchShowsOnlyItsNotice() {
        Fixture f;
        f.settings.EnableTSWatch = false;
        // Stands for what an earlier display left behind. The expected list has only the notice,
        // so the old content must be cleared and not merely added to.
        f.view.items << "old";
        f.watch.FormShow();
        QCOMPARE(f.view.items, QStringList{"Teamspeak watch disabled! [8]"});
        QVERIFY(!f.watch.timer_TS.isActive());
        QVERIFY(!f.watch.PollRunning);
        QVERIFY(!f.watch.tree_TSContextPopup());
        // Counts the exchanges begun on the scripted server: none may start while the watch is
        // disabled.
        QCOMPARE(f.server.started(), 0);
    }

    void showingPollsAtOnceThenEveryThirtySeconds() {
        Fixture f;
        // A name alone lands in Lobby, while "@2" puts the player in Games; the suffix is not part
        // of the name shown.
        f.server.append(complete({"Ann", "Bob@2"}));
        QSignalSpy ended(&f.watch, &TeamspeakWatch::pollEnded);
        f.watch.FormShow();
        // Set on the tick itself, before the worker runs.
        QVERIFY(f.watch.PollRunning);
        QVERIFY(f.watch.timer_TS.isActive());
        // In milliseconds. The first poll does not wait for this interval, since PollRunning is
        // already true when FormShow() returns.
        QCOMPARE(f.watch.timer_TS.interval(), 30000);
        QVERIFY(ended.wait(5000));
        QCOMPARE(f.view.items, (QStringList{"Voice", "  Lobby", "    Ann", "  Games", "    Bob"}));
        QVERIFY(!f.watch.PollRunning);
        QVERIFY(!f.watch.ShowConnecting);
        QVERIFY(f.watch.tree_TSContextPopup());
        // The fixture sets no ports, so these are the values Settings starts with. The query port
        // reaches the exchange as a number, the UDP port as text.
        QCOMPARE(f.server.configs().first().queryPort, quint16(51234));
        QCOMPARE(f.server.configs().first().udpPort, QStringLiteral("8767"));
    }

    // The answers of a row are played in order against one watch. The items and the flag are what
    // must be left after the last of them.
    void whatEachOutcomeShows_data() {
        QTest::addColumn<QList<TSExchange>>("polls");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("showConnecting");
        const TSExchange ok = complete({"Ann"});
        TSExchange unparsable = complete({"Ann"});
        // Only the text of the player list is cut; the rest stays as in a good answer. The error
        // must therefore come from parsing the text and not from the outcome of the exchange.
        unparsable.playerList.chop(4);  // no final "OK"
        QTest::newRow("refused selection")
            << QList<TSExchange>{outcome(TSQueryOutcome::NoServer)}
            << QStringList{"Connecting... [6]", "Error: No server on port 8767 [7]"} << true;
        QTest::newRow("refused selection, then a good poll: only the fresh tree")
            << QList<TSExchange>{outcome(TSQueryOutcome::NoServer), ok}
            << QStringList{"Voice", "  Lobby", "    Ann", "  Games"} << false;
        // The second failure takes the place of the first. Without that, two polls would leave two
        // "Socket Error!" lines below "Connecting...".
        QTest::newRow("socket errors do not pile up before a first success")
            << QList<TSExchange>{outcome(TSQueryOutcome::SocketError),
                                 outcome(TSQueryOutcome::SocketError)}
            << QStringList{"Connecting... [6]", "Socket Error! [7]"} << true;
        QTest::newRow("after a success, an error goes after the tree")
            << QList<TSExchange>{ok, outcome(TSQueryOutcome::SocketError)}
            << QStringList{"Voice", "  Lobby", "    Ann", "  Games", "Socket Error! [7]"} << false;
        // The kinds of error alternate on purpose: the last item must be replaced even when its
        // text differs from the new one. The tree from the first poll stays above it.
        QTest::newRow("after a success, failing polls show one error item, the latest")
            << QList<TSExchange>{ok, outcome(TSQueryOutcome::SocketError),
                                 outcome(TSQueryOutcome::NoServer),
                                 outcome(TSQueryOutcome::SocketError)}
            << QStringList{"Voice", "  Lobby", "    Ann", "  Games", "Socket Error! [7]"} << false;
        QTest::newRow("bad answer is shown")
            << QList<TSExchange>{outcome(TSQueryOutcome::BadAnswer)}
            << QStringList{"Connecting... [6]", "Error: Unexpected answer from the server! [7]"}
            << true;
        // The exchange itself succeeds here, so a watch that cleared the tree before parsing would
        // lose Ann. The flag stays false because an earlier poll has succeeded.
        QTest::newRow("unparsable answer keeps the tree and says so")
            << QList<TSExchange>{ok, unparsable}
            << QStringList{"Voice", "  Lobby", "    Ann", "  Games",
                           "Error: Unexpected answer from the server! [7]"}
            << false;
        QTest::newRow("unparsable answers, poll after poll: still one error item")
            << QList<TSExchange>{ok, unparsable, unparsable, unparsable}
            << QStringList{"Voice", "  Lobby", "    Ann", "  Games",
                           "Error: Unexpected answer from the server! [7]"}
            << false;
    }
    void whatEachOutcomeShows() {
        QFETCH(QList<TSExchange>, polls);
        QFETCH(QStringList, items);
        QFETCH(bool, showConnecting);
        Fixture f;
        for (const TSExchange& answer : polls) {
            // Waits for the end of each poll before the next tick, because a tick during a running
            // poll is ignored and its answer would stay unused.
            QVERIFY(f.poll(answer));
        }
        QCOMPARE(f.view.items, items);
        QCOMPARE(f.watch.ShowConnecting, showConnecting);
        QVERIFY(!f.watch.PollRunning);
    }

    // Each row spoils one of the three values and leaves the other two usable, so the expected
    // message can only come from that value.
    void badSettingsStartNoWorker_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("queryPort");
        QTest::addColumn<QString>("udpPort");
        QTest::addColumn<QString>("item");
        // A single blank counts as no address.
        QTest::newRow("no address") << " "
                                    << "51234"
                                    << "8767"
                                    << "Error: No server address set!";
        // The whole text has to be a number: leading digits followed by "x" are not enough. The
        // message quotes the setting as it was typed.
        QTest::newRow("query port") << "127.0.0.1"
                                    << "51234x"
                                    << "8767"
                                    << "Error: Invalid query port \"51234x\"!";
        // Zero is a number but not a usable port, so it needs a check of its own beyond parsing.
        QTest::newRow("query port zero") << "127.0.0.1"
                                         << "0"
                                         << "8767"
                                         << "Error: Invalid query port \"0\"!";
        // The UDP port goes into the "sel" line: nothing else may ride along.
        QTest::newRow("server port with a line break")
            << "127.0.0.1"
            << "51234"
            << "8767\r\nquit"
            << "Error: Invalid server port \"8767\r\nquit\"!";
    }
    void badSettingsStartNoWorker() {
        QFETCH(QString, address);
        QFETCH(QString, queryPort);
        QFETCH(QString, udpPort);
        QFETCH(QString, item);
        Fixture f;
        f.settings.TSServerAddress = address;
        f.settings.TSQueryPort = queryPort;
        f.settings.TSPort = udpPort;
        // Showing the form and the extra tick are two attempts with the same bad settings. The
        // single expected item shows that the second does not add another line.
        f.watch.FormShow();
        f.watch.timer_TSTimer();
        // Shown once, in place of the tree, however often the timer ticks.
        QCOMPARE(f.view.items, QStringList{item + " [7]"});
        QVERIFY(!f.watch.PollRunning);
        // No thread object may be left behind either, since the settings are rejected before a
        // worker is created.
        QVERIFY(!f.watch.QueryThread);
        QCOMPARE(f.server.started(), 0);
    }

    void ticksDuringAPollDoNothing() {
        Fixture f;
        // While held, an exchange stays open until release() is called, which gives the test a
        // poll that is certain to be running.
        f.server.setHold(true);
        f.server.setScript({complete({"Ann"}), complete({"Ann"})});
        QSignalSpy ended(&f.watch, &TeamspeakWatch::pollEnded);
        f.watch.FormShow();
        // The worker begins the exchange some time after FormShow() returns, so the count has to
        // be awaited and cannot be compared at once.
        QTRY_COMPARE(f.server.started(), 1);
        QTRY_COMPARE(f.view.items, QStringList{"Connecting... [6]"});
        for (int i = 0; i < 3; ++i) {
            f.watch.timer_TSTimer();
        }
        // Still one: the three extra ticks neither started an exchange nor stopped the running
        // one.
        QCOMPARE(f.server.started(), 1);
        f.server.release();
        QVERIFY(ended.wait(5000));
        // One signal for one poll. The ignored ticks are not queued up to run once the poll has
        // ended.
        QCOMPARE(ended.count(), 1);
        // Lets the second exchange run through by itself; the hold would otherwise keep it open as
        // it did the first.
        f.server.setHold(false);
        f.watch.timer_TSTimer();
        QVERIFY(ended.wait(5000));
        QCOMPARE(f.server.started(), 2);
        // A poll after a success does not show "Connecting..." again.
        QCOMPARE(f.view.items.first(), QStringLiteral("Voice"));
    }

    void closingMidPollLetsThePollEnd() {
        Fixture f;
        f.server.setHold(true);
        f.server.setScript({complete({"Ann"})});
        QSignalSpy ended(&f.watch, &TeamspeakWatch::pollEnded);
        f.watch.FormShow();
        QTRY_COMPARE(f.server.started(), 1);
        // Closing stops the timer and arms ShowConnecting for the next showing, but the running
        // poll goes on. The checks below come before release(), so they see the state while the
        // poll is still open.
        f.watch.FormClose();
        QVERIFY(!f.watch.timer_TS.isActive());
        QVERIFY(f.watch.ShowConnecting);
        f.server.release();
        QVERIFY(ended.wait(5000));
        QVERIFY(!f.watch.PollRunning);
        // The answer that arrives after closing still updates the remembered names, so players
        // seen in it do not count as new at the next poll.
        QCOMPARE(f.watch.LastTSPlayerNames, QStringList{"Ann"});
        // Reopened: "Connecting..." again, then the tree.
        f.server.setHold(false);
        // The answer for the poll that reopening the form starts.
        f.server.setScript({complete({"Ann"})});
        f.watch.FormShow();
        QVERIFY(ended.wait(5000));
        QCOMPARE(f.view.items.first(), QStringLiteral("Voice"));
    }

    void exitWithAHungServerIsPrompt() {
        Fixture f;
        // The hold is never released in this test, so only an abort can end the exchange.
        f.server.setHold(true);
        QSignalSpy ended(&f.watch, &TeamspeakWatch::pollEnded);
        f.watch.FormShow();
        QTRY_COMPARE(f.server.started(), 1);
        QElapsedTimer clock;
        clock.start();
        // The limit checked below, 2000 ms, is less than the 3000 passed here. A shutdown that sat
        // out that whole time would fail the test.
        f.watch.shutdown(3000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(f.server.aborted(), 1);
        QVERIFY(!f.watch.QueryThread);
        // The aborted poll reports nothing to a watch that is going away.
        QTest::qWait(50);
        // The wait above runs the event loop, so a signal still queued from the worker would have
        // been delivered and counted by now.
        QCOMPARE(ended.count(), 0);
    }

    void destroyingTheWatchMidPollIsSafe() {
        // Lives on the heap so that the test can choose the moment of destruction, in the middle
        // of a poll.
        auto f = std::make_unique<Fixture>();
        f->server.setHold(true);
        f->watch.FormShow();
        QTRY_COMPARE(f->server.started(), 1);
        f.reset();  // the watch's destructor stops its worker
        QTest::qWait(50);
    }

    void announcements() {
        Fixture f;
        f.settings.TSSendEventsToGame = true;
        // One poll and its effect: the players in the answer, whether the game session is
        // connected, and the exact lines that must be sent.
        struct Step {
            QStringList players;
            bool connected;
            QStringList lines;
        };
        // The steps share one watch and each is compared with the one before, so their order
        // matters. At first no names are known, so Ann and Bob both count as joined. A rename
        // looks like one player joining and another leaving, with the connect line first. The
        // offline step still updates the names, which is why the same players cause no line
        // afterwards.
        const QList<Step> steps = {
            {{"Ann", "Bob"}, true, {"!qsay ^/TS-Connects: ^NAnn, Bob"}},
            {{"Ann", "Bob"}, true, {}},
            // Bob moves to another channel: neither joined nor left.
            {{"Ann", "Bob@2"}, true, {}},
            {{"Ann", "Bobby@2"},
             true,
             {"!qsay ^/TS-Connects: ^NBobby", "!qsay ^/TS-Disconnects: ^NBob"}},
            // Offline: nothing sent, and what happened meanwhile is never announced.
            {{"Ann", "Cid"}, false, {}},
            {{"Ann", "Cid"}, true, {}},
            {{"Cid"}, true, {"!qsay ^/TS-Disconnects: ^NAnn"}},
        };
        for (const Step& step : steps) {
            f.session.connected = step.connected;
            // Leaves only the lines of the current step to compare.
            f.session.lines.clear();
            QVERIFY(f.poll(complete(step.players)));
            QCOMPARE(f.session.lines, step.lines);
        }
        QCOMPARE(f.watch.LastTSPlayerNames, QStringList{"Cid"});
    }

    void announcementsNeedTheOptionAndACommand() {
        Fixture f;
        // Nothing is sent, but Ann is remembered. Otherwise she would be announced as new once the
        // option is on.
        QVERIFY(f.poll(complete({"Ann"})));  // option off
        f.settings.TSSendEventsToGame = true;
        // Replaces the fixture's list; if "!qsay" were still in force, Bob would be announced by
        // the next poll.
        f.rights.ParseCommandList(QStringLiteral("!kick\t"));
        QVERIFY(f.poll(complete({"Ann", "Bob"})));  // no say command
        QVERIFY(f.session.lines.isEmpty());
        QCOMPARE(f.watch.LastTSPlayerNames, (QStringList{"Ann", "Bob"}));
        // With "!say" as the only say command, that one is used, and the silentcommands right puts
        // a slash in front of it. Bob was remembered during the silent poll, so only Ann's leaving
        // is reported.
        f.rights.ParseCommandList(QStringLiteral("!say\tright:silentcommands\t"));
        QVERIFY(f.poll(complete({"Bob"})));
        QCOMPARE(f.session.lines, QStringList{"/!say ^/TS-Disconnects: ^NAnn"});
    }

    void joinLink() {
        // Passed to nothing, yet it collects the links opened and the messages shown while it
        // exists.
        FakePlatform platform;
        Fixture f;
        f.settings.TSServerAddress = QStringLiteral("voice.example.org");
        f.settings.TSPort = QStringLiteral("9987");
        // The blank in the name checks the encoding: it must appear as %20 in the link.
        f.watch.setUserNameSource([] { return QStringLiteral("Big Boss"); });
        f.watch.popmen_JoinServerClick();
        QCOMPARE(platform.opened,
                 QStringList{"teamspeak://voice.example.org:9987/nickname=Big%20Boss"});
        QVERIFY(platform.messages.isEmpty());

        // A number, but above 65535, the highest port. The click must open no further link, so the
        // count stays at one, and show an error message in its place.
        f.settings.TSPort = QStringLiteral("99999");
        f.watch.popmen_JoinServerClick();
        QCOMPARE(platform.opened.size(), 1);
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.messages.first().caption, QStringLiteral("ZarnikCC - Error"));
        QCOMPARE(platform.messages.first().text,
                 QStringLiteral("The Teamspeak server address or port is not valid."));
    }
};

// Needs no display: the view is a plain recording class, so an application object without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestTSWatch)
#include "tst_tswatch.moc"
