// Desktop notifications over D-Bus, against a notification service of our own on a private bus:
// what is sent, that received text cannot become markup, and that a click asks for the window.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "alerts/desktop_notifier_widgets.h"
#include "support/test_files.h"

namespace {

// Records what a notification service is asked to show.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString app;
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Call> calls;

public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int) {
        calls.append({app, summary, body, actions});
        return uint(40 + calls.size());
    }
};

}  // namespace

class TestDesktopNotifier : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            QSKIP("dbus-daemon is not installed");
        }
        QVERIFY(
            writeAll(m_dir.filePath("bus.conf"),
                     "<busconfig><type>session</type><listen>unix:dir=" + m_dir.path().toUtf8() +
                         "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                         "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                         "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>"));
        m_daemon.start(
            daemon, {"--config-file=" + m_dir.filePath("bus.conf"), "--print-address", "--nofork"});
        QVERIFY(m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QVERIFY(!m_address.isEmpty());
    }
    void cleanupTestCase() {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    void notificationsGoToTheServiceAndClicksComeBack() {
        QDBusConnection service = QDBusConnection::connectToBus(m_address, "service");
        QDBusConnection client = QDBusConnection::connectToBus(m_address, "client");
        QVERIFY(service.isConnected() && client.isConnected());

        // No service yet, no tray: nothing is sent anywhere, nothing breaks.
        FreedesktopNotifier notifier(nullptr, nullptr, client);
        notifier.notify(QStringLiteral("Zarnik Control Center"), QStringLiteral("early"));

        FakeNotificationService fake;
        QVERIFY(service.registerObject(FreedesktopNotifier::kPath, &fake,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(FreedesktopNotifier::kService));

        notifier.notify(QStringLiteral("Zarnik Control Center"),
                        QStringLiteral("Event: Keyword found: <a href=\"x\">aimbot</a> & co"));
        QTRY_COMPARE(fake.calls.size(), 1);
        const FakeNotificationService::Call call = fake.calls.first();
        QCOMPARE(call.app, QStringLiteral("ZarnikCC"));
        QCOMPARE(call.summary, QStringLiteral("Zarnik Control Center"));
        // The service may read markup in the body; a player's text must stay text.
        QCOMPARE(call.body, QStringLiteral("Event: Keyword found: &lt;a href=&quot;x&quot;&gt;"
                                           "aimbot&lt;/a&gt; &amp; co"));
        QVERIFY(call.actions.contains(QStringLiteral("default")));

        // A click on our notification asks for the main window, once; one on somebody else's
        // does nothing. Our id is known once the service's reply has come back.
        QSignalSpy activated(&notifier, &FreedesktopNotifier::activated);
        auto click = [&service](uint id) {
            QDBusMessage message = QDBusMessage::createSignal(
                FreedesktopNotifier::kPath, FreedesktopNotifier::kInterface, "ActionInvoked");
            message << id << QStringLiteral("default");
            return service.send(message);
        };
        QVERIFY(click(7));
        QTRY_VERIFY_WITH_TIMEOUT((click(41), activated.count() == 1), 5000);
        QVERIFY(click(41));
        QVERIFY(click(7));
        QTest::qWait(100);
        QCOMPARE(activated.count(), 1);

        service.unregisterService(FreedesktopNotifier::kService);
        QDBusConnection::disconnectFromBus("service");
        QDBusConnection::disconnectFromBus("client");
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
