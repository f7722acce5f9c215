// The home view's position: the "Gps" boxes at map load, one fix for any number of requests,
// the stored texts and time, the position symbol, the route to the stored destination, and the
// end of a wait that brings no fix.
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeLocation.h"
#include "screens/shell/MessageBox.h"

#include "domain/RouteDestination.h"
#include "map/MapModel.h"
#include "map/WebMercator.h"
#include "support/TestApp.h"

#include <QTest>
#include <QUrlQuery>

#include <optional>

// Drives a real home view against a fake location source, a recording address opener and, where
// waits matter, a hand-driven clock. A request arrives by a direct call or a bus event, the test
// delivers a fix or lets the time run out, and the outcome is read from the shared store, the map,
// the position layer, the message box and the opened addresses. The view reads the location
// settings while the map loads, so a test sets them before it builds the view. The table of place
// records needs no app and checks the destination texts alone.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(LocationSource::Access)

namespace {

using Access = LocationSource::Access;

// Keeps only a reference to the test app, so the app has to be declared first and outlive it. The
// view is taken through start and map load in the constructor, which means a box about the
// location may already be open when a test begins.
struct Home
{
    explicit Home(TestApp &t)
        : test(t)
    {
        view.setApp(&t.app());
        view.start();
        view.myMap_loadHandler();
        // The counters start after the load handler has run, so they count only what the test
        // itself causes.
        t->bus().addEventListener(BusEvents::updateMyPosition, &owner, QStringLiteral("count"),
                                  [this](const BusEvent &) { ++positionEvents; });
        t->bus().addEventListener(BusEvents::posizioneNonDisponibile, &owner, QStringLiteral("count"),
                                  [this](const BusEvent &) { ++unavailableEvents; });
    }
    HomeLocation &location() { return view.location(); }
    SharedStore &store() { return view.store(); }
    GraphicsLayer &symbol() { return *view.map()->positionLayer(); }
    // Addresses the app asked to open, in order; the fake opener records them, so a test can check
    // both how many there were and what they held.
    QList<QUrl> opened() const { return test.urlOpener.opened; }

    TestApp &test;
    BasicMapHomeView view;
    QObject owner;
    int positionEvents = 0;
    int unavailableEvents = 0;
};

// Returns the decoded value of one parameter, so it suits checks of plain values; escaping has to
// be checked on the encoded query, as the route destination test does.
QString query(const QUrl &url, const char *key)
{
    return QUrlQuery(url).queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// Tests that need an app build their own, so no store, flag or counter carries over from one row
// to the next.
class TestHomeLocation : public QObject
{
    Q_OBJECT

private slots:
    void locationCheckAtMapLoad_data();
    void locationCheckAtMapLoad();
    void twoRequestsBeforeTheFirstFix();
    void storedTextsHaveEightDigits_data();
    void storedTextsHaveEightDigits();
    void fixWithoutCoordinatesWhileRouteIsPending_data();
    void fixWithoutCoordinatesWhileRouteIsPending();
    void routeDestination_data();
    void routeDestination();
    void routeRequestWhileRefusedDoesNothing();
    void destinationOfAPlace_data();
    void destinationOfAPlace();
    void waitWithoutFixEnds_data();
    void waitWithoutFixEnds();
    void fixInTimeEndsTheWait();
    void zoomButtonsMoveOneLevel();
};

// An empty text stands for no box at all. Refused and switched off share one text, while missing
// support has its own even though its access column says available.
void TestHomeLocation::locationCheckAtMapLoad_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<Access>("access");
    QTest::addColumn<QString>("text");
    QTest::newRow("available") << true << Access::Available << QString();
    QTest::newRow("switched off") << true << Access::SwitchedOff << "Gps spento!!";
    QTest::newRow("refused") << true << Access::Refused << "Gps spento!!";
    QTest::newRow("no location support") << false << Access::Available << "Gps non presente!!";
}

void TestHomeLocation::locationCheckAtMapLoad()
{
    QFETCH(bool, supported);
    QFETCH(Access, access);
    QFETCH(QString, text);
    TestApp t;
    // Both values must be in place before the view is built, because its constructor runs the load
    // handler that checks them.
    t.location.supported = supported;
    t.location.currentAccess = access;
    Home h(t);
    MessageBox &box = *h.view.titleWindow1();
    QCOMPARE(box.shown(), !text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(box.title(), QStringLiteral("Gps"));
        QCOMPARE(box.text(), text);
    }
    QCOMPARE(h.location().hasGeo(), supported);
    // The button depends on support alone: with access switched off or refused it still shows.
    QCOMPARE(h.location().positionButtonShown(), supported);
    QVERIFY(!t.location.listening); // nothing is asked before a request
}

void TestHomeLocation::twoRequestsBeforeTheFirstFix()
{
    TestApp t;
    Home h(t);
    MapModel &map = *h.view.map();
    map.setViewportSize(QSizeF(400, 600));
    map.setScale(72223.819286);
    // Read back after the scale is set, so the later comparison proves that centring on the fix
    // pans without zooming.
    const double resolution = map.resolution();
    h.location().zoomToCurrentLocation_clickHandler();
    h.location().zoomToCurrentLocation_clickHandler();
    // A third request, this time over the bus, joins the wait the two clicks began; the source is
    // still started only once.
    t->dispatchEvent(BusEvents::activeGps);
    QCOMPARE(t.location.startRequests, 1);

    t.location.deliver(44.5, 11.25);
    // The projection takes longitude first, whereas the fake source is given latitude first;
    // swapping them would move the expected point.
    const QPointF point = WebMercator::fromGeographic(11.25, 44.5);
    QCOMPARE(map.center(), point);
    QCOMPARE(map.resolution(), resolution);
    QCOMPARE(h.symbol().count(), 1);
    QVERIFY(h.symbol().isVisible());
    QCOMPARE(h.symbol().graphics().first().geometry.point(), point);
    QCOMPARE(h.positionEvents, 1);
    // One fix ends the listening and clears the centring flag, which is why the next fix can leave
    // the map alone.
    QVERIFY(!t.location.listening);
    QVERIFY(!h.location().zoomToCurrentLocation);

    // The next request stores again but leaves the map where the user put it.
    map.centerAt(QPointF(0, 0));
    t->dispatchEvent(BusEvents::activeGps);
    t.location.deliver(44.6, 11.3);
    QCOMPARE(map.center(), QPointF(0, 0));
    QCOMPARE(h.store().text(StoreKeys::currentLatitude), QStringLiteral("44.600000"));
    QCOMPARE(h.positionEvents, 2);
    QCOMPARE(t.location.startRequests, 2);
}

void TestHomeLocation::storedTextsHaveEightDigits_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("storedLatitude");
    QTest::addColumn<QString>("storedLongitude");
    QTest::newRow("trailing zeros kept, more decimals below 10") << 43.1 << 7.65432199 << "43.100000"
                                                                 << "7.6543220";
    QTest::newRow("negative") << -43.1 << -7.65432199 << "-43.100000"
                              << "-7.6543220";
    QTest::newRow("longitude above 100") << -33.86785 << 151.2099301 << "-33.867850"
                                         << "151.20993";
    QTest::newRow("rounding carries into another digit") << 9.999999999 << 0.0 << "10.000000"
                                                         << "0.0000000";
}

void TestHomeLocation::storedTextsHaveEightDigits()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, storedLatitude);
    QFETCH(QString, storedLongitude);
    TestApp t;
    Home h(t);
    // The keys are absent until a first fix, a state the route address later writes as null.
    QVERIFY(!h.store().contains(StoreKeys::currentLatitude));
    h.location().activeGps();
    t.location.deliver(latitude, longitude);
    QCOMPARE(h.store().value(StoreKeys::currentLatitude).toString(), storedLatitude);
    QCOMPARE(h.store().value(StoreKeys::currentLongitude).toString(), storedLongitude);
}

// A fix lacking either coordinate counts as no position: the row with latitude 43.5 but no
// longitude still gives null,null, not half a pair. If an earlier fix was stored, the route starts
// from that one.
void TestHomeLocation::fixWithoutCoordinatesWhileRouteIsPending_data()
{
    QTest::addColumn<bool>("storedBefore");
    QTest::addColumn<std::optional<double>>("latitude");
    QTest::addColumn<std::optional<double>>("longitude");
    QTest::addColumn<QString>("saddr");
    QTest::newRow("no position yet, no latitude")
        << false << std::optional<double>() << std::optional<double>(7.5) << "null,null";
    QTest::newRow("no position yet, no longitude")
        << false << std::optional<double>(43.5) << std::optional<double>() << "null,null";
    QTest::newRow("position stored before") << true << std::optional<double>() << std::optional<double>()
                                            << "43.770000,11.250000";
}

void TestHomeLocation::fixWithoutCoordinatesWhileRouteIsPending()
{
    QFETCH(bool, storedBefore);
    QFETCH(std::optional<double>, latitude);
    QFETCH(std::optional<double>, longitude);
    QFETCH(QString, saddr);
    TestApp t;
    Home h(t);
    if (storedBefore) {
        h.location().activeGps();
        t.location.deliver(43.77, 11.25);
    }
    h.store().setValue(StoreKeys::destinationLatitude, QStringLiteral("43.8"));
    h.store().setValue(StoreKeys::destinationLongitude, QStringLiteral("11.3"));
    t->dispatchEvent(BusEvents::startSearchRoute, QStringLiteral("true"));
    t.location.deliver(latitude, longitude);
    // In the row with an earlier position, the complete fix had shown the symbol, so the
    // incomplete one must hide it again.
    QVERIFY(!h.symbol().isVisible());
    QCOMPARE(h.opened().size(), 1);
    QCOMPARE(query(h.opened().first(), "saddr"), saddr);
    QCOMPARE(query(h.opened().first(), "daddr"), QStringLiteral("43.8,11.3"));
    // The incomplete fix uses up the pending route but not the wait: the source goes on listening
    // for real coordinates.
    QVERIFY(t.location.listening);
    QVERIFY(!h.location()._searchRoute);

    t.location.deliver(43.9, 11.4);
    QVERIFY(h.symbol().isVisible());
    QCOMPARE(h.store().text(StoreKeys::currentLatitude), QStringLiteral("43.900000"));
    // The complete fix stores the position and ends the listening, but must not open the route a
    // second time.
    QCOMPARE(h.opened().size(), 1);
    QVERIFY(!t.location.listening);
}

void TestHomeLocation::routeDestination_data()
{
    QTest::addColumn<QVariant>("latitude");
    QTest::addColumn<QVariant>("longitude");
    QTest::addColumn<QString>("encodedQuery");
    QTest::newRow("stored destination") << QVariant("43.7792") << QVariant("11.2463")
                                        << "saddr=44.100000,11.100000&daddr=43.7792,11.2463";
    // Absent keys and empty texts differ in the address: the first are written as null, the second
    // leave just the comma.
    QTest::newRow("absent destination") << QVariant() << QVariant() << "saddr=44.100000,11.100000&daddr=null,null";
    QTest::newRow("destination stored as empty texts") << QVariant("") << QVariant("") << "saddr=44.100000,11.100000&daddr=,";
    // A stored text cannot add parameters to the address.
    QTest::newRow("text with URL syntax") << QVariant("1&saddr=0") << QVariant("2#x")
                                          << "saddr=44.100000,11.100000&daddr=1%26saddr%3D0,2%23x";
}

void TestHomeLocation::routeDestination()
{
    QFETCH(QVariant, latitude);
    QFETCH(QVariant, longitude);
    QFETCH(QString, encodedQuery);
    TestApp t;
    Home h(t);
    // An invalid variant leaves both keys unset, which is not the same as storing an empty text.
    if (latitude.isValid()) {
        h.store().setValue(StoreKeys::destinationLatitude, latitude);
        h.store().setValue(StoreKeys::destinationLongitude, longitude);
    }
    h.location().startSearchRoute(QStringLiteral("true"));
    // The address waits for the fix, since its starting point comes from the position.
    QVERIFY(h.opened().isEmpty());
    t.location.deliver(44.1, 11.1);
    QCOMPARE(h.opened().size(), 1);
    const QUrl url = h.opened().first();
    const QUrl site = t->settings().routeSiteUrl;
    QCOMPARE(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery), site.adjusted(QUrl::RemovePath));
    QCOMPARE(url.path(), site.path() + QStringLiteral("/maps"));
    // Compared in encoded form, because decoding would hide whether & = and # in a stored text
    // were escaped as %26, %3D and %23.
    QCOMPARE(url.query(QUrl::FullyEncoded), encodedQuery);
    QVERIFY(!url.hasFragment());
}

void TestHomeLocation::routeRequestWhileRefusedDoesNothing()
{
    TestApp t;
    t.location.currentAccess = Access::Refused;
    Home h(t);
    // Refused access already opened the box at map load; closing it lets the later check show that
    // the route request opens none.
    h.view.titleWindow1()->close();
    t->dispatchEvent(BusEvents::startSearchRoute, QStringLiteral("true"));
    // Delivered although nobody should be listening. The count of one position event at the end
    // shows that this fix was ignored and only the later one was handled.
    t.location.deliver(44.1, 11.1);
    QVERIFY(h.opened().isEmpty());
    QVERIFY(!h.view.titleWindow1()->shown());
    QVERIFY(h.location().positionButtonShown());
    // "false" asks for a fix without a route.
    t.location.currentAccess = Access::Available;
    t->dispatchEvent(BusEvents::startSearchRoute, QStringLiteral("false"));
    t.location.deliver(44.1, 11.1);
    QVERIFY(h.opened().isEmpty());
    QCOMPARE(h.positionEvents, 1);
}

// The layer's texts are used as they are, and only when both are present; a blank longitude sends
// both values to the point. Point values get the eight-digit form, so 44.3812346 becomes
// 44.381235. The x of a point is the longitude.
void TestHomeLocation::destinationOfAPlace_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<int>("wkid"); // 0: the record has no map point
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("toLatitude");
    QTest::addColumn<QString>("toLongitude");
    const QPointF mercator = WebMercator::fromGeographic(9.0512345, 44.3812346);
    QTest::newRow("the layer's coordinates win") << "44.38"
                                                 << "9.05" << 4326 << QPointF(1, 2) << "44.38"
                                                 << "9.05";
    QTest::newRow("none: the point, in degrees") << ""
                                                 << "" << 4326 << QPointF(9.0512345, 44.3812346) << "44.381235"
                                                 << "9.0512345";
    // Wkid 102100 marks metres in Web Mercator, so the same place has to come back as the same
    // degrees as in the row above.
    QTest::newRow("none: the point, from Web Mercator") << ""
                                                        << "" << 102100 << mercator << "44.381235"
                                                        << "9.0512345";
    QTest::newRow("only a latitude: the point") << "44.38"
                                                << " " << 4326 << QPointF(9.1, 44.2) << "44.200000"
                                                << "9.1000000";
    QTest::newRow("neither: empty texts") << ""
                                          << "" << 0 << QPointF() << ""
                                          << "";
}

void TestHomeLocation::destinationOfAPlace()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(int, wkid);
    QFETCH(QPointF, point);
    QFETCH(QString, toLatitude);
    QFETCH(QString, toLongitude);
    SearchResultsResources record;
    record.lat = lat;
    record.longitude = lon;
    // With 0 the geometry stays at its default, which is how the last row reaches the empty texts.
    if (wkid != 0) {
        record.point.type = Geometry::Point;
        record.point.wkid = wkid;
        record.point.parts = {{point}};
    }
    const RouteDestination to = RouteDestination::of(record);
    QCOMPARE(to.latitude, toLatitude);
    QCOMPARE(to.longitude, toLongitude);
}

// The asker is either the word button or the bus event's own name, which the test dispatches as it
// stands.
void TestHomeLocation::waitWithoutFixEnds_data()
{
    QTest::addColumn<QString>("asker");
    QTest::addColumn<bool>("boxOnMap"); // only the map's own button reports on the map
    QTest::newRow("position button") << "button" << true;
    QTest::newRow("emergency page") << QString(BusEvents::activeGps) << false;
    QTest::newRow("route from the place details") << QString(BusEvents::startSearchRoute) << false;
}

void TestHomeLocation::waitWithoutFixEnds()
{
    QFETCH(QString, asker);
    QFETCH(bool, boxOnMap);
    TestApp t;
    t.driveClock();
    Home h(t);
    h.store().setValue(StoreKeys::destinationLatitude, QStringLiteral("43.8"));
    h.store().setValue(StoreKeys::destinationLongitude, QStringLiteral("11.3"));
    // The event argument "true" matters to the route request, where it asks for a route and not
    // just a fix.
    const auto ask = [&] {
        if (asker == QLatin1String("button"))
            h.location().zoomToCurrentLocation_clickHandler();
        else
            t->dispatchEvent(asker, QStringLiteral("true"));
    };
    ask();
    // A second request while waiting gives the wait its full time again.
    t.clock.advance(20000);
    ask();
    // The wait is restarted, not shared: this point is 20000 ms plus nearly a full timeout after
    // the first request, so a timer still running from that request would already have fired.
    t.clock.advance(HomeLocation::FixTimeoutMs - 1);
    QVERIFY(t.location.listening);
    QCOMPARE(h.unavailableEvents, 0);
    t.clock.advance(1);
    QVERIFY(!t.location.listening);
    // Two requests, one wait, so one event. Both pending flags are dropped too, or a much later
    // fix would open an old route or move the map.
    QCOMPARE(h.unavailableEvents, 1);
    QVERIFY(!h.location()._searchRoute);
    QVERIFY(!h.location().zoomToCurrentLocation);
    MessageBox &box = *h.view.titleWindow1();
    QCOMPARE(box.shown(), boxOnMap);
    if (boxOnMap) {
        QCOMPARE(box.title(), QStringLiteral("Gps"));
        QCOMPARE(box.text(), QStringLiteral("Posizione non disponibile"));
    }

    // The next request's fix neither opens the dropped route nor moves the map.
    MapModel &map = *h.view.map();
    map.centerAt(QPointF(0, 0));
    t->dispatchEvent(BusEvents::activeGps);
    t.location.deliver(44.1, 11.1);
    QVERIFY(h.opened().isEmpty());
    QCOMPARE(map.center(), QPointF(0, 0));
    QCOMPARE(h.positionEvents, 1);
}

// A fix one millisecond before the limit still counts. The clock starts at 09:30:00 and the stored
// time is 09:30:29.999, which makes the limit 30000 ms.
void TestHomeLocation::fixInTimeEndsTheWait()
{
    TestApp t;
    t.driveClock();
    t.clock.setEpoch(QDateTime(QDate(2027, 1, 2), QTime(9, 30), Qt::UTC));
    Home h(t);
    h.store().setValue(StoreKeys::destinationLatitude, QStringLiteral("43.8"));
    h.store().setValue(StoreKeys::destinationLongitude, QStringLiteral("11.3"));
    t->dispatchEvent(BusEvents::startSearchRoute, QStringLiteral("true"));
    t.clock.advance(HomeLocation::FixTimeoutMs - 1);
    t.location.deliver(44.1, 11.1);
    QCOMPARE(h.opened().size(), 1);
    // The stored position says when it was fixed.
    QCOMPARE(h.store().text(StoreKeys::currentPositionTime), QStringLiteral("2027-01-02T09:30:29.999Z"));
    // Going far past the limit shows that the fix cancelled the timer: neither the event nor the
    // box may follow.
    t.clock.advance(10 * HomeLocation::FixTimeoutMs);
    QCOMPARE(h.unavailableEvents, 0);
    QVERIFY(!h.view.titleWindow1()->shown());
}

// Starting from resolution r, one step in gives r/2 and two steps out give 2r. The centre must
// stay the same throughout, as the buttons zoom about it.
void TestHomeLocation::zoomButtonsMoveOneLevel()
{
    TestApp t;
    Home h(t);
    MapModel &map = *h.view.map();
    map.setViewportSize(QSizeF(400, 600));
    map.setScale(72223.819286);
    const double resolution = map.resolution();
    const QPointF centre = map.center();
    // One level of the tile scheme halves or doubles the resolution.
    h.location().btnZoomIn_clickHandler();
    QCOMPARE(map.resolution(), resolution / 2);
    h.location().btnZoomOut_clickHandler();
    h.location().btnZoomOut_clickHandler();
    QCOMPARE(map.resolution(), resolution * 2);
    QCOMPARE(map.center(), centre);
}

QTEST_MAIN(TestHomeLocation)
#include "tst_homelocation.moc"
