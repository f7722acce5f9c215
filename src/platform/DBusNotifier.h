#pragma once

#include "platform/SystemNotifier.h"

#include <QDBusConnection>

// The freedesktop notification service on the session bus.
class DBusNotifier : public SystemNotifier
{
public:
    explicit DBusNotifier(const QDBusConnection &bus = QDBusConnection::sessionBus());
    bool notify(const QString &title, const QString &text) override;

private:
    QDBusConnection m_bus;
};
