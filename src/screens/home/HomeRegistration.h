#pragma once

#include "screens/home/HomePart.h"

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>

#include <functional>

struct PushNotification;

// Push authorisation and the device's registration with the chosen municipality.
class HomeRegistration : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    using HomePart::HomePart;

    void setWebServiceUrl(const QString &url) { webServiceUrl = url; }
    // A new choice or a reload of the alerts: the next registration is an update.
    void updateRegistration();
    // The start-up content has arrived: the stored choice is read again before authorising.
    void onStartupContent();
    // Reads the stored choice again; errors keep what the view had.
    void refreshStoredVar();
    void autorizePushNotification();

    void onToken(const QString &token);
    void onError(const QString &message);
    // Notifications are presented by the system; the app does nothing with them.
    void onPushReceived(const PushNotification &notification);

    // The device's local time, replaceable so that a test can fix it.
    std::function<QDateTime()> localTime = [] { return QDateTime::currentDateTime(); };

    // The registration service's description location, from the configuration file.
    QString webServiceUrl;
    // The next token is sent as an update.
    bool _updateSQl = false;

private:
    bool m_listening = false;
};
