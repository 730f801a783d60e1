// Desktop notifications over D-Bus, against a notification service of our own on a private bus:
// what is sent, that received text cannot become markup, that a click asks for the window, and
// that neither a hung bus nor a hung service holds up an alert or loses it.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "alerts/desktop_notifier_widgets.h"
#include "support/test_files.h"

namespace {

// Records what a notification service is asked to show; a hung one never answers.
class FakeNotificationService : public QObject, protected QDBusContext {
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
    bool hung = false;

public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap&, int) {
        calls.append({app, summary, body, actions});
        if (hung) {
            setDelayedReply(true);
            return 0;
        }
        return uint(40 + calls.size());
    }
};

// The notifier with its tray replaced by a record.
class RecordingNotifier : public FreedesktopNotifier {
public:
    using FreedesktopNotifier::FreedesktopNotifier;
    QStringList tray;

protected:
    void showOnTray(const QString& title, const QString& body) override {
        tray.append(title + QLatin1Char('|') + body);
    }
};

// Counts a signal sent after others on the same connection: once it is here, they are too.
class Marker : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void mark() { ++count; }
};

const DesktopNotifierLimits kShort{300, 300};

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
        QDBusConnection stranger = QDBusConnection::connectToBus(m_address, "stranger");
        QVERIFY(service.isConnected() && client.isConnected() && stranger.isConnected());
        const auto cleanup = qScopeGuard([&service] {
            service.unregisterService(FreedesktopNotifier::kService);
            QDBusConnection::disconnectFromBus("service");
            QDBusConnection::disconnectFromBus("client");
            QDBusConnection::disconnectFromBus("stranger");
        });

        // No service yet: the tray has it.
        RecordingNotifier notifier(nullptr, nullptr, client);
        notifier.notify(QStringLiteral("Zarnik Control Center"), QStringLiteral("early"));
        QTRY_COMPARE(notifier.tray, QStringList{"Zarnik Control Center|early"});

        // A service that starts later is noticed without asking again: by the notifier's own
        // watcher, which has handled the change once the spy, connected after it, sees it.
        auto* started = notifier.findChild<QDBusServiceWatcher*>();
        QVERIFY(started);
        QSignalSpy registered(started, &QDBusServiceWatcher::serviceOwnerChanged);
        FakeNotificationService fake;
        QVERIFY(service.registerObject(FreedesktopNotifier::kPath, &fake,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(FreedesktopNotifier::kService));
        QVERIFY(registered.wait(5000));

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
        // does nothing, and nor does another program that claims a click on ours. Our id is
        // known once the service's reply has come back.
        QSignalSpy activated(&notifier, &FreedesktopNotifier::activated);
        Marker marker;
        QVERIFY(client.connect(QString(), "/test", "zarnik.Test", "Mark", &marker, SLOT(mark())));
        auto click = [](QDBusConnection& from, uint id) {
            QDBusMessage message = QDBusMessage::createSignal(
                FreedesktopNotifier::kPath, FreedesktopNotifier::kInterface, "ActionInvoked");
            message << id << QStringLiteral("default");
            return from.send(message);
        };
        // Sent after the clicks of the same connection, so it arrives after them.
        auto mark = [&marker](QDBusConnection& from) {
            const int before = marker.count;
            return from.send(QDBusMessage::createSignal("/test", "zarnik.Test", "Mark")) &&
                   QTest::qWaitFor([&] { return marker.count > before; }, 5000);
        };
        QVERIFY(click(stranger, 41));
        QVERIFY(mark(stranger));
        QCOMPARE(activated.count(), 0);
        QVERIFY(click(service, 7));
        QTRY_VERIFY_WITH_TIMEOUT((click(service, 41), activated.count() == 1), 5000);
        QVERIFY(click(service, 41));
        QVERIFY(click(service, 7));
        QVERIFY(mark(service));
        QCOMPARE(activated.count(), 1);
        QCOMPARE(notifier.tray.size(), 1);
    }

    // A session bus that has stopped answering: the alert returns at once (a blocking question
    // would hold the window for the library's 25 s) and reaches the tray once the lookup is
    // given up.
    void hungBusDoesNotHoldUpAlerts() {
        QDBusConnection client = QDBusConnection::connectToBus(m_address, "hung-bus");
        QVERIFY(client.isConnected());
        const qint64 daemon = m_daemon.processId();
        QCOMPARE(::kill(pid_t(daemon), SIGSTOP), 0);
        const auto resume = qScopeGuard([daemon] {
            ::kill(pid_t(daemon), SIGCONT);
            QDBusConnection::disconnectFromBus("hung-bus");
        });

        QElapsedTimer clock;
        clock.start();
        RecordingNotifier notifier(nullptr, nullptr, client, kShort);
        notifier.notify(QStringLiteral("Zarnik Control Center"), QStringLiteral("first"));
        notifier.notify(QStringLiteral("Zarnik Control Center"), QStringLiteral("second"));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(notifier.tray.isEmpty());
        QTRY_COMPARE(notifier.tray,
                     (QStringList{"Zarnik Control Center|first", "Zarnik Control Center|second"}));
    }

    // A service that takes a notification and never answers: asked once, then the tray.
    void hungServiceDoesNotHoldUpAlerts() {
        QDBusConnection service = QDBusConnection::connectToBus(m_address, "hung-service");
        QDBusConnection client = QDBusConnection::connectToBus(m_address, "client2");
        QVERIFY(service.isConnected() && client.isConnected());
        const auto cleanup = qScopeGuard([&service] {
            service.unregisterService(FreedesktopNotifier::kService);
            QDBusConnection::disconnectFromBus("hung-service");
            QDBusConnection::disconnectFromBus("client2");
        });
        FakeNotificationService fake;
        fake.hung = true;
        QVERIFY(service.registerObject(FreedesktopNotifier::kPath, &fake,
                                       QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(FreedesktopNotifier::kService));

        QElapsedTimer clock;
        clock.start();
        RecordingNotifier notifier(nullptr, nullptr, client, kShort);
        // Raised before the lookup has answered: kept, then sent to the service it finds.
        notifier.notify(QStringLiteral("Zarnik Control Center"), QStringLiteral("waits"));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QTRY_COMPARE(fake.calls.size(), 1);
        QCOMPARE(fake.calls.first().body, QStringLiteral("waits"));
        QTRY_COMPARE(notifier.tray, QStringList{"Zarnik Control Center|waits"});
    }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
