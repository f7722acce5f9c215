/*
 * Holds the newest push token until an address and a municipality are known, then turns it into a
 * call that is repeated after failures until a try succeeds, a newer call replaces it or stop()
 * ends the work. Tokens and addresses lead to registerToken, which builds the call and passes it
 * to send. The outcome returns through onSucceeded or onFailed, and a failure arms the one retry
 * timer, which leads back to send. m_sequence numbers the sends, so that only the latest one may
 * change the retry state.
 */
#include "core/PushRegistrar.h"

#include "core/RegistrationRecord.h"
#include "net/StartupTrace.h"
#include "platform/QtClock.h"

#include <QNetworkAccessManager>
#include <QUrl>

#include <algorithm>

PushRegistrar::PushRegistrar(QNetworkAccessManager *network, Clock *clock, const QString &dataDir)
    : m_network(network)
    , m_clock(clock)
    , m_dataDir(dataDir)
{
}

PushRegistrar::~PushRegistrar() = default;

int PushRegistrar::retryPauseMs(int attempt)
{
    // Attempt 0 waits 30 s, attempt 5 waits 960 s, and attempt 6 would give 1920 s and is cut to
    // 1800 s. The shift is capped at 16, so a long run of failures cannot overflow the 64-bit
    // value.
    return int(std::min<qint64>(qint64(FirstRetryMs) << std::min(attempt, 16), LongestRetryMs));
}

bool PushRegistrar::retryPending() const
{
    return m_retryTimer && m_retryTimer->isActive();
}

QNetworkAccessManager *PushRegistrar::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

Clock &PushRegistrar::clock()
{
    if (!m_clock) {
        m_ownClock = std::make_unique<QtClock>();
        m_clock = m_ownClock.get();
    }
    return *m_clock;
}

void PushRegistrar::setWebServiceUrl(const QString &url)
{
    // The exchange stores the new address and yields the old one. A repeated address opens no
    // second connection but still lets a waiting token go.
    if (url == std::exchange(m_webServiceUrl, url))
        return registerToken();
    // The connection is opened now, so that the first call after a token does not wait for it.
    const QUrl service(url, QUrl::StrictMode);
    if (service.isValid() && service.scheme() == QLatin1String("https"))
        network()->connectToHostEncrypted(service.host(), quint16(service.port(443)));
    else if (service.isValid() && service.scheme() == QLatin1String("http"))
        network()->connectToHost(service.host(), quint16(service.port(80)));
    registerToken();
}

void PushRegistrar::setMunicipality(const QString &name)
{
    // Sends nothing by itself: a waiting token goes out with the next setWebServiceUrl, even for
    // the same address, unless a newer token replaces it first.
    m_municipality = name;
}

void PushRegistrar::setUpdate()
{
    m_update = true;
}

void PushRegistrar::onToken(const QString &token)
{
    m_unsentToken = token;
    m_unsentAt = localTime();
    registerToken();
}

// Sends the waiting token once there is a service to call and a municipality to name.
void PushRegistrar::registerToken()
{
    if (m_unsentToken.isEmpty() || m_webServiceUrl.isEmpty() || m_municipality.isEmpty())
        return;
    const QUrl wsdl(m_webServiceUrl, QUrl::StrictMode);
    if (!wsdl.isValid()) {
        // The token stays in place here, so a later valid address can still send it.
        emit failed(DeviceRegistration::boxTitle(), wsdl.errorString());
        return;
    }
    // Taking the token out here keeps a second registerToken from sending it again. m_unsentAt is
    // the time it arrived, not the time it is sent.
    const DeviceRegistration::Call call =
        DeviceRegistration::callFor(m_update, std::exchange(m_unsentToken, QString()), m_municipality, m_unsentAt);
    if (std::exchange(m_update, false))
        emit updateSent();
    // A newer call replaces a failed one waiting for its retry.
    if (m_retryTimer)
        m_retryTimer->stop();
    m_attempt = 0;
    send(call, true);
}

// Each call has its own client, so two tokens close together do not cancel each other.
void PushRegistrar::send(const DeviceRegistration::Call &call, bool firstTry)
{
    if (m_stopped)
        return;
    const int sequence = ++m_sequence;
    auto *registration = new DeviceRegistration(network(), this);
    connect(registration, &DeviceRegistration::succeeded, this, [this, registration, sequence, call] {
        registration->deleteLater();
        onSucceeded(sequence, call);
    });
    connect(registration, &DeviceRegistration::failed, this,
            [this, registration, sequence, call, firstTry](const QString &title, const QString &text) {
                registration->deleteLater();
                onFailed(sequence, call, firstTry, title, text);
            });
    // The address is read at each try, so a retry goes to the newest one.
    registration->start(QUrl(m_webServiceUrl, QUrl::StrictMode), call);
}

void PushRegistrar::onSucceeded(int sequence, const DeviceRegistration::Call &call)
{
    StartupTrace::mark("push registered");
    const QDateTime at = clock().now();
    RegistrationRecord{at, call.arguments.value(1), call.operation}.write(m_dataDir);
    if (sequence == m_sequence) {
        m_attempt = 0;
        if (m_retryTimer)
            m_retryTimer->stop();
    }
    emit registered(at);
}

// The first failure of a call is told; its retries fail silently until one gets through.
void PushRegistrar::onFailed(int sequence, const DeviceRegistration::Call &call, bool firstTry, const QString &title,
                             const QString &text)
{
    if (firstTry)
        emit failed(title, text);
    if (sequence != m_sequence)
        return; // a newer call has taken over
    if (!m_retryTimer) {
        m_retryTimer = clock().createTimer(this);
        connect(m_retryTimer, &ClockTimer::timeout, this, [this] { send(m_retryCall, false); });
    }
    m_retryCall = call;
    m_retryTimer->start(retryPauseMs(m_attempt++));
}

void PushRegistrar::onNetworkChange()
{
    if (!retryPending())
        return;
    m_retryTimer->stop();
    send(m_retryCall, false);
}

void PushRegistrar::stop()
{
    // From here on send returns at once, even for a token that arrives later.
    m_stopped = true;
    qDeleteAll(findChildren<DeviceRegistration *>(Qt::FindDirectChildrenOnly));
    delete std::exchange(m_retryTimer, nullptr);
}
