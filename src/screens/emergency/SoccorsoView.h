#pragma once

#include "screens/shell/ViewBase.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The emergency page, first view of the communication screen's "Soccorso" tab: the last
// known position, the button that asks the home view for a fix, the call to the emergency
// number and the device's characteristics.
class SoccorsoView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lblLat READ lblLat NOTIFY positionChanged)
    Q_PROPERTY(QString lblLong READ lblLong NOTIFY positionChanged)
    Q_PROPERTY(bool imgGpsEnabled READ imgGpsEnabled NOTIFY deviceChanged)
    // After a tap on the position button: searching until the fix or a failure arrives.
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    // What became of that search, for the person: empty when there is nothing to say.
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
    Q_PROPERTY(QString emergencyNumber READ emergencyNumber NOTIFY deviceChanged)
    Q_PROPERTY(bool callEnabled READ callEnabled NOTIFY deviceChanged)
    Q_PROPERTY(QString lblOperativeSystem READ lblOperativeSystem NOTIFY deviceChanged)
    Q_PROPERTY(QString lblCpu READ lblCpu NOTIFY deviceChanged)
    Q_PROPERTY(QString lblManufact READ lblManufact NOTIFY deviceChanged)
    Q_PROPERTY(QString lblDPI READ lblDPI NOTIFY deviceChanged)
    Q_PROPERTY(QString lblPixelAspectRatio READ lblPixelAspectRatio NOTIFY deviceChanged)
    Q_PROPERTY(QString lblScreenResolutionX READ lblScreenResolutionX NOTIFY deviceChanged)
    Q_PROPERTY(QString lblScreenResolutionY READ lblScreenResolutionY NOTIFY deviceChanged)
    Q_PROPERTY(QString lblTouchscreenType READ lblTouchscreenType NOTIFY deviceChanged)
    Q_PROPERTY(QString lblVersion READ lblVersion NOTIFY deviceChanged)
public:
    explicit SoccorsoView(QObject *parent = nullptr);

    QString lblLat() const { return m_lat; }
    QString lblLong() const { return m_long; }
    bool imgGpsEnabled() const { return m_gpsEnabled; }
    bool searching() const { return m_searching; }
    QString searchText() const { return m_searchText; }
    QString emergencyNumber() const;
    bool callEnabled() const { return !callText(emergencyNumber()).isEmpty(); }
    QString lblOperativeSystem() const { return m_device.value(0); }
    QString lblCpu() const { return m_device.value(1); }
    QString lblManufact() const { return m_device.value(2); }
    QString lblDPI() const { return m_device.value(3); }
    QString lblPixelAspectRatio() const { return m_device.value(4); }
    QString lblScreenResolutionX() const { return m_device.value(5); }
    QString lblScreenResolutionY() const { return m_device.value(6); }
    QString lblTouchscreenType() const { return m_device.value(7); }
    QString lblVersion() const { return m_device.value(8); }

    Q_INVOKABLE void imgGps_clickHandler();
    Q_INVOKABLE void imgSkype_clickHandler();
    // "callto://" and the number; empty when the number holds anything but dial characters.
    static QString callText(const QString &number);

signals:
    void positionChanged();
    void deviceChanged();
    void searchChanged();

protected:
    void initialise() override;
    void creationComplete() override;

private:
    void showStoredPosition();
    void fillDeviceLabels();
    void listenToLocationSource();
    void setSearch(bool searching, const QString &text);

    QString m_lat;
    QString m_long;
    bool m_gpsEnabled = false;
    bool m_searching = false;
    QString m_searchText;
    QStringList m_device;
};
