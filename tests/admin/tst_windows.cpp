// Window tests of the secondary windows: captions and frames, and the operations the session
// runs on them at connect, disconnect and on its timers.
#include <QCheckBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <map>
#include <memory>

#include "admin/frm_activetcpusers.h"
#include "admin/frm_bans.h"
#include "admin/frm_maps.h"
#include "admin/frm_serverinfo.h"
#include "admin/frm_tcpusers.h"
#include "alerts/frm_externalapps.h"
#include "alerts/frm_notification.h"
#include "app/frm_about.h"
#include "players/frm_playersides.h"
#include "session/line_sender.h"
#include "settings/frm_options.h"
#include "support/fake_platform.h"
#include "teamspeak/frm_teamspeak.h"

static void initIconResources() {
    Q_INIT_RESOURCE(zarnikcc);
}

namespace {

// Records every line handed to it, also while "disconnected", so a window that forgets to ask
// for the connection state is caught.
class RecordingSender final : public LineSender {
public:
    bool connected = true;
    QStringList lines;

    bool isConnected() const override { return connected; }
    void sendLine(const QString& line) override { lines << line; }
};

std::unique_ptr<QDialog> makeWindow(const QString& className) {
    static const std::map<QString, std::function<std::unique_ptr<QDialog>()>> factories{
        {"Tfrm_Options",
         [] {
             // The store and list outlive every dialog made here; the application owns them.
             static auto* settings = new Settings(qApp);
             static AppList apps;
             return std::make_unique<Tfrm_Options>(*settings, apps);
         }},
        {"Tfrm_TCPUsers", [] { return std::make_unique<Tfrm_TCPUsers>(); }},
        {"Tfrm_About", [] { return std::make_unique<Tfrm_About>(); }},
        {"Tfrm_Bans", [] { return std::make_unique<Tfrm_Bans>(); }},
        {"Tfrm_ActiveTCPUsers", [] { return std::make_unique<Tfrm_ActiveTCPUsers>(); }},
        {"Tfrm_Serverinfo", [] { return std::make_unique<Tfrm_Serverinfo>(); }},
        {"Tfrm_Maps", [] { return std::make_unique<Tfrm_Maps>(); }},
        {"Tfrm_ExternalApps", [] { return std::make_unique<Tfrm_ExternalApps>(); }},
        {"Tfrm_PlayerSides", [] { return std::make_unique<Tfrm_PlayerSides>(); }},
        {"Tfrm_Notification", [] { return std::make_unique<Tfrm_Notification>(); }},
        {"Tfrm_Teamspeak", [] { return std::make_unique<Tfrm_Teamspeak>(); }},
    };
    const auto found = factories.find(className);
    return found == factories.end() ? nullptr : found->second();
}

template <class T>
T* control(const QObject* window, const char* name) {
    return window->findChild<T*>(QLatin1String(name));
}

// Escape as the user presses it: at the focused control, passed up to the window when unused.
void pressEscape(QWidget* window) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Escape);
}

QStringList rowTexts(const QTreeWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        texts << list->topLevelItem(row)->text(0);
    }
    return texts;
}

const char kNotAvailable[] = "Not available...";

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initIconResources(); }

    void frames_data();
    void frames();
    void sizeLimits_data();
    void sizeLimits();
    void icons_data();
    void icons();

    void chatEnabled_data();
    void chatEnabled();
    void chatLines();
    void clearUsersAndShownSignal();

    void serverinfoResetValues_data();
    void serverinfoResetValues();
    void serverinfoTick_data();
    void serverinfoTick();
    void serverinfoShowPollsAtOnce();

    void mapsFormShow_data();
    void mapsFormShow();
    void mapsGametype_data();
    void mapsGametype();
    void mapsShowEventAsks();

    void notificationOrder();
    void notificationClose();
};

void TestWindows::frames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("staysOnTop");

    QTest::newRow("options") << "Tfrm_Options"
                             << "Options" << false;
    QTest::newRow("tcp users") << "Tfrm_TCPUsers"
                               << "Manage TCP Users" << false;
    QTest::newRow("about") << "Tfrm_About"
                           << "Zarnik CC - About" << false;
    QTest::newRow("bans") << "Tfrm_Bans"
                          << "Zarnik CC - Manage Bans" << false;
    QTest::newRow("active users") << "Tfrm_ActiveTCPUsers"
                                  << "Active TCP Users / Chat" << true;
    QTest::newRow("serverinfo") << "Tfrm_Serverinfo"
                                << "Serverinfo" << true;
    QTest::newRow("maps") << "Tfrm_Maps"
                          << "Zarnik CC - Manage Maps" << false;
    QTest::newRow("external apps") << "Tfrm_ExternalApps"
                                   << "External Apps" << true;
    QTest::newRow("player sides") << "Tfrm_PlayerSides"
                                  << "Comparative player listing" << true;
    QTest::newRow("notification") << "Tfrm_Notification"
                                  << "ZarnikCC - Notification" << true;
    QTest::newRow("teamspeak") << "Tfrm_Teamspeak"
                               << "Teamspeak Watch" << true;
}

void TestWindows::frames() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(bool, staysOnTop);
    FakePlatform platform;

    const std::unique_ptr<QDialog> w = makeWindow(window);
    QVERIFY(w);
    QCOMPARE(w->metaObject()->className(), window);
    if (auto* options = qobject_cast<Tfrm_Options*>(w.get())) {
        connect(options, &Tfrm_Options::cancelClicked, options, &QDialog::reject);
    }
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), staysOnTop);
    QVERIFY(!w->isVisible());

    w->show();
    QVERIFY(w->isVisible());
    pressEscape(w.get());
    QVERIFY(!w->isVisible());
}

void TestWindows::sizeLimits_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<int>("maximumWidth");

    QTest::newRow("player sides") << "Tfrm_PlayerSides" << QSize(540, 150) << 540;
    QTest::newRow("notification") << "Tfrm_Notification" << QSize(330, 200) << 330;
    QTest::newRow("active users") << "Tfrm_ActiveTCPUsers" << QSize(527, 292) << QWIDGETSIZE_MAX;
}

void TestWindows::sizeLimits() {
    QFETCH(QString, window);
    QFETCH(QSize, minimum);
    QFETCH(int, maximumWidth);

    const std::unique_ptr<QDialog> w = makeWindow(window);
    QCOMPARE(w->minimumSize(), minimum);
    QCOMPARE(w->maximumWidth(), maximumWidth);
    QCOMPARE(w->maximumHeight(), QWIDGETSIZE_MAX);

    // The window manager is asked for a smaller frame; the limits hold.
    w->show();
    w->resize(100, 100);
    QCOMPARE(w->size().expandedTo(minimum), w->size());
    QVERIFY(w->width() <= maximumWidth);
}

void TestWindows::icons_data() {
    QTest::addColumn<QString>("file");
    initIconResources();
    const QStringList files = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) {
        QTest::newRow(qPrintable(file)) << QStringLiteral(":/icons/") + file;
    }
}

void TestWindows::icons() {
    QFETCH(QString, file);

    // Drawn through the SVG plug-ins at run time; a missing plug-in or a broken file gives an
    // empty or fully transparent picture.
    const QImage image = QIcon(file).pixmap(16, 16).toImage();
    QVERIFY(!image.isNull());
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    QVERIFY2(painted > 16, qPrintable(QStringLiteral("%1 painted pixels").arg(painted)));
}

void TestWindows::chatEnabled_data() {
    QTest::addColumn<bool>("on");
    QTest::newRow("enabled at connect") << true;
    QTest::newRow("disabled at disconnect") << false;
}

void TestWindows::chatEnabled() {
    QFETCH(bool, on);

    Tfrm_ActiveTCPUsers window;
    auto* input = control<QLineEdit>(&window, "txt_ChatSend");
    auto* send = control<QToolButton>(&window, "spdbtn_Send");
    QVERIFY(input && send);
    QVERIFY(send->autoRaise());

    const QPalette standard = QApplication::palette(input);
    const QColor normal = standard.color(QPalette::Active, QPalette::Base);
    const QColor grey = standard.color(QPalette::Disabled, QPalette::WindowText);
    QVERIFY(normal != grey);

    window.setChatEnabled(!on);
    window.setChatEnabled(on);
    QCOMPARE(input->isEnabled(), on);
    QCOMPARE(send->isEnabled(), on);
    QCOMPARE(input->palette().color(QPalette::Base), on ? normal : grey);
}

void TestWindows::chatLines() {
    Tfrm_ActiveTCPUsers window;
    auto* chat = control<QTextEdit>(&window, "redit_Chat");
    QVERIFY(chat && chat->isReadOnly());

    window.AppendChatLine(QStringLiteral("[12:00:01] admin (bc): <b>not bold</b>"));
    window.showNoChatPermission();
    QCOMPARE(chat->toPlainText(),
             QStringLiteral("[12:00:01] admin (bc): <b>not bold</b>\n"
                            "You don't have permission to chat! Command: \"/bc\"\n"));

    window.ChatFresh = false;
    window.clearChat();
    QVERIFY(chat->toPlainText().isEmpty());
    QVERIFY(window.ChatFresh);
}

void TestWindows::clearUsersAndShownSignal() {
    Tfrm_ActiveTCPUsers window;
    auto* users = control<QTreeWidget>(&window, "lstvw_TCPUsers");
    QVERIFY(users);
    QCOMPARE(users->columnCount(), 2);
    QCOMPARE(users->headerItem()->text(0), QStringLiteral("Slot"));
    QCOMPARE(users->headerItem()->text(1), QStringLiteral("User"));

    new QTreeWidgetItem(users, {QStringLiteral("0"), QStringLiteral("admin")});
    new QTreeWidgetItem(users, {QStringLiteral("3"), QStringLiteral("other")});
    window.clearUsers();
    QCOMPARE(users->topLevelItemCount(), 0);

    QSignalSpy shown(&window, &Tfrm_ActiveTCPUsers::shown);
    window.show();
    QCOMPARE(shown.count(), 1);
    window.show();  // already visible: no second poll
    QCOMPARE(shown.count(), 1);
    window.hide();
    window.show();
    QCOMPARE(shown.count(), 2);
}

void TestWindows::serverinfoResetValues_data() {
    QTest::addColumn<QString>("label");
    for (const char* name :
         {"lbl_Servername", "lbl_Map", "lbl_Mod", "lbl_Gametype", "lbl_Timelimit", "lbl_Players",
          "lbl_Maxplayers", "lbl_Privateslots", "lbl_Protected", "lbl_Punkbuster", "lbl_ETVersion",
          "lbl_Protocol", "lbl_ZarnikVersion"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

void TestWindows::serverinfoResetValues() {
    QFETCH(QString, label);

    Tfrm_Serverinfo window;
    auto* value = window.findChild<QLabel*>(label);
    QVERIFY(value);
    QCOMPARE(value->text(), QLatin1String(kNotAvailable));

    value->setText(QStringLiteral("old server's value"));
    window.resetValues();
    QCOMPARE(value->text(), QLatin1String(kNotAvailable));
}

void TestWindows::serverinfoTick_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("asks");

    QTest::newRow("visible, connected") << true << true << true;
    QTest::newRow("hidden, connected") << false << true << false;
    QTest::newRow("visible, not connected") << true << false << false;
    QTest::newRow("hidden, not connected") << false << false << false;
}

void TestWindows::serverinfoTick() {
    QFETCH(bool, visible);
    QFETCH(bool, connected);
    QFETCH(bool, asks);

    RecordingSender sender;
    sender.connected = connected;
    Tfrm_Serverinfo window;
    window.setSender(&sender);
    QTimer* timer = window.serverinfoTimer();
    QCOMPARE(timer->interval(), 10000);
    QVERIFY(!timer->isActive());

    window.setVisible(visible);
    timer->start();
    sender.lines.clear();

    window.timer_ServerinfoTimer();
    QCOMPARE(sender.lines, asks ? QStringList{QStringLiteral("ZRK-5:/serverinfo")} : QStringList{});
    QCOMPARE(timer->isActive(), asks);
}

void TestWindows::serverinfoShowPollsAtOnce() {
    RecordingSender sender;
    Tfrm_Serverinfo window;
    window.setSender(&sender);

    window.show();
    QCOMPARE(sender.lines, QStringList{QStringLiteral("ZRK-5:/serverinfo")});
    QVERIFY(window.serverinfoTimer()->isActive());

    // Hidden, the next tick stops the polling instead of asking.
    window.hide();
    window.timer_ServerinfoTimer();
    QCOMPARE(sender.lines.size(), 1);
    QVERIFY(!window.serverinfoTimer()->isActive());

    // Without a session there is nobody to ask, and no timer to run.
    Tfrm_Serverinfo alone;
    alone.show();
    QVERIFY(!alone.serverinfoTimer()->isActive());
}

void TestWindows::mapsFormShow_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("startGametype");
    QTest::addColumn<QStringList>("sent");

    const QString maps = QStringLiteral("ZRK-6:/!cc_maps");
    QTest::newRow("connected") << true << 0 << QStringList{maps};
    QTest::newRow("connected, after stopwatch") << true << 1 << QStringList{maps};
    // Leaving "Campaign" asks for the maps once more through the game-type handler.
    QTest::newRow("connected, after campaign") << true << 3 << QStringList{maps, maps};
    QTest::newRow("not connected") << false << 1 << QStringList{};
    QTest::newRow("not connected, after campaign") << false << 3 << QStringList{};
}

void TestWindows::mapsFormShow() {
    QFETCH(bool, connected);
    QFETCH(int, startGametype);
    QFETCH(QStringList, sent);

    RecordingSender sender;
    Tfrm_Maps maps;
    maps.setSender(&sender);
    auto* cheats = control<QCheckBox>(&maps, "chk_Devmap");
    QVERIFY(cheats);
    maps.setGametypeIndex(startGametype);
    QCOMPARE(maps.gametypeIndex(), startGametype);
    cheats->setChecked(true);
    sender.connected = connected;
    sender.lines.clear();

    maps.FormShow();
    QCOMPARE(sender.lines, sent);
    QCOMPARE(maps.gametypeIndex(), int(Tfrm_Maps::SingleMapObjective));
    QCOMPARE(maps.PreviousGametype, int(Tfrm_Maps::SingleMapObjective));
    QVERIFY(!cheats->isChecked());
}

void TestWindows::mapsGametype_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("listCleared");
    QTest::addColumn<bool>("cheatsEnabled");

    QTest::newRow("to campaign") << 0 << 3 << true
                                 << QStringList{QStringLiteral("ZRK-7:/!listcampaigns")} << true
                                 << false;
    QTest::newRow("from campaign")
        << 3 << 1 << true << QStringList{QStringLiteral("ZRK-6:/!cc_maps")} << true << true;
    QTest::newRow("between map types") << 0 << 2 << true << QStringList{} << false << true;
    QTest::newRow("to campaign, not connected")
        << 0 << 3 << false << QStringList{} << false << true;
}

void TestWindows::mapsGametype() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, connected);
    QFETCH(QStringList, sent);
    QFETCH(bool, listCleared);
    QFETCH(bool, cheatsEnabled);

    RecordingSender sender;
    Tfrm_Maps maps;
    maps.setSender(&sender);
    auto* list = control<QListWidget>(&maps, "lst_Maps");
    auto* cheats = control<QCheckBox>(&maps, "chk_Devmap");
    QVERIFY(list && cheats);
    maps.setGametypeIndex(from);
    list->addItems({QStringLiteral("oasis"), QStringLiteral("goldrush")});
    cheats->setChecked(true);
    sender.connected = connected;
    sender.lines.clear();

    maps.setGametypeIndex(to);
    QCOMPARE(sender.lines, sent);
    QCOMPARE(list->count(), listCleared ? 0 : 2);
    QCOMPARE(cheats->isEnabled(), cheatsEnabled);
    QCOMPARE(cheats->isChecked(), cheatsEnabled);
    QCOMPARE(maps.PreviousGametype, to);
}

void TestWindows::mapsShowEventAsks() {
    RecordingSender sender;
    Tfrm_Maps maps;
    maps.setSender(&sender);
    maps.setGametypeIndex(Tfrm_Maps::Stopwatch);

    maps.show();
    QCOMPARE(sender.lines, QStringList{QStringLiteral("ZRK-6:/!cc_maps")});
    QCOMPARE(maps.gametypeIndex(), int(Tfrm_Maps::SingleMapObjective));
    pressEscape(&maps);
    QVERIFY(!maps.isVisible());
}

void TestWindows::notificationOrder() {
    FakePlatform platform;
    Tfrm_Notification window;
    auto* list = control<QTreeWidget>(&window, "lstvw_Notifications");
    QVERIFY(list);

    window.insertEvent(QStringLiteral("first"), 5);
    window.insertEvent(QStringLiteral("second"), 5);
    window.insertEvent(QStringLiteral("third"), 5);
    window.appendEvent(QStringLiteral("test entry"), 5);
    QCOMPARE(rowTexts(list), QStringList({QStringLiteral("third"), QStringLiteral("second"),
                                          QStringLiteral("first"), QStringLiteral("test entry")}));
    QVERIFY(!list->topLevelItem(0)->icon(0).isNull());
    QVERIFY(!window.isVisible());
}

void TestWindows::notificationClose() {
    FakePlatform platform;
    Tfrm_Notification window;
    auto* list = control<QTreeWidget>(&window, "lstvw_Notifications");
    QSignalSpy shown(&window, &Tfrm_Notification::shown);

    window.insertEvent(QStringLiteral("one"), 5);
    window.showAndRaise();
    window.insertEvent(QStringLiteral("two"), 5);
    window.showAndRaise();
    QVERIFY(window.isVisible());
    // Bringing an open window forward does not start its sound again.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(list->topLevelItemCount(), 2);

    QTest::mouseClick(control<QLabel>(&window, "lbl_StopSound"), Qt::LeftButton);
    QCOMPARE(platform.soundStops, 1);
    QVERIFY(window.isVisible());

    QTest::mouseClick(control<QPushButton>(&window, "btn_OK"), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QCOMPARE(platform.soundStops, 2);
    QCOMPARE(list->topLevelItemCount(), 0);
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
