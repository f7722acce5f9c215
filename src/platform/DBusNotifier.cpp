#include "platform/DBusNotifier.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");

Q_LOGGING_CATEGORY(lcNotifier, "allodra.notifier")

} // namespace

DBusNotifier::DBusNotifier(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_watcher(Service, bus, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration)
{
    if (!m_bus.isConnected() || !m_bus.interface()) {
        m_available = false;
        return;
    }
    connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        setAvailable(true);
        askCapabilities();
    });
    connect(&m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { setAvailable(false); });
    auto *asked = new QDBusPendingCallWatcher(m_bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), Service), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<bool> reply = *call;
        // A change seen by the watcher meanwhile is newer than this answer.
        if (!m_available)
            setAvailable(!reply.isError() && reply.value());
    });
    askCapabilities();
}

void DBusNotifier::askCapabilities()
{
    m_plainText = false;
    const QDBusMessage ask = QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/Notifications"), Service,
                                                            QStringLiteral("GetCapabilities"));
    auto *asked = new QDBusPendingCallWatcher(m_bus.asyncCall(ask), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> reply = *call;
        m_plainText = !reply.isError() && !reply.value().contains(QStringLiteral("body-markup"));
    });
}

bool DBusNotifier::notify(const QString &title, const QString &text)
{
    if (!m_available.value_or(true))
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, QStringLiteral("/org/freedesktop/Notifications"), Service,
                                                       QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    // Pushed texts come from outside: a service that reads markup must show them as written, not
    // follow a link or load a picture they name. Until it has said, it may read markup.
    const auto plain = [this](const QString &s) { return m_plainText ? s : s.toHtmlEscaped(); };
    call << QStringLiteral("Allodra") << uint(0) << QString() << plain(title) << plain(text) << QStringList() << QVariantMap()
         << int(-1);
    // The answer (the notification's id) is of no use to the app; an error only gets logged.
    auto *sent = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(sent, &QDBusPendingCallWatcher::finished, this, [](QDBusPendingCallWatcher *reply) {
        reply->deleteLater();
        if (reply->isError())
            qCWarning(lcNotifier) << "notification not shown:" << reply->error().message();
    });
    return true;
}

void DBusNotifier::setAvailable(bool available)
{
    // An empty optional equals neither true nor false, so the first answer is announced even when
    // it is false; after that, repeats are dropped.
    if (m_available == available)
        return;
    m_available = available;
    emit serviceChanged(available);
}
