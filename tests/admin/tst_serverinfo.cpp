// The server-information window: block 5 rows to values, the server name for the main
// window's captions, the reset at disconnect, the ten-second poll and the window over the logic.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <map>

#include "admin/frm_serverinfo.h"
#include "admin/serverinfo_logic.h"
#include "session/line_sender.h"
#include "support/admin_doubles.h"
#include "support/fake_platform.h"

namespace {

// Test double for the window. The logic asks it through serverInfoVisible() whether to go on
// polling and hands it values through showServerValue(); tests set the flag and read the rest
// back.
class RecordingView final : public ServerInfoView {
public:
    bool visible = true;
    std::map<QString, QString> shown;
    // Counts pushes, because the map keeps just the last value of a key and would hide a value
    // that was shown twice.
    int updates = 0;

    bool serverInfoVisible() const override { return visible; }
    void showServerValue(const QString& key, const QString& value) override {
        shown[key] = value;
        ++updates;
    }
};

const QString kNotAvailable = QStringLiteral("Not available...");

// Builds an answer line as tag, space, key, TAB, value. row("mapname", "oasis") gives
// "ZRK-ANSWER-5 mapname", a TAB, then "oasis".
QString row(const QString& key, const QString& value) {
    return QStringLiteral("ZRK-ANSWER-5 ") + key + QLatin1Char('\t') + value;
}

// The window's value label of each server variable.
const std::map<QString, const char*> kLabels{
    {"sv_hostname", "lbl_Servername"},
    {"mapname", "lbl_Map"},
    {"gamename", "lbl_Mod"},
    {"g_gametype", "lbl_Gametype"},
    {"timelimit", "lbl_Timelimit"},
    {"players", "lbl_Players"},
    {"sv_maxclients", "lbl_Maxplayers"},
    {"sv_privateClients", "lbl_Privateslots"},
    {"g_needpass", "lbl_Protected"},
    {"sv_punkbuster", "lbl_Punkbuster"},
    {"version", "lbl_ETVersion"},
    {"protocol", "lbl_Protocol"},
    {"zarnik", "lbl_ZarnikVersion"},
};

}  // namespace

// The first group drives ServerInfoLogic with a RecordingView, the second attaches a real
// Tfrm_Serverinfo and reads its labels. Ticks are made by calling timer_ServerinfoTimer()
// directly, so no test waits the ten seconds.
class TestServerinfo : public QObject {
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void valuesSurviveUntilReset();
    void tick_data();
    void tick();
    void formShow_data();
    void formShow();
    void hiddenAfterConnect();

    void windowLabels_data();
    void windowLabels();
    void windowShowsAsTyped();
    void windowAttachAndShow();
    void windowReset();
};

// "accepted" is the result expected from ParseServerInfoRow(). An empty "key" means that no value
// may change, and "names" lists what serverNameChanged must carry, in order.
void TestServerinfo::rows_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("host name, colour codes removed")
        << row("sv_hostname", "^1Red ^7Server") << true << "sv_hostname"
        << "Red Server" << QStringList{"Red Server"};
    QTest::newRow("map") << row("mapname", "oasis") << true << "mapname"
                         << "oasis" << QStringList{};
    QTest::newRow("numbers as sent") << row("g_gametype", "4") << true << "g_gametype"
                                     << "4" << QStringList{};
    QTest::newRow("mixed-case key as listed")
        << row("sv_privateClients", "2") << true << "sv_privateClients"
        << "2" << QStringList{};
    // The first TAB separates key and value; a later one belongs to the value.
    QTest::newRow("value with a TAB keeps it") << row("zarnik", "1.2\tbeta") << true << "zarnik"
                                               << "1.2\tbeta" << QStringList{};
    // Accepted and stored are separate things: a row with a tag and a TAB gives true even when its
    // key matches nothing. Keys are compared with their letter case.
    QTest::newRow("key in other letter case ignored") << row("SV_HOSTNAME", "Loud") << true << ""
                                                      << "" << QStringList{};
    QTest::newRow("unknown key ignored") << row("sv_fps", "20") << true << ""
                                         << "" << QStringList{};
    QTest::newRow("empty value changes nothing") << row("mapname", "") << true << ""
                                                 << "" << QStringList{};
    // Emptiness is judged after the colour codes are gone: "^1^7" leaves nothing, so the old name
    // stays and no name is announced.
    QTest::newRow("codes only changes nothing") << row("sv_hostname", "^1^7") << true << ""
                                                << "" << QStringList{};
    // Without a TAB there is no telling key from value, so the parser returns false.
    QTest::newRow("no TAB is dropped")
        << QStringLiteral("ZRK-ANSWER-5 sv_hostname Someone") << false << ""
        << "" << QStringList{};
    QTest::newRow("tag only is dropped") << QStringLiteral("ZRK-ANSWER-5") << false << ""
                                         << "" << QStringList{};
}

void TestServerinfo::rows() {
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, names);

    CheckingSender sender;
    RecordingView view;
    ServerInfoLogic logic(sender);
    logic.setView(&view);
    // The spy has to be connected before the row is parsed, or the emission would be missed.
    QSignalSpy nameSpy(&logic, &ServerInfoLogic::serverNameChanged);

    QCOMPARE(logic.ParseServerInfoRow(line), accepted);
    // Goes through all keys, not just the expected one, so a value stored under a wrong key fails
    // too.
    for (const QString& k : ServerInfoLogic::keys()) {
        QCOMPARE(logic.value(k), k == key ? value : kNotAvailable);
    }
    if (key.isEmpty()) {
        // A row that changes nothing must not reach the view at all. This also shows that
        // setView() pushes no values by itself.
        QCOMPARE(view.updates, 0);
    } else {
        QCOMPARE(view.updates, 1);
        QCOMPARE(view.shown[key], value);
    }
    QStringList emitted;
    for (const QList<QVariant>& args : nameSpy) {
        emitted << args.at(0).toString();
    }
    QCOMPARE(emitted, names);
    // Parsing an answer must not send anything; requests come from showing the window and from the
    // timer.
    QVERIFY(sender.lines.isEmpty());
}

// Values are kept per key across answers. A row replaces its own key alone, and resetValues() is
// what brings back the "Not available..." text.
void TestServerinfo::valuesSurviveUntilReset() {
    CheckingSender sender;
    RecordingView view;
    ServerInfoLogic logic(sender);
    logic.setView(&view);
    // The same number as the entries in kLabels. A new key needs a label there as well, or the
    // window tests would not cover it.
    QCOMPARE(ServerInfoLogic::keys().size(), 13);

    QVERIFY(logic.ParseServerInfoRow(row("sv_hostname", "Alpha")));
    QVERIFY(logic.ParseServerInfoRow(row("mapname", "oasis")));
    // The next answer leaves out the host name and sends an empty map: both stay.
    QVERIFY(logic.ParseServerInfoRow(row("mapname", "")));
    QVERIFY(logic.ParseServerInfoRow(row("players", "12")));
    QCOMPARE(logic.value("sv_hostname"), QStringLiteral("Alpha"));
    QCOMPARE(logic.value("mapname"), QStringLiteral("oasis"));
    QCOMPARE(logic.value("players"), QStringLiteral("12"));
    QCOMPARE(logic.value("protocol"), kNotAvailable);

    logic.resetValues();
    for (const QString& k : ServerInfoLogic::keys()) {
        QCOMPARE(logic.value(k), kNotAvailable);
        // A key the view was never told about would give an empty string here, so this proves that
        // the reset pushes every key, including those that never had a value.
        QCOMPARE(view.shown[k], kNotAvailable);
    }
}

void TestServerinfo::tick_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("asks");

    QTest::newRow("visible, connected") << true << true << true;
    QTest::newRow("hidden, connected") << false << true << false;
    QTest::newRow("visible, not connected") << true << false << false;
    QTest::newRow("hidden, not connected") << false << false << false;
}

// A tick asks and keeps running when the window is visible and the session connected; if either is
// missing it sends nothing and stops the timer.
void TestServerinfo::tick() {
    QFETCH(bool, visible);
    QFETCH(bool, connected);
    QFETCH(bool, asks);

    CheckingSender sender;
    sender.connected = connected;
    RecordingView view;
    view.visible = visible;
    ServerInfoLogic logic(sender);
    logic.setView(&view);
    QCOMPARE(logic.timer_Serverinfo.interval(), 10000);
    // Creating the logic sets the interval but does not start the timer.
    QVERIFY(!logic.timer_Serverinfo.isActive());

    // Started first, so that an inactive timer afterwards shows that the tick stopped it.
    logic.timer_Serverinfo.start();
    logic.timer_ServerinfoTimer();
    QCOMPARE(sender.lines, asks ? QStringList{QStringLiteral("ZRK-5:/serverinfo")} : QStringList{});
    QCOMPARE(logic.timer_Serverinfo.isActive(), asks);
}

void TestServerinfo::formShow_data() {
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("not connected") << false;
}

// FormShow() sends its request at once instead of waiting for the first tick, then starts the
// timer. Offline it does neither.
void TestServerinfo::formShow() {
    QFETCH(bool, connected);

    CheckingSender sender;
    sender.connected = connected;
    RecordingView view;
    ServerInfoLogic logic(sender);
    logic.setView(&view);

    logic.FormShow();
    QCOMPARE(sender.lines,
             connected ? QStringList{QStringLiteral("ZRK-5:/serverinfo")} : QStringList{});
    QCOMPARE(logic.timer_Serverinfo.isActive(), connected);
}

void TestServerinfo::hiddenAfterConnect() {
    CheckingSender sender;
    RecordingView view;
    view.visible = false;
    ServerInfoLogic logic(sender);
    logic.setView(&view);

    // At connect the session starts the timer; hidden, its first tick stops it unasked.
    logic.timer_Serverinfo.start();
    logic.timer_ServerinfoTimer();
    // A second tick on the stopped timer must change nothing: no request, no restart.
    logic.timer_ServerinfoTimer();
    QVERIFY(sender.lines.isEmpty());
    QVERIFY(!logic.timer_Serverinfo.isActive());

    // Showing asks at once and polls again.
    view.visible = true;
    logic.FormShow();
    QCOMPARE(sender.lines, QStringList{QStringLiteral("ZRK-5:/serverinfo")});
    QVERIFY(logic.timer_Serverinfo.isActive());
}

void TestServerinfo::windowLabels_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    for (const auto& [key, label] : kLabels) {
        QTest::newRow(label) << key << QString::fromLatin1(label);
    }
}

// Sends one coloured value per key through the parser to the real label. For "mapname" the text
// "^2value ^3of^7 mapname" must arrive as "value of mapname", so the codes are removed for keys
// other than the host name too.
void TestServerinfo::windowLabels() {
    QFETCH(QString, key);
    QFETCH(QString, label);

    CheckingSender sender;
    ServerInfoLogic logic(sender);
    // Declared after the logic it is attached to, so it is destroyed first.
    Tfrm_Serverinfo window;
    window.attach(logic);
    auto* value = window.findChild<QLabel*>(label);
    QVERIFY(value);
    QCOMPARE(value->text(), kNotAvailable);

    QVERIFY(logic.ParseServerInfoRow(row(key, "^2value ^3of^7 " + key)));
    QCOMPARE(value->text(), QStringLiteral("value of ") + key);
    // No other label took it.
    for (const auto& [other, otherLabel] : kLabels) {
        if (other != key) {
            QCOMPARE(window.findChild<QLabel*>(otherLabel)->text(), kNotAvailable);
        }
    }
}

// A server chooses its own name, so markup in it must appear as characters. A QLabel left on its
// automatic format could render "<b>x</b>" as bold text.
void TestServerinfo::windowShowsAsTyped() {
    CheckingSender sender;
    ServerInfoLogic logic(sender);
    Tfrm_Serverinfo window;
    window.attach(logic);
    auto* name = window.findChild<QLabel*>("lbl_Servername");

    const QString markup = QStringLiteral("<b>x</b> &amp; <img src=a>");
    QVERIFY(logic.ParseServerInfoRow(row("sv_hostname", markup)));
    // text() returns the raw string in either format, so the format has to be checked as well as
    // the text.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), markup);
    for (const auto& entry : kLabels) {
        QCOMPARE(window.findChild<QLabel*>(entry.second)->textFormat(), Qt::PlainText);
    }
}

void TestServerinfo::windowAttachAndShow() {
    FakePlatform platform;
    CheckingSender sender;
    ServerInfoLogic logic(sender);
    // Values that came before the window was attached show at once.
    QVERIFY(logic.ParseServerInfoRow(row("mapname", "goldrush")));
    Tfrm_Serverinfo window;
    // attach() has to fill the labels from the stored values, since no further row arrives in this
    // test.
    window.attach(logic);
    QCOMPARE(window.findChild<QLabel*>("lbl_Map")->text(), QStringLiteral("goldrush"));

    window.show();
    QCOMPARE(sender.lines, QStringList{QStringLiteral("ZRK-5:/serverinfo")});
    QVERIFY(logic.timer_Serverinfo.isActive());
    window.show();  // already visible: no second request
    QCOMPARE(sender.lines.size(), 1);

    // Escape closes; the next tick finds the window hidden and stops the polling.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // Closing does not stop the timer by itself; the tick does, once it sees that the window is
    // hidden.
    logic.timer_ServerinfoTimer();
    QCOMPARE(sender.lines.size(), 1);
    QVERIFY(!logic.timer_Serverinfo.isActive());

    // Showing again after a close counts as a new show and sends a second request.
    window.show();
    QCOMPARE(sender.lines.size(), 2);
}

void TestServerinfo::windowReset() {
    CheckingSender sender;
    ServerInfoLogic logic(sender);
    Tfrm_Serverinfo window;
    window.attach(logic);
    // Every label gets a value first, so the text checked below comes from the reset and is not
    // the label's starting text.
    for (const auto& entry : kLabels) {
        QVERIFY(logic.ParseServerInfoRow(row(entry.first, "old server's value")));
    }
    logic.resetValues();
    for (const auto& entry : kLabels) {
        QCOMPARE(window.findChild<QLabel*>(entry.second)->text(), kNotAvailable);
    }
}

// The generated main() creates the application object that widgets need. The moc include after it
// is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestServerinfo)
#include "tst_serverinfo.moc"
