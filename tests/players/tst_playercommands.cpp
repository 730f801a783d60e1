// Player commands, clipboard copies, team toolbar commands and the comparative listing's moves.
#include <QTest>

#include "players/player_commands.h"
#include "players/player_list.h"
#include "session/command_rights.h"
#include "session/line_sender.h"
#include "settings/settings.h"
#include "support/fake_platform.h"
#include "support/player_doubles.h"

namespace {

// Runs player commands, clipboard copies, team commands and list drops against test doubles:
// queued answers for the prompts, a recording sender, a console list and a poll counter. A player
// command goes from the selected row through its prompts to one line of text, which must reach the
// sender and the console alike. An empty expected line stands for a call that returns false and
// sends nothing. The command list text given to the fixture sets the rights, including the one
// that turns a line into its silent form with a leading slash.
MYPLAYERS player(const QString& name, int slot, int level, const QString& team) {
    return makePlayer(name, slot, level, team, QStringLiteral("M"), QStringLiteral("ABCD"),
                      QStringLiteral("1.2.3.4"));
}

// Marks a cancelled prompt in the answer lists. It has to differ from an empty string, because an
// emptied reason still counts as an answer.
const QString kCancel = QStringLiteral("<cancel>");

// The main list with: 0 "^1Big Bob" slot 3 (Allies), 1 "Axe" slot 6 (Axis), 2 "Twin" slot 8,
// 3 "Twin" slot 9 (both Axis).
struct Fixture {
    FakePlatform platform;
    Settings settings;
    PlayerList list{settings};
    FakeSelection selection;
    CommandRights rights;
    RecordingSender sender;
    QStringList console;
    int polls = 0;
    // Declared after everything it is given, so that the list, the rights, the sender, the console
    // and the counter are built before it and destroyed after it.
    PlayerCommands commands{list, rights, sender, [this](const QString& line) { console << line; },
                            [this] { ++polls; }};

    explicit Fixture(const QString& commandList = QString()) {
        rights.ParseCommandList(commandList);
        list.setSelection(&selection);
        list.Players = {player("^1Big Bob", 3, 1, "b"), player("Axe", 6, 0, "r"),
                        player("Twin", 8, 0, "r"), player("Twin", 9, 0, "r")};
        // Assigning Players does not fill the list's rows by itself; this call does.
        list.FillPlayerViews();
    }

    // Answers are used up in the order of the prompts: a ban takes two, first the duration and
    // then the reason. The cancel mark becomes an answer without a value.
    void answer(const QStringList& answers) {
        for (const QString& a : answers) {
            platform.inputAnswers.enqueue(a == kCancel ? std::nullopt : std::optional(a));
        }
    }

    // Joins caption, question and preset text of each prompt, so that one comparison checks the
    // wording, the number of prompts and their order.
    QStringList prompts() const {
        QStringList result;
        for (const FakePlatform::Input& in : platform.inputs) {
            result << in.caption + u'|' + in.prompt + u'|' + in.initial;
        }
        return result;
    }
};

}  // namespace

class TestPlayerCommands : public QObject {
    Q_OBJECT
private slots:
    void playerCommand_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("line");  // empty: nothing sent or echoed
        QTest::addColumn<QStringList>("prompts");
        QTest::addColumn<int>("polls");

        // Captions quote the name with its colour codes, as in "Warning ^1Big Bob".
        const QString name = QStringLiteral("^1Big Bob");
        const QString warn =
            "Warning " + name + "|Please enter a reason for warning the player|Spamming";
        const QString kick =
            "Kicking " + name + "|Please enter a reason for kicking the player|Teamkilling";
        const QString banFor = "Banning " + name +
                               "|Please enter the duration for the ban in seconds\n"
                               "(0 = forever)|0";
        const QString banWhy = "Banning " + name + "|Please enter the reason for the ban|Cheating";
        const QString level = "Set level for user " + name + "|Please specify the level to set|1";
        using C = PlayerCommand;
        // The command column holds an int, so the enum is converted here and converted back when
        // the test runs.
        auto row = [](const char* tag, C c, bool silent, const QStringList& answers,
                      const QString& line, const QStringList& prompts, int polls) {
            QTest::newRow(tag) << int(c) << silent << answers << line << prompts << polls;
        };

        // The last number is the polls asked for. Kicks, bans, team moves and level changes expect
        // one, as they change who is listed or what a row shows; warnings, mutes and referee
        // changes expect none.
        row("warn", C::Warn, false, {"Spamming"}, "!warn 3 Spamming", {warn}, 0);
        row("warn own reason", C::Warn, false, {"no caps"}, "!warn 3 no caps", {warn}, 0);
        row("warn cancelled", C::Warn, false, {kCancel}, "", {warn}, 0);
        row("dewarn", C::Dewarn, false, {}, "!dewarn 3", {}, 0);
        row("mute", C::Mute, false, {}, "!mute 3", {}, 0);
        row("pmute", C::PMute, false, {}, "!pmute 3", {}, 0);
        row("unmute", C::UnMute, false, {}, "!unmute 3", {}, 0);
        row("kick", C::Kick, false, {"Teamkilling"}, "!kick 3 Teamkilling", {kick}, 1);
        row("kick silent", C::Kick, true, {"Teamkilling"}, "/!kick 3 Teamkilling", {kick}, 1);
        // The reason is joined on even when it is empty, which leaves the space after the slot at
        // the end of the line.
        row("kick emptied reason", C::Kick, false, {""}, "!kick 3 ", {kick}, 1);
        row("kick cancelled", C::Kick, false, {kCancel}, "", {kick}, 0);
        row("ban", C::Ban, false, {"0", "Cheating"}, "!ban 3 0 Cheating", {banFor, banWhy}, 1);
        row("ban cancelled at duration", C::Ban, false, {kCancel}, "", {banFor}, 0);
        // Cancelling the second prompt throws away the duration already entered: both prompts were
        // shown, yet nothing is sent and no poll follows.
        row("ban cancelled at reason", C::Ban, false, {"0", kCancel}, "", {banFor, banWhy}, 0);
        row("bani", C::Bani, false, {"60", "Aimbot"}, "!bani 3 60 Aimbot", {banFor, banWhy}, 1);
        row("put allies", C::PutAllies, false, {}, "!putallies 3", {}, 1);
        row("put axis", C::PutAxis, false, {}, "!putaxis 3", {}, 1);
        row("put axis silent", C::PutAxis, true, {}, "/!putaxis 3", {}, 1);
        row("put spectators", C::PutSpec, false, {}, "!putspec 3", {}, 1);
        row("set level", C::SetLevel, false, {"1"}, "!setlevel 3 1", {level}, 1);
        // The level goes into the line as typed, without a check that it is a number.
        row("set level unchecked", C::SetLevel, false, {"x y"}, "!setlevel 3 x y", {level}, 1);
        row("make referee", C::MakeReferee, false, {}, "!makereferee 3", {}, 0);
        row("remove referee", C::RemoveReferee, true, {}, "/!removereferee 3", {}, 0);
    }
    void playerCommand() {
        QFETCH(int, command);
        QFETCH(bool, silent);
        QFETCH(QStringList, answers);
        QFETCH(QString, line);
        // The rows that are not silent run with an empty command list and still send their line:
        // SendPlayerCommand() does not look at the held commands, which is what entryEnabled() is
        // for. The silent rows need just the silent right, so a list naming only !kick also serves
        // for !putaxis.
        Fixture f(silent ? QStringLiteral("!kick right:silentcommands\t") : QString());
        // Row 0 is the player in slot 3. The lines carry the slot, not the row, hence the 3 in
        // each expected line.
        f.selection.row = 0;
        f.answer(answers);
        QCOMPARE(f.commands.SendPlayerCommand(PlayerCommand(command)), !line.isEmpty());
        const QStringList expected = line.isEmpty() ? QStringList{} : QStringList{line};
        QCOMPARE(f.sender.lines, expected);
        QCOMPARE(f.console, expected);
        QTEST(f.prompts(), "prompts");
        QTEST(f.polls, "polls");
    }

    void playerCommandWithoutSelection() {
        Fixture f;
        // An answer is waiting, so a prompt opened by mistake would be served and then show up in
        // the inputs.
        f.answer({"Teamkilling"});
        QVERIFY(!f.commands.SendPlayerCommand(PlayerCommand::Kick));
        QVERIFY(f.platform.inputs.isEmpty());
        QVERIFY(f.sender.lines.isEmpty());
        QVERIFY(f.console.isEmpty());
        QCOMPARE(f.polls, 0);
    }

    void tableIsInMenuOrder() {
        const QList<PlayerCommandEntry>& entries = playerCommandEntries();
        QCOMPARE(entries.size(), 14);
        // Ids have to run from 0 in table order, so that a position in the table and the enum
        // value can stand for each other.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QCOMPARE(int(entries[i].id), int(i));
        }
    }

    void entryEnabled_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("commandList");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("kick held") << int(PlayerCommand::Kick) << "!kick\t" << true;
        QTest::newRow("kick missing") << int(PlayerCommand::Kick) << "!ban\t" << false;
        QTest::newRow("bani not enabled by ban") << int(PlayerCommand::Bani) << "!ban\t" << false;
        // The right to move players is read from !putaxis alone: it enables the entries for Allies
        // and spectators too, while holding !putspec does not enable the spectators entry.
        QTest::newRow("allies by putaxis") << int(PlayerCommand::PutAllies) << "!putaxis\t" << true;
        QTest::newRow("spectators by putaxis")
            << int(PlayerCommand::PutSpec) << "!putaxis\t" << true;
        QTest::newRow("spectators not by putspec")
            << int(PlayerCommand::PutSpec) << "!putspec\t" << false;
        QTest::newRow("referee") << int(PlayerCommand::RemoveReferee) << "!removereferee\t" << true;
        QTest::newRow("empty list") << int(PlayerCommand::Warn) << "" << false;
    }
    void entryEnabled() {
        QFETCH(int, command);
        QFETCH(QString, commandList);
        CommandRights rights;
        rights.ParseCommandList(commandList);
        QTEST(PlayerCommands::entryEnabled(PlayerCommand(command), rights), "enabled");
    }

    void clipboard_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << int(ClipboardEntry::Name) << "^1Big Bob";
        QTest::newRow("guid") << int(ClipboardEntry::Guid) << "ABCD";
        QTest::newRow("ip") << int(ClipboardEntry::IP) << "1.2.3.4";
        // The fields are joined in a fixed order, starting with name, slot 3, level 1, GUID and
        // IP.
        QTest::newRow("all") << int(ClipboardEntry::All)
                             << "^1Big Bob | 3 | 1 | ABCD | 1.2.3.4 | 0.00 | M";
    }
    void clipboard() {
        QFETCH(int, entry);
        QFETCH(QString, text);
        Fixture f;
        // Nothing is selected yet, so the copy is refused and the clipboard stays untouched. The
        // same fixture then succeeds once a row is chosen.
        QVERIFY(!f.commands.copyToClipboard(ClipboardEntry(entry)));
        QVERIFY(f.platform.clipboard.isEmpty());
        f.selection.row = 0;
        QVERIFY(f.commands.copyToClipboard(ClipboardEntry(entry)));
        QCOMPARE(f.platform.clipboard, QStringList{text});
    }

    void teamCommand_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("commandList");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("line");  // empty: nothing sent or echoed
        QTest::addColumn<bool>("refused");
        QTest::newRow("swap silently")
            << "!swap_teams"
            << "!swap_teams right:silentcommands\t" << true << "/!swap_teams" << false;
        QTest::newRow("lock") << "!lock"
                              << "!lock\t" << true << "!lock" << false;
        // A team command does check its own right: with only !lock held, !pause is refused with an
        // error box and no line.
        QTest::newRow("pause missing") << "!pause"
                                       << "!lock\t" << true << "" << true;
        QTest::newRow("not connected, list emptied") << "!pause"
                                                     << "" << false << "" << true;
        // The right is there, so no error box appears; the call just returns false because the
        // sender is not connected. In the row above it is the empty list that brings up the box.
        QTest::newRow("held but offline") << "!unpause"
                                          << "!unpause\t" << false << "" << false;
    }
    void teamCommand() {
        QFETCH(QString, word);
        QFETCH(QString, commandList);
        QFETCH(bool, connected);
        QFETCH(QString, line);
        QFETCH(bool, refused);
        Fixture f(commandList);
        f.sender.connected = connected;
        QCOMPARE(f.commands.SendTeamCommand(word), !line.isEmpty());
        const QStringList expected = line.isEmpty() ? QStringList{} : QStringList{line};
        QCOMPARE(f.sender.lines, expected);
        QCOMPARE(f.console, expected);
        QCOMPARE(f.polls, 0);
        QCOMPARE(f.platform.messages.size(), refused ? 1 : 0);
        if (refused) {
            const FakePlatform::Message& m = f.platform.messages.first();
            QCOMPARE(m.caption, QStringLiteral("ZarnikCC - Error"));
            QCOMPARE(m.text, QStringLiteral("Insufficient rights or not connected!"));
            QCOMPARE(m.icon, Platform::Icon::Error);
        }
    }

    void teamToolbarWords() {
        QStringList words;
        for (const TeamCommandEntry& e : teamCommandEntries()) {
            words << e.word;
        }
        QCOMPARE(words, (QStringList{"!lock", "!unlock", "!swap_teams", "!map_restart", "!pause",
                                     "!unpause", "!shuffle", "!shuffle_norestart"}));
    }

    void move_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("line");  // empty: nothing sent
        QTest::addColumn<int>("polls");
        QTest::addColumn<int>("selectedAfter");
        const int axis = int(TeamSide::Axis);
        const int allies = int(TeamSide::Allies);

        // Two polls add up here: one for the drop between different lists and one for the put
        // command it leads to. A drop whose name matches nobody still asks for the first, and a
        // drop on its own list asks for none.
        QTest::newRow("axis player onto allies")
            << allies << axis << "Axe" << false << "!putallies 6" << 2 << 1;
        QTest::newRow("silently") << allies << axis << "Axe" << true << "/!putallies 6" << 2 << 1;
        QTest::newRow("allies player onto axis")
            << axis << allies << "^1Big Bob" << false << "!putaxis 3" << 2 << 0;
        // Twin is in row 2 with slot 8 and in row 3 with slot 9. The search by name stops at the
        // first, so slot 8 is moved and the selection goes to row 2.
        QTest::newRow("equal names move the first")
            << allies << axis << "Twin" << false << "!putallies 8" << 2 << 2;
        // Refused before any search for the name: Axe is in row 1, but the selection stays at 3.
        QTest::newRow("drop on its own list refused")
            << axis << axis << "Axe" << false << "" << 0 << 3;
        // The old selection (row 3) must not be moved instead.
        QTest::newRow("no match sends nothing")
            << allies << axis << "Gone" << false << "" << 1 << 3;
    }
    void move() {
        QFETCH(int, target);
        QFETCH(int, source);
        QFETCH(QString, dragged);
        QFETCH(bool, silent);
        QFETCH(QString, line);
        Fixture f(silent ? QStringLiteral("!putaxis right:silentcommands\t")
                         : QStringLiteral("!putaxis\t"));
        // No successful drop in the table ends on row 3, so the selection afterwards tells whether
        // the drop chose a player (0, 1 or 2) or left things alone (3).
        f.selection.row = 3;
        QCOMPARE(f.commands.dropOnList(TeamSide(target), TeamSide(source), dragged),
                 !line.isEmpty());
        const QStringList expected = line.isEmpty() ? QStringList{} : QStringList{line};
        QCOMPARE(f.sender.lines, expected);
        QCOMPARE(f.console, expected);
        QTEST(f.polls, "polls");
        QTEST(f.selection.row, "selectedAfter");
    }
};

QTEST_GUILESS_MAIN(TestPlayerCommands)
#include "tst_playercommands.moc"
