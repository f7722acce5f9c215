#pragma once

#include "views/home/HomePart.h"

#include <QtQml/qqmlregistration.h>

#include <QString>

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

    // The registration service's description location, from the configuration file.
    QString webServiceUrl;
    // The next token is sent as an update.
    bool _updateSQl = false;
};
