// The real window on the sandbox, Borgo d'Allodra: the route to a waiting area whose layer
// gives no coordinates, asked with the place details' button; then a route whose fix never
// comes, on a clock the test moves.
#include "core/BusEvents.h"
#include "core/StoredTexts.h"
#include "map/WebMercator.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeLocation.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeResources.h"
#include "screens/places/InfoView.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

namespace {

// This is the exact title the second test looks for among the layer's graphics. If no graphic
// carries it, the point stays null and that test stops before it touches the map.
const QString Unlocated = QStringLiteral("Area di attesa 11 - Viale della Libertà");

} // namespace

class TestRouteWalk : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in declaration order, and the order matters: the last one taps the
    // route button on the details the second one left open, and counts on the one URL opened
    // there.
    void initTestCase();
    void placeWithoutCoordinatesRoutesToItsMapPoint();
    void routeWithoutFixEndsAndIsDropped();

private:
    BasicMapHomeView *home() const { return m_run->home(); }
    InfoView *infoView() const { return m_run->window->findChild<InfoView *>(); }
    QString routeStatus() const;

    // Built once in initTestCase and shared, so window, open view and recorded URLs carry over
    // from one test to the next.
    std::unique_ptr<RunningApp> m_run;
};

QString TestRouteWalk::routeStatus() const
{
    // As a screen reader hears it.
    QQuickItem *status = m_run->item(QStringLiteral("routeStatus"));
    // A missing item or one without an accessible interface gives an empty string, so QTRY_COMPARE
    // can poll before the status appears.
    QAccessibleInterface *spoken = status ? QAccessible::queryAccessibleInterface(status) : nullptr;
    return spoken ? spoken->text(QAccessible::Name) : QString();
}

void TestRouteWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    // The position wait runs on the test's clock.
    m_run->test->driveClock();
    m_run->app = &m_run->test->app();
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    QVERIFY(QTest::qWaitForWindowExposed(m_run->window));
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->btnEntraEnabled(), 10000);
    QTRY_VERIFY(m_run->item(QStringLiteral("btnEntra")));
    QVERIFY(m_run->tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(home()->currentState(), QStringLiteral("Base"));
}

void TestRouteWalk::placeWithoutCoordinatesRoutesToItsMapPoint()
{
    QVERIFY(m_run->tap(QStringLiteral("imgMenuRisorse")));
    QTRY_VERIFY(m_run->item(QStringLiteral("btnResource1")));
    QVERIFY(m_run->tap(QStringLiteral("btnResource1")));
    GraphicsLayer *areas = home()->mapLayers().layer(FeatureKind::AreaDiAttesa);
    // The layer fills after the tap. The loop below runs only once, so it must not start on a
    // half-filled layer.
    QTRY_VERIFY_WITH_TIMEOUT(areas->count() >= 150, 10000);
    QPointF where;
    for (const Graphic &g : areas->graphics()) {
        const auto r = g.attributes.value<SearchResultsResources>();
        if (r.title == Unlocated) {
            // This is the premise of the test: with both texts empty, the destination can only
            // come from the graphic's geometry.
            QVERIFY(r.lat.isEmpty() && r.longitude.isEmpty());
            where = g.geometry.point();
        }
    }
    QVERIFY(!where.isNull());
    // Close enough that no other symbol lies under the finger.
    home()->map()->centerAt(where);
    home()->map()->setScale(500);
    QVERIFY(m_run->waitQuiet());
    QQuickItem *map = m_run->item(QStringLiteral("myMap"));
    QVERIFY(map);
    // The map point is turned into a position inside the map item, then into window coordinates,
    // which mouseClick expects.
    QTest::mouseClick(m_run->window, Qt::LeftButton, {}, map->mapToScene(home()->map()->toScreen(where)).toPoint());
    QTRY_VERIFY(infoView() && infoView()->btnSearchRouteVisible());
    QCOMPARE(infoView()->titolo, Unlocated);

    QTRY_VERIFY(m_run->item(QStringLiteral("btnSearchRoute")));
    QVERIFY(m_run->waitQuiet()); // the details have slid in
    QVERIFY(m_run->tap(QStringLiteral("btnSearchRoute")));
    QTRY_COMPARE(routeStatus(), QStringLiteral("Ricerca della posizione in corso..."));
    // No browser may open while the position is still awaited.
    QVERIFY(m_run->test->urlOpener.opened.isEmpty());
    QVERIFY(m_run->shot(QStringLiteral("place_route_waiting.png")));

    m_run->test->location.deliver(44.38, 9.05);
    // Checked without retry: the URL must be opened before deliver() returns.
    QCOMPARE(m_run->test->urlOpener.opened.size(), 1);
    const QPointF degrees = WebMercator::toGeographic(where);
    const QString daddr = QUrlQuery(m_run->test->urlOpener.opened.first()).queryItemValue(QStringLiteral("daddr"));
    // Latitude comes first, so y precedes x. The expected value is the graphic's own point in
    // degrees, not the 44.38, 9.05 just delivered as the user's position.
    QCOMPARE(daddr, StoredTexts::positionText(degrees.y()) + QLatin1Char(',') + StoredTexts::positionText(degrees.x()));
    QTRY_VERIFY(!m_run->item(QStringLiteral("routeStatus")));
}

void TestRouteWalk::routeWithoutFixEndsAndIsDropped()
{
    QVERIFY(m_run->tap(QStringLiteral("btnSearchRoute")));
    QTRY_COMPARE(routeStatus(), QStringLiteral("Ricerca della posizione in corso..."));
    // Moving the test's clock by the full timeout ends the wait without spending that time for
    // real.
    m_run->test->clock.advance(HomeLocation::FixTimeoutMs);
    QTRY_COMPARE(routeStatus(), QStringLiteral("Posizione non disponibile"));
    QVERIFY(m_run->shot(QStringLiteral("place_route_timeout.png")));

    // A fix that comes later, for another request, opens no browser.
    m_run->app->dispatchEvent(BusEvents::activeGps);
    m_run->test->location.deliver(44.39, 9.06);
    // The list is never cleared, so 1 is the URL from the previous test; a 2 would mean the
    // dropped route was revived.
    QCOMPARE(m_run->test->urlOpener.opened.size(), 1);
}

QTEST_MAIN(TestRouteWalk)
#include "tst_routewalk.moc"
