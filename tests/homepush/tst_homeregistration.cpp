// The home view's push authorisation and registration against the sandbox's registration
// service: which operation each trigger leads to, the four texts, and the box of each failure.
#include "HomeFixture.h"
#include "core/BusEvents.h"

#include "core/RegistrationRecord.h"
#include "platform/PushClient.h"
#include "platform/fakes/FakeClock.h"
#include "platform/fakes/FakePushClient.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeRegistration.h"
#include "screens/home/HomeStartupContent.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// The spelling, missing letter included, is the operation name the journal reports and setFault()
// is keyed by. Correcting it here would break the comparisons and leave the update fault without
// effect.
const QString Update = QStringLiteral("updateRegisterdDevice");
const QString Plain = QStringLiteral("registerDevice");
// A regular expression, so the question mark is escaped. It matches the request for the service
// description and not the call that follows, whose address ends in "asmx".
const QString WsdlPattern = QStringLiteral("asmx\\?wsdl");

// Gives the first entry whose "desc" equals the name, or -1. An empty list gives -1 too, so a
// caller can poll for a result of 0 or more to wait until the municipalities have arrived.
int indexOf(const QVariantList &comuni, const QString &name)
{
    for (int i = 0; i < comuni.size(); ++i) {
        if (comuni.at(i).toMap().value(QStringLiteral("desc")).toString() == name)
            return i;
    }
    return -1;
}

// A fake clock that notes the thread of each use.
class RecordingClock : public FakeClock
{
public:
    // The calling thread is noted before the base class does the work, so a use from the wrong
    // thread is on record whatever the timer does afterwards.
    ClockTimer *createTimer(QObject *parent) override
    {
        note();
        return FakeClock::createTimer(parent);
    }
    QDateTime now() const override
    {
        note();
        return FakeClock::now();
    }
    // Returns a copy made under the lock, so that the caller can walk the list while another
    // thread may still be adding to it.
    QList<QThread *> usedOn() const
    {
        QMutexLocker lock(&m_mutex);
        return m_usedOn;
    }

private:
    void note() const
    {
        QMutexLocker lock(&m_mutex);
        m_usedOn.append(QThread::currentThread());
    }
    // Mutable because now() is const in the clock interface and still has to record its caller.
    // The mutex is there because the uses may come from more than one thread.
    mutable QMutex m_mutex;
    mutable QList<QThread *> m_usedOn;
};

// A push client with a connection thread of its own, as the desktop one has.
class ThreadedPush : public FakePushClient
{
public:
    // The thread runs from construction on, so its event loop can already serve whatever is moved
    // to connectionThread() or queued there.
    ThreadedPush() { m_thread.start(); }
    ~ThreadedPush() override
    {
        // quit() ends the event loop and wait() blocks until the thread has finished. Both must
        // come before m_thread is destroyed, since Qt aborts the program when a running QThread is
        // destroyed.
        m_thread.quit();
        m_thread.wait();
    }
    QThread *connectionThread() const override { return const_cast<QThread *>(&m_thread); }

private:
    QThread m_thread;
};

// Reads the registrar's state on the registrar's own thread and waits for the answer, which also
// keeps the captured local alive while the lambda writes to it. Calling this from the registrar's
// thread would deadlock, and that thread's event loop must be running.
bool retryPendingThere(PushRegistrar *registrar)
{
    bool pending = false;
    QMetaObject::invokeMethod(
        registrar, [&] { pending = registrar->retryPending(); }, Qt::BlockingQueuedConnection);
    return pending;
}

} // namespace

// The tests share one pattern: a HomeFixture with a stored municipality, a wait until the web
// service address is known, a trigger, then a token or a refusal handed to the fake push client by
// the test. The outcome is read from the service's journal, the requests counted by the network,
// and the message box. Delivering the token by hand lets a test check the state between the
// request and its answer.
class TestHomeRegistration : public QObject
{
    Q_OBJECT

private slots:
    void triggerChoosesOperation_data();
    void triggerChoosesOperation();
    void twoCloseTokens();
    void tokenBeforeConfiguration();
    void retriedUntilItWorks();
    void registrarOnThePushThread();
    void refusalToldOnce();
    void listenersRegisteredOnce();
    void failureBoxes_data();
    void failureBoxes();
    void refusalAndNotification();
};

// The drop-down row expects another municipality than the stored "Àrola", so it shows that the new
// choice is what gets sent. The other rows keep the stored one.
void TestHomeRegistration::triggerChoosesOperation_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("municipality");
    QTest::newRow("start-up content of a stored choice") << "startup" << Plain << "Àrola";
    QTest::newRow("drop-down choice") << "dropdown" << Update << "Castelvecchio";
    QTest::newRow("zoomComune from the search") << QString(BusEvents::zoomComune) << Update << "Àrola";
    QTest::newRow("reloadXML from the search") << QString(BusEvents::reloadXML) << Update << "Àrola";
}

void TestHomeRegistration::triggerChoosesOperation()
{
    QFETCH(QString, trigger);
    QFETCH(QString, operation);
    QFETCH(QString, municipality);
    HomeFixture f;
    f.storeChoice(QStringLiteral("Àrola"));
    BasicMapHomeView &home = f.start();
    QTRY_VERIFY(!home.registration().webServiceUrl.isEmpty());
    // A stored choice authorises at once, whatever the start-up content does.
    QCOMPARE(f.test->push.registerRequests, 1);

    HomeRegistration &reg = home.registration();
    // Fixes the time so that the third argument can be compared exactly: 7 March 2026, 09:05:01
    // must become "7/3/2026 09:05:01", with day and month unpadded but the time in two digits.
    reg.registrar().localTime = [] { return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1)); };
    if (trigger == QLatin1String("startup")) {
        emit home.startupContent().contentReceived();
    } else if (trigger == QLatin1String("dropdown")) {
        QTRY_VERIFY(indexOf(home.municipalities().arrComuni(), municipality) >= 0);
        home.municipalities().ddListSelectComnune_valueCommitHandler(indexOf(home.municipalities().arrComuni(), municipality));
    } else {
        f.test->app().dispatchEvent(trigger);
    }
    // The stored choice has already made one request. The start-up content must not add a second,
    // while the other triggers each ask again, which gives 2.
    QCOMPARE(f.test->push.registerRequests, trigger == QLatin1String("startup") ? 1 : 2);
    // The trigger sets the flag and the token uses it up: it is checked here before the token is
    // delivered, and must be false again once the registration has gone out.
    QCOMPARE(reg._updateSQl, operation == Update);

    f.test->push.deliverToken(QStringLiteral("tok-1"));
    QTRY_COMPARE(f.registration().journal().size(), 1);
    const Registration::Entry e = f.registration().journal().first();
    QCOMPARE(e.operation, operation);
    QCOMPARE(e.arguments, QStringList({QStringLiteral("tok-1"), municipality, QStringLiteral("7/3/2026 09:05:01"), QString()}));
    QVERIFY(!reg._updateSQl);
    // Polled because the call object may be released a little after the service has journalled the
    // call.
    QTRY_VERIFY(reg.registrar().findChildren<DeviceRegistration *>().isEmpty()); // the finished call is released
    QVERIFY(!f.box().shown());
}

// The second of two close tokens is a plain registration, even when its call goes out first.
void TestHomeRegistration::twoCloseTokens()
{
    HomeFixture f;
    f.storeChoice(QStringLiteral("Fontanella"));
    BasicMapHomeView &home = f.start();
    QTRY_VERIFY(!home.registration().webServiceUrl.isEmpty());
    // The first token's description is held back until the second call has been answered.
    f.network.enqueue(WsdlPattern, ReplayNetwork::Answer::passThrough().hold());
    // The event marks the next registration as an update. The first token takes that mark, so the
    // second one has to go out as a plain registration.
    f.test->app().dispatchEvent(BusEvents::zoomComune);
    f.test->push.deliverToken(QStringLiteral("first"));
    f.test->push.deliverToken(QStringLiteral("second"));
    QTRY_COMPARE(f.registration().journal().size(), 1);
    QCOMPARE(f.registration().journal().first().arguments.value(0), QStringLiteral("second"));
    QVERIFY(f.network.release(WsdlPattern));
    QTRY_COMPARE(f.registration().journal().size(), 2);
    // Keyed by token because the journal is in order of arrival, here "second" before "first".
    // Comparing by position would test the order of the calls and not which operation each token
    // got.
    QHash<QString, QString> operationOf;
    for (const Registration::Entry &e : f.registration().journal())
        operationOf.insert(e.arguments.value(0), e.operation);
    QCOMPARE(operationOf.value(QStringLiteral("first")), Update);
    QCOMPARE(operationOf.value(QStringLiteral("second")), Plain);
    QVERIFY(!f.box().shown());
}

// No description location yet: the token waits for it, and goes out as the update it was.
void TestHomeRegistration::tokenBeforeConfiguration()
{
    HomeFixture f;
    f.storeChoice(QStringLiteral("Zòcca"));
    BasicMapHomeView &home = f.start();
    HomeRegistration &reg = home.registration();
    QTRY_VERIFY(!reg.webServiceUrl.isEmpty());
    // The address is kept and then cleared, which puts the registration back in the state before
    // configuration without needing another start.
    const QString url = reg.webServiceUrl;
    reg.setWebServiceUrl(QString());
    f.test->app().dispatchEvent(BusEvents::zoomComune);
    f.test->push.deliverToken(QStringLiteral("early"));
    // The token must neither send a request nor use up the update mark while there is no address.
    // Losing the mark here would turn the later call into a plain registration.
    QCOMPARE(f.network.sentCount(WsdlPattern), 0);
    QVERIFY(reg._updateSQl);
    QVERIFY(!f.box().shown());

    // Setting the address is what sends the waiting token; no new trigger or token is needed. The
    // token after it finds the mark used up and registers plainly.
    reg.setWebServiceUrl(url);
    QTRY_COMPARE(f.registration().journal().size(), 1);
    QCOMPARE(f.registration().journal().first().operation, Update);
    QCOMPARE(f.registration().journal().first().arguments.value(0), QStringLiteral("early"));
    f.test->push.deliverToken(QStringLiteral("later"));
    QTRY_COMPARE(f.registration().journal().size(), 2);
    QCOMPARE(f.registration().journal().last().operation, Plain);
}

// A failed registration is told once and tried again after growing pauses, or at once when
// the network changes; the last success is kept for the next start.
void TestHomeRegistration::retriedUntilItWorks()
{
    HomeFixture f;
    // Called before start(), so that the home and its retry timer are built on the clock the test
    // moves.
    f.test->driveClock();
    f.storeChoice(QStringLiteral("Pian dell'Orso"));
    BasicMapHomeView &home = f.start();
    HomeRegistration &reg = home.registration();
    QTRY_VERIFY(!reg.webServiceUrl.isEmpty());
    f.registration().setFault(Plain, QStringLiteral("Database fermo"));
    f.test->push.deliverToken(QStringLiteral("tok"));
    QTRY_VERIFY(f.box().shown());
    QCOMPARE(f.box().text(), QStringLiteral("Registrazione fallita!"));
    f.box().close();
    QTRY_VERIFY(reg.retryPending());

    // The pauses double: nothing before the first one is over, then one try each.
    f.test->clock.advance(HomeRegistration::FirstRetryMs - 1);
    QCOMPARE(f.network.sentCount(WsdlPattern), 1);
    f.test->clock.advance(1);
    QTRY_COMPARE(f.network.sentCount(WsdlPattern), 2);
    QTRY_VERIFY(reg.retryPending());
    // The second pause is twice the first. One FirstRetryMs is therefore not enough and the count
    // stays at 2; another one completes the pause and brings it to 3.
    f.test->clock.advance(HomeRegistration::FirstRetryMs);
    QCOMPARE(f.network.sentCount(WsdlPattern), 2);
    f.test->clock.advance(HomeRegistration::FirstRetryMs);
    QTRY_COMPARE(f.network.sentCount(WsdlPattern), 3);
    QTRY_VERIFY(reg.retryPending());
    QVERIFY(!f.box().shown()); // retries fail silently

    // The service is back and the network changes: the retry goes out without waiting.
    f.registration().setFault(Plain, QString());
    // Created before the network change so that the signal cannot be missed.
    QSignalSpy registered(&reg, &HomeRegistration::registered);
    f.test->networkChange.change();
    QVERIFY(registered.wait());
    QVERIFY(!reg.retryPending());
    QCOMPARE(f.registration().journal().last().arguments.value(0), QStringLiteral("tok"));
    // Read back from the data directory, where a later start would find it. The time can be
    // compared exactly because the clock moves when the test advances it.
    const RegistrationRecord record = RegistrationRecord::read(f.test->dataDir());
    QCOMPARE(record.at, f.test->clock.now());
    QCOMPARE(record.municipality, QStringLiteral("Pian dell'Orso"));
    // The pause stops growing at LongestRetryMs. Some forty doublings without that limit would
    // pass the range of a 32-bit integer.
    QCOMPARE(HomeRegistration::retryPauseMs(40), HomeRegistration::LongestRetryMs);
}

// On the push client's thread the registrar keeps to that thread: the app's clock, which serves
// the UI thread, is used from no other; a failure is told and retried there; and the home lets
// the registrar go without waiting for a busy push thread, nor leaving it anything to use.
void TestHomeRegistration::registrarOnThePushThread()
{
    HomeFixture f;
    f.storeChoice(QStringLiteral("Borgo d'Allodra"));
    BasicMapHomeView &home = f.start();
    QTRY_VERIFY(!home.registration().webServiceUrl.isEmpty());
    f.registration().setFault(Plain, QStringLiteral("Database fermo"));
    ThreadedPush push;
    auto clock = std::make_unique<RecordingClock>();
    // A second registration beside the home's own, on the same network but with the threaded push
    // client. The token goes to this client, so the journal entries come from this registration.
    // It is held by pointer because the test destroys it before the end.
    auto reg = std::make_unique<HomeRegistration>(home, &push, &f.network, *clock, f.test->dataDir(), nullptr);
    PushRegistrar *registrar = &reg->registrar();
    QCOMPARE(registrar->thread(), push.connectionThread());
    reg->setWebServiceUrl(home.registration().webServiceUrl);
    reg->onStoredChoice();
    push.deliverToken(QStringLiteral("tok"));
    QTRY_VERIFY(f.box().shown());
    QCOMPARE(f.box().text(), QStringLiteral("Registrazione fallita!"));
    QTRY_VERIFY(retryPendingThere(registrar));
    f.box().close();

    f.registration().setFault(Plain, QString());
    QSignalSpy registered(reg.get(), &HomeRegistration::registered);
    reg->onNetworkChange();
    QVERIFY(registered.wait());
    // The call answered with a fault is journalled as well, so the failure and the successful
    // retry make two entries.
    QCOMPARE(f.registration().journal().size(), 2);
    QVERIFY(!retryPendingThere(registrar));
    for (QThread *usedOn : clock->usedOn())
        QCOMPARE(usedOn, QThread::currentThread());

    // The push thread held busy while the home goes, and the clock after it.
    std::atomic<bool> gone = false;
    // The direct connection sets the flag in the thread that destroys the registrar, at that very
    // moment, without needing an event loop that may be blocked or finished. The flag is atomic
    // because the test thread reads it.
    connect(
        registrar, &QObject::destroyed, registrar, [&] { gone = true; }, Qt::DirectConnection);
    // "busy" tells the test that the push thread is really occupied, and "go" lets that thread
    // continue.
    QSemaphore busy, go;
    std::atomic<bool> heldToTheEnd = false;
    QMetaObject::invokeMethod(registrar, [&] {
        busy.release();
        // tryAcquire() gives false when the 30 seconds run out. If destroying the registration
        // waited for the push thread, nobody would release "go" in time and heldToTheEnd would
        // become true.
        heldToTheEnd = !go.tryAcquire(1, 30000);
    });
    busy.acquire();
    // The clock goes right after the registration, while the registrar still exists on its blocked
    // thread. From here on the registrar must not touch either of them.
    reg.reset();
    clock.reset();
    QVERIFY(!heldToTheEnd); // the home did not wait for it
    QVERIFY(!gone);
    // Frees the push thread, whose event loop can then destroy the registrar. Waiting for that
    // also keeps the captured locals alive until the blocking lambda has returned.
    go.release();
    QTRY_VERIFY(gone);
    QVERIFY(!heldToTheEnd);
}

// The person said no: told once, with the way back, never again at later starts.
void TestHomeRegistration::refusalToldOnce()
{
    HomeFixture f;
    // With notifications off, the box shows refusalText(), which names the "Notifiche" switch.
    // refusalAndNotification() leaves this setting alone and expects the bare message of the
    // refusal.
    f.test->push.enabled = false;
    f.storeChoice(QStringLiteral("Lago Verde"));
    BasicMapHomeView &home = f.start();
    f.test->push.refuse(QStringLiteral("Notifiche non autorizzate"));
    QVERIFY(f.box().shown());
    QCOMPARE(f.box().title(), QStringLiteral("Errore PushWoosh"));
    QCOMPARE(f.box().text(), HomeRegistration::refusalText(QStringLiteral("Notifiche non autorizzate")));
    QVERIFY(f.box().text().contains(QLatin1String("\"Notifiche\"")));
    f.box().close();
    // The search opened and left, and the next start: no box.
    f.test->app().dispatchEvent(BusEvents::zoomComune);
    f.test->push.refuse(QStringLiteral("Notifiche non autorizzate"));
    QVERIFY(!f.box().shown());
    // The view is released before the app beneath it is restarted. The second refusal then meets a
    // new home, so staying silent depends on what was stored and not on a member of the old view.
    f.view.reset();
    f.test->restart();
    f.start();
    f.test->push.refuse(QStringLiteral("Notifiche non autorizzate"));
    QVERIFY(!f.box().shown());
    Q_UNUSED(home)
}

void TestHomeRegistration::listenersRegisteredOnce()
{
    HomeFixture f;
    f.storeChoice(QStringLiteral("Lago Verde"));
    BasicMapHomeView &home = f.start();
    QTRY_VERIFY(!home.registration().webServiceUrl.isEmpty());
    home.registration().autorizePushNotification();
    home.registration().autorizePushNotification();
    // Three requests but one token: if every request connected its listeners again, the token
    // would be handled three times and registered more than once.
    QCOMPARE(f.test->push.registerRequests, 3); // the stored choice's, then these two
    f.test->push.deliverToken(QStringLiteral("once"));
    QTRY_COMPARE(f.registration().journal().size(), 1);
    // Waits until no description or call is under way, so that a late duplicate would be in the
    // counts checked next.
    QTRY_COMPARE(f.network.inFlight(QStringLiteral("asmx")), 0);
    QCOMPARE(f.network.sentCount(WsdlPattern), 1);
    QCOMPARE(f.registration().journal().size(), 1);
}

// The "fault" word selects the step that breaks. A failed description gives the same text for both
// operations, while a failed call gives the text of its operation, whether the service answers a
// fault or the connection drops.
void TestHomeRegistration::failureBoxes_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("text");
    QTest::newRow("registration answers a fault") << false << "operation"
                                                  << "Registrazione fallita!";
    QTest::newRow("update answers a fault") << true << "operation"
                                            << "Update fallito!";
    QTest::newRow("description answers 500") << false << "wsdl500"
                                             << "Server non disponibile!";
    QTest::newRow("description connection dropped") << true << "wsdlDrop"
                                                    << "Server non disponibile!";
    QTest::newRow("description not XML") << false << "wsdlInvalid"
                                         << "Server non disponibile!";
    QTest::newRow("call connection dropped") << false << "callDrop"
                                             << "Registrazione fallita!";
}

void TestHomeRegistration::failureBoxes()
{
    QFETCH(bool, update);
    QFETCH(QString, fault);
    QFETCH(QString, text);
    HomeFixture f;
    f.storeChoice(QStringLiteral("Borgo d'Allodra"));
    BasicMapHomeView &home = f.start();
    QTRY_VERIFY(!home.registration().webServiceUrl.isEmpty());
    const QString operation = update ? Update : Plain;
    // The fault is in place before the trigger and the token, so it meets the first try. In the
    // last case "asmx$" matches an address that ends there, which lets the description through and
    // drops the call.
    if (fault == QLatin1String("operation"))
        f.registration().setFault(operation, QStringLiteral("Comune sconosciuto"));
    else if (fault == QLatin1String("wsdl500"))
        f.network.enqueue(WsdlPattern, ReplayNetwork::Answer::httpError(500));
    else if (fault == QLatin1String("wsdlDrop"))
        f.network.enqueue(WsdlPattern, ReplayNetwork::Answer::dropped());
    else if (fault == QLatin1String("wsdlInvalid"))
        f.network.enqueue(WsdlPattern, ReplayNetwork::Answer::xml("<definitions><unclosed"));
    else if (fault == QLatin1String("callDrop"))
        f.network.enqueue(QStringLiteral("asmx$"), ReplayNetwork::Answer::dropped());

    if (update)
        f.test->app().dispatchEvent(BusEvents::zoomComune);
    else
        home.registration().autorizePushNotification();
    f.test->push.deliverToken(QStringLiteral("tok"));
    QTRY_VERIFY(f.box().shown());
    QCOMPARE(f.box().title(), QStringLiteral("Web Service"));
    QCOMPARE(f.box().text(), text);
    // A failed registration must not lead to a restart of the home.
    QVERIFY(!home.restartPending());
    // Not at once: the next try waits its pause.
    QVERIFY(home.registration().retryPending());
    // Once nothing is in flight, a single description request shows that the failure did not cause
    // an immediate second try.
    QTRY_COMPARE(f.network.inFlight(QStringLiteral("asmx")), 0);
    QCOMPARE(f.network.sentCount(WsdlPattern), 1);
}

void TestHomeRegistration::refusalAndNotification()
{
    HomeFixture f;
    f.storeChoice(QStringLiteral("Éremo San Michele"));
    BasicMapHomeView &home = f.start();
    QTRY_VERIFY(!home.registration().webServiceUrl.isEmpty());
    home.registration().autorizePushNotification();
    f.test->push.deliverNotification({QStringLiteral("Allerta"), QStringLiteral("Allerta arancione"), {}});
    QVERIFY(!f.box().shown());
    f.test->push.refuse(QStringLiteral("Notifiche non consentite"));
    QVERIFY(f.box().shown());
    QCOMPARE(f.box().title(), QStringLiteral("Errore PushWoosh"));
    QCOMPARE(f.box().text(), QStringLiteral("Notifiche non consentite"));
    // Neither a notification nor a refusal brings a token, so the registration service must not
    // have been contacted, although permission was asked for twice.
    QVERIFY(f.network.sent(WsdlPattern).isEmpty());
}

QTEST_MAIN(TestHomeRegistration)
#include "tst_homeregistration.moc"
