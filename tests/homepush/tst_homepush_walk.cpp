// The real window on the sandbox with the app's own push client (the sandbox's push service)
// and its own location source (Qt Positioning reading the sandbox's NMEA socket): the position
// on the map, the route from a waiting area, the emergency page, the registration of a new
// install and of a later start, a pushed text, and the box of each registration-service failure.
#include "NmeaSource.h"
#include "PushService.h"
#include "Registration.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "map/MapModel.h"
#include "map/WebMercator.h"
#include "platform/DesktopPushClient.h"
#include "platform/QtLocationSource.h"
#include "platform/fakes/FakePushClient.h"
#include "screens/emergency/SoccorsoView.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeLocation.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeRegistration.h"
#include "screens/notifications/NotificationSettings.h"
#include "screens/places/InfoView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

const QString Borgo = QStringLiteral("Borgo d'Allodra");
const QString Piazza = QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra");
const QRegularExpression TimeText(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4} \\d{2}:\\d{2}:\\d{2}$"));

// A running app whose location and push are the real desktop ones, on the sandbox's services.
struct Walk
{
    explicit Walk(bool chosen)
    {
        run.server.listenServices();
        location = std::make_unique<QtLocationSource>(nmea().source());
        run.test->locationOverride = location.get();
        push = std::make_unique<DesktopPushClient>(QUrl(PushService::of(run.server)->url()),
                                                   QDir(run.dir.path()).filePath(QStringLiteral("push-consent")), consent);
        run.test->pushOverride = push.get();
        run.test->restart();
        run.app = &run.test->app();
        if (chosen)
            run.storeChoice(QStringLiteral("A001"), Borgo, QStringLiteral("ITA1"));
    }
    Registration &registration() { return *Registration::of(run.server); }
    MessageBox &box() { return *run.home()->titleWindow1(); }
    QList<QUrl> opened() const { return run.test->urlOpener.opened; }
    NmeaSource &nmea() { return *NmeaSource::of(run.server); }

    // Declared first, so that they outlive the window that uses them.
    FakePushConsent consent;
    std::unique_ptr<QtLocationSource> location;
    std::unique_ptr<DesktopPushClient> push;
    RunningApp run;
};

int indexOf(const QVariantList &comuni, const QString &name)
{
    for (int i = 0; i < comuni.size(); ++i) {
        if (comuni.at(i).toMap().value(QStringLiteral("desc")).toString() == name)
            return i;
    }
    return -1;
}

bool near(const QPointF &a, const QPointF &b)
{
    return QLineF(a, b).length() < 1.0; // metres
}

// A stored coordinate: fixed notation with exactly 8 significant digits.
bool eightDigits(const QString &text)
{
    static const QRegularExpression fixed(QStringLiteral("^-?\\d+\\.\\d+$"));
    QString digits = text;
    digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.startsWith(QLatin1Char('0')) && digits.size() > 1)
        digits.remove(0, 1);
    return fixed.match(text).hasMatch() && digits.size() == 8;
}

} // namespace

class TestHomePushWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newInstallRegistersAsUpdateAndReceivesPush();
    void laterStartPositionRouteEmergencyAndFaults();
    void notificationSwitchAndDeliveryTest();
};

void TestHomePushWalk::initTestCase()
{
    // Qt Positioning offers only its "testable" plugins to a QtTest run, and the NMEA plugin is
    // not one of them: without this the app would find no location support.
    qunsetenv("QT_QTESTLIB_RUNNING");
}

void TestHomePushWalk::newInstallRegistersAsUpdateAndReceivesPush()
{
    Walk w(false);
    QVERIFY(w.run.load());
    BasicMapHomeView *home = w.run.home();
    QTRY_COMPARE(home->currentState(), QStringLiteral("SelectComune"));
    HomeMunicipalities &comuni = home->municipalities();
    QTRY_VERIFY_WITH_TIMEOUT(indexOf(comuni.arrComuni(), Borgo) >= 0, 10000);
    QCOMPARE(w.consent.asked, 0); // nobody is asked before a municipality is chosen
    comuni.ddListSelectComnune_valueCommitHandler(indexOf(comuni.arrComuni(), Borgo));
    QCOMPARE(w.consent.asked, 1);
    w.consent.answer(true);
    QTRY_COMPARE_WITH_TIMEOUT(w.registration().journal().size(), 1, 10000);
    const Registration::Entry e = w.registration().journal().first();
    QCOMPARE(e.operation, QStringLiteral("updateRegisterdDevice"));
    QCOMPARE(e.arguments.size(), 4);
    QVERIFY(!e.arguments.at(0).isEmpty());
    QCOMPARE(e.arguments.at(1), Borgo);
    QVERIFY2(TimeText.match(e.arguments.at(2)).hasMatch(), qPrintable(e.arguments.at(2)));
    QCOMPARE(e.arguments.at(3), QString());
    QVERIFY2(!w.box().shown(), qPrintable(w.box().title() + QLatin1Char(' ') + w.box().text()));
    QVERIFY(w.run.shot(QStringLiteral("homepush-new-install-registered.png")));

    // A text pushed for the municipality reaches the push client's notification event; the app
    // is not in front, so the system shows it too.
    w.run.test->inForeground = false;
    QSignalSpy pushed(w.push.get(), &PushClient::notificationReceived);
    QCOMPARE(PushService::of(w.run.server)
                 ->push(Borgo, QStringLiteral("Protezione civile"), QStringLiteral("Allerta arancione per temporali")),
             1);
    QTRY_COMPARE(pushed.size(), 1);
    QCOMPARE(pushed.first().first().value<PushNotification>().text, QStringLiteral("Allerta arancione per temporali"));
    QTRY_COMPARE(w.run.test->notifier.shown.size(), 1);
    QVERIFY2(!w.box().shown(), qPrintable(w.box().title() + QLatin1Char(' ') + w.box().text())); // a banner, not a box
    QQuickItem *banner = w.run.window->findChild<QQuickItem *>(QStringLiteral("alertBanner"));
    QVERIFY(banner);
    QTRY_VERIFY(banner->isVisible());
    QVERIFY(w.run.shot(QStringLiteral("homepush-alert-banner.png")));
    QCOMPARE(w.run.test->notifier.shown.size(), 1);
    // A tap on the banner opens the alert panel.
    w.run.tap(w.run.item(QStringLiteral("btnApriAllerta")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("ShowAllerta"));
    QVERIFY(!banner->isVisible());
}

void TestHomePushWalk::laterStartPositionRouteEmergencyAndFaults()
{
    Walk w(true);
    QVERIFY(w.run.load());
    BasicMapHomeView *home = w.run.home();
    // The start-up content answer of the stored municipality starts the authorisation.
    QTRY_COMPARE_WITH_TIMEOUT(w.consent.asked, 1, 10000);
    w.consent.answer(true);
    QTRY_COMPARE_WITH_TIMEOUT(w.registration().journal().size(), 1, 10000);
    Registration::Entry e = w.registration().journal().first();
    QCOMPARE(e.operation, QStringLiteral("registerDevice"));
    QCOMPARE(e.arguments.value(1), Borgo);
    QVERIFY(TimeText.match(e.arguments.value(2)).hasMatch());
    QCOMPARE(e.arguments.value(3), QString());
    QVERIFY2(!w.box().shown(), qPrintable(w.box().title() + QLatin1Char(' ') + w.box().text()));

    QTRY_VERIFY_WITH_TIMEOUT(home->btnEntraEnabled(), 10000);
    QVERIFY(w.run.tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));

    // The position button: the map centres on the sandbox's walk and shows the position symbol.
    MapModel &map = *home->map();
    const double resolution = map.resolution();
    QVERIFY(w.location->hasLocationSupport());
    QVERIFY(w.run.tap(QStringLiteral("btnZoomToCurrentLocation")));
    QTRY_VERIFY_WITH_TIMEOUT(map.positionLayer()->count() == 1, 10000);
    QVERIFY(map.positionLayer()->isVisible());
    SharedStore &store = *w.run.app->sharedStore();
    const QString walkLat = store.text(StoreKeys::currentLatitude);
    const QString walkLon = store.text(StoreKeys::currentLongitude);
    QVERIFY2(eightDigits(walkLat) && eightDigits(walkLon), qPrintable(walkLat + QLatin1Char(' ') + walkLon));
    // The walk goes round a square of 0.004 degrees about the centre of Borgo d'Allodra.
    QVERIFY2(qAbs(walkLat.toDouble() - 44.38) <= 0.0041 && qAbs(walkLon.toDouble() - 9.04) <= 0.0041,
             qPrintable(walkLat + QLatin1Char(' ') + walkLon));
    QVERIFY(near(map.center(), WebMercator::fromGeographic(walkLon.toDouble(), walkLat.toDouble())));
    QCOMPARE(map.resolution(), resolution);
    QTRY_VERIFY(!w.location->isListening());

    // From here the sandbox's receiver stands still, so that the texts are known. Sentences of
    // the walk may still be on their way: ask again until the standing position arrives.
    QTRY_VERIFY_WITH_TIMEOUT((w.nmea().setMode(NmeaSource::Fixed, 44.3815, 9.0425),
                              home->location().zoomToCurrentLocation_clickHandler(),
                              store.text(StoreKeys::currentLatitude) == QLatin1String("44.381500")),
                             10000);
    QCOMPARE(store.text(StoreKeys::currentLongitude), QStringLiteral("9.0425000"));
    QVERIFY(near(map.center(), WebMercator::fromGeographic(9.0425, 44.3815)));
    QVERIFY(w.run.shot(QStringLiteral("homepush-position.png")));

    // A route from a waiting area's details opens the directions page.
    store.setValue(StoreKeys::destinationLatitude, QStringLiteral("44.38"));
    store.setValue(StoreKeys::destinationLongitude, QStringLiteral("9.05"));
    store.setValue(StoreKeys::currentItemToInfo, Piazza);
    w.run.mainStack()->push(ScreenId::Informazioni, Piazza, Transition::coverSlide(Transition::Left));
    QTRY_VERIFY_WITH_TIMEOUT(w.run.item(QStringLiteral("btnSearchRoute")), 10000);
    QVERIFY(w.run.shot(QStringLiteral("homepush-route-button.png")));
    w.run.tap(w.run.item(QStringLiteral("btnSearchRoute")));
    QTRY_COMPARE_WITH_TIMEOUT(w.opened().size(), 1, 10000);
    const QUrl route = w.opened().first();
    const QUrl site = w.run.app->settings().routeSiteUrl;
    QCOMPARE(route.adjusted(QUrl::RemovePath | QUrl::RemoveQuery), site.adjusted(QUrl::RemovePath));
    QCOMPARE(route.path(), site.path() + QStringLiteral("/maps"));
    QCOMPARE(QUrlQuery(route).queryItemValue(QStringLiteral("saddr")), QStringLiteral("44.381500,9.0425000"));
    // The place details store the destination they show.
    const QString destination =
        store.text(StoreKeys::destinationLatitude) + QLatin1Char(',') + store.text(StoreKeys::destinationLongitude);
    QVERIFY(destination.size() > 1);
    QCOMPARE(QUrlQuery(route).queryItemValue(QStringLiteral("daddr")), destination);

    // The emergency page shows the stored position and fills in the next fix.
    w.run.mainStack()->popToFirst(Transition::slide(Transition::Right));
    QTRY_COMPARE(w.run.mainStack()->depth(), 1);
    w.run.mainStack()->push(ScreenId::Comunicazione, QString(), Transition::coverSlide(Transition::Down));
    // The tab is tapped where it rests, once the screen has slid in.
    QTRY_VERIFY_WITH_TIMEOUT(w.run.item(QStringLiteral("tab_Soccorso")) && w.run.settled(2), 10000);
    w.run.tap(w.run.item(QStringLiteral("tab_Soccorso")));
    QTRY_VERIFY_WITH_TIMEOUT(w.run.item(QStringLiteral("imgSkype")), 10000);
    auto *page = w.run.window->findChild<SoccorsoView *>();
    QVERIFY(page);
    QCOMPARE(page->lblLat(), QStringLiteral("44.381500"));
    QCOMPARE(page->lblLong(), QStringLiteral("9.0425000"));
    QVERIFY(page->imgGpsEnabled());
    // The control may lie below the fold of the offscreen window: its handler is called.
    QTRY_COMPARE_WITH_TIMEOUT((w.nmea().setMode(NmeaSource::Fixed, 44.3791, 9.0389), page->imgGps_clickHandler(), page->lblLat()),
                              QStringLiteral("44.379100"), 10000);
    QCOMPARE(page->lblLong(), QStringLiteral("9.0389000"));
    // The search the button shows ends with the fix the home view stores.
    QTRY_VERIFY_WITH_TIMEOUT(!page->searching(), 10000);
    QCOMPARE(page->searchText(), QString());
    QVERIFY(w.run.shot(QStringLiteral("homepush-soccorso.png")));
    w.run.tap(w.run.item(QStringLiteral("imgSkype")));
    QTRY_COMPARE(w.run.test->urlOpener.openedTexts,
                 QStringList{QStringLiteral("callto://") + w.run.app->settings().emergencyNumber});
    w.run.mainStack()->popToFirst(Transition::slide(Transition::Up));
    QTRY_COMPARE(w.run.mainStack()->depth(), 1);

    // With the registration service failing, each fault gives its box.
    struct Fault
    {
        QString name;
        std::function<void()> set;
        bool update;
        QString text;
    };
    const QList<Fault> faults = {
        {QStringLiteral("register"),
         [&] { w.registration().setFault(QStringLiteral("registerDevice"), QStringLiteral("Errore interno")); }, false,
         QStringLiteral("Registrazione fallita!")},
        {QStringLiteral("update"),
         [&] { w.registration().setFault(QStringLiteral("updateRegisterdDevice"), QStringLiteral("Errore interno")); }, true,
         QStringLiteral("Update fallito!")},
        {QStringLiteral("unavailable"),
         [&] { w.run.server.setFaultFromJson(R"({"path":"/WebServiceAllodra","kind":"error","status":503})"); }, false,
         QStringLiteral("Server non disponibile!")},
    };
    for (const Fault &fault : faults) {
        const qsizetype before = w.registration().journal().size();
        fault.set();
        if (fault.update)
            w.run.app->dispatchEvent(BusEvents::zoomComune);
        else
            home->registration().autorizePushNotification();
        QTRY_VERIFY_WITH_TIMEOUT(w.box().shown(), 10000);
        QCOMPARE(w.box().title(), QStringLiteral("Web Service"));
        QCOMPARE(w.box().text(), fault.text);
        if (fault.name != QLatin1String("unavailable")) {
            QCOMPARE(w.registration().journal().size(), before + 1);
            QCOMPARE(w.registration().journal().last().operation,
                     fault.update ? QStringLiteral("updateRegisterdDevice") : QStringLiteral("registerDevice"));
        }
        QVERIFY(w.run.shot(QStringLiteral("homepush-fault-%1.png").arg(fault.name)));
        w.box().close();
        w.registration().setFault(QStringLiteral("registerDevice"), QString());
        w.registration().setFault(QStringLiteral("updateRegisterdDevice"), QString());
    }
}

// The emergency page's notification card: the delivery test passing against the sandbox's push
// service, failing when the service keeps the test message, and the "Notifiche" switch.
void TestHomePushWalk::notificationSwitchAndDeliveryTest()
{
    Walk w(true);
    // The card's waits run on the test's clock: the message that never comes is given up on
    // when the test says its wait is over, not fifteen seconds later.
    w.run.test->driveClock();
    w.run.app = &w.run.test->app();
    w.run.storeChoice(QStringLiteral("A001"), Borgo, QStringLiteral("ITA1"));
    QVERIFY(w.run.load());
    // A stored choice registers at once, without waiting for the start-up content.
    QTRY_COMPARE_WITH_TIMEOUT(w.consent.asked, 1, 10000);
    w.consent.answer(true);
    QTRY_COMPARE_WITH_TIMEOUT(w.registration().journal().size(), 1, 10000);
    QCOMPARE(w.registration().journal().first().operation, QStringLiteral("registerDevice"));

    w.run.mainStack()->push(ScreenId::Comunicazione, QString(), Transition::coverSlide(Transition::Down));
    // The tab is tapped where it rests, once the screen has slid in.
    QTRY_VERIFY_WITH_TIMEOUT(w.run.item(QStringLiteral("tab_Soccorso")) && w.run.settled(2), 10000);
    w.run.tap(w.run.item(QStringLiteral("tab_Soccorso")));
    QTRY_VERIFY_WITH_TIMEOUT(w.run.item(QStringLiteral("notificationPanel")), 10000);
    QQuickItem *panel = w.run.item(QStringLiteral("notificationPanel"));
    // The card lies below the fold: the page is scrolled to it, as a finger would.
    QQuickItem *flick = panel;
    while (flick && !flick->inherits("QQuickFlickable"))
        flick = flick->parentItem();
    QVERIFY(flick);
    QTRY_VERIFY(flick->property("contentHeight").toReal() > panel->y());
    flick->setProperty("contentY",
                       std::max<qreal>(0, panel->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF()).y()
                                              - w.run.window->height() / 4.0));
    QTRY_COMPARE(w.run.item(QStringLiteral("lblUltimaAllerta"))->property("text").toString(),
                 QStringLiteral("Nessuna allerta ricevuta su questo dispositivo"));
    QVERIFY(w.run.shot(QStringLiteral("homepush-notifiche-on.png")));

    auto *card = w.run.window->findChild<NotificationSettings *>();
    QVERIFY(card);
    w.run.tap(w.run.item(QStringLiteral("btnProvaNotifiche")));
    QTRY_VERIFY_WITH_TIMEOUT(card->testResult().startsWith(QLatin1String("Prova riuscita")), 10000);
    QCOMPARE(w.run.item(QStringLiteral("lblEsitoProva"))->property("text").toString(), card->testResult());
    QCOMPARE(card->testLines().size(), 3);
    QVERIFY(w.run.shot(QStringLiteral("homepush-delivery-test-passed.png")));

    PushService::of(w.run.server)->setTestsFail(true);
    w.run.tap(w.run.item(QStringLiteral("btnProvaNotifiche")));
    QTRY_VERIFY_WITH_TIMEOUT(card->testRunning() && card->testLines().constLast().startsWith(QLatin1String("Connesso")), 10000);
    w.run.test->clock.advance(NotificationSettings::TestWaitMs - 1);
    QVERIFY(card->testRunning());
    w.run.test->clock.advance(1);
    QTRY_VERIFY(card->testResult().startsWith(QLatin1String("Prova non riuscita")));
    QCOMPARE(card->testLines().constLast(), QStringLiteral("Non riuscito: Messaggio di prova non arrivato entro 15 secondi"));
    QVERIFY(w.run.shot(QStringLiteral("homepush-delivery-test-failed.png")));

    w.run.tap(w.run.item(QStringLiteral("swNotifiche")));
    QTRY_VERIFY(!w.push->isEnabled());
    QTRY_VERIFY(w.run.item(QStringLiteral("lblNotificheSpiegazione"))
                    ->property("text")
                    .toString()
                    .startsWith(QLatin1String("Disattivate")));
    QVERIFY(!w.push->isConnected());
    QVERIFY(!w.box().shown()); // switching off is no error
    QVERIFY(w.run.shot(QStringLiteral("homepush-notifiche-off.png")));
}

QTEST_MAIN(TestHomePushWalk)
#include "tst_homepush_walk.moc"
