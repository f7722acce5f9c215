#include "screens/home/HomeRegistration.h"

#include "core/Allodra.h"
#include "core/DeviceRegistration.h"
#include "platform/PushClient.h"
#include "screens/home/HomeFrame.h"
#include "domain/StoredChoice.h"

#include <QUrl>

void HomeRegistration::updateRegistration()
{
    _updateSQl = true;
    autorizePushNotification();
}

void HomeRegistration::onStartupContent()
{
    refreshStoredVar();
    autorizePushNotification();
}

void HomeRegistration::refreshStoredVar()
{
    m_frame.refreshChoice();
}

void HomeRegistration::autorizePushNotification()
{
    PushClient *push = app().pushClient();
    if (!push)
        return;
    if (!m_listening) {
        m_listening = true;
        connect(push, &PushClient::tokenReceived, this, &HomeRegistration::onToken);
        connect(push, &PushClient::refused, this, &HomeRegistration::onError);
        connect(push, &PushClient::notificationReceived, this, &HomeRegistration::onPushReceived);
    }
    push->registerForPushNotifications();
}

void HomeRegistration::onToken(const QString &token)
{
    const QDateTime arrived = localTime();
    // Before the configuration is read there is no service to call; a later token registers.
    if (webServiceUrl.isEmpty())
        return;
    const QUrl wsdl(webServiceUrl, QUrl::StrictMode);
    if (!wsdl.isValid()) {
        m_frame.openAlert(DeviceRegistration::boxTitle(), wsdl.errorString());
        return;
    }
    const DeviceRegistration::Call call =
        DeviceRegistration::callFor(_updateSQl, token, m_frame.choice().resNomeComuneSelezionato, arrived);
    _updateSQl = false;
    // Each token has its own call, so two tokens close together do not cancel each other.
    auto *registration = new DeviceRegistration(app().network(), this);
    connect(registration, &DeviceRegistration::succeeded, registration, &QObject::deleteLater);
    connect(registration, &DeviceRegistration::failed, this,
            [this, registration](const QString &title, const QString &text) {
                m_frame.openAlert(title, text);
                registration->deleteLater();
            });
    registration->start(wsdl, call);
}

void HomeRegistration::onError(const QString &message)
{
    m_frame.openAlert(QStringLiteral("Errore PushWoosh"), message);
}

void HomeRegistration::onPushReceived(const PushNotification &) {}
