/*
 * Turns push notifications on and off and runs the delivery test as a small state machine with the
 * steps Idle, Connecting and Waiting. startTest checks the switch and the registration record,
 * then the connection, then requests a message with an id of its own. Signals from the push client
 * or the timer end each wait; one timer serves both, and m_step tells which wait ran out. setApp
 * has to come first, since it creates the timer and connects the client. A test finishes in pass
 * or fail, unless the switch is turned meanwhile, which discards it.
 */
#include "NotificationSettings.h"

#include "core/AlertBanner.h"
#include "core/Allodra.h"
#include "core/RegistrationRecord.h"
#include "core/StoredTexts.h"
#include "platform/Clock.h"
#include "platform/PushClient.h"

namespace {

// The leading space lets the result be joined straight to a line: 350 ms gives " dopo 350 ms".
QString after(const QElapsedTimer &elapsed)
{
    return QStringLiteral(" dopo %1 ms").arg(elapsed.elapsed());
}

} // namespace

NotificationSettings::NotificationSettings(QObject *parent)
    : QObject(parent)
{
}

void NotificationSettings::setApp(Allodra *app)
{
    // Setting the same app again would connect every signal a second time, and make a second
    // timer.
    if (m_app == app)
        return;
    m_app = app;
    if (PushClient *client = push()) {
        connect(client, &PushClient::enabledChanged, this, &NotificationSettings::changed);
        connect(client, &PushClient::connectedChanged, this, &NotificationSettings::onConnectedChanged);
        connect(client, &PushClient::testMessageReceived, this, &NotificationSettings::onTestMessage);
    }
    if (app && app->alertBanner())
        connect(app->alertBanner(), &AlertBanner::changed, this, &NotificationSettings::changed);
    if (app) {
        m_timer = app->clock().createTimer(this);
        connect(m_timer, &ClockTimer::timeout, this, &NotificationSettings::onTimeout);
    }
    emit appChanged();
    emit changed();
}

PushClient *NotificationSettings::push() const
{
    // m_app is a QPointer, so this gives null both before setApp and after the app has been
    // destroyed.
    return m_app ? m_app->pushClient() : nullptr;
}

bool NotificationSettings::notificationsOn() const
{
    return push() && push()->isEnabled();
}

void NotificationSettings::setNotificationsOn(bool on)
{
    if (!push() || on == notificationsOn())
        return;
    push()->setEnabled(on);
    // A result of before the switch, or a test under way, no longer says anything.
    m_step = Step::Idle;
    if (m_timer)
        m_timer->stop();
    m_lines.clear();
    m_result.clear();
    m_passed = false;
    emit testChanged();
    emit changed();
}

QString NotificationSettings::switchText() const
{
    if (!push())
        return QStringLiteral("Le notifiche non sono disponibili su questo dispositivo.");
    return notificationsOn()
               ? QStringLiteral("Attive: ricevi gli avvisi di allerta della protezione civile per il tuo comune, anche ad "
                                "app chiusa.")
               : QStringLiteral("Disattivate: non riceverai gli avvisi di allerta su questo dispositivo. Tocca "
                                "l'interruttore per attivarle.");
}

QString NotificationSettings::lastAlertText() const
{
    return m_app && m_app->alertBanner() ? m_app->alertBanner()->lastAlertText() : QString();
}

void NotificationSettings::startTest()
{
    // A second tap during a test is ignored, so the lines and the id of the running one are kept.
    if (testRunning() || !m_app)
        return;
    m_lines.clear();
    m_result.clear();
    m_passed = false;
    // A missing client counts as off too, so checkConnection can use push() without testing it.
    if (!notificationsOn()) {
        fail(QStringLiteral("Notifiche disattivate"),
             QStringLiteral("Prova non riuscita: attiva l'interruttore \"Notifiche\" e riprova."));
        return;
    }
    const RegistrationRecord record = RegistrationRecord::read(m_app->dataDir());
    if (!record.isValid()) {
        fail(QStringLiteral("Registrazione: nessuna registrazione riuscita finora"),
             QStringLiteral("Prova non riuscita: il dispositivo non è registrato presso il servizio."));
        return;
    }
    m_lines.append(
        QStringLiteral("Registrato il %1 (%2)").arg(StoredTexts::registrationTimeText(record.at), record.municipality));
    emit testChanged();
    checkConnection();
}

void NotificationSettings::checkConnection()
{
    // Measures the connection alone: sendTest restarts the clock, so the time given for the
    // message does not include connecting.
    m_elapsed.start();
    if (push()->isConnected()) {
        m_lines.append(QStringLiteral("Connesso al servizio di notifica"));
        sendTest();
        return;
    }
    // Step and timer are set before registering, because onConnectedChanged ignores a connection
    // reported while the step is still Idle.
    m_step = Step::Connecting;
    m_timer->start(ConnectWaitMs);
    emit testChanged();
    push()->registerForPushNotifications();
}

void NotificationSettings::onConnectedChanged()
{
    // The signal can also come outside a test or tell of a lost connection. In the latter case the
    // wait simply goes on until the timer ends it.
    if (m_step != Step::Connecting || !push()->isConnected())
        return;
    m_timer->stop();
    m_lines.append(QStringLiteral("Connesso al servizio di notifica") + after(m_elapsed));
    sendTest();
}

void NotificationSettings::sendTest()
{
    m_elapsed.start();
    // The id holds the current time in milliseconds, such as "prova-1700000000000", so a late
    // reply to an earlier test does not match in onTestMessage.
    m_testId = QStringLiteral("prova-%1").arg(m_app->clock().now().toMSecsSinceEpoch());
    if (!push()->requestTestMessage(m_testId)) {
        fail(QStringLiteral("Richiesta del messaggio di prova non inviata"),
             QStringLiteral("Prova non riuscita: il servizio di notifica non ha accettato la richiesta."));
        return;
    }
    m_step = Step::Waiting;
    m_timer->start(TestWaitMs);
    emit testChanged();
}

void NotificationSettings::onTestMessage(const QString &id)
{
    if (m_step != Step::Waiting || id != m_testId)
        return;
    m_timer->stop();
    pass(QStringLiteral("Messaggio di prova ricevuto") + after(m_elapsed));
}

void NotificationSettings::onTimeout()
{
    // The limits are divided down to whole seconds for the text: 10000 ms reads as 10 and 15000 ms
    // as 15.
    if (m_step == Step::Connecting)
        fail(QStringLiteral("Connessione: servizio di notifica non raggiungibile entro %1 secondi").arg(ConnectWaitMs / 1000),
             QStringLiteral("Prova non riuscita: il servizio di notifica non risponde."));
    else if (m_step == Step::Waiting)
        fail(QStringLiteral("Messaggio di prova non arrivato entro %1 secondi").arg(TestWaitMs / 1000),
             QStringLiteral("Prova non riuscita: il messaggio di prova non è arrivato."));
}

// Does not stop the timer itself; onTestMessage has done so before calling.
void NotificationSettings::pass(const QString &line)
{
    m_step = Step::Idle;
    m_lines.append(line);
    m_passed = true;
    m_result = QStringLiteral("Prova riuscita: gli avvisi arrivano su questo dispositivo.");
    emit testChanged();
}

void NotificationSettings::fail(const QString &line, const QString &result)
{
    m_step = Step::Idle;
    // Needed when sendTest's request is refused or a check fails early as well as after a timeout;
    // stopping an idle timer changes nothing.
    m_timer->stop();
    m_lines.append(QStringLiteral("Non riuscito: ") + line);
    m_passed = false;
    m_result = result;
    emit testChanged();
}
