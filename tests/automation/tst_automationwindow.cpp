// The window "Automation": its editors write a rule and a schedule into the configuration file
// (its other sections untouched), the pattern's validity shows as it is typed, the switches
// change what a page's agent runs at once, "Run now" sends a schedule's lines through the page's
// session, and the trial streams its firings from generated logs and can be stopped.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "automation/automation_agent.h"
#include "automation/frm_automation.h"
#include "automation/frm_ruletrial.h"
#include "automation_fixture.h"
#include "players/player_list.h"
#include "settings/settings.h"
#include "support/fake_platform.h"
#include "support/player_doubles.h"
#include "support/test_files.h"

using namespace autotest;

namespace {

// Goes into the file before the automation is saved there, so a save that moved, rewrote or
// re-encoded these lines would break the startsWith check in ruleEditorWritesTheIni.
const QByteArray kOtherSections = "[General]\r\nAutoConnect=1\r\n";
const QString kFolder = QStringLiteral("game.example@27960");

// One rule and one schedule, both at index 0, so whatever a test adds becomes index 1 and its ini
// keys carry a 1, as in Name1 or Every1.
AutomationConfig savedConfig() {
    AutomationConfig c;
    RuleConfig cheat;
    cheat.Name = QStringLiteral("Cheat words");
    cheat.Enabled = true;
    cheat.Event = QStringLiteral("chat");
    cheat.Match = QStringLiteral("(?i)cheat");
    // The actions form a ladder for the same player: the first match runs the warning, later ones
    // the kick. Five matching chats therefore give one warn and four kicks in
    // trialStreamsTheFirings.
    cheat.Actions = {QStringLiteral("warn No cheating"), QStringLiteral("kick Cheating")};
    ScheduleConfig rules;
    rules.Name = QStringLiteral("Server rules");
    rules.Enabled = true;
    rules.Every = 20;
    // {server} is filled in from the agent's server name, so this line goes out as "!qsay No
    // spawnkilling on Main"; the "command" line below goes out as plain "!mute 3".
    rules.Lines = {QStringLiteral("say No spawnkilling on {server}"),
                   QStringLiteral("command !mute 3")};
    c.rules = {cheat};
    c.schedules = {rules};
    return c;
}

// One server page's automation, as in the page: its sender, rights, player list and clock.
struct Page {
    // Members are built in the order written and destroyed in reverse. The agent is handed the
    // sender, rights, list and clock, so it has to stay below all of them, and the list below the
    // settings.
    Settings settings;
    PlayerList list{settings};
    CommandRights rights;
    RecordingSender sender;
    FakeClock clock;
    QStringList console;
    AutomationAgent agent{sender,  rights, list, [this](const QString& l) { console << l; },
                          nullptr, &clock};
    Page() {
        // Time stands still unless a test moves it, which is why stateShowsWhatTheAccountLacks can
        // expect exactly this moment as the last firing.
        clock.now = localMs(QStringLiteral("2024-06-08 11:00:00"));
        // Covers every command the saved rule and schedule produce; dropping one, such as !kick,
        // makes the whole rule inactive.
        setRights(rights, QStringLiteral("!warn !kick !qsay !mute"));
        // Bob's 3 is the slot that comes back in the expected commands, as in "!warn 3 No
        // cheating". His name carries a colour code here, while the generated logs have it plain.
        list.Players = players({"^1Bob/3/0", "Al/4/0"});
        list.FillPlayerViews();
        agent.setServerName(QStringLiteral("Main"));
    }
};

// The order of the members matters here too: the window goes first on destruction, then the model
// it refers to, then the page whose agent the model was given, and the temporary folder after
// them.
struct Window {
    FakePlatform platform;
    QTemporaryDir dir;
    Page page;
    AutomationStateModel model;
    std::unique_ptr<Tfrm_Automation> window;

    // Saves the configuration and loads it again before the window exists, so the model starts
    // with a saved state that matches the file. The agent is added to the model before the window
    // is shown for it.
    explicit Window(const AutomationConfig& config = savedConfig()) {
        writeAll(iniPath(), kOtherSections);
        model.setIniPath(iniPath());
        QVERIFY(automationconfig::save(iniPath(), config));
        QVERIFY(model.load());
        model.addAgent(&page.agent, QStringLiteral("Main"));
        QDir().mkpath(dir.filePath(QStringLiteral("Logs/") + kFolder));
        window = std::make_unique<Tfrm_Automation>(model, dir.filePath(QStringLiteral("Logs")));
        window->showFor(&page.agent);
    }
    QString iniPath() const { return dir.filePath(QStringLiteral("ZarnikCC.ini")); }
    QString iniText() const { return QString::fromLatin1(readAll(iniPath())); }
    template <typename T>
    T* find(const char* name) const {
        // Looks the widget up by its object name, so renaming one in the window breaks the tests
        // that use it; the warning then tells which name was missing.
        T* child = window->findChild<T*>(QLatin1String(name));
        if (!child) {
            qWarning("no %s", name);
        }
        return child;
    }
    // Selecting the old text first makes the keys replace it, and real key events reach the editor
    // as a user's typing would. An empty text sends no key at all and leaves the old content
    // standing.
    void type(const char* edit, const QString& text) {
        QLineEdit* line = find<QLineEdit>(edit);
        line->selectAll();
        QTest::keyClicks(line, text);
    }
    void click(const char* button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
};

// A daily log as the console writes it: stamps, headlines, no colour codes.
void writeLog(const QString& path, int chats, const QString& message) {
    // Puts Bob on slot 3 within the log itself, the same slot as in the page's player list and in
    // the commands the trial is expected to show.
    QByteArray text = "[18:00:00] ZRK-INFO: Bob connected on slot 3\r\n";
    for (int i = 0; i < chats; ++i) {
        // Chats start at 18:01:00 and come 7 seconds apart, so five of them end at 18:01:28. With
        // 60000 the time runs over several midnights, and the modulo on the hour keeps the stamp a
        // valid time of day.
        const int second = 18 * 3600 + 60 + i * 7;
        text += QStringLiteral("[%1:%2:%3] ZRK-CHAT: Bob: %4\r\n")
                    .arg(second / 3600 % 24, 2, 10, QLatin1Char('0'))
                    .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                    .arg(second % 60, 2, 10, QLatin1Char('0'))
                    .arg(message)
                    .toLatin1();
    }
    QVERIFY(writeAll(path, text));
}

}  // namespace

// Every test builds its own Window, with a new folder, clock and agent, so no test depends on what
// another one saved or sent.
class TestAutomationWindow : public QObject {
    Q_OBJECT
private slots:
    // Fills in a new rule through the widgets alone, then checks the result three ways: as raw
    // text in the file, as a configuration loaded back from it, and in the running agent.
    void ruleEditorWritesTheIni() {
        Window w;
        w.click("btn_AddRule");
        // The new rule has to be the selected one, or the input that follows would change "Cheat
        // words" at index 0.
        QCOMPARE(w.window->currentRule(), 1);
        w.type("edt_RuleName", QStringLiteral("Team kills"));
        w.type("edt_RuleServers", QStringLiteral("Main,Second"));
        auto* event = w.find<QComboBox>("cmb_RuleEvent");
        // Chosen by the item's data, so the wording and order of the entries can change without
        // breaking the test.
        event->setCurrentIndex(event->findData(QStringLiteral("teamkill")));
        // The leading space belongs to the pattern. It is expected in quotes in the file, and the
        // comparison after loading shows that it survives the round trip.
        w.type("edt_RuleMatch", QStringLiteral(" with MP40$"));
        w.find<QSpinBox>("spn_RuleTimes")->setValue(3);
        w.find<QSpinBox>("spn_RuleWithin")->setValue(120);
        w.find<QSpinBox>("spn_RuleExempt")->setValue(2);
        w.find<QSpinBox>("spn_RuleCooldown")->setValue(20);
        w.find<QSpinBox>("spn_RuleForgive")->setValue(30);
        auto* actions = w.find<QListWidget>("lst_RuleActions");
        // A new rule already has one action row, which is filled here; the row added next is
        // therefore row 1.
        actions->item(0)->setText(QStringLiteral("kick Teamkilling"));
        w.click("btn_AddAction");
        actions->item(1)->setText(QStringLiteral("ban 3600 {name} teamkilled {count} times"));
        // Reordered: the ban first.
        w.click("btn_ActionUp");
        QVERIFY(w.window->saveClick());

        const QString ini = w.iniText();
        QVERIFY(ini.startsWith(QString::fromLatin1(kOtherSections)));
        // Rules count from 0 but their actions from 1, so Action1_1 is the first action of the
        // second rule. Enabled1=0 holds because a new rule starts switched off and nothing here
        // switches it on. Name0 shows that the old rule was kept.
        for (const char* line :
             {"NumRules=2", "Name1=Team kills", "Enabled1=0", "Servers1=Main,Second",
              "Event1=teamkill", "Match1=\" with MP40$\"", "Times1=3", "Within1=120",
              "ExemptLevel1=2", "Cooldown1=20", "Forgive1=30",
              "Action1_1=ban 3600 {name} teamkilled {count} times", "Action1_2=kick Teamkilling",
              "Name0=Cheat words"}) {
            // The line end is part of the search, so a longer value does not pass for the expected
            // one: "Times1=3" is not found in "Times1=30".
            QVERIFY2(ini.contains(QLatin1String(line) + QLatin1String("\r\n")), line);
        }
        // Read back, it is the rule the editor showed; the page runs it.
        const AutomationConfig back = automationconfig::load(w.iniPath());
        QCOMPARE(back, w.model.edited());
        // The save hands the rules to the page's agent as well, without a reload or a restart.
        QCOMPARE(w.page.agent.config().rules.size(), 2);
    }

    void scheduleEditorWritesTheIni_data() {
        QTest::addColumn<bool>("every");
        QTest::addColumn<QStringList>("expected");
        // With an interval the keys for times and days are still written, but empty.
        QTest::newRow("every few minutes") << true << QStringList{"Every1=15", "At1=", "Days1="};
        QTest::newRow("at times on days, with warnings")
            << false
            << QStringList{"At1=04:00,16:00", "Days1=Mon,Sat", "WarnMinutes1=15,5,1",
                           "WarnText1=Restart in {minutes} minutes"};
    }
    // Each row fills in only the fields of its own kind of schedule; the player limits and the
    // command line are common to both rows.
    void scheduleEditorWritesTheIni() {
        QFETCH(bool, every);
        QFETCH(QStringList, expected);
        Window w;
        w.click("btn_AddSchedule");
        QCOMPARE(w.window->currentSchedule(), 1);
        w.type("edt_ScheduleName", QStringLiteral("Restart"));
        if (every) {
            w.find<QRadioButton>("rad_Every")->setChecked(true);
            w.find<QSpinBox>("spn_Every")->setValue(15);
        } else {
            w.find<QRadioButton>("rad_At")->setChecked(true);
            w.type("edt_At", QStringLiteral("04:00,16:00"));
            w.type("edt_Days", QStringLiteral("Mon,Sat"));
            w.type("edt_WarnMinutes", QStringLiteral("15,5,1"));
            w.type("edt_WarnText", QStringLiteral("Restart in {minutes} minutes"));
        }
        w.find<QSpinBox>("spn_MinPlayers")->setValue(1);
        w.find<QSpinBox>("spn_MaxPlayers")->setValue(10);
        w.click("btn_AddLine");
        w.find<QListWidget>("lst_Lines")->item(0)->setText(QStringLiteral("command !restart"));
        QVERIFY(w.window->saveClick());

        const QString ini = w.iniText();
        // Joined to the row's own lines, since these hold for both kinds. Line0_2 is the second
        // line of the schedule that was there before, so adding one must not disturb it.
        expected << "NumSchedules=2"
                 << "Name1=Restart"
                 << "MinPlayers1=1"
                 << "MaxPlayers1=10"
                 << "Line1_1=command !restart"
                 << "Line0_2=command !mute 3";
        for (const QString& line : std::as_const(expected)) {
            QVERIFY2(ini.contains(line + QLatin1String("\r\n")), qPrintable(line + "\n" + ini));
        }
        QCOMPARE(automationconfig::load(w.iniPath()), w.model.edited());
    }

    // Typing changes the model's edited copy at once but not the file. Cancelling puts the saved
    // configuration back into that copy, leaves the file as it was and closes the window.
    void cancelDropsTheEdits() {
        Window w;
        const QString before = w.iniText();
        w.type("edt_RuleName", QStringLiteral("Renamed"));
        // Shows that the edit did reach the model; without this the comparison after the cancel
        // would also pass if typing had no effect. It also shows that the editor opens on rule 0.
        QCOMPARE(w.model.edited().rules[0].Name, QStringLiteral("Renamed"));
        w.window->cancelClick();
        QCOMPARE(w.model.edited(), savedConfig());
        QCOMPARE(w.iniText(), before);
        QVERIFY(!w.window->isVisible());
    }

    void patternValidityShows_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << "(?i)\\bcheat"
                               << "The pattern is valid.";
        QTest::newRow("empty: every line") << ""
                                           << "No pattern: every line of the event counts.";
        // The expected text stops after the colon because the reason behind it varies, and the
        // test compares only the beginning.
        QTest::newRow("unclosed group") << "(cheat"
                                        << "The pattern is not valid: ";
        // Well formed in many regex dialects, yet refused by the engine the rules use, so the
        // label has to say so before the rule is saved.
        QTest::newRow("look-ahead") << "cheat(?=er)"
                                    << "The pattern is not valid: ";
    }
    void patternValidityShows() {
        QFETCH(QString, pattern);
        QFETCH(QString, message);
        Window w;
        w.type("edt_RuleMatch", pattern);
        // Typing an empty text sends no keys, so the saved "(?i)cheat" would stay in the field and
        // be judged instead. Clearing the field makes the row test what it says.
        if (pattern.isEmpty()) {
            w.find<QLineEdit>("edt_RuleMatch")->clear();
        }
        const QString shown = w.find<QLabel>("lbl_RuleMatchState")->text();
        QVERIFY2(shown.startsWith(message), qPrintable(shown));
    }

    void switchesActAtOnce_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("the rule's switch in its list") << "rule";
        QTest::newRow("the rule's switch in its editor") << "rule editor";
        QTest::newRow("pause all automation") << "pause";
    }
    // Sends the same chat line before and after the switch. The first must be answered, which
    // proves that the rule was live, so the silence after the second can be put down to the
    // switch.
    void switchesActAtOnce() {
        QFETCH(QString, which);
        Window w;
        const QString line = QStringLiteral("ZRK-CHAT: ^1Bob^7: you cheat");
        w.page.agent.lineReceived(line);
        QCOMPARE(w.page.sender.lines, QStringList{"!warn 3 No cheating"});
        // Emptied so that the last comparison sees only what is sent after the switch.
        w.page.sender.lines.clear();

        if (which == QLatin1String("rule")) {
            QAbstractItemModel* table = w.find<QTableView>("tbl_Rules")->model();
            // Ticks the box through the table's model, as a click in the list would; the agent's
            // own configuration must change without any call to saveClick.
            QVERIFY(table->setData(table->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
            QVERIFY(!w.page.agent.config().rules[0].Enabled);
        } else if (which == QLatin1String("rule editor")) {
            w.find<QCheckBox>("chk_RuleEnabled")->click();
            QVERIFY(!w.page.agent.config().rules[0].Enabled);
        } else {
            // Pausing stops the agent as a whole, so this branch asks the agent and the file and
            // not the rule's Enabled.
            w.find<QCheckBox>("chk_PauseAll")->click();
            QVERIFY(w.page.agent.switchedOff());
            QVERIFY(w.iniText().contains(QLatin1String("Paused=1")));
        }
        // A minute passes on the fake clock, so that the second line does not fall on the same
        // moment as the first.
        w.page.clock.now += 60000;
        w.page.agent.lineReceived(line);
        QCOMPARE(w.page.sender.lines, QStringList());
        // Saved as well: the next start runs what the switches say.
        QCOMPARE(automationconfig::load(w.iniPath()), w.model.saved());
    }

    // Changes the rights while the window is open and expects the table to follow: a rule with a
    // single action the account may not use counts as inactive, even though its first step, !warn,
    // would be allowed.
    void stateShowsWhatTheAccountLacks() {
        Window w;
        setRights(w.page.rights, QStringLiteral("!warn !qsay"));
        QAbstractItemModel* table = w.find<QTableView>("tbl_Rules")->model();
        QCOMPARE(table->index(0, AutomationRulesTable::State).data().toString(),
                 QStringLiteral("inactive: your account lacks !kick"));
        // !mute is still missing, but only the schedule uses it, so the rule becomes active again.
        setRights(w.page.rights, QStringLiteral("!warn !kick !qsay"));
        w.page.agent.lineReceived(QStringLiteral("ZRK-CHAT: ^1Bob^7: you cheat"));
        QCOMPARE(table->index(0, AutomationRulesTable::State).data().toString(),
                 QStringLiteral("active"));
        QCOMPARE(table->index(0, AutomationRulesTable::LastFired).data().toString(),
                 QStringLiteral("2024-06-08 11:00:00"));
    }

    void runNowSendsTheLines_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("saved schedule")
            << true << QStringList{"!qsay No spawnkilling on Main", "!mute 3"};
        // Once edited, the schedule in the window no longer matches the one the agent runs, so
        // nothing may be sent.
        QTest::newRow("edited, not saved yet") << false << QStringList{};
    }
    void runNowSendsTheLines() {
        QFETCH(bool, saved);
        QFETCH(QStringList, sent);
        Window w;
        // The schedules are on the second tab, which has to be in front before the simulated
        // clicks and keys go to its widgets.
        w.window->findChild<QTabWidget*>()->setCurrentIndex(1);
        w.window->selectSchedule(0);
        if (!saved) {
            w.type("edt_ScheduleName", QStringLiteral("Edited"));
        }
        // The button follows the saved state: one changed name is enough to disable it. The other
        // branch asks the model directly, so the refusal does not rest on the button alone.
        QCOMPARE(w.find<QPushButton>("btn_RunNow")->isEnabled(), saved);
        if (saved) {
            w.click("btn_RunNow");
        } else {
            // As saved it would run; an edit not saved has no live schedule to run.
            QVERIFY(!w.model.runNow(0));
        }
        QCOMPARE(w.page.sender.lines, sent);
    }

    void skipNextLeavesOutTheNextRun() {
        Window w;
        w.window->findChild<QTabWidget*>()->setCurrentIndex(1);
        w.window->selectSchedule(0);
        // Read before the skip, since the run that is to be left out is the one due at this
        // moment.
        const qint64 next = w.page.agent.schedules().nextRunMs(0);
        w.find<QPushButton>("btn_SkipNext")->click();
        QVERIFY(w.page.agent.schedules().skipNext(0));
        // One second past the due time, so this tick would send both lines if the run had not been
        // skipped.
        w.page.clock.now = next + 1000;
        w.page.agent.tick();
        QCOMPARE(w.page.sender.lines, QStringList());
        // A skipped run still counts as passed: the schedule moves on to a later time and does not
        // stay due.
        QVERIFY(w.page.agent.schedules().nextRunMs(0) > next);
    }

    void trialStreamsTheFirings() {
        Window w;
        // Written before the trial is opened. The file name stands for 8 June 2024, which lies
        // inside the range of 1 to 30 June set below.
        writeLog(
            w.dir.filePath(QStringLiteral("Logs/") + kFolder + QStringLiteral("/24-06-08.log")), 5,
            QStringLiteral("you cheat"));
        w.click("btn_TryRule");
        Tfrm_RuleTrial* trial = w.window->trialWindow();
        QVERIFY(trial && trial->isVisible());
        trial->findChild<QDateEdit*>(QStringLiteral("dte_From"))->setDate(QDate(2024, 6, 1));
        trial->findChild<QDateEdit*>(QStringLiteral("dte_To"))->setDate(QDate(2024, 6, 30));
        // Attached before the start, so the signal cannot be missed however quickly the trial
        // ends.
        QSignalSpy finished(trial, &Tfrm_RuleTrial::trialFinished);
        trial->start();
        QVERIFY(finished.wait(10000));
        QVERIFY(!finished.first().first().value<RuleTrialSummary>().cancelled);
        // The ladder: warned, then kicked, the kick repeating; nothing was sent.
        QCOMPARE(trial->results().rowCount(), 5);
        QCOMPARE(trial->results().index(0, RuleTrialModel::Done).data().toString(),
                 QStringLiteral("!warn 3 No cheating"));
        QCOMPARE(trial->results().index(1, RuleTrialModel::Done).data().toString(),
                 QStringLiteral("!kick 3 Cheating"));
        // The steps add up to the five rows: one warning and four kicks. No chat is lost to a
        // cooldown, although they are only 7 seconds apart.
        QCOMPARE(trial->results().stepLines(),
                 (QStringList{"Step 1: 1 would act, 0 not possible, 0 in the cooldown (on Bob)",
                              "Step 2: 4 would act, 0 not possible, 0 in the cooldown (on Bob)"}));
        QCOMPARE(w.page.sender.lines, QStringList());
    }

    void trialStops() {
        Window w;
        // Six days of 60000 matching chats make 360000 possible firings, enough work for the trial
        // to be still busy when Stop is clicked.
        for (int day = 1; day <= 6; ++day) {
            writeLog(w.dir.filePath(QStringLiteral("Logs/%1/24-06-%2.log")
                                        .arg(kFolder)
                                        .arg(day, 2, 10, QLatin1Char('0'))),
                     60000, QStringLiteral("you cheat"));
        }
        w.click("btn_TryRule");
        Tfrm_RuleTrial* trial = w.window->trialWindow();
        trial->findChild<QDateEdit*>(QStringLiteral("dte_From"))->setDate(QDate(2024, 6, 1));
        trial->findChild<QDateEdit*>(QStringLiteral("dte_To"))->setDate(QDate(2024, 6, 30));
        QSignalSpy finished(trial, &Tfrm_RuleTrial::trialFinished);
        trial->start();
        QVERIFY(trial->running());
        // Waits for the first rows, so the stop hits a trial that is already delivering results
        // and not one that has yet to begin.
        QVERIFY(QTest::qWaitFor([&] { return trial->results().rowCount() > 0; }, 10000));
        QTest::mouseClick(trial->findChild<QPushButton*>(QStringLiteral("btn_Stop")),
                          Qt::LeftButton);
        // Checked without waiting: by the time the click returns, the trial has to have reported
        // its end, exactly once and as cancelled.
        QCOMPARE(finished.size(), 1);
        QVERIFY(finished.first().first().value<RuleTrialSummary>().cancelled);
        QVERIFY(!trial->running());
        const int rows = trial->results().rowCount();
        // Gives results still under way the time to arrive; a row added after the stop would
        // change the count.
        QTest::qWait(200);
        QCOMPARE(trial->results().rowCount(), rows);
        // Fewer than the 360000 a full run would give, which shows that the work really ended
        // early.
        QVERIFY(trial->results().firings() < 6 * 60000);
        QVERIFY(trial->findChild<QPushButton*>(QStringLiteral("btn_Start"))->isEnabled());
    }
};

QTEST_MAIN(TestAutomationWindow)
#include "tst_automationwindow.moc"
