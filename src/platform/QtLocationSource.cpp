/*
 * Turns the updates and errors of one Qt position source into fixes and an access state. Without a
 * source, hasLocationSupport() is false and starting or stopping does nothing. After an error, the
 * next fix sets the access back to Available.
 */
#include "platform/QtLocationSource.h"

#include <QGeoPositionInfoSource>
#include <QVariantMap>

#include <cmath>

QtLocationSource::QtLocationSource(const QString &nmeaSource, QObject *parent)
    : LocationSource(parent)
{
    if (!nmeaSource.isEmpty())
        m_source =
            QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), {{QStringLiteral("nmea.source"), nmeaSource}}, this);
    else
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    if (!m_source)
        return;
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        // Set before the fix goes out, so a receiver that asks access() already sees Available.
        setAccess(Access::Available);
        emit fixReceived(fixOf(info));
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, &QtLocationSource::onError);
    if (m_source->supportedPositioningMethods() == QGeoPositionInfoSource::NoPositioningMethods)
        m_access = Access::SwitchedOff;
    // Picks up an error the source had before the connection above; a refusal replaces
    // SwitchedOff.
    onError();
}

LocationFix QtLocationSource::fixOf(const QGeoPositionInfo &info)
{
    // Qt marks a missing coordinate with NaN: 45.5 and NaN become a latitude and an empty
    // longitude.
    const auto coordinate = [](double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); };
    return {coordinate(info.coordinate().latitude()), coordinate(info.coordinate().longitude())};
}

void QtLocationSource::startListening()
{
    // Starts are not counted: one stopListening() ends the updates, however many came before.
    if (!m_source || m_listening)
        return;
    m_listening = true;
    m_source->startUpdates();
}

void QtLocationSource::stopListening()
{
    if (!m_source || !m_listening)
        return;
    m_listening = false;
    m_source->stopUpdates();
}

void QtLocationSource::onError()
{
    switch (m_source->error()) {
    case QGeoPositionInfoSource::AccessError:
        setAccess(Access::Refused);
        break;
    case QGeoPositionInfoSource::ClosedError:
        setAccess(Access::SwitchedOff);
        break;
    // Other errors, such as a time-out, leave the access as it was.
    default:
        break;
    }
}

void QtLocationSource::setAccess(Access access)
{
    if (m_access == access)
        return;
    m_access = access;
    emit accessChanged();
}
