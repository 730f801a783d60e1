#include "alerts/desktop_notifier_widgets.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>
#include <QVariantMap>

const char FreedesktopNotifier::kService[] = "org.freedesktop.Notifications";
const char FreedesktopNotifier::kPath[] = "/org/freedesktop/Notifications";
const char FreedesktopNotifier::kInterface[] = "org.freedesktop.Notifications";

FreedesktopNotifier::FreedesktopNotifier(QSystemTrayIcon* tray, QObject* parent,
                                         const QDBusConnection& bus)
    : QObject(parent), m_bus(bus), m_tray(tray) {
    if (m_bus.isConnected()) {
        m_bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                      QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    }
    if (m_tray) {
        connect(m_tray, &QSystemTrayIcon::messageClicked, this, &FreedesktopNotifier::activated);
    }
}

bool FreedesktopNotifier::serviceAvailable() const {
    return m_bus.isConnected() && m_bus.interface() &&
           m_bus.interface()->isServiceRegistered(QLatin1String(kService));
}

void FreedesktopNotifier::notify(const QString& title, const QString& body) {
    if (serviceAvailable()) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                           QLatin1String(kInterface), QStringLiteral("Notify"));
        // The body may be read as markup by the service; the texts come from players.
        call << QStringLiteral("ZarnikCC") << uint(0) << QStringLiteral("zarnikcc") << title
             << body.toHtmlEscaped() << QStringList{QStringLiteral("default"), tr("Show")}
             << QVariantMap() << int(-1);
        // Never waits: a slow service must not hold up the console.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* finished) {
                    const QDBusPendingReply<uint> reply = *finished;
                    if (reply.isValid()) {
                        m_ids.insert(reply.value());
                    }
                    finished->deleteLater();
                });
        return;
    }
    // The tray can only speak while its icon is shown, that is while the program sits there.
    if (m_tray && m_tray->isVisible() && QSystemTrayIcon::supportsMessages()) {
        m_tray->showMessage(title, body, QSystemTrayIcon::Information);
    }
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString& action) {
    Q_UNUSED(action);
    if (m_ids.remove(id)) {
        emit activated();
    }
}
