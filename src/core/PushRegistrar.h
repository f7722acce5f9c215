#pragma once

#include "core/DeviceRegistration.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Clock;
class ClockTimer;
class QNetworkAccessManager;

// Registers each push token with the registration service as soon as it arrives, on the thread
// it lives on: the app gives it the push connection's thread, so that a token is registered
// while the UI thread is busy (loading the map at start). The home view tells it what to
// register with: the service's address, the municipality, and that the next call is an update;
// a token waits until both the address and a municipality are known. A call that fails is told
// once and tried again after growing pauses, or at once when the network changes.
class PushRegistrar : public QObject
{
    Q_OBJECT
public:
    static constexpr int FirstRetryMs = 30 * 1000;
    static constexpr int LongestRetryMs = 30 * 60 * 1000;

    // `network` sends the calls and `clock` times the retries and the registrations; without
    // them the registrar makes its own on its thread, so that one moved to another thread uses
    // nothing that this thread may delete before it. The data folder keeps the last registration.
    PushRegistrar(QNetworkAccessManager *network, Clock *clock, const QString &dataDir);
    ~PushRegistrar() override;

    static int retryPauseMs(int attempt);
    // Read on the registrar's own thread.
    bool retryPending() const;
    bool updatePending() const { return m_update; }

    // The device's local time, replaceable so that a test can fix it.
    std::function<QDateTime()> localTime = [] { return QDateTime::currentDateTime(); };

public slots:
    // Makes its network manager ahead of the first token, on its own thread.
    void prepare() { network(); }
    void setWebServiceUrl(const QString &url);
    void setMunicipality(const QString &name);
    // The next call is an update.
    void setUpdate();
    void onToken(const QString &token);
    // A failed registration waiting for its pause is tried now.
    void onNetworkChange();
    // The app is ending: calls in flight are dropped, and none goes out any more.
    void stop();

signals:
    void registered(const QDateTime &at);
    // A call went out as an update: the next one is plain again.
    void updateSent();
    // What the message box shows.
    void failed(const QString &title, const QString &text);

private:
    QNetworkAccessManager *network();
    void registerToken();
    void send(const DeviceRegistration::Call &call, bool firstTry);
    void onFailed(int sequence, const DeviceRegistration::Call &call, bool firstTry, const QString &title, const QString &text);
    void onSucceeded(int sequence, const DeviceRegistration::Call &call);

    Clock &clock();

    QNetworkAccessManager *m_network;
    Clock *m_clock;
    std::unique_ptr<Clock> m_ownClock;
    QString m_dataDir;
    QString m_webServiceUrl;
    QString m_municipality;
    bool m_update = false;
    // A token not yet sent, waiting for the service's address or a municipality.
    QString m_unsentToken;
    QDateTime m_unsentAt;
    int m_sequence = 0;
    int m_attempt = 0;
    DeviceRegistration::Call m_retryCall;
    ClockTimer *m_retryTimer = nullptr;
    bool m_stopped = false;
};
