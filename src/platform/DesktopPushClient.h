#pragma once

#include "platform/PushClient.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

class PushConsent;
class QWebSocket;
class SystemNotifier;

// Push on a desktop: the user's consent, asked once in the app and kept in a file; then a
// WebSocket to the push service, which first hands out the device's token and then delivers
// notifications ({"type": "token", "token"} and {"type": "notification", "title", "text"}),
// shown by the system's notifier. Only one may exist in a process.
class DesktopPushClient : public PushClient
{
    Q_OBJECT
public:
    static constexpr int ConnectTimeoutMs = 10000;

    DesktopPushClient(const QUrl &serviceUrl, const QString &consentFile, PushConsent &consent, SystemNotifier *notifier,
                      QObject *parent = nullptr);
    ~DesktopPushClient() override;

    void registerForPushNotifications() override;
    void setConnectTimeoutMs(int ms) { m_connectTimer.setInterval(ms); }

    static QString refusedMessage() { return QStringLiteral("Notifiche non autorizzate"); }
    static QString unreachableMessage() { return QStringLiteral("Servizio di notifica non raggiungibile"); }

private:
    enum class Consent { Unknown, Asking, Granted, Refused };

    Consent storedConsent() const;
    void storeConsent(bool granted);
    void onConsent(bool granted);
    void connectToService();
    void onMessage(const QString &message);
    void onUnreachable();

    QUrl m_serviceUrl;
    QString m_consentFile;
    PushConsent &m_consent;
    SystemNotifier *m_notifier;
    Consent m_state;
    QPointer<QWebSocket> m_socket;
    QTimer m_connectTimer;
    QString m_token;
};
