/*
 * Sets up the application object and hands out its parts: the constructor fills in a clock and a
 * foreground test where the services give none, builds the alert banner on them and sets the
 * network's default time-out, and shared stores are opened on first request.
 */
#include "core/Allodra.h"

#include "core/AlertBanner.h"
#include "net/Request.h"
#include "platform/QtClock.h"

#include <QDir>

Allodra::Allodra(const AllodraServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_encrypted(QDir(services.dataDir).filePath(QStringLiteral("scelta.enc")),
                  QDir(services.dataDir).filePath(QStringLiteral("scelta.key")))
{
    if (!m_services.clock) {
        m_ownClock = std::make_unique<QtClock>();
        m_services.clock = m_ownClock.get();
    }
    auto inForeground = m_services.inForeground ? m_services.inForeground : [] { return true; };
    // Read only after the fallback above, so the banner's lambda captures a clock that is never
    // null.
    Clock *clock = m_services.clock;
    m_banner = new AlertBanner(
        m_services.push, m_services.notifier, QDir(m_services.dataDir).filePath(QStringLiteral("notifiche.json")), inForeground,
        [clock] { return clock->now(); }, this);
    // Every request of the app waits this long unless it names its own time-out.
    if (m_services.network)
        Net::setDefaultTimeoutMs(m_services.network, m_services.settings.requestTimeoutMs);
}

// Defined here because the header only forward-declares Clock, and deleting m_ownClock needs the
// full type.
Allodra::~Allodra() = default;

void Allodra::dispatchEvent(const QString &event, const QString &payload)
{
    m_bus.dispatchEvent(event, payload);
}

SharedStore *Allodra::sharedStore(const QString &name)
{
    // A reference into the hash, so assigning it below also records the new store; "Ricerche" is
    // kept in "Ricerche.store".
    SharedStore *&store = m_sharedStores[name];
    if (!store)
        store = new SharedStore(name, QDir(m_services.dataDir).filePath(name + QStringLiteral(".store")), this);
    return store;
}
