#pragma once

#include "platform/LocationSource.h"

#include <QString>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

// Qt Positioning behind the location port: the NMEA plugin reading a socket when
// `nmeaSource` names one ("socket://host:port"), the system's default source otherwise
// (geoclue2 on a Linux desktop).
class QtLocationSource : public LocationSource
{
    Q_OBJECT
public:
    explicit QtLocationSource(const QString &nmeaSource, QObject *parent = nullptr);

    bool hasLocationSupport() const override { return m_source != nullptr; }
    Access access() const override { return m_access; }
    void startListening() override;
    void stopListening() override;
    bool isListening() const override { return m_listening; }

    static LocationFix fixOf(const QGeoPositionInfo &info);

private:
    void onError();
    void setAccess(Access access);

    QGeoPositionInfoSource *m_source = nullptr;
    Access m_access = Access::Available;
    bool m_listening = false;
};
