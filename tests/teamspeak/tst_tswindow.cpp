// The watch window over its logic: its look, the tree with its pictures, showing and closing,
// and the right-click menu.
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "session/command_rights.h"
#include "settings/settings.h"
#include "support/fake_platform.h"
#include "support/player_doubles.h"
#include "support/ts_doubles.h"
#include "teamspeak/frm_teamspeak.h"

namespace {

// QIcon has no comparison of its own, so icons are compared by their pixels, rendered at a fixed
// size.
QImage picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// Goes through picture() as well, so both sides of a comparison are rendered the same way. look()
// counts on a null image for a name without a picture.
QImage resource(const char* name) {
    return picture(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))));
}

// Order matters here: the tree pointer is looked up in the window and so must follow it, and the
// window is destroyed before the watch it is attached to.
struct Fixture {
    Settings settings;
    RecordingSender session;
    CommandRights rights;
    ScriptedServer server;
    TeamspeakWatch watch{settings, session, rights};
    Tfrm_Teamspeak window;
    QTreeWidget* tree = window.findChild<QTreeWidget*>(QStringLiteral("tree_TS"));

    Fixture() {
        settings.EnableTSWatch = true;
        settings.TSServerAddress = QStringLiteral("127.0.0.1");
        watch.setExchanger(server.exchanger());
        // From here on, showing and closing the window drives the watch; the tests below do not
        // call FormShow() or FormClose() themselves.
        window.attach(watch);
    }
};

}  // namespace

// The tests look up child widgets by object name, so renaming tree_TS, popmen_TS or
// popmen_JoinServer in the window breaks them.
class TestTSWindow : public QObject {
    Q_OBJECT
private slots:
    void look() {
        Fixture f;
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Teamspeak Watch"));
        QVERIFY(f.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(f.tree);
        QCOMPARE(f.tree->indentation(), 19);
        QCOMPARE(f.tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(f.tree->palette().color(QPalette::Base), QColor(163, 163, 203));
        // The name is also the failure message, so a failing run tells which picture could not be
        // loaded.
        for (const char* name : {"ts_server", "ts_channel", "ts_player", "ts_join", "ts_connecting",
                                 "ts_error", "ts_disabled", "ts_player_commander", "ts_player_away",
                                 "ts_player_micmuted", "ts_player_speakersmuted"}) {
            QVERIFY2(!resource(name).isNull(), name);
        }
    }

    void showingFillsTheTreeWithPictures() {
        Fixture f;
        // The second argument names the server and becomes the root's text. The field before the
        // "ip" column holds the player's state. If the text searched for did not match, replace()
        // would change nothing and the check for the away picture would fail.
        TSExchange answer = complete({"Ann", "Bob@2"}, "Clan");
        // Bob is away.
        answer.playerList.replace("\t0\t\"ip\"\t\"Bob\"", "\t8\t\"ip\"\t\"Bob\"");
        f.server.setScript({answer});
        QSignalSpy ended(&f.watch, &TeamspeakWatch::pollEnded);
        f.window.show();
        QVERIFY(ended.wait(5000));
        // Just the server's root: the "Connecting..." notice shown during the poll must be gone.
        QCOMPARE(f.tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = f.tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Clan"));
        QCOMPARE(picture(root->icon(0)), resource("ts_server"));
        QCOMPARE(root->childCount(), 2);
        QTreeWidgetItem* games = root->child(1);
        QCOMPARE(games->text(0), QStringLiteral("Games"));
        QCOMPARE(picture(games->icon(0)), resource("ts_channel"));
        // Channels and root must be open without a click, or the players would be hidden after
        // each poll.
        QVERIFY(games->isExpanded() && root->isExpanded());
        QCOMPARE(games->child(0)->text(0), QStringLiteral("Bob"));
        QCOMPARE(picture(games->child(0)->icon(0)), resource("ts_player_away"));
        QCOMPARE(picture(root->child(0)->child(0)->icon(0)), resource("ts_player"));
        // Selected, a player keeps the picture of his state.
        const QIcon away = games->child(0)->icon(0);
        // Left to itself, Qt derives the picture for the selected state and may tint it. Equal
        // pixels mean the icon brings its own picture for that state.
        QCOMPARE(away.pixmap(16, 16, QIcon::Selected).toImage(), resource("ts_player_away"));
    }

    void escapeClosesAndStopsTheTimer() {
        Fixture f;
        f.server.setScript({complete({"Ann"})});
        QSignalSpy ended(&f.watch, &TeamspeakWatch::pollEnded);
        f.window.show();
        // A successful poll turns ShowConnecting off, so the check at the end sees it change back
        // and not merely keep its first value.
        QVERIFY(ended.wait(5000));
        QVERIFY(f.watch.timer_TS.isActive());
        QVERIFY(!f.watch.ShowConnecting);
        // Sent to the tree and not to the window, so the key has to work while the tree has the
        // keyboard focus.
        QTest::keyClick(f.tree, Qt::Key_Escape);
        QVERIFY(!f.window.isVisible());
        QVERIFY(!f.watch.timer_TS.isActive());
        QVERIFY(f.watch.ShowConnecting);
    }

    void rightClickMenu_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("watch enabled") << true;
        QTest::newRow("watch disabled: no menu") << false;
    }
    void rightClickMenu() {
        QFETCH(bool, enabled);
        FakePlatform platform;
        Fixture f;
        // Has to be set before show(), because showing the window is what makes the watch read it.
        f.settings.EnableTSWatch = enabled;
        f.settings.TSPort = QStringLiteral("9987");
        f.watch.setUserNameSource([] { return QStringLiteral("admin"); });
        f.server.setScript({complete({"Ann"})});
        QSignalSpy ended(&f.watch, &TeamspeakWatch::pollEnded);
        f.window.show();
        // A disabled watch starts no poll, so there is no signal to wait for; its notice is in the
        // tree as soon as show() returns.
        if (enabled) {
            QVERIFY(ended.wait(5000));
        } else {
            QCOMPARE(f.tree->topLevelItem(0)->text(0), QStringLiteral("Teamspeak watch disabled!"));
            QCOMPARE(picture(f.tree->topLevelItem(0)->icon(0)), resource("ts_disabled"));
        }
        QTreeWidgetItem* item = f.tree->topLevelItem(0);
        // visualItemRect() gives viewport coordinates, which are also what the signal below
        // carries for a tree.
        const QPoint at = f.tree->visualItemRect(item).center();
        // Emitted by hand, so the test does not depend on how the platform turns a right click
        // into a menu request.
        emit f.tree->customContextMenuRequested(at);
        // The item under the mouse is selected either way.
        QCOMPARE(f.tree->currentItem(), item);
        auto* menu = f.window.findChild<QMenu*>(QStringLiteral("popmen_TS"));
        QVERIFY(menu);
        // Checked while the menu is open, so the handler must show it without blocking; exec()
        // would hold the test at the emit. The menu object exists in both rows and only its
        // visibility differs.
        QCOMPARE(menu->isVisible(), enabled);
        if (!enabled) {
            return;
        }
        QAction* join = f.window.findChild<QAction*>(QStringLiteral("popmen_JoinServer"));
        QCOMPARE(join->text(), QStringLiteral("&Join this server"));
        QCOMPARE(picture(join->icon()), resource("ts_join"));
        menu->close();
        // Runs the action without a click, so it works although the menu is already closed.
        join->trigger();
        QCOMPARE(platform.opened, QStringList{"teamspeak://127.0.0.1:9987/nickname=admin"});
    }
};

// Widgets need a full QApplication, unlike the watch's own tests.
QTEST_MAIN(TestTSWindow)
#include "tst_tswindow.moc"
