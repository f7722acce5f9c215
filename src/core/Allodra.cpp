#include "core/Allodra.h"

#include <QDir>

Allodra::Allodra(const AllodraServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_encrypted(QDir(services.dataDir).filePath(QStringLiteral("scelta.enc")),
                  QDir(services.dataDir).filePath(QStringLiteral("scelta.key")))
{
}

void Allodra::dispatchEvent(const QString &event, const QString &payload)
{
    m_bus.dispatchEvent(event, payload);
}

SharedStore *Allodra::sharedStore(const QString &name)
{
    SharedStore *&store = m_sharedStores[name];
    if (!store)
        store = new SharedStore(name, QDir(m_services.dataDir).filePath(name + QStringLiteral(".store")), this);
    return store;
}
