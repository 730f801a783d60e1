// Desktop notifications: the freedesktop notification service over D-Bus where a desktop offers
// it, the tray icon's message otherwise. Clicking one asks for the main window.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QSet>

#include "alerts/notifications.h"

class QSystemTrayIcon;

class FreedesktopNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    static const char kService[];
    static const char kPath[];
    static const char kInterface[];

    // `tray` carries the message where no notification service runs; it may be null.
    FreedesktopNotifier(QSystemTrayIcon* tray, QObject* parent = nullptr,
                        const QDBusConnection& bus = QDBusConnection::sessionBus());

    void notify(const QString& title, const QString& body) override;

signals:
    // The user clicked one of our notifications.
    void activated();

private slots:
    void onActionInvoked(uint id, const QString& action);

private:
    bool serviceAvailable() const;

    QDBusConnection m_bus;
    QPointer<QSystemTrayIcon> m_tray;
    QSet<uint> m_ids;
};
