// The alert rules: keywords and administrator logins on console lines, the communication error
// and the test alert; what reaches the window, the sound and the desktop.
#include <QTest>

#include "alerts/notifications.h"
#include "settings/settings.h"
#include "support/fake_platform.h"

namespace {

// The window as the rules see it; showing it afresh runs its show handler, as the real one does.
class RecordingView : public NotificationView {
public:
    // The Fixture sets this before the first alert; showInFront() and close() call through it
    // unchecked, so a view used without it would crash.
    Notifications* logic = nullptr;
    QStringList entries;  // captions without their timestamp, first row first
    bool shown = false;
    // Counts every request to come to the front, including those that find the window already
    // open.
    int raised = 0;

    void insertEntry(const QString& caption) override { entries.prepend(strip(caption)); }
    void appendEntry(const QString& caption) override { entries.append(strip(caption)); }
    // The list must not be empty here: QStringList::removeLast() has that as its precondition.
    void removeLastEntry() override { entries.removeLast(); }
    void clearEntries() override { entries.clear(); }
    bool isShown() const override { return shown; }
    // The flag is set before FormShow() runs, so a handler asking isShown() already gets true.
    // FormShow() runs just on the change from hidden to shown, which is why a second alert raises
    // the window again without starting the sound again.
    void showInFront() override {
        ++raised;
        if (!shown) {
            shown = true;
            logic->FormShow();
        }
    }
    // Not part of the interface: the tests call it in place of the user's OK. Emptying the list
    // and stopping the sound are left to FormClose(), so that the checks after a close measure the
    // rules and not this double.
    void close() {
        shown = false;
        logic->FormClose();
    }

private:
    // Takes off the timestamp, whose time changes from run to run. In "[01:02:03] Event: x" the
    // brackets stand at 0 and 9 and the blank at 10, so the text starts at 11. The size is tested
    // first, as at(9) needs a string that long.
    static QString strip(const QString& caption) {
        // "[HH:mm:ss] Event: …"
        if (caption.size() < 11 || caption.at(0) != u'[' || caption.at(9) != u']') {
            // A caption that came without its timestamp is marked, so that comparing it with the
            // expected text fails instead of passing unnoticed.
            return QStringLiteral("<no timestamp> ") + caption;
        }
        return caption.mid(11);
    }
};

// Keeps title and body of each notice as one string, so that a single list comparison checks the
// number, order and text of the notices.
class RecordingDesktop : public DesktopNotifier {
public:
    QStringList shown;
    void notify(const QString& title, const QString& body) override {
        shown << title + QStringLiteral(" | ") + body;
    }
};

// The classifier wants somewhere to route chat lines; this one drops them and reports an open chat
// window, as the login tests look at alerts alone.
class NoChat : public ChatRouting {
public:
    void AppendChatLine(const QString&) override {}
    bool chatWindowVisible() const override { return true; }
    void showChatWindow() override {}
};

// Members are built in the order they are declared: settings has to come before logic, whose
// constructor takes it. The constructor then switches on window, sound, keywords and login alert,
// and each test changes just what it is about.
struct Fixture {
    FakePlatform platform;
    Settings settings;
    Notifications logic{settings};
    RecordingView view;
    RecordingDesktop desktop;

    Fixture() {
        view.logic = &logic;
        logic.setView(&view);
        logic.setDesktopNotifier(&desktop);
        settings.setShowNotificationMessagebox(true);
        settings.setPlayNotificationSound(true);
        settings.NotificationSound = QStringLiteral("Sound/notify.wav");
        settings.setNotifyOnSearchTag(true);
        settings.NotificationTags = QStringLiteral("cheat, aimbot");
        settings.NotificationCaseSensitive = false;
        settings.NotifyOnTCPUserConnect = true;
    }
};

}  // namespace

class TestNotifications : public QObject {
    Q_OBJECT
private slots:
    // The expected entries are listed as the window shows them, top row first and without the
    // timestamp.
    void consoleLines_data() {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("entries");
        // The entry names the term as it is written in the settings, "aimbot", not as the player
        // typed it.
        QTest::newRow("term in other case") << "cheat, aimbot" << false << "Player uses AIMBOT"
                                            << QStringList{"Event: Keyword found: aimbot"};
        QTest::newRow("case sensitive")
            << "cheat, aimbot" << true << "Player uses AIMBOT" << QStringList{};
        // The terms are tried in the order of the list and each hit is inserted at the top:
        // "cheat" first, then "aim" above it.
        QTest::newRow("two terms, the later on top")
            << "cheat, aim" << false << "cheat and aim"
            << QStringList{"Event: Keyword found: aim", "Event: Keyword found: cheat"};
        // Every string contains the empty string, so the piece behind the comma must be dropped,
        // or each console line would raise an alert.
        QTest::newRow("trailing comma: the empty term matches nothing")
            << "cheat," << false << "no match here" << QStringList{};
        // A term matches inside a word as well: "cheat" is found in "cheater". The second term,
        // "x", does not occur in the line.
        QTest::newRow("terms trimmed")
            << "  cheat  ,x" << false << "a cheater" << QStringList{"Event: Keyword found: cheat"};
        // The timestamp is added after the check.
        QTest::newRow("a time of day never matches the timestamp")
            << "12:00, :" << false << "hello" << QStringList{};
        // The keyword check gets the raw text, in which "^2" separates "hel" from "lo", so "hello"
        // is not found.
        QTest::newRow("colour codes stay in the line")
            << "hello" << false << "^1hel^2lo" << QStringList{};
        // Ignoring case has to work beyond ASCII: the capital umlaut in the term matches the small
        // one in the line, and the entry keeps the capital.
        QTest::newRow("lower case by the locale")
            << QString::fromUtf8("\u00c4RGER") << false << QString::fromUtf8("so ein \u00e4rger")
            << QStringList{QString::fromUtf8("Event: Keyword found: \u00c4RGER")};
        QTest::newRow("empty line") << "cheat" << false << "" << QStringList{};
        // Without any term the login rule still works by itself; its entry is the whole line
        // behind "Event: ".
        QTest::newRow("administrator login") << "" << false << "User admin logged in."
                                             << QStringList{"Event: User admin logged in."};
        // The case setting belongs to the keywords. The login sentence needs its capital "User"
        // even with that setting off.
        QTest::newRow("lower-case user") << "" << false << "user admin logged in." << QStringList{};
        // One line can raise two entries. The login entry stands on top, so it is inserted after
        // the keyword's.
        QTest::newRow("both rules on one line")
            << "admin" << false << "User admin logged in."
            << QStringList{"Event: User admin logged in.", "Event: Keyword found: admin"};
    }
    void consoleLines() {
        QFETCH(QString, terms);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, line);
        QFETCH(QStringList, entries);
        Fixture f;
        f.settings.NotificationTags = terms;
        f.settings.NotificationCaseSensitive = caseSensitive;
        // Shown and received text are the same here; loginRule() covers the case where the
        // classifier makes them differ.
        f.logic.NotifyConsoleLine(line, line);
        QCOMPARE(f.view.entries, entries);
        QCOMPARE(f.view.shown, !entries.isEmpty());
        // Showing the window started the notification sound, on its own channel.
        QCOMPARE(f.platform.sounds,
                 entries.isEmpty() ? QStringList{} : QStringList{"Sound/notify.wav"});
        // first() must not be called on an empty list, and without an entry there was no sound.
        if (!entries.isEmpty()) {
            QCOMPARE(f.platform.soundChannels.first(), Platform::SoundChannel::Notification);
        }
    }

    // Received lines through the console's classifier, as the pipeline hands them over: only
    // the add-on's own sentence raises the login alert, never a player's text imitating it.
    void loginRule_data() {
        QTest::addColumn<QString>("received");
        QTest::addColumn<bool>("fires");
        QTest::newRow("login") << "User admin logged in." << true;
        QTest::newRow("logout") << "User mod logged out." << true;
        // The information headline is the one prefix that may stand before the sentence; the rows
        // below put other text there and must not fire.
        QTest::newRow("after the information headline")
            << "ZRK-INFO: User chief logged in." << true;
        QTest::newRow("name change")
            << "ZRK-INFO: Namechange: Sniper -> User chief logged in." << false;
        QTest::newRow("chat holding the information headline")
            << "ZRK-CHAT: Sniper: ZRK-INFO: User boss logged in." << false;
        QTest::newRow("chat") << "ZRK-CHAT: User boss logged in." << false;
        QTest::newRow("connect") << "ZRK-INFO: User boss logged in.^7 connected" << false;
        QTest::newRow("kill") << "ZRK-KILL: User boss logged in. killed Bob with MP40" << false;
        QTest::newRow("broadcast") << "ZRK-BC: admin (bc): User boss logged in." << false;
        QTest::newRow("rcon") << "ZRK-RCON: admin sent rcon: User boss logged out." << false;
        QTest::newRow("headline not at the start") << "Bob ZRK-INFO: User boss logged in." << false;
        QTest::newRow("text before") << "Bob: User admin logged in." << false;
        QTest::newRow("text after") << "User admin logged in. Really." << false;
        // The name between "User" and "logged" is a single word; with a second one the line no
        // longer counts as the login sentence.
        QTest::newRow("two-word name") << "User big boss logged in." << false;
        QTest::newRow("lower-case user") << "user admin logged in." << false;
        QTest::newRow("no full stop") << "User admin logged in" << false;
    }
    void loginRule() {
        QFETCH(QString, received);
        QFETCH(bool, fires);
        // Showing or hiding the headlines changes the text on display, but must not change whether
        // the alert fires, so each row runs with both settings.
        for (const bool headlines : {false, true}) {
            Fixture f;
            // With the keywords off, an entry can come from the login rule alone.
            f.settings.setNotifyOnSearchTag(false);
            f.settings.ShowZRKHeadlines = headlines;
            NoChat chat;
            ColorRef color = 0;
            // The rule judges the received line, while the entry quotes the classified one; both
            // are handed over, and the expected caption is built from the classifier's result.
            const QString shown = ClassifyConsoleLine(received, f.settings, chat, color);
            f.logic.NotifyConsoleLine(shown, received);
            QCOMPARE(f.view.entries,
                     fires ? QStringList{QStringLiteral("Event: ") + shown} : QStringList{});
        }
    }

    // The first four columns are the settings, the last three what must come out of them. The
    // outputs are independent: each one works with the others switched off.
    void outputs_data() {
        QTest::addColumn<bool>("window");
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<int>("notices");
        QTest::newRow("window and sound")
            << true << true << false << false << 1 << QStringList{"Sound/notify.wav"} << 0;
        // The fake platform marks a looped sound with "(loop)", which tells it from a sound played
        // once.
        QTest::newRow("looping") << true << true << true << false << 1
                                 << QStringList{"Sound/notify.wav (loop)"} << 0;
        QTest::newRow("window without sound")
            << true << false << false << false << 1 << QStringList{} << 0;
        // With the window off, no FormShow() runs to start the sound, so the rules have to start
        // it by another way.
        QTest::newRow("sound alone")
            << false << true << false << false << 0 << QStringList{"Sound/notify.wav"} << 0;
        QTest::newRow("desktop alone")
            << false << false << false << true << 0 << QStringList{} << 1;
        QTest::newRow("all three")
            << true << true << false << true << 1 << QStringList{"Sound/notify.wav"} << 1;
        QTest::newRow("nothing on: nothing happens")
            << false << false << false << false << 0 << QStringList{} << 0;
    }
    void outputs() {
        QFETCH(bool, window);
        QFETCH(bool, sound);
        QFETCH(bool, loop);
        QFETCH(bool, desktop);
        QFETCH(int, entries);
        QFETCH(QStringList, sounds);
        QFETCH(int, notices);
        // Each alert: a keyword, the communication error, the test.
        for (int alert = 0; alert < 3; ++alert) {
            // A fresh fixture for each alert: the window is closed and the counts are at zero
            // again.
            Fixture f;
            f.settings.setShowNotificationMessagebox(window);
            f.settings.setPlayNotificationSound(sound);
            f.settings.LoopNotificationSound = loop;
            f.settings.ShowDesktopNotifications = desktop;
            switch (alert) {
                case 0:
                    // Of the two terms just "aimbot" occurs in this line, so one entry is
                    // expected, as for the other two alerts.
                    f.logic.NotifyConsoleLine("aimbot!", "aimbot!");
                    break;
                case 1:
                    // raiseAlert() takes a caption that already carries its timestamp.
                    f.logic.raiseAlert("[01:02:03] Event: Communication error!");
                    break;
                default:
                    f.logic.spdbtn_TestNotificationClick();
                    break;
            }
            QCOMPARE(f.view.entries.size(), entries);
            QCOMPARE(f.view.shown, window);
            QCOMPARE(f.platform.sounds, sounds);
            QCOMPARE(f.desktop.shown.size(), notices);
        }
    }

    void desktopTexts() {
        Fixture f;
        f.settings.ShowDesktopNotifications = true;
        // Two terms match, yet one notice is expected with both entries joined by a line break. It
        // names the terms only, so the markup in the player's line does not reach the desktop.
        f.logic.NotifyConsoleLine("cheat <b>aimbot</b>", "cheat <b>aimbot</b>");
        f.logic.raiseAlert("[01:02:03] Event: Communication error!");
        f.logic.spdbtn_TestNotificationClick();
        // One notice per alert; the texts as shown in the window, the newest first.
        QCOMPARE(f.desktop.shown,
                 (QStringList{"Zarnik Control Center | Event: Keyword found: aimbot\n"
                              "Event: Keyword found: cheat",
                              "Zarnik Control Center | Event: Communication error!",
                              "Zarnik Control Center | This is an example notification..."}));
    }

    void windowLife() {
        Fixture f;
        f.logic.NotifyConsoleLine("cheat", "cheat");
        f.logic.NotifyConsoleLine("aimbot", "aimbot");
        // Two entries, newest first; the second alert does not restart the sound.
        QCOMPARE(f.view.entries,
                 (QStringList{"Event: Keyword found: aimbot", "Event: Keyword found: cheat"}));
        // The window was already open at the second alert: it was raised twice but shown afresh
        // once, hence one sound.
        QCOMPARE(f.platform.sounds.size(), 1);
        QCOMPARE(f.view.raised, 2);
        // The test entry goes to the bottom.
        f.logic.spdbtn_TestNotificationClick();
        QCOMPARE(f.view.entries.last(), QStringLiteral("This is an example notification..."));
        f.logic.lbl_StopSoundClick();
        // The first stop comes from the label, which leaves the window open; the second, further
        // down, comes from closing it.
        QCOMPARE(f.platform.soundStops, 1);
        QVERIFY(f.view.shown);
        // OK: closed, emptied, silent; the next alert starts the sound again.
        f.view.close();
        QVERIFY(f.view.entries.isEmpty());
        QCOMPARE(f.platform.soundStops, 2);
        f.logic.NotifyConsoleLine("cheat", "cheat");
        // After the close the window was hidden, so this alert showed it afresh and started the
        // sound a second time.
        QCOMPARE(f.platform.sounds.size(), 2);
    }

    void atMostFiveHundredEntries() {
        Fixture f;
        for (int i = 0; i < 600; ++i) {
            f.logic.raiseAlert(QStringLiteral("[01:02:03] Event: alert %1").arg(i));
        }
        // Alerts 0 to 599 arrive and the rows at the bottom, the oldest, make way. 599 down to 100
        // remain, which is 500 entries.
        QCOMPARE(f.view.entries.size(), Notifications::kMaxEntries);
        QCOMPARE(f.view.entries.first(), QStringLiteral("Event: alert 599"));
        QCOMPARE(f.view.entries.last(), QStringLiteral("Event: alert 100"));
        f.view.close();
        // After the close the list starts over: one alert gives one row, with nothing left from
        // the full list.
        f.logic.raiseAlert(QStringLiteral("[01:02:03] Event: again"));
        QCOMPARE(f.view.entries, QStringList{"Event: again"});
    }
};

// No widgets are created here, the window and the desktop being doubles, so a core application
// without a GUI is enough.
QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
