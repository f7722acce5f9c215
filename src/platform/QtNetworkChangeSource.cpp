#include "platform/QtNetworkChangeSource.h"

#include <QNetworkInformation>

void QtNetworkChangeSource::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!QNetworkInformation::loadDefaultBackend()
        && !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return;
    connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkChangeSource::networkChanged);
    // A switch between Wi-Fi and mobile data is a change too, though reachability stays the same.
    connect(info, &QNetworkInformation::transportMediumChanged, this, &NetworkChangeSource::networkChanged);
}
