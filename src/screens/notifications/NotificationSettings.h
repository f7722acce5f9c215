#pragma once

#include "core/Allodra.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class ClockTimer;
class PushClient;

// The "Notifiche" switch and the delivery test of the emergency page: whether push is on, when
// the device was last registered and last received an alert, and "Prova le notifiche", which
// checks the registration, the connection to the push service and a test message sent back by
// it, each step with its result and time.
class NotificationSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Allodra *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool notificationsOn READ notificationsOn WRITE setNotificationsOn NOTIFY changed)
    Q_PROPERTY(QString switchText READ switchText NOTIFY changed)
    Q_PROPERTY(QString lastAlertText READ lastAlertText NOTIFY changed)
    Q_PROPERTY(bool testRunning READ testRunning NOTIFY testChanged)
    Q_PROPERTY(QStringList testLines READ testLines NOTIFY testChanged)
    Q_PROPERTY(QString testResult READ testResult NOTIFY testChanged)
    Q_PROPERTY(bool testPassed READ testPassed NOTIFY testChanged)
public:
    static constexpr int ConnectWaitMs = 10000;
    static constexpr int TestWaitMs = 15000;

    explicit NotificationSettings(QObject *parent = nullptr);

    Allodra *app() const { return m_app; }
    void setApp(Allodra *app);

    bool notificationsOn() const;
    void setNotificationsOn(bool on);
    QString switchText() const;
    QString lastAlertText() const;

    bool testRunning() const { return m_step != Step::Idle; }
    QStringList testLines() const { return m_lines; }
    QString testResult() const { return m_result; }
    bool testPassed() const { return m_passed; }

    Q_INVOKABLE void startTest();

signals:
    void appChanged();
    void changed();
    void testChanged();

private:
    enum class Step { Idle, Connecting, Waiting };

    PushClient *push() const;
    void checkConnection();
    void sendTest();
    void onConnectedChanged();
    void onTestMessage(const QString &id);
    void onTimeout();
    void pass(const QString &line);
    void fail(const QString &line, const QString &result);

    QPointer<Allodra> m_app;
    ClockTimer *m_timer = nullptr;
    Step m_step = Step::Idle;
    QElapsedTimer m_elapsed;
    QString m_testId;
    QStringList m_lines;
    QString m_result;
    bool m_passed = false;
};
