#pragma once

#include "screens/home/HomePart.h"

#include "core/PushRegistrar.h"

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QString>

class Clock;
class PushClient;
class QNetworkAccessManager;
struct PushNotification;

// Push authorisation and the device's registration with the chosen municipality. The tokens
// themselves are registered by a PushRegistrar on the push connection's thread (where the
// client has one), told here what to register with; its failures are shown here.
class HomeRegistration : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    static constexpr int FirstRetryMs = PushRegistrar::FirstRetryMs;
    static constexpr int LongestRetryMs = PushRegistrar::LongestRetryMs;

    // `push` may be absent (tools, benchmarks): nothing is authorised then. The data folder keeps
    // the last registration and whether a refusal was told.
    HomeRegistration(HomeFrame &frame, PushClient *push, QNetworkAccessManager *network, Clock &clock, const QString &dataDir,
                     QObject *parent);
    ~HomeRegistration() override;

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

    // Only safe where the registrar runs on this thread (a push client without a thread of its own).
    bool retryPending() const { return m_registrar->retryPending(); }
    static int retryPauseMs(int attempt) { return PushRegistrar::retryPauseMs(attempt); }
    PushRegistrar &registrar() const { return *m_registrar; }
    // The refusal's box, with how to change one's mind.
    static QString refusalText(const QString &message);

    // The registration service's description location, from the configuration file.
    QString webServiceUrl;
    // The next token is sent as an update (the registrar's flag, as last heard from it).
    bool _updateSQl = false;

signals:
    void registered(const QDateTime &at);

private:
    // Runs `call` on the registrar, on its thread.
    template<typename Call> void toRegistrar(Call call);
    bool refusalShownBefore() const;

    PushClient *m_push;
    QString m_dataDir;
    PushRegistrar *m_registrar = nullptr;
    bool m_listening = false;
    bool m_authorised = false;
};
