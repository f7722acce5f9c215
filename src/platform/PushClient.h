#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QThread;

// What a push notification carries.
struct PushNotification
{
    QString title;
    QString text;
    QHash<QString, QString> parameters;
};
Q_DECLARE_METATYPE(PushNotification)

// The push-notification service client, one per process. registerForPushNotifications() asks
// for permission and for the device's token; the answer comes later as tokenReceived or
// refused. It may be asked again, and each request may deliver the token again. Each token
// comes twice: first as tokenArrived, on whichever thread it arrived on, then as tokenReceived
// on the client's own thread.
class PushClient : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void registerForPushNotifications() = 0;

    // False once the person has said no, or switched notifications off.
    virtual bool isEnabled() const { return true; }
    // The person's switch: on connects (and delivers a token), off disconnects and stays off.
    virtual void setEnabled(bool enabled) { Q_UNUSED(enabled) }
    // Connected to the push service, with a token.
    virtual bool isConnected() const { return false; }
    // Where the client's connection runs, when it has a thread of its own: an object living
    // there takes tokenArrived at once, however busy the client's thread is.
    virtual QThread *connectionThread() const { return nullptr; }
    // Asks the push service to send this device a test message; testMessageReceived follows.
    virtual bool requestTestMessage(const QString &id)
    {
        Q_UNUSED(id)
        return false;
    }

signals:
    void tokenArrived(const QString &token);
    void tokenReceived(const QString &token);
    void refused(const QString &message); // Italian, for the message box
    void notificationReceived(const PushNotification &notification);
    void enabledChanged();
    void connectedChanged();
    void testMessageReceived(const QString &id);
};
