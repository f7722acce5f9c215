#pragma once

#include "screens/shell/ViewBase.h"

#include <QDateTime>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ClockTimer;

// The emergency page, first view of the communication screen's "Soccorso" tab: the last
// known position, the button that asks the home view for a fix, the call to the emergency
// number and the device's characteristics. The call goes to the "callto://" handler, else the
// dialler ("tel:"); when neither opens, a box gives the number to dial by hand.
class SoccorsoView : public ViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString lblLat READ lblLat NOTIFY positionChanged)
    Q_PROPERTY(QString lblLong READ lblLong NOTIFY positionChanged)
    // How old the shown position is, and whether it is old enough to warn about.
    Q_PROPERTY(QString positionAge READ positionAge NOTIFY positionChanged)
    Q_PROPERTY(bool positionOld READ positionOld NOTIFY positionChanged)
    Q_PROPERTY(bool imgGpsEnabled READ imgGpsEnabled NOTIFY deviceChanged)
    // After a tap on the position button: searching until the fix or a failure arrives.
    Q_PROPERTY(bool searching READ searching NOTIFY searchChanged)
    // What became of that search, for the person: empty when there is nothing to say.
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
    Q_PROPERTY(QString emergencyNumber READ emergencyNumber NOTIFY deviceChanged)
    Q_PROPERTY(bool callEnabled READ callEnabled NOTIFY deviceChanged)
    // Neither handler opened the call: the number is shown to be dialled by hand.
    Q_PROPERTY(bool dialBoxShown READ dialBoxShown NOTIFY dialBoxChanged)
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
    QString positionAge() const;
    bool positionOld() const;
    bool imgGpsEnabled() const { return m_gpsEnabled; }
    bool searching() const { return m_searching; }
    QString searchText() const { return m_searchText; }
    QString emergencyNumber() const;
    bool callEnabled() const { return !callText(emergencyNumber()).isEmpty(); }
    bool dialBoxShown() const { return m_dialBoxShown; }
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
    Q_INVOKABLE void dialBox_closeHandler();
    // "callto://" and the number; empty when the number holds anything but dial characters.
    static QString callText(const QString &number);
    // "tel:" and the number without spaces, which a "tel:" address may not hold; empty as above.
    static QString telText(const QString &number);

signals:
    void positionChanged();
    void deviceChanged();
    void searchChanged();
    void dialBoxChanged();

protected:
    void initialise() override;
    void creationComplete() override;

private:
    void showStoredPosition();
    void fillDeviceLabels();
    void listenToLocationSource();
    void setSearch(bool searching, const QString &text);
    void keepAgeCurrent();
    void callThroughDialler();
    void setDialBoxShown(bool shown);

    QString m_lat;
    QString m_long;
    QDateTime m_fixTime;
    ClockTimer *m_ageTimer = nullptr;
    bool m_calling = false;
    bool m_dialBoxShown = false;
    bool m_gpsEnabled = false;
    bool m_searching = false;
    QString m_searchText;
    QStringList m_device;
};
