// The real window on the sandbox, Borgo d'Allodra: the resource menu, waiting areas on the map
// and in the list, a row and a symbol tapped, command centres, associations, the risk menu with
// critical points and both zone layers, and the box for a kind the municipality lacks.
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeResources.h"
#include "screens/home/HomeRisks.h"
#include "screens/places/InfoView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// One long walk through a single running application, where each test begins in the state the one
// before it left. The waiting areas listed early on serve the row, scrolling and symbol tests; the
// resource tests end back at Base, the risk menu stays open for the zone test, and that test
// closes it again. A test run alone or moved would miss its starting point. Taps go in through the
// window, and results are read from the view objects, the layers, the view stack and the request
// log.
class TestResourceWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void resourceMenu();
    void waitingAreasOnMapAndInList();
    void rowTapCentresAndColoursTheRow();
    void listKeepsItsPlaceWhenItemsChange();
    void symbolTapOpensThePlace();
    void commandCentresAndAssociations();
    void riskMenuWithCriticalPoints();
    void zonesShownAndHiddenWithoutQuery();
    void resourceNotFound();

private:
    BasicMapHomeView *home() const { return m_run->home(); }
    HomeResources &resources() const { return home()->resources(); }
    QQuickItem *item(const QString &name) const { return m_run->item(name); }
    QQuickItem *row(int index) const;
    bool tapMapAt(const QPointF &mapPoint);
    bool backHome();

    std::unique_ptr<RunningApp> m_run;
};

// Asks the list for the item that shows the given row. The result is null when the list is missing
// or has no item for that row at the moment, which is why callers wait for it with QTRY_VERIFY
// after the rows have changed.
QQuickItem *TestResourceWalk::row(int index) const
{
    QQuickItem *list = item(QStringLiteral("searchResultDGResource"));
    QQuickItem *found = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, found), Q_ARG(int, index));
    return found;
}

// Takes the point from map coordinates to the map item, then to the window, and clicks the nearest
// pixel. True means that the click was sent, not that it hit a symbol, so callers check the view
// stack afterwards. The point must be in the visible part of the map.
bool TestResourceWalk::tapMapAt(const QPointF &mapPoint)
{
    QQuickItem *map = item(QStringLiteral("myMap"));
    if (!map)
        return false;
    const QPointF scene = map->mapToScene(home()->map()->toScreen(mapPoint));
    QTest::mouseClick(m_run->window, Qt::LeftButton, {}, scene.toPoint());
    return true;
}

bool TestResourceWalk::backHome()
{
    m_run->backKey();
    // The quiet check runs once the depth is back to 1, so the next tap doesn't fall into the
    // closing view.
    return QTest::qWaitFor([this] { return m_run->mainStack()->depth() == 1 && m_run->waitQuiet(); }, 5000);
}

void TestResourceWalk::initTestCase()
{
    // Recorded: the walk counts the queries and answers one kind with nothing.
    m_run = std::make_unique<RunningApp>(true, true);
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    QVERIFY(QTest::qWaitForWindowExposed(m_run->window));
    // home() is tested first because the view may not be there yet while the window loads.
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->btnEntraEnabled(), 10000);
    QTRY_VERIFY(item(QStringLiteral("btnEntra")));
    QVERIFY(m_run->tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(home()->currentState(), QStringLiteral("Base"));
}

void TestResourceWalk::resourceMenu()
{
    QVERIFY(m_run->tap(QStringLiteral("imgMenuRisorse")));
    QTRY_COMPARE(home()->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    for (const char *name :
         {"btnResource1", "btnResource2", "btnAssocDiVolontariato", "btnResource3", "closeSearchResourceGroup", "imgInfo"}) {
        QQuickItem *button = item(QLatin1String(name));
        // The name is passed as the message, so a failure tells which of the buttons is missing.
        QVERIFY2(button, name);
    }
    QVERIFY(m_run->shot(QStringLiteral("resources_menu.png")));
}

void TestResourceWalk::waitingAreasOnMapAndInList()
{
    QVERIFY(m_run->tap(QStringLiteral("btnResource1")));
    QTRY_COMPARE(home()->currentState(), QStringLiteral("SearchResourceOpen"));
    // A long list is needed here: the scrolling test later moves it down by 1200 and must have
    // rows enough for that.
    QTRY_VERIFY_WITH_TIMEOUT(resources().searchResultDGResource()->rowCount() >= 150, 10000);
    GraphicsLayer *areas = home()->mapLayers().layer(FeatureKind::AreaDiAttesa);
    QVERIFY(areas->isVisible());
    // One symbol for each listed row, so nothing is listed without being drawn.
    QCOMPARE(areas->count(), resources().searchResultDGResource()->rowCount());
    QVERIFY(resources().hasGlow(QStringLiteral("btnResource1")));
    QTRY_VERIFY(row(0));
    QVERIFY(m_run->shot(QStringLiteral("resources_waiting_areas.png")));
}

void TestResourceWalk::rowTapCentresAndColoursTheRow()
{
    QQuickItem *first = row(0);
    QVERIFY(first);
    // Left of the info button.
    QTest::mouseClick(m_run->window, Qt::LeftButton, {}, first->mapToScene(QPointF(40, first->height() / 2)).toPoint());
    QTRY_COMPARE(resources().searchResultDGResource()->selectedRow(), 0);
    // The tap also sets the scale to 2000. The tolerance of 1 allows for rounding in the map's own
    // calculation.
    QVERIFY(qAbs(home()->map()->scale() - 2000) < 1);
    QCOMPARE(first->property("color").value<QColor>(), QColor("#FF6A00"));
    // A tap on a waiting area's row stays on the map, unlike a tap on an association's row, which
    // opens its page.
    QCOMPARE(m_run->mainStack()->depth(), 1);
    QVERIFY(m_run->shot(QStringLiteral("resources_row_selected.png")));
}

// Replaces the records twice while the list is scrolled down, once with one row fewer and once
// with a row more. The position must stay at 1200 both times and not jump back to the top.
void TestResourceWalk::listKeepsItsPlaceWhenItemsChange()
{
    QQuickItem *list = item(QStringLiteral("searchResultDGResource"));
    QVERIFY(list);
    list->setProperty("contentY", 1200);
    QTRY_COMPARE(list->property("contentY").toReal(), 1200.0);
    ResourceListModel *model = resources().searchResultDGResource();
    QList<SearchResultsResources> fewer = model->records();
    // The last row goes, far below the visible part, so the rows in view stay the same.
    fewer.removeLast();
    model->setRecords(fewer);
    QCoreApplication::processEvents();
    QCOMPARE(list->property("contentY").toReal(), 1200.0);
    // Appends a copy of the first result, which brings the row count back to what it was. mid(0,
    // 1) would give an empty list instead of failing if there were no results.
    model->setRecords(model->records() + resources().resourceResults().mid(0, 1));
    QVERIFY(m_run->waitQuiet());
    QCOMPARE(list->property("contentY").toReal(), 1200.0);
    // Scrolled back to the top for the tests that follow.
    list->setProperty("contentY", 0);
}

void TestResourceWalk::symbolTapOpensThePlace()
{
    const SearchResultsResources piazza = resources().resourceResults().first();
    QCOMPARE(piazza.id, QStringLiteral("AA-A001-1"));
    GraphicsLayer *areas = home()->mapLayers().layer(FeatureKind::AreaDiAttesa);
    QPointF where;
    // The symbol is found by the record stored in its attributes and not by its position in the
    // layer. With no match the point stays at 0,0, and the check for the opened view is what would
    // fail.
    for (const Graphic &g : areas->graphics())
        if (g.attributes.value<SearchResultsResources>().id == piazza.id)
            where = g.geometry.point();
    QVERIFY(m_run->waitQuiet());
    QVERIFY(tapMapAt(where));
    QTRY_COMPARE(m_run->mainStack()->depth(), 2);
    QCOMPARE(m_run->mainStack()->currentView(), QStringLiteral("Informazioni"));
    InfoView *info = nullptr;
    // The assignment is repeated at each try until the view exists, so the pointer is set once the
    // check has passed.
    QTRY_VERIFY(info = m_run->window->findChild<InfoView *>());
    QTRY_VERIFY_WITH_TIMEOUT(!info->descrizione().isEmpty() && !info->busyIndicatorVisible(), 8000);
    QCOMPARE(info->currentState(), QStringLiteral("AreaDiAttesa"));
    QVERIFY(!info->foto().isEmpty());
    QVERIFY(!info->indirizzo().isEmpty());
    QVERIFY(info->btnSearchRouteVisible());
    // The item is handed to the details view through the shared store as kind, id and title joined
    // by "%", here "AreaDiAttesa%AA-A001-1%" followed by the title.
    QCOMPARE(m_run->app->sharedStore()->text(StoreKeys::currentItemToInfo),
             QStringLiteral("AreaDiAttesa%AA-A001-1%") + piazza.title);
    QVERIFY(m_run->shot(QStringLiteral("resources_place.png")));
    QVERIFY(backHome());
    // Coming back must find the result panel still open; the next test starts by closing it.
    QCOMPARE(home()->currentState(), QStringLiteral("SearchResourceOpen"));
}

void TestResourceWalk::commandCentresAndAssociations()
{
    QVERIFY(m_run->tap(QStringLiteral("closeSearchResourceGroup")));
    QTRY_COMPARE(home()->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QVERIFY(m_run->tap(QStringLiteral("btnResource2")));
    QTRY_COMPARE(resources().searchResultDGResource()->rowCount(), 2);
    QTRY_COMPARE(home()->mapLayers().layer(FeatureKind::CentroDiComando)->count(), 2);
    // Choosing another kind hides the waiting areas.
    QVERIFY(!home()->mapLayers().layer(FeatureKind::AreaDiAttesa)->isVisible());
    // Out to the municipality's extent, so both centres show.
    home()->map()->setExtent(home()->municipalities().municipalityExtent());
    QVERIFY(m_run->shot(QStringLiteral("resources_command_centres.png")));

    QVERIFY(m_run->tap(QStringLiteral("closeSearchResourceGroup")));
    QTRY_COMPARE(home()->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QVERIFY(m_run->tap(QStringLiteral("btnAssocDiVolontariato")));
    QTRY_COMPARE(resources().searchResultDGResource()->rowCount(), 2);
    QCOMPARE(resources().lblResource(), QStringLiteral("Ass. Di Volontariato"));
    // Associations live in the list alone, so their layer stays hidden and the details are reached
    // through a row.
    QVERIFY(!home()->mapLayers().layer(FeatureKind::AssociazioniDiVolontariato)->isVisible());
    QTRY_VERIFY(row(1));
    QVERIFY(m_run->shot(QStringLiteral("resources_associations.png")));
    // The same spot as in the waiting areas test, 40 from the left edge at half height. Here it
    // must open the details view.
    QTest::mouseClick(m_run->window, Qt::LeftButton, {}, row(1)->mapToScene(QPointF(40, row(1)->height() / 2)).toPoint());
    QTRY_COMPARE(m_run->mainStack()->depth(), 2);
    InfoView *info = nullptr;
    QTRY_VERIFY(info = m_run->window->findChild<InfoView *>());
    QTRY_VERIFY_WITH_TIMEOUT(!info->descrizione().isEmpty(), 8000);
    QCOMPARE(info->currentState(), QStringLiteral("AssociazioniDiVolontariato"));
    QVERIFY(m_run->shot(QStringLiteral("resources_association_details.png")));
    QVERIFY(backHome());
    // Back to the map by the reset button.
    QVERIFY(m_run->tap(QStringLiteral("closeSearchResourceGroup")));
    QTRY_VERIFY(item(QStringLiteral("btnResource3")));
    QVERIFY(m_run->tap(QStringLiteral("btnResource3")));
    QTRY_COMPARE(home()->currentState(), QStringLiteral("Base"));
}

void TestResourceWalk::riskMenuWithCriticalPoints()
{
    QVERIFY(m_run->tap(QStringLiteral("imgMenuRischi")));
    QTRY_VERIFY(item(QStringLiteral("groupRischi"))
                && item(QStringLiteral("groupRischi"))->property("menuScale").toReal() == 1.0);
    QVERIFY(item(QStringLiteral("btnCloseGroupRischi")));
    QVERIFY(m_run->shot(QStringLiteral("risks_menu.png")));

    QVERIFY(m_run->tap(QStringLiteral("btnPuntiCritici")));
    // Checked straight after the tap, without waiting: the message must not depend on the answer
    // of the server.
    QVERIFY(home()->groupMessageVisible());
    QCOMPARE(home()->lblMessage(), QStringLiteral("Punti Critici"));
    GraphicsLayer *points = home()->mapLayers().layer(FeatureKind::PuntiCritici);
    QTRY_COMPARE(points->count(), 3);
    QVERIFY(points->isVisible());
    QTRY_VERIFY(item(QStringLiteral("lblMessage")));
    // Still there after the points are drawn, so the arrival of the answer doesn't cut the message
    // short.
    QVERIFY(home()->groupMessageVisible());
    QVERIFY(m_run->shot(QStringLiteral("risks_critical_points.png")));
    // The row names the layer for three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!home()->groupMessageVisible(), 4000);
    QVERIFY(!item(QStringLiteral("groupMessage")));

    const Graphic g = points->graphics().at(0);
    QVERIFY(tapMapAt(g.geometry.point()));
    QTRY_COMPARE(m_run->mainStack()->depth(), 2);
    InfoView *info = nullptr;
    QTRY_VERIFY(info = m_run->window->findChild<InfoView *>());
    QTRY_COMPARE(info->currentState(), QStringLiteral("PuntoCritico"));
    QTRY_VERIFY_WITH_TIMEOUT(!info->descrizione().isEmpty(), 8000);
    QVERIFY(m_run->shot(QStringLiteral("risks_critical_point_details.png")));
    QVERIFY(backHome());
}

// Zones are fetched once. After that their buttons switch the layer's visibility and leave its
// features in place, which the request count before and after proves.
void TestResourceWalk::zonesShownAndHiddenWithoutQuery()
{
    GraphicsLayer *flood = home()->mapLayers().layer(FeatureKind::ZoneRiscAllagamento);
    GraphicsLayer *landslide = home()->mapLayers().layer(FeatureKind::ZoneRiscFrana);
    QTRY_VERIFY(item(QStringLiteral("btnZoneRisAllagamento")));
    QVERIFY(m_run->tap(QStringLiteral("btnZoneRisAllagamento")));
    QTRY_COMPARE(flood->count(), 3);
    QVERIFY(m_run->tap(QStringLiteral("btnZoneRisFrana")));
    QCOMPARE(home()->lblMessage(), QStringLiteral("Zone A Rischio Frana"));
    QTRY_COMPARE(landslide->count(), 3);
    QVERIFY(m_run->shot(QStringLiteral("risks_both_zones.png")));
    // The pattern covers both zone layers, 1 and 2. The count is taken after both have been drawn,
    // so it already includes their first queries.
    const int sent = m_run->network.sentCount(QStringLiteral("Rischi/MapServer/[12]/query"));
    QVERIFY(m_run->tap(QStringLiteral("btnZoneRisAllagamento")));
    QVERIFY(m_run->tap(QStringLiteral("btnZoneRisFrana")));
    QVERIFY(!flood->isVisible() && !landslide->isVisible());
    QVERIFY(m_run->shot(QStringLiteral("risks_zones_hidden.png")));
    QVERIFY(m_run->tap(QStringLiteral("btnZoneRisFrana")));
    QVERIFY(landslide->isVisible() && landslide->count() == 3);
    // A query started by the taps would be in the log by now, so an unchanged count really means
    // that none was sent.
    QVERIFY(m_run->waitQuiet());
    QCOMPARE(m_run->network.sentCount(QStringLiteral("Rischi/MapServer/[12]/query")), sent);
    // Tidies up: the landslides are hidden again, the critical points from the test before are
    // tapped off and the menu is closed.
    QVERIFY(m_run->tap(QStringLiteral("btnZoneRisFrana")));
    QVERIFY(m_run->tap(QStringLiteral("btnPuntiCritici")));
    QVERIFY(m_run->tap(QStringLiteral("btnCloseGroupRischi")));
    QTRY_VERIFY(!item(QStringLiteral("groupRischi")));
}

void TestResourceWalk::resourceNotFound()
{
    // As for a municipality without associations: the first answer and its retry are empty.
    const QByteArray none = R"({"displayFieldName":"Nome","fields":[],"features":[]})";
    m_run->network.clearSent();
    // Two are queued because the application asks once more after an empty answer. With one, the
    // second request would get the real associations and the box would not be the last word.
    for (int i = 0; i < 2; ++i)
        m_run->network.enqueue(QStringLiteral("Risorse/MapServer/3/query"), ReplayNetwork::Answer::json(none));
    QVERIFY(m_run->tap(QStringLiteral("imgMenuRisorse")));
    QTRY_VERIFY(item(QStringLiteral("btnAssocDiVolontariato")));
    QVERIFY(m_run->tap(QStringLiteral("btnAssocDiVolontariato")));
    QTRY_VERIFY(home()->titleWindow3()->shown());
    // The first query and its single retry; the log was cleared above, so the associations asked
    // for earlier in the walk don't count.
    QTRY_COMPARE(m_run->network.sentCount(QStringLiteral("Risorse/MapServer/3/query")), 2);
    QCOMPARE(home()->currentState(), QStringLiteral("SearchResourceOpen"));
    // The panel is open but empty, and the busy sign must be gone as well, since the search has
    // ended.
    QCOMPARE(resources().searchResultDGResource()->rowCount(), 0);
    QVERIFY(!resources().busyIndicatorListVisible());
    QVERIFY(m_run->shot(QStringLiteral("resources_not_found.png")));
}

QTEST_MAIN(TestResourceWalk)
#include "tst_resource_walk.moc"
