// Alerts in the running program against the add-on simulator: a chat line with a search term
// pops the notification window with its sound while the command input keeps the keyboard, and
// losing the add-on raises the communication-error alert.
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "alerts/frm_notification.h"
#include "app/app_windows.h"
#include "app/frm_main.h"
#include "session/addon_session.h"
#include "settings/frm_connect.h"
#include "support/fake_platform.h"
#include "support/sim_process.h"
#include "support/test_files.h"

class TestAlertSim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keywordAndLostConnection() {
        const QString simPath = qEnvironmentVariable("ADDON_SIM");
        if (simPath.isEmpty()) {
            QSKIP("ADDON_SIM is set by ctest");
        }
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("aimbot.scn"),
                         "wait 300\nsend ZRK-CHAT: ^1Bob^7: my AIMBOT is better\n"));
        SimProcess sim;
        QVERIFY(sim.start(simPath, {"--scenario", dir.filePath("aimbot.scn")}));
        QVERIFY(writeAll(dir.filePath("ZarnikCC.ini"),
                         sim.autoConnectIni() +
                             "[Notifications]\r\nShowNotificationMessagebox=1\r\n"
                             "PlayNotificationSound=1\r\nNotificationSound=Sound/notify.wav\r\n"
                             "NotifyOnSearchTag=1\r\nNotificationTags=cheat, aimbot\r\n"
                             "NotificationCaseSensitive=0\r\nNotifyOnCommunicationError=1\r\n"));
        FakePlatform platform;
        app::createWindows(dir.filePath("ZarnikCC"));
        frm_Main->show();
        auto* input = frm_Main->findChild<QLineEdit*>(QStringLiteral("txt_Send"));
        input->setFocus();
        input->setText(QStringLiteral("!warn 3 half-typed"));

        Tfrm_Notification* window = frm_Notification;
        QVERIFY(QTest::qWaitFor([&] { return window->isVisible(); }, 10000));
        QCOMPARE(window->entryCount(), 1);
        QVERIFY(window->entryText(0).endsWith(QStringLiteral(" Event: Keyword found: aimbot")));
        QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(input->text(), QStringLiteral("!warn 3 half-typed"));
        const qsizetype notify = platform.sounds.indexOf(QStringLiteral("Sound/notify.wav"));
        QVERIFY(notify >= 0);
        QCOMPARE(platform.soundChannels.at(notify), Platform::SoundChannel::Notification);

        // The add-on goes away; connecting again fails: a communication error on top.
        sim.process.kill();
        QVERIFY(sim.process.waitForFinished(5000));
        QVERIFY(QTest::qWaitFor([] { return !frm_Main->session().isConnected(); }, 10000));
        frm_Main->spdbtn_ConnectClick();
        frm_Connect->btn_ConnectClick();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return window->entryText(0).endsWith(
                    QStringLiteral(" Event: Communication error!"));
            },
            10000));
        QCOMPARE(window->entryCount(), 2);
        app::destroyWindows();
    }
};

QTEST_MAIN(TestAlertSim)
#include "tst_alertsim.moc"
