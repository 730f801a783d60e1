// The notification window over the alert rules: it pops up in front without taking the keyboard
// from the command input, "Stop sound" silences, OK closes and empties it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include "alerts/frm_notification.h"
#include "settings/settings.h"
#include "support/fake_platform.h"

class TestNotificationWindow : public QObject {
    Q_OBJECT
private slots:
    void popsUpWithoutTakingTheKeyboard() {
        FakePlatform platform;
        Settings settings;
        settings.setShowNotificationMessagebox(true);
        settings.setPlayNotificationSound(true);
        settings.NotificationSound = QStringLiteral("Sound/notify.wav");
        settings.setNotifyOnSearchTag(true);
        settings.NotificationTags = QStringLiteral("aimbot");
        Notifications logic(settings);

        QWidget main;
        auto* input = new QLineEdit(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        input->setFocus();
        input->setText(QStringLiteral("!kick 3 half-typed"));
        Tfrm_Notification window(&main);
        window.attach(logic);

        logic.NotifyConsoleLine(QStringLiteral("Bob uses an aimbot"),
                                QStringLiteral("Bob uses an aimbot"));
        QVERIFY(window.isVisible());
        QCOMPARE(window.entryCount(), 1);
        QVERIFY(window.entryText(0).endsWith(QStringLiteral(" Event: Keyword found: aimbot")));
        QCOMPARE(platform.sounds, QStringList{"Sound/notify.wav"});
        // Typing goes on where it was: Enter would otherwise close the window or send the line.
        // Checked before the event loop runs again: the offscreen platform activates every shown
        // window then, whatever it was asked; a desktop one leaves the focus where it is.
        QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
        QCOMPARE(QApplication::activeWindow(), &main);
        QCOMPARE(QApplication::focusWidget(), input);
        QCOMPARE(input->text(), QStringLiteral("!kick 3 half-typed"));

        // Minimised meanwhile: the next alert brings it back, without the keyboard.
        window.showMinimized();
        QVERIFY(window.isMinimized());
        input->activateWindow();
        input->setFocus();
        logic.NotifyConsoleLine(QStringLiteral("another aimbot"), QStringLiteral("another aimbot"));
        QCOMPARE(window.entryCount(), 2);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
        QCOMPARE(QApplication::focusWidget(), input);
        QCOMPARE(platform.sounds.size(), 1);

        auto* stop = window.findChild<QLabel*>(QStringLiteral("lbl_StopSound"));
        QTest::mouseClick(stop, Qt::LeftButton);
        QCOMPARE(platform.soundStops, 1);
        QVERIFY(window.isVisible());

        window.findChild<QPushButton*>(QStringLiteral("btn_OK"))->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.entryCount(), 0);
        QCOMPARE(platform.soundStops, 2);
    }

    // An alert that comes while the options dialog (modal to the main window) is open can still
    // be silenced and closed.
    void usableWhileADialogIsOpen() {
        FakePlatform platform;
        Settings settings;
        settings.setShowNotificationMessagebox(true);
        Notifications logic(settings);
        QWidget main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QDialog options(&main);
        options.open();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        Tfrm_Notification window(&main);
        window.attach(logic);
        logic.raiseAlert(QStringLiteral("[01:02:03] Event: Communication error!"));
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Through the window system, where a modal dialog blocks the windows it covers.
        auto* ok = window.findChild<QPushButton*>(QStringLiteral("btn_OK"));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(&window, ok->rect().center()));
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(platform.soundStops, 1);
        QVERIFY(options.isVisible());
    }
};

QTEST_MAIN(TestNotificationWindow)
#include "tst_notificationwindow.moc"
