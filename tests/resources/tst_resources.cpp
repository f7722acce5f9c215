// The resource menu and its result panel against the sandbox: what each button queries,
// shows and removes, the row tap, the places it opens and the panel's states.
#include "ResourceFixture.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Payload.h"
#include "map/WebMercator.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeResources.h"
#include "screens/shell/MessageBox.h"

namespace {

// Layer paths as they occur in the request addresses. h.queries() counts requests by them; for
// enqueue() they get "/query?" appended and are escaped, because answers are matched by regular
// expression.
const QString WaitingAreas = QStringLiteral("Risorse/MapServer/1");
const QString CommandCentres = QStringLiteral("Risorse/MapServer/2");
const QString Associations = QStringLiteral("Risorse/MapServer/3");

// Goes through the model's data() as a list view would. A role that holds no colour gives an
// invalid QColor, which equals none of the expected ones, so the check fails instead of passing by
// chance.
QColor rowColour(HomeResources &r, int row, int role)
{
    return r.searchResultDGResource()->data(r.searchResultDGResource()->index(row), role).value<QColor>();
}

} // namespace

// Each case builds its own ResourceHome on the stack, so rows, glows, layers and request counts
// start afresh for each function and each data row.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void waitingAreasSecondTapRemovesInsteadOfQuerying();
    void commandCentresAfterWaitingAreas();
    void associationsNeverOnTheMap();
    // Qt Test pairs the two by name: it calls the slot ending in _data first, then runs the test
    // once for each row that slot added. Renaming one without the other breaks the pair.
    void rowTapCentresAtScale_data();
    void rowTapCentresAtScale();
    void symbolTapOpensThePlace();
    void panelTransitions_data();
    void panelTransitions();
    void failedQueryStopsTheBusyList();
};

// Takes one button through query, removal and query again. The number of requests is noted after
// the first answer, must be unchanged after the removal and must be one higher after the third
// tap.
void TestResources::waitingAreasSecondTapRemovesInsteadOfQuerying()
{
    ResourceHome h;
    QVERIFY(h.ready());
    HomeResources &r = h.view().resources();
    h.view().imgMenuRisorse_clickHandler();
    r.btnResource1_clickHandler();
    // From here to the first QTRY the event loop does not run, so these values come from the click
    // handler itself and not from the service's answer.
    QCOMPARE(h.view().currentState(), QStringLiteral("SearchResourceOpen"));
    QVERIFY(r.busyIndicatorListVisible());
    QVERIFY(r.hasGlow("btnResource1"));
    QCOMPARE(r.lblResource(), QStringLiteral("Aree Di Attesa"));
    QCOMPARE(r.iconResourceSelected(), h.view().pictureOf("btnResource1"));
    // The message text and the visibility of its row are separate: a resource button sets the text
    // but leaves the row hidden.
    QCOMPARE(h.view().lblMessage(), QStringLiteral("AreaDiAttesa"));
    QVERIFY(!h.view().groupMessageVisible());
    // QTRY_COMPARE keeps the event loop running until the value fits or its default five seconds
    // are over. A plain QCOMPARE would look before the answer could arrive.
    QTRY_COMPARE(r.searchResultDGResource()->rowCount(), 3);
    QVERIFY(!r.busyIndicatorListVisible());
    QVERIFY(h.layer(FeatureKind::AreaDiAttesa)->isVisible());
    QCOMPARE(h.layer(FeatureKind::AreaDiAttesa)->count(), 3);
    // The list keeps the service's order.
    QCOMPARE(r.resourceResults().first().title, QStringLiteral("Piazza Castelvecchio"));
    // Counting waits until the home has settled, so that a late request of the first tap is not
    // charged to the second.
    QTRY_VERIFY(h.settled());
    const int sent = h.queries(WaitingAreas);

    // Back in the menu, the same button takes the symbols and the rows away.
    r.closeSearchResourceGroup_clickHandler();
    QCOMPARE(h.view().currentState(), QStringLiteral("SearchResourceMenuOpen"));
    r.btnResource1_clickHandler();
    // The removing tap stays in the menu; only a tap that queries opens the result panel.
    QCOMPARE(h.view().currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QVERIFY(!h.layer(FeatureKind::AreaDiAttesa)->isVisible());
    QCOMPARE(h.layer(FeatureKind::AreaDiAttesa)->count(), 0);
    QCOMPARE(r.searchResultDGResource()->rowCount(), 0);
    QVERIFY(!r.hasGlow("btnResource1"));
    // Settling first gives an unwanted request the time to show up. Compared at once, the count
    // could be equal merely because nothing had been sent yet.
    QTRY_VERIFY(h.settled());
    QCOMPARE(h.queries(WaitingAreas), sent);

    // The third tap queries again.
    r.btnResource1_clickHandler();
    QTRY_COMPARE(r.searchResultDGResource()->rowCount(), 3);
    QCOMPARE(h.queries(WaitingAreas), sent + 1);
}

// Changes from one kind to another while the new answer is still out, which is when the old
// symbols are hidden but not yet dropped.
void TestResources::commandCentresAfterWaitingAreas()
{
    ResourceHome h;
    QVERIFY(h.ready());
    HomeResources &r = h.view().resources();
    h.view().imgMenuRisorse_clickHandler();
    r.btnResource1_clickHandler();
    QTRY_COMPARE(h.layer(FeatureKind::AreaDiAttesa)->count(), 3);
    QTRY_VERIFY(h.settled());

    // The command centres' answer is held: until it comes the waiting areas stay on their
    // layer, hidden.
    h.network.enqueue(QRegularExpression::escape(CommandCentres + "/query?"), ReplayNetwork::Answer::passThrough().hold());
    r.closeSearchResourceGroup_clickHandler();
    r.btnResource2_clickHandler();
    QVERIFY(!h.layer(FeatureKind::AreaDiAttesa)->isVisible());
    // Still three graphics although the layer is hidden: the tap changes the visibility, and the
    // answer does the clearing.
    QCOMPARE(h.layer(FeatureKind::AreaDiAttesa)->count(), 3);
    QVERIFY(h.layer(FeatureKind::CentroDiComando)->isVisible());
    QVERIFY(!r.hasGlow("btnResource1"));
    QVERIFY(r.hasGlow("btnResource2"));
    // Busy as every kind is while its answer is awaited.
    QVERIFY(r.busyIndicatorListVisible());
    QCOMPARE(r.lblResource(), QStringLiteral("Centri Di Comando"));
    // No topic: the guide picture opens the plan's elements.
    QCOMPARE(h.view().lblMessage(), QString());
    // The request leaves through the event loop, so the test waits until one answer is really held
    // before it lets it go.
    QTRY_VERIFY(h.network.heldCount() == 1);
    QVERIFY(h.network.release());
    QTRY_COMPARE(h.layer(FeatureKind::CentroDiComando)->count(), 2);
    // Two rows and not five, the old three plus the new two, show that the answer replaces the
    // list instead of adding to it.
    QCOMPARE(h.layer(FeatureKind::AreaDiAttesa)->count(), 0);
    QCOMPARE(r.searchResultDGResource()->rowCount(), 2);
    QCOMPARE(r.resourceResults().first().tipologia, QStringLiteral("CentroDiComando"));
    // With an empty message text the guide falls back to a general topic, which is handed over
    // through the shared store.
    h.view().imgInfo_clickHandler();
    QCOMPARE(h.f.app->app().sharedStore()->text(QString(StoreKeys::showInfoResourceType)), QStringLiteral("Elementi Del Piano"));
}

// Associations have a list but no symbols. A tap on one of their rows therefore opens the details,
// where a row with a place on the map would move the map.
void TestResources::associationsNeverOnTheMap()
{
    ResourceHome h;
    QVERIFY(h.ready());
    HomeResources &r = h.view().resources();
    h.view().imgMenuRisorse_clickHandler();
    r.btnResource1_clickHandler();
    QTRY_COMPARE(h.layer(FeatureKind::AreaDiAttesa)->count(), 3);
    r.closeSearchResourceGroup_clickHandler();
    r.btnAssocDiVolontariato_clickHandler();
    // Emptied at once, before any answer. This differs from the command centres, whose tap leaves
    // the old graphics in place until their own answer comes.
    QCOMPARE(h.layer(FeatureKind::AreaDiAttesa)->count(), 0);
    QVERIFY(!r.hasGlow("btnResource1") && !r.hasGlow("btnAssocDiVolontariato"));
    QCOMPARE(h.view().lblMessage(), QStringLiteral("AssociazioniDiVolontariato"));
    QVERIFY(r.busyIndicatorListVisible());
    QTRY_COMPARE(r.searchResultDGResource()->rowCount(), 2);
    // Checked after the rows have arrived, since it is the answer that could wrongly bring the
    // layer up.
    QVERIFY(!h.layer(FeatureKind::AssociazioniDiVolontariato)->isVisible());
    QCOMPARE(h.queries(Associations), 1);

    // A row opens the association at once and leaves the map where it is.
    const QPointF centre = h.view().map()->center();
    const double scale = h.view().map()->scale();
    r.clickSearchResourceResult(1);
    QCOMPARE(h.view().map()->center(), centre);
    QCOMPARE(h.view().map()->scale(), scale);
    QCOMPARE(h.pushed.size(), 1);
    // The place is written as kind, id and title joined by "%": here the kind
    // AssociazioniDiVolontariato, the id AV-A003-2 and the title Croce Verde Castelvecchio. The
    // same text is pushed as payload and stored as the current item.
    const QString item = QStringLiteral("AssociazioniDiVolontariato%AV-A003-2%Croce Verde Castelvecchio");
    QCOMPARE(h.pushed.first().at(0).toString(), QStringLiteral("Informazioni"));
    QCOMPARE(h.pushed.first().at(1).toString(), item);
    QCOMPARE(h.f.app->app().sharedStore()->text(QString(StoreKeys::currentItemToInfo)), item);
    QCOMPARE(rowColour(r, 1, ResourceListModel::BgColorRole), QColor("#FF6A00"));

    // The info button opens it once, not a second time as a row tap.
    h.stack.popToFirst(Transition::back());
    h.pushed.clear();
    r.infoSearchResourceResult(0);
    QCOMPARE(h.pushed.size(), 1);
    QCOMPARE(rowColour(r, 0, ResourceListModel::BgColorRole), QColor("#FF6A00"));
    // The highlight moves with the tap: row 1, coloured by the tap before, is back to black on
    // white.
    QCOMPARE(rowColour(r, 1, ResourceListModel::BgColorRole), QColor("#FFFFFF"));
    QCOMPARE(rowColour(r, 1, ResourceListModel::TxtColorRole), QColor("#000000"));
}

void TestResources::rowTapCentresAtScale_data()
{
    QTest::addColumn<bool>("waiting");
    // Waiting areas come in degrees (4326), command centres in Web Mercator.
    QTest::newRow("degrees, projected") << true;
    QTest::newRow("web mercator, as it is") << false;
}

// Taps the second row of each kind and expects the map on that record at scale 2000, whichever
// coordinate system the service used.
void TestResources::rowTapCentresAtScale()
{
    QFETCH(bool, waiting);
    ResourceHome h;
    QVERIFY(h.ready());
    HomeResources &r = h.view().resources();
    h.view().imgMenuRisorse_clickHandler();
    waiting ? r.btnResource1_clickHandler() : r.btnResource2_clickHandler();
    // The two kinds bring three and two rows. The test needs only index 1, so two rows are enough
    // for both.
    QTRY_VERIFY(r.searchResultDGResource()->rowCount() >= 2);
    const SearchResultsResources record = r.resourceResults().at(1);
    // Makes sure that the data row really tests its own branch. 102100 is the Web Mercator id used
    // by ArcGIS services.
    QCOMPARE(record.point.wkid, waiting ? 4326 : 102100);
    const QPointF p = record.point.point();
    // The map's centre is in Web Mercator, so degrees must be projected first. Passed on as they
    // are, a point such as 9.2, 44.1 would put the centre about 45 metres from the projection's
    // origin.
    const QPointF expected = waiting ? WebMercator::fromGeographic(p.x(), p.y()) : p;
    r.clickSearchResourceResult(1);
    const QPointF centre = h.view().map()->center();
    // The centre may be off by less than 0.01 map units, which allows for rounding on the way
    // through the map. On failure the message prints the centre reached.
    QVERIFY2(QLineF(centre, expected).length() < 0.01, qPrintable(QStringLiteral("%1 %2").arg(centre.x()).arg(centre.y())));
    QVERIFY(qAbs(h.view().map()->scale() - 2000) < 0.5);
    // Unlike an association, a row with a point moves the map and is marked as selected, but opens
    // no view.
    QCOMPARE(h.pushed.size(), 0);
    QCOMPARE(r.searchResultDGResource()->selectedRow(), 1);
    QCOMPARE(rowColour(r, 1, ResourceListModel::TxtColorRole), QColor("#FFFFFF"));
    QCOMPARE(rowColour(r, 0, ResourceListModel::BgColorRole), QColor("#FFFFFF"));
}

// Follows a symbol from the layer to the details view, then feeds the same path from a bus
// payload.
void TestResources::symbolTapOpensThePlace()
{
    ResourceHome h;
    QVERIFY(h.ready());
    h.view().imgMenuRisorse_clickHandler();
    h.view().resources().btnResource1_clickHandler();
    GraphicsLayer *areas = h.layer(FeatureKind::AreaDiAttesa);
    QTRY_COMPARE(areas->count(), 3);
    // Each graphic carries its search result in its attributes. The copy is taken before the tap
    // and gives the coordinates to compare with.
    const auto record = areas->graphics().first().attributes.value<SearchResultsResources>();
    MapModel *map = h.view().map();
    // Puts the symbol in the middle of the map, so that the screen position worked out next lies
    // inside the visible part.
    map->centerAt(areas->graphics().first().geometry.point());
    QVERIFY(map->tap(map->toScreen(areas->graphics().first().geometry.point())));
    QCOMPARE(h.pushed.size(), 1);
    QCOMPARE(h.pushed.first().at(1).toString(), QStringLiteral("AreaDiAttesa%AA-A003-1%Piazza Castelvecchio"));
    SharedStore &store = *h.f.app->app().sharedStore();
    QCOMPARE(store.text(QString(StoreKeys::destinationLatitude)), record.lat);
    QCOMPARE(store.text(QString(StoreKeys::destinationLongitude)), record.longitude);
    // Without this check the two comparisons above would also pass with empty text on both sides.
    QVERIFY(!record.lat.isEmpty());
    QCOMPARE(h.pushed.first().at(2).value<Transition>(), Transition::coverSlide(Transition::Left));

    // A payload from the bus with a "%" in its title keeps its fields apart.
    h.stack.popToFirst(Transition::back());
    // The arguments are id, title, latitude, longitude and kind, while the stored item reads kind,
    // id, title. Cutting the raw text at each "%" would give four pieces, with "Piazza 50" and "
    // Sud" apart; the split must give back three.
    h.view().resources().showResourceInfo(Payload::resourceInformation("AA-9", "Piazza 50% Sud", "44.1", "9.2", "AreaDiAttesa"));
    QCOMPARE(store.text(QString(StoreKeys::destinationLongitude)), QStringLiteral("9.2"));
    QCOMPARE(Payload::split(store.text(QString(StoreKeys::currentItemToInfo))),
             (QStringList{"AreaDiAttesa", "AA-9", "Piazza 50% Sud"}));
}

// Each row names the state to start from, the control to use and the state expected afterwards.
// "close" and "menu" lead one step back from the results, whereas "reset" goes straight to the
// map.
void TestResources::panelTransitions_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("to");
    const QString menu = QStringLiteral("SearchResourceMenuOpen");
    const QString open = QStringLiteral("SearchResourceOpen");
    QTest::newRow("close: menu to map") << menu << "close"
                                        << "Base";
    QTest::newRow("close: results to menu") << open << "close" << menu;
    QTest::newRow("close: map stays") << "Base"
                                      << "close"
                                      << "Base";
    QTest::newRow("close: alert panel stays") << "ShowAllerta"
                                              << "close"
                                              << "ShowAllerta";
    QTest::newRow("menu picture: menu to map") << menu << "menu"
                                               << "Base";
    QTest::newRow("menu picture: results to menu") << open << "menu" << menu;
    QTest::newRow("menu picture: map to menu") << "Base"
                                               << "menu" << menu;
    QTest::newRow("reset: results to map") << open << "reset"
                                           << "Base";
    QTest::newRow("reset: menu to map") << menu << "reset"
                                        << "Base";
    QTest::newRow("associations: menu to results") << menu << "associations" << open;
    // The control is the event's own name here. It matches none of the button words, so
    // panelTransitions() dispatches it on the bus.
    QTest::newRow("leaving the search") << open << QString(BusEvents::hideSearchResource) << "Base";
}

void TestResources::panelTransitions()
{
    QFETCH(QString, from);
    QFETCH(QString, control);
    QFETCH(QString, to);
    ResourceHome h;
    QVERIFY(h.ready());
    HomeResources &r = h.view().resources();
    // The state is set directly, so a row can start anywhere without the taps and queries that
    // would lead there.
    h.view().setCurrentState(from);
    if (control == QLatin1String("close"))
        r.closeSearchResourceGroup_clickHandler();
    else if (control == QLatin1String("menu"))
        h.view().imgMenuRisorse_clickHandler();
    else if (control == QLatin1String("reset"))
        r.btnResource3_clickHandler();
    else if (control == QLatin1String("associations"))
        r.btnAssocDiVolontariato_clickHandler();
    else
        h.f.app->app().dispatchEvent(control);
    // Compared without waiting: the change of state must be done when the handler or the dispatch
    // returns.
    QCOMPARE(h.view().currentState(), to);
}

void TestResources::failedQueryStopsTheBusyList()
{
    ResourceHome h;
    QVERIFY(h.ready());
    HomeResources &r = h.view().resources();
    // One queued failure for the one query this test sends.
    h.network.enqueue(QRegularExpression::escape(WaitingAreas + "/query?"), ReplayNetwork::Answer::httpError(500));
    h.view().imgMenuRisorse_clickHandler();
    r.btnResource1_clickHandler();
    // Seen busy first; otherwise the wait for "not busy" would also pass if the indicator had
    // never come on.
    QVERIFY(r.busyIndicatorListVisible());
    QTRY_VERIFY(!r.busyIndicatorListVisible());
    QTRY_VERIFY(h.settled());
    QCOMPARE(r.searchResultDGResource()->rowCount(), 0);
    // A failed resource query stays quiet: an empty list and neither of the two windows.
    QVERIFY(!h.view().titleWindow3()->shown());
    QVERIFY(!h.view().titleWindow1()->shown());
}

// The test class is declared in this .cpp, so the moc file included below is what supplies the
// code behind its Q_OBJECT.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
