// The queries of the kinds at positions 1 to 6 against the sandbox: where-clause, build,
// symbols, and what an empty answer does per kind.
#include "MapTestSupport.h"
#include "core/BusEvents.h"
#include "support/ReplayNetwork.h"

#include "domain/KindQuery.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeResources.h"
#include "screens/home/HomeRisks.h"
#include "screens/shell/MessageBox.h"

#include <QTest>

namespace {

// The sandbox through a network that records every request and knows which are in flight.
struct ReplayedHome
{
    // Must stay declared before f: the fixture takes its address on construction, and members are
    // destroyed in reverse order, so the network outlives its user.
    ReplayNetwork network;
    HomeFixture f{{}, &network};

    // Counts feature queries only. The "/query?" after the path leaves out the layer's description
    // and pictures, and keeps MapServer/1 from also counting a MapServer/10. The path is escaped
    // so that its characters are matched literally.
    int queriesOf(const QByteArray &layerPath) const
    {
        return network.sentCount(QStringLiteral("proxy\\.ashx\\?.*")
                                 + QRegularExpression::escape(QString::fromLatin1(layerPath + "/query?")));
    }
    // The description, pictures and queries of one layer, all answered.
    bool settled(const QByteArray &layerPath) const
    {
        // Nothing follows the path in this pattern, so any request in flight for the layer counts,
        // whatever it asks for.
        return network.inFlight(QRegularExpression::escape(QString::fromLatin1(layerPath))) == 0;
    }
};

// The resource kinds share one flag, while each risk kind has its own. Asking for any resource
// kind therefore reads the same flag.
bool firstQuery(BasicMapHomeView &view, FeatureKind kind)
{
    return FeatureKinds::isResource(kind) ? view.resources().firstQuery() : view.risks().firstQuery(kind);
}

// Stores a choice with nothing but the identifier, the part that goes into ID_COMUNE. A failed
// QVERIFY returns from this helper and not from the calling test, which goes on with the failure
// recorded.
void chooseId(BasicMapHomeView &view, const QString &id)
{
    QVERIFY(view.storeChoice({QString(), id, QString()}));
}

} // namespace

// These tests drive the real home view against the sandbox, so answers arrive asynchronously.
// QTRY_ checks wait for a state to be reached; plain checks after them look at what must already
// hold.
class TestKindQueries : public QObject
{
    Q_OBJECT

private slots:
    void whereClauseQuotesTheIdentifier();
    void resourcesAndCriticalPoints();
    void emptyAnswers_data();
    void emptyAnswers();
    void clearAllGraphic();
};

// A quote inside the identifier is doubled, as SQL requires: A'1 becomes 'A''1'. First checked on
// the clause alone, then on the request that leaves the application.
void TestKindQueries::whereClauseQuotesTheIdentifier()
{
    QCOMPARE(KindQuery::whereClause("OBJECTID_1 > 0", "A'1"), QStringLiteral("OBJECTID_1 > 0 AND ID_COMUNE='A''1'"));
    HomeFixture f;
    BasicMapHomeView &view = f.start();
    QTRY_VERIFY(view.mapLoaded());
    chooseId(view, "x' OR '1'='1");
    view.resources().queryFeaturesResource(1, "AreaDiAttesa");
    // The quote cannot widen the query: the sandbox finds no municipality of that name.
    QTRY_VERIFY(view.titleWindow3()->shown());
    const QList<HttpRequest> sent = f.server.recorded("/proxy/proxy.ashx");
    // Decoded, the text is ID_COMUNE='x'' OR ''1''=''1', a single literal. Any request will do,
    // because other requests go through the same proxy address.
    QVERIFY(std::any_of(sent.begin(), sent.end(), [](const HttpRequest &r) {
        return r.rawTarget.contains("ID_COMUNE%3D%27x%27%27%20OR%20%27%271%27%27%3D%27%271%27");
    }));
    QCOMPARE(view.mapLayers().layer(FeatureKind::AreaDiAttesa)->count(), 0);
}

// Runs one kind after another on the same view, for municipality A003. The order matters, as later
// steps check what a query does to the layer and results of the one before.
void TestKindQueries::resourcesAndCriticalPoints()
{
    HomeFixture f;
    BasicMapHomeView &view = f.start();
    QTRY_VERIFY(view.mapLoaded());
    // The municipality answer zooms, which hides the resource layers: let it come first.
    QTRY_COMPARE(view.municipalities().arrComuni().size(), 8);
    chooseId(view, "A003");
    HomeMapLayers &layers = view.mapLayers();
    HomeResources &resources = view.resources();
    resources.queryFeaturesResource(1, "AreaDiAttesa");
    QTRY_COMPARE(resources.resourceResults().size(), 3);
    const SearchResultsResources r = resources.resourceResults().first();
    QCOMPARE(r.title, QStringLiteral("Piazza Castelvecchio"));
    QCOMPARE(r.tipologia, QStringLiteral("AreaDiAttesa"));
    QCOMPARE(r.id, QStringLiteral("AA-A003-1"));
    QCOMPARE(r.point.wkid, 4326);
    // The record keeps the position in degrees, here a longitude between 9 and 10, while the
    // graphic below is in the map's 102100.
    QVERIFY(r.point.point().x() > 9 && r.point.point().x() < 10);
    const Graphic g = layers.layer(FeatureKind::AreaDiAttesa)->graphics().first();
    QCOMPARE(g.geometry.wkid, 102100);
    QCOMPARE(g.symbol.type, Symbol::PictureMarker);
    QVERIFY(!g.symbol.image.isNull());
    // For this kind the picture is on the graphic alone. The command centres below differ: their
    // record has a symbol too, with the default width of 30.
    QVERIFY(r.symbol.isNull());

    // Command centres have a simple renderer: the default picture at 30 by 30.
    resources.queryFeaturesResource(2, "CentroDiComando");
    QTRY_COMPARE(layers.layer(FeatureKind::CentroDiComando)->count(), 2);
    // The query for command centres has emptied the layer of waiting areas. The result list is
    // replaced as well, so its first entry is now a command centre.
    QCOMPARE(layers.layer(FeatureKind::AreaDiAttesa)->count(), 0);
    QCOMPARE(resources.resourceResults().first().symbol.width, 30.0);

    // Volunteer associations name their picture by address: it is fetched before the build.
    f.server.clearRecorded();
    // The recorded requests were cleared just before, so the picture request found below belongs
    // to this query and not to an earlier one.
    resources.queryFeaturesResource(3, "AssociazioniDiVolontariato");
    QTRY_COMPARE(layers.layer(FeatureKind::AssociazioniDiVolontariato)->count(), 2);
    const Graphic association = layers.layer(FeatureKind::AssociazioniDiVolontariato)->graphics().first();
    QCOMPARE(association.symbol.type, Symbol::PictureMarker);
    QVERIFY(!association.symbol.image.isNull());
    bool pictureFetched = false;
    // The loop only proves that the picture was requested. That it arrived before the build shows
    // in the image already being present on the graphic.
    for (const HttpRequest &r : f.server.recorded())
        pictureFetched |= r.rawTarget.contains("/Risorse/MapServer/3/images/associazione.png");
    QVERIFY(pictureFetched);

    view.risks().queryFeaturesPuntiCritici(4);
    QTRY_COMPARE(layers.layer(FeatureKind::PuntiCritici)->count(), 3);
    // The graphic carries the whole record as its attributes, which is how the details of a
    // clicked or listed feature can be read back from the layer.
    const auto critical =
        layers.layer(FeatureKind::PuntiCritici)->graphics().first().attributes.value<SearchResultPuntiCritici>();
    QCOMPARE(critical.tipo, QStringLiteral("Sottopasso"));
    QVERIFY(critical.content.contains(QStringLiteral("Rilevato il: ")));

    view.risks().queryFeaturesZoneRiscAllagamento(6);
    QTRY_COMPARE(layers.layer(FeatureKind::ZoneRiscAllagamento)->count(), 3); // three zones per municipality
    QVERIFY(layers.layer(FeatureKind::ZoneRiscAllagamento)->isVisible());
    const auto zone = layers.layer(FeatureKind::ZoneRiscAllagamento)->graphics().first().attributes.value<SearchResultPai>();
    QCOMPARE(zone.symbol.type, Symbol::SimpleFill);
    QCOMPARE(zone.title, QStringLiteral("ZA-A003-1")); // no titleField: the display field
}

// On the first run each kind sends two queries: an empty answer is asked for once more while the
// first-query flag is still up.
void TestKindQueries::emptyAnswers_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("firstRunQueries");
    QTest::newRow("waiting areas") << 1 << QByteArray("Risorse/MapServer/1") << 2;
    QTest::newRow("critical points") << 4 << QByteArray("Rischi/MapServer/0") << 2;
    QTest::newRow("landslide zones") << 5 << QByteArray("Rischi/MapServer/1") << 2;
    QTest::newRow("flood zones") << 6 << QByteArray("Rischi/MapServer/2") << 2;
}

// Uses ReplayedHome because the point is how often a layer is queried, and the number of requests
// must be read only when none is left in flight.
void TestKindQueries::emptyAnswers()
{
    QFETCH(int, position);
    QFETCH(QByteArray, path);
    QFETCH(int, firstRunQueries);
    ReplayedHome home;
    HomeFixture &f = home.f;
    BasicMapHomeView &view = f.start();
    QTRY_VERIFY(view.mapLoaded());
    // The municipality answer zooms, which removes every glow: let it come first.
    QTRY_COMPARE(view.municipalities().arrComuni().size(), 8);
    // No municipality has this identifier, so every query gets an empty answer.
    chooseId(view, "NESSUNO");
    HomeMapLayers &layers = view.mapLayers();
    FeatureKind kind;
    QVERIFY(FeatureKinds::fromPosition(position, &kind));
    const auto run = [&] {
        if (position == 1)
            view.resources().queryFeaturesResource(1, "AreaDiAttesa");
        else if (position == 4)
            view.risks().queryFeaturesPuntiCritici(4);
        else if (position == 5)
            view.risks().queryFeaturesZoneRiscFrana(5);
        else
            view.risks().queryFeaturesZoneRiscAllagamento(6);
    };
    // The glows are set by hand so that the end of the test can tell which of them an empty answer
    // takes away.
    view.resources().setGlow("btnPuntiCritici", true);
    view.resources().setGlow("btnZoneRisFrana", true);
    view.resources().setGlow("btnZoneRisAllagamento", true);
    run();
    QTRY_COMPARE(home.queriesOf(path), firstRunQueries);
    QTRY_VERIFY(view.titleWindow3()->shown());
    // Once every answer is in, nothing is left that could ask again.
    QTRY_VERIFY(home.settled(path));
    // The count is compared again once the layer is settled. The earlier wait ends as soon as two
    // queries are sent and would not notice a third.
    QCOMPARE(home.queriesOf(path), firstRunQueries);
    QVERIFY(!firstQuery(view, kind));
    // The resource kind is left out here; its layer is not required to be hidden after an empty
    // answer.
    if (position != 1) {
        QVERIFY(!layers.layer(kind)->isVisible());
        QCOMPARE(layers.layer(kind)->count(), 0);
    }
    // Once the flag is down an empty answer is not queried again.
    view.titleWindow3()->close();
    // The flag is down now, so this run adds a single query: 2 + 1 = 3. The message was closed
    // first, so that seeing it again can only come from this second answer.
    run();
    QTRY_COMPARE(home.queriesOf(path), firstRunQueries + 1);
    QTRY_VERIFY(view.titleWindow3()->shown());
    QTRY_VERIFY(home.settled(path));
    QCOMPARE(home.queriesOf(path), firstRunQueries + 1);
    // An empty answer removes the glow of its own kind only. With waiting areas or flood zones
    // both of these glows remain.
    QCOMPARE(view.resources().hasGlow("btnPuntiCritici"), position != 4);
    QCOMPARE(view.resources().hasGlow("btnZoneRisFrana"), position != 5);
}

// The flags are lowered and the layers filled by hand, without any query, so each effect checked
// afterwards comes from the event.
void TestKindQueries::clearAllGraphic()
{
    HomeFixture f;
    BasicMapHomeView &view = f.start();
    QTRY_VERIFY(view.mapLoaded());
    HomeMapLayers &layers = view.mapLayers();
    for (FeatureKind k :
         {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::AreaDiAttesa, FeatureKind::ZoneRiscAllagamento}) {
        if (FeatureKinds::isResource(k))
            view.resources().setFirstQuery(false);
        else
            view.risks().setFirstQuery(k, false);
        layers.layer(k)->add(Graphic{});
        layers.layer(k)->setVisible(true);
    }
    // A resource layer that the event does not empty: its graphic is still there at the end.
    layers.layer(FeatureKind::AssociazioniDiVolontariato)->add(Graphic{});
    // The checks follow without waiting, so the event has to be handled before dispatchEvent()
    // returns.
    f.app->app().dispatchEvent(BusEvents::clearAllGraphic);
    for (FeatureKind k :
         {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::AreaDiAttesa, FeatureKind::ZoneRiscAllagamento}) {
        QCOMPARE(layers.layer(k)->count(), 0);
        QVERIFY(!layers.layer(k)->isVisible());
    }
    QCOMPARE(layers.layer(FeatureKind::AssociazioniDiVolontariato)->count(), 1);
    QVERIFY(firstQuery(view, FeatureKind::PuntiCritici));
    QVERIFY(firstQuery(view, FeatureKind::ZoneRiscFrana));
    // Asked for command centres although the flag was lowered through AreaDiAttesa: the resource
    // kinds share it, so raising it shows here too.
    QVERIFY(firstQuery(view, FeatureKind::CentroDiComando));
    // The exception among the four: the flood layer is emptied and hidden like the others, but its
    // first-query flag stays down.
    QVERIFY(!firstQuery(view, FeatureKind::ZoneRiscAllagamento));
}

// Not the guiless macro: the view, its message boxes and its pictures need a GUI application.
QTEST_MAIN(TestKindQueries)
#include "tst_kind_queries.moc"
