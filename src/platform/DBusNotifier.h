#pragma once

#include "platform/SystemNotifier.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include <optional>

// The freedesktop notification service on the session bus. Whether the service is there is
// learned from the bus without waiting for it: asked once at construction, then kept by
// watching the service come and go.
class DBusNotifier : public QObject, public SystemNotifier
{
    Q_OBJECT
public:
    explicit DBusNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    // Until the bus has answered, the notification is sent and taken as shown.
    bool notify(const QString &title, const QString &text) override;

signals:
    // The bus's answer on the service, and every change after it.
    void serviceChanged(bool available);

private:
    void setAvailable(bool available);
    void askCapabilities();

    QDBusConnection m_bus;
    QDBusServiceWatcher m_watcher;
    std::optional<bool> m_available;
    bool m_plainText = false; // the service said it shows no markup: the texts go as they are
};
