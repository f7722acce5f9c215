#pragma once

#include "platform/PushClient.h"

#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

class Clock;
class ClockTimer;
class PushConsent;
class PushSocket;

// Push on a desktop: the user's consent, asked once in the app and kept in a file; then a
// WebSocket to the push service, which first hands out the device's token and then delivers
// notifications ({"type": "token", "token"} and {"type": "notification", "id", "title", "text"}).
// A connection that drops or cannot be made is made again after growing pauses with jitter,
// and each new connection's token is delivered again. Only one may exist in a process. The
// socket itself runs on a thread of its own; everything here stays on the client's thread.
// One message of the push service, as read from its text.
struct PushMessage
{
    enum class Kind { Other, Token, Notification, Test };
    Kind kind = Kind::Other;
    QString token; // Token
    QString id;    // Notification and Test; empty when the service gave none
    PushNotification notification;
};

class DesktopPushClient : public PushClient
{
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 10000;
    // What a text from the service says; anything that is not a known message is Other.
    static PushMessage readMessage(const QString &message);
    static constexpr int FirstPauseMs = 1000;
    static constexpr int LongestPauseMs = 5 * 60 * 1000;

    // Without a clock the reconnect pauses run on the event loop's.
    DesktopPushClient(const QUrl &serviceUrl, const QString &consentFile, PushConsent &consent, Clock *clock = nullptr,
                      QObject *parent = nullptr);
    ~DesktopPushClient() override;

    void registerForPushNotifications() override;
    bool isEnabled() const override { return m_state != Consent::Refused; }
    void setEnabled(bool enabled) override;
    bool isConnected() const override { return m_connected; }
    bool requestTestMessage(const QString &id) override;
    QThread *connectionThread() const override { return const_cast<QThread *>(&m_socketThread); }

    // The network changed: a reconnect waiting for its pause is made now.
    void reconnectNow();

    void setConnectTimeoutMs(int ms) { m_connectTimer.setInterval(ms); }
    // The pause before reconnect attempt `attempt` (0 first): doubling up to the longest, each
    // drawn between half and all of it so that many devices do not come back at once.
    static int pauseBefore(int attempt, quint32 random);

    static QString refusedMessage() { return QStringLiteral("Notifiche non autorizzate"); }
    static QString unreachableMessage() { return QStringLiteral("Servizio di notifica non raggiungibile"); }

signals:
    // A reconnect is due after `pauseMs`.
    void reconnectScheduled(int pauseMs);

private:
    enum class Consent { Unknown, Asking, Granted, Refused };

    Consent storedConsent() const;
    void storeConsent(bool granted);
    void onConsent(bool granted);
    void applyConsent(bool granted);
    void connectToService();
    void closeSocket();
    void onMessage(const QString &message);
    void onNotification(const PushMessage &message);
    void onLost();
    void setConnected(bool connected);
    bool isDuplicate(const QString &id);

    QUrl m_serviceUrl;
    QString m_consentFile;
    PushConsent &m_consent;
    std::unique_ptr<Clock> m_ownClock;
    Consent m_state;
    QThread m_socketThread;
    PushSocket *m_socket = nullptr;
    // Tells the current socket's queued signals from those of sockets already closed.
    int m_generation = 0;
    QTimer m_connectTimer;
    ClockTimer *m_reconnectTimer;
    QString m_token;
    bool m_connected = false;
    // A registration request not yet answered by a token: its first failure is reported.
    bool m_reportFailure = false;
    int m_attempt = 0;
    QStringList m_recentIds;
};
