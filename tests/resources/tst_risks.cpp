// The risk menu against the sandbox: what each button queries, shows and hides, the status
// row it names, the glows, and what a municipality change re-arms.
#include "ResourceFixture.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "domain/StoredChoice.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeResources.h"
#include "screens/home/HomeRisks.h"
#include "screens/shell/MessageBox.h"

namespace {

// Sublayer paths by which requests are counted and answers are matched; pathOf() chooses among
// them.
const QString PuntiCritici = QStringLiteral("Rischi/MapServer/0");
const QString Frana = QStringLiteral("Rischi/MapServer/1");
const QString Allagamento = QStringLiteral("Rischi/MapServer/2");

// Any kind other than the first two ends at the flood button, so callers must pass one of the
// three risk kinds.
void tap(HomeRisks &risks, FeatureKind kind)
{
    if (kind == FeatureKind::PuntiCritici)
        risks.btnPuntiCritici_clickHandler();
    else if (kind == FeatureKind::ZoneRiscFrana)
        risks.btnZoneRisFrana_clickHandler();
    else
        risks.btnZoneRisAllagamento_clickHandler();
}

// Falls through to the flood path in the same way as tap(), so that the button pressed and the
// path counted belong together.
QString pathOf(FeatureKind kind)
{
    return kind == FeatureKind::PuntiCritici ? PuntiCritici : kind == FeatureKind::ZoneRiscFrana ? Frana : Allagamento;
}

} // namespace

// The two cases that advance the clock are also the ones that build the home with true and expect
// the status row to show.
class TestRisks : public QObject
{
    Q_OBJECT

private slots:
    void menuOpensAndCloses_data();
    void menuOpensAndCloses();
    void statusRowHidesThreeSecondsAfterFirstTap();
    void criticalPointsOnOffAndHiddenLayerIgnoresTap();
    void zonesShowAndHideWithoutQuerying_data();
    void zonesShowAndHideWithoutQuerying();
    void failedQueryKeepsGlowAndAsksAgain();
    void municipalityChangeRearmsQueries();
    void criticalPointTapOpensDetails();
};

// The value is the menu's scale at the moment of the tap. Only the row with the full 1.0 expects
// it to close; 0.4, a menu still on its way, opens like a closed one.
void TestRisks::menuOpensAndCloses_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("open");
    QTest::newRow("open menu closes") << 1.0 << false;
    QTest::newRow("closed menu opens") << 0.0 << true;
    QTest::newRow("menu half way opens") << 0.4 << true;
}

void TestRisks::menuOpensAndCloses()
{
    QFETCH(double, scale);
    QFETCH(bool, open);
    ResourceHome h;
    HomeRisks &risks = h.view().risks();
    QVERIFY(!risks.groupRischiOpen());
    risks.openRischi(scale);
    QCOMPARE(risks.groupRischiOpen(), open);
    // The close button decides by the scale as well: 1.0 closes an open menu, and 0.0 opens a
    // closed one. Each row therefore ends in the opposite of the state it had reached.
    risks.btnCloseGroupRischi_clickHandler(open ? 1.0 : 0.0);
    QCOMPARE(risks.groupRischiOpen(), !open);
    risks.groupRischi_creationCompleteHandler(56, 56, 60, 56);
    QCOMPARE(risks.groupRischiWidth(), 202.0);
    QCOMPARE(risks.groupRischiHeight(), 81.0);
}

// The three seconds count from the first tap, and a second tap changes the text without starting
// them again. Both taps must still bring their layers.
void TestRisks::statusRowHidesThreeSecondsAfterFirstTap()
{
    ResourceHome h(true);
    QVERIFY(h.ready());
    HomeRisks &risks = h.view().risks();
    FakeClock &clock = h.f.app->clock;
    risks.btnPuntiCritici_clickHandler();
    QVERIFY(h.view().groupMessageVisible());
    QCOMPARE(h.view().lblMessage(), QStringLiteral("Punti Critici"));
    // The second tap comes at 2000 ms. With 999 more the clock is at 2999 and the row still shows;
    // the last millisecond makes 3000 and hides it. Had the second tap restarted the time, the row
    // would last until 5000.
    clock.advance(2000);
    risks.btnZoneRisFrana_clickHandler();
    QCOMPARE(h.view().lblMessage(), QStringLiteral("Zone A Rischio Frana"));
    clock.advance(999);
    QVERIFY(h.view().groupMessageVisible());
    clock.advance(1);
    QVERIFY(!h.view().groupMessageVisible());
    // Hiding the row clears its text too, so the old topic does not stay behind.
    QCOMPARE(h.view().lblMessage(), QString());
    // Both layers came regardless of the row.
    QTRY_COMPARE(h.layer(FeatureKind::PuntiCritici)->count(), 3);
    QTRY_COMPARE(h.layer(FeatureKind::ZoneRiscFrana)->count(), 3);
}

// Critical points are dropped when switched off and queried again when switched on, unlike the
// zones, which keep their graphics.
void TestRisks::criticalPointsOnOffAndHiddenLayerIgnoresTap()
{
    ResourceHome h;
    QVERIFY(h.ready());
    HomeRisks &risks = h.view().risks();
    HomeResources &glows = h.view().resources();
    GraphicsLayer *layer = h.layer(FeatureKind::PuntiCritici);
    risks.btnPuntiCritici_clickHandler();
    QVERIFY(glows.hasGlow("btnPuntiCritici"));
    QTRY_COMPARE(layer->count(), 3);
    QVERIFY(layer->isVisible());
    QTRY_VERIFY(h.settled());
    const int sent = h.queries(PuntiCritici);

    // Hidden with its graphics, the layer ignores the button.
    layer->setVisible(false);
    risks.btnPuntiCritici_clickHandler();
    QCOMPARE(layer->count(), 3);
    QVERIFY(!layer->isVisible());
    // The glow stays as well: an ignored tap changes neither the layer nor the button.
    QVERIFY(glows.hasGlow("btnPuntiCritici"));
    QVERIFY(!h.view().titleWindow3()->shown());

    // Shown, the tap takes it off and drops the graphics; the next one queries again.
    layer->setVisible(true);
    risks.btnPuntiCritici_clickHandler();
    QVERIFY(!layer->isVisible());
    QCOMPARE(layer->count(), 0);
    QVERIFY(!glows.hasGlow("btnPuntiCritici"));
    // Waits before comparing, so that a request sent by the switching-off tap would be counted.
    QTRY_VERIFY(h.settled());
    QCOMPARE(h.queries(PuntiCritici), sent);
    risks.btnPuntiCritici_clickHandler();
    QTRY_COMPARE(layer->count(), 3);
    QCOMPARE(h.queries(PuntiCritici), sent + 1);
}

// The position is turned into a FeatureKind by the test; button and topic are the glow and the
// message that must go with that kind.
void TestRisks::zonesShowAndHideWithoutQuerying_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("topic");
    QTest::newRow("flood") << 6 << "btnZoneRisAllagamento"
                           << "Zone A Rischio Allagamento";
    QTest::newRow("landslide") << 5 << "btnZoneRisFrana"
                               << "Zone A Rischio Frana";
}

// Zones are queried once. Later taps only turn the visibility on and off, so the count noted after
// the first answer must hold to the end.
void TestRisks::zonesShowAndHideWithoutQuerying()
{
    QFETCH(int, position);
    QFETCH(QString, button);
    QFETCH(QString, topic);
    // Filled in by fromPosition(). If that fails, QVERIFY leaves the function, so the variable is
    // not read without a value.
    FeatureKind kind;
    QVERIFY(FeatureKinds::fromPosition(position, &kind));
    ResourceHome h(true);
    QVERIFY(h.ready());
    HomeRisks &risks = h.view().risks();
    HomeResources &glows = h.view().resources();
    GraphicsLayer *layer = h.layer(kind);
    tap(risks, kind);
    QVERIFY(glows.hasGlow(button));
    QCOMPARE(h.view().lblMessage(), topic);
    QTRY_COMPARE(layer->count(), 3);
    QVERIFY(layer->isVisible());
    QCOMPARE(layer->opacity(), 0.5);
    // The service's renderer colours the zones, one fill per class.
    QSet<QRgb> fills;
    for (const Graphic &g : layer->graphics()) {
        QCOMPARE(g.symbol.type, Symbol::SimpleFill);
        fills.insert(g.symbol.color.rgba());
    }
    QCOMPARE(fills.size(), 3);
    // Zones do not react to taps.
    QVERIFY(!layer->isTappable());
    // tap() returns false when nothing takes the tap, even though the point is the centre of the
    // first zone's extent.
    QVERIFY(!h.view().map()->tap(h.view().map()->toScreen(layer->graphics().first().geometry.extent().center())));
    QCOMPARE(h.pushed.size(), 0);
    QTRY_VERIFY(h.settled());
    const int sent = h.queries(pathOf(kind));

    // Lets the status row of the first tap run out. Otherwise it would still be visible and the
    // next checks could not tell which tap had shown it.
    h.f.app->clock.advance(3000);
    tap(risks, kind);
    QVERIFY(!layer->isVisible());
    // Hidden but still holding its three graphics, which is why the next tap can show them without
    // a request.
    QCOMPARE(layer->count(), 3);
    QVERIFY(!glows.hasGlow(button));
    QVERIFY(!h.view().groupMessageVisible());
    tap(risks, kind);
    QVERIFY(layer->isVisible());
    QVERIFY(glows.hasGlow(button));
    // The row comes back with the tap that shows the zones, while the tap that hid them left it
    // closed.
    QVERIFY(h.view().groupMessageVisible());
    QCOMPARE(h.view().lblMessage(), topic);
    QTRY_VERIFY(h.settled());
    QCOMPARE(h.queries(pathOf(kind)), sent);
}

// After a failure the button still glows over an empty layer. The next tap must ask again and not
// treat the glow as "on" and hide the layer.
void TestRisks::failedQueryKeepsGlowAndAsksAgain()
{
    ResourceHome h;
    QVERIFY(h.ready());
    HomeRisks &risks = h.view().risks();
    h.network.enqueue(QRegularExpression::escape(Allagamento + "/query?"), ReplayNetwork::Answer::httpError(500));
    risks.btnZoneRisAllagamento_clickHandler();
    // The layer is empty before the query as well as after its failure, so its count says nothing
    // about when the answer came; settled() does.
    QTRY_VERIFY(h.settled());
    QCOMPARE(h.layer(FeatureKind::ZoneRiscAllagamento)->count(), 0);
    QVERIFY(h.view().resources().hasGlow("btnZoneRisAllagamento"));
    QVERIFY(!h.view().titleWindow3()->shown() && !h.view().titleWindow1()->shown());
    risks.btnZoneRisAllagamento_clickHandler();
    QTRY_COMPARE(h.layer(FeatureKind::ZoneRiscAllagamento)->count(), 3);
    // The failed request and the repeated one.
    QCOMPARE(h.queries(Allagamento), 2);
}

// Loads all three risks, lowers their flags and changes the municipality. Each button must then
// send exactly one query, and for the new municipality.
void TestRisks::municipalityChangeRearmsQueries()
{
    ResourceHome h;
    QVERIFY(h.ready());
    HomeRisks &risks = h.view().risks();
    HomeResources &glows = h.view().resources();
    for (FeatureKind k : {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::ZoneRiscAllagamento})
        tap(risks, k);
    // The three queries run side by side and may be answered in any order, so one wait covers all
    // the counts.
    QTRY_VERIFY(h.layer(FeatureKind::PuntiCritici)->count() == 3 && h.layer(FeatureKind::ZoneRiscFrana)->count() == 3
                && h.layer(FeatureKind::ZoneRiscAllagamento)->count() == 3);
    QTRY_VERIFY(h.settled());
    // Flags down, as empty answers leave them: only the change may raise them again.
    for (FeatureKind k : {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::ZoneRiscAllagamento})
        risks.setFirstQuery(k, false);

    // As the search view does: the layers go, a new choice is stored and zoomed to.
    Allodra &app = h.f.app->app();
    // The order matters: the old graphics go first, the choice is stored next, and zoomComune
    // comes last, when the new choice can already be read.
    app.dispatchEvent(BusEvents::clearAllGraphic);
    QVERIFY(h.view().storeChoice({QStringLiteral("Zòcca"), QStringLiteral("A005"), QStringLiteral("ITA3")}));
    app.dispatchEvent(BusEvents::zoomComune);
    QVERIFY(!glows.hasGlow("btnPuntiCritici") && !glows.hasGlow("btnZoneRisFrana") && !glows.hasGlow("btnZoneRisAllagamento"));
    // Forgets the first municipality's requests, so that the size of 1 below counts only what
    // follows the change.
    h.network.clearSent();
    for (FeatureKind k : {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::ZoneRiscAllagamento}) {
        QCOMPARE(h.layer(k)->count(), 0);
        tap(risks, k);
        // The layer was empty just before the tap, so three graphics can only come from the new
        // answer.
        QTRY_COMPARE(h.layer(k)->count(), 3);
        const QList<ReplayNetwork::Sent> sent = h.network.sent(QRegularExpression::escape(pathOf(k) + "/query?"));
        QCOMPARE(sent.size(), 1);
        // Three graphics alone would not show whose they are; the id in the request does.
        QVERIFY(sent.first().url.toEncoded().contains("A005"));
    }
    QVERIFY(!h.view().titleWindow3()->shown());
}

// A critical point can be tapped like a resource symbol, while the zones cannot.
void TestRisks::criticalPointTapOpensDetails()
{
    ResourceHome h;
    QVERIFY(h.ready());
    h.view().risks().btnPuntiCritici_clickHandler();
    GraphicsLayer *layer = h.layer(FeatureKind::PuntiCritici);
    QTRY_COMPARE(layer->count(), 3);
    // A copy, so the geometry and the record used for the checks do not depend on the layer after
    // the tap.
    const Graphic g = layer->graphics().first();
    const auto record = g.attributes.value<SearchResultPuntiCritici>();
    MapModel *map = h.view().map();
    map->centerAt(g.geometry.point());
    QVERIFY(map->tap(map->toScreen(g.geometry.point())));
    QCOMPARE(h.pushed.size(), 1);
    // The payload's kind is the singular PuntoCritico, not the PuntiCritici of the layer. Id and
    // title come from the record, so the check holds whichever point the service lists first.
    const QString item = QStringLiteral("PuntoCritico%") + record.id + QStringLiteral("%") + record.title;
    QCOMPARE(h.pushed.first().at(1).toString(), item);
    SharedStore &store = *h.f.app->app().sharedStore();
    QCOMPARE(store.text(StoreKeys::currentItemToInfo), item);
    QCOMPARE(store.text(StoreKeys::destinationLatitude), record.lat);
    QCOMPARE(store.text(StoreKeys::destinationLongitude), record.longitude);
}

QTEST_MAIN(TestRisks)
#include "tst_risks.moc"
