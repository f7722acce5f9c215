#include "screens/home/HomeRegistration.h"

#include "core/Allodra.h"
#include "core/AtomicFile.h"
#include "core/RegistrationRecord.h"
#include "platform/Clock.h"
#include "platform/PushClient.h"
#include "screens/home/HomeFrame.h"
#include "screens/home/StoredChoice.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>

namespace {

QString refusalFlagIn(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("rifiuto-notifiche-mostrato"));
}

} // namespace

HomeRegistration::HomeRegistration(HomeFrame &frame, QObject *parent)
    : HomePart(frame, parent)
{
}

int HomeRegistration::retryPauseMs(int attempt)
{
    return int(std::min<qint64>(qint64(FirstRetryMs) << std::min(attempt, 16), LongestRetryMs));
}

QString HomeRegistration::refusalText(const QString &message)
{
    return message
           + QStringLiteral("\nPuoi attivarle quando vuoi con l'interruttore \"Notifiche\" nella pagina Soccorso di "
                            "Comunicazione.");
}

void HomeRegistration::setWebServiceUrl(const QString &url)
{
    webServiceUrl = url;
    registerToken();
}

void HomeRegistration::updateRegistration()
{
    _updateSQl = true;
    autorizePushNotification();
}

void HomeRegistration::onStoredChoice()
{
    refreshStoredVar();
    autorizePushNotification();
}

void HomeRegistration::onStartupContent()
{
    refreshStoredVar();
    // The stored choice has already started the authorisation of this run.
    if (!m_authorised)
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
    m_authorised = true;
    push->registerForPushNotifications();
}

void HomeRegistration::onToken(const QString &token)
{
    m_unsentToken = token;
    m_unsentAt = localTime();
    registerToken();
}

// Sends the waiting token once there is a service to call and a municipality to name.
void HomeRegistration::registerToken()
{
    if (m_unsentToken.isEmpty() || webServiceUrl.isEmpty() || m_frame.choice().resNomeComuneSelezionato.isEmpty())
        return;
    const QUrl wsdl(webServiceUrl, QUrl::StrictMode);
    if (!wsdl.isValid()) {
        m_frame.openAlert(DeviceRegistration::boxTitle(), wsdl.errorString());
        return;
    }
    const DeviceRegistration::Call call = DeviceRegistration::callFor(
        _updateSQl, std::exchange(m_unsentToken, QString()), m_frame.choice().resNomeComuneSelezionato, m_unsentAt);
    _updateSQl = false;
    // A newer call replaces a failed one waiting for its retry.
    if (m_retryTimer)
        m_retryTimer->stop();
    m_attempt = 0;
    send(call, true);
}

// Each call has its own client, so two tokens close together do not cancel each other.
void HomeRegistration::send(const DeviceRegistration::Call &call, bool firstTry)
{
    const int sequence = ++m_sequence;
    auto *registration = new DeviceRegistration(app().network(), this);
    connect(registration, &DeviceRegistration::succeeded, this, [this, registration, sequence, call] {
        registration->deleteLater();
        onSucceeded(sequence, call);
    });
    connect(registration, &DeviceRegistration::failed, this,
            [this, registration, sequence, call, firstTry](const QString &title, const QString &text) {
                registration->deleteLater();
                onFailed(sequence, call, firstTry, title, text);
            });
    registration->start(QUrl(webServiceUrl, QUrl::StrictMode), call);
}

void HomeRegistration::onSucceeded(int sequence, const DeviceRegistration::Call &call)
{
    const QDateTime at = app().clock().now();
    RegistrationRecord{at, call.arguments.value(1), call.operation}.write(app().dataDir());
    if (sequence == m_sequence) {
        m_attempt = 0;
        if (m_retryTimer)
            m_retryTimer->stop();
    }
    emit registered(at);
}

// The first failure of a call is told; its retries fail silently until one gets through.
void HomeRegistration::onFailed(int sequence, const DeviceRegistration::Call &call, bool firstTry, const QString &title,
                                const QString &text)
{
    if (firstTry)
        m_frame.openAlert(title, text);
    if (sequence != m_sequence)
        return; // a newer call has taken over
    if (!m_retryTimer) {
        m_retryTimer = app().clock().createTimer(this);
        connect(m_retryTimer, &ClockTimer::timeout, this, [this] { send(m_retryCall, false); });
    }
    m_retryCall = call;
    m_retryTimer->start(retryPauseMs(m_attempt++));
}

bool HomeRegistration::retryPending() const
{
    return m_retryTimer && m_retryTimer->isActive();
}

void HomeRegistration::onNetworkChange()
{
    if (!retryPending())
        return;
    m_retryTimer->stop();
    send(m_retryCall, false);
}

// Saying no is a choice: it is told once, with the way back; a push service that cannot be
// reached is an error, told each time.
void HomeRegistration::onError(const QString &message)
{
    PushClient *push = app().pushClient();
    if (push && !push->isEnabled()) {
        if (refusalShownBefore())
            return;
        AtomicFile::write(refusalFlagIn(app().dataDir()), "1\n");
        m_frame.openAlert(QStringLiteral("Errore PushWoosh"), refusalText(message));
        return;
    }
    m_frame.openAlert(QStringLiteral("Errore PushWoosh"), message);
}

bool HomeRegistration::refusalShownBefore() const
{
    return QFile::exists(refusalFlagIn(app().dataDir()));
}

void HomeRegistration::onPushReceived(const PushNotification &) {}
