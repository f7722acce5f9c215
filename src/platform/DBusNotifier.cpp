#include "platform/DBusNotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DBusNotifier::DBusNotifier(const QDBusConnection &bus)
    : m_bus(bus)
{
}

bool DBusNotifier::notify(const QString &title, const QString &text)
{
    if (!m_bus.isConnected() || !m_bus.interface() || !m_bus.interface()->isServiceRegistered(Service))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/Notifications"), Service,
                                                       QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    call << QStringLiteral("Allodra") << uint(0) << QString() << title << text << QStringList() << QVariantMap() << int(-1);
    // The answer (the notification's id) is of no use to the app: don't wait for it.
    return m_bus.send(call);
}
