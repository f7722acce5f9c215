#pragma once

#include "screens/home/HomePart.h"

#include "core/DeviceRegistration.h"

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>

#include <functional>

class ClockTimer;
struct PushNotification;

// Push authorisation and the device's registration with the chosen municipality. A token is
// registered as soon as the service's address and a municipality are known; a call that fails
// is told once and tried again after growing pauses, or at once when the network changes.
class HomeRegistration : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    static constexpr int FirstRetryMs = 30 * 1000;
    static constexpr int LongestRetryMs = 30 * 60 * 1000;

    HomeRegistration(HomeFrame &frame, QObject *parent);

    void setWebServiceUrl(const QString &url);
    // A new choice or a reload of the alerts: the next registration is an update.
    void updateRegistration();
    // A municipality is stored at start: the device registers without waiting for anything else.
    void onStoredChoice();
    // The start-up content has arrived: the stored choice is read again before authorising.
    void onStartupContent();
    // Reads the stored choice again; errors keep what the view had.
    void refreshStoredVar();
    void autorizePushNotification();
    // A failed registration waiting for its pause is tried now.
    void onNetworkChange();

    void onToken(const QString &token);
    void onError(const QString &message);
    // Notifications are shown by the app's banner and the system; nothing to do here.
    void onPushReceived(const PushNotification &notification);

    bool retryPending() const;
    static int retryPauseMs(int attempt);
    // The refusal's box, with how to change one's mind.
    static QString refusalText(const QString &message);

    // The device's local time, replaceable so that a test can fix it.
    std::function<QDateTime()> localTime = [] { return QDateTime::currentDateTime(); };

    // The registration service's description location, from the configuration file.
    QString webServiceUrl;
    // The next token is sent as an update.
    bool _updateSQl = false;

signals:
    void registered(const QDateTime &at);

private:
    void registerToken();
    void send(const DeviceRegistration::Call &call, bool firstTry);
    void onFailed(int sequence, const DeviceRegistration::Call &call, bool firstTry, const QString &title,
                  const QString &text);
    void onSucceeded(int sequence, const DeviceRegistration::Call &call);
    bool refusalShownBefore() const;

    bool m_listening = false;
    bool m_authorised = false;
    // A token not yet sent, waiting for the service's address or a municipality.
    QString m_unsentToken;
    QDateTime m_unsentAt;
    int m_sequence = 0;
    int m_attempt = 0;
    DeviceRegistration::Call m_retryCall;
    ClockTimer *m_retryTimer = nullptr;
};
