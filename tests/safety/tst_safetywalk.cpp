/*
 * Drives the real application window through one continuous story with taps, a long press and
 * typed keys, then checks both what the screens show and what the stores keep. The test functions
 * share one RunningApp and depend on their order, because each starts from the screen and data the
 * one before it left. The place saved by the long press is renamed, asked about while a server
 * fault is set, and named in the home's alert line; the position stored along the way later
 * decides which waiting area comes first. Answers arrive through the event loop, so the code waits
 * for a state before it reads values from it.
 */
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "support/RunningApp.h"

#include "domain/MyPlaces.h"
#include "map/MapModel.h"
#include "map/WebMercator.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeResources.h"
#include "screens/home/ResourceListModel.h"
#include "screens/places/InfoView.h"
#include "screens/safety/SicurezzaView.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The real window on the sandbox: a place saved by holding a finger on the map, then
// "Sono al sicuro?" for it and for the position.
class TestSafetyWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void holdOnTheMapSavesAPlace();
    void theScreenAnswersForEachPlace();
    void failedServerShowsTheKeptAnswer();
    void homeLineForAPlaceUnderAlert();
    void waitingAreasNearestFirst();
    void nearestAreaOpensItsDetails();

private:
    QQuickItem *item(const QString &name) const { return m_run->item(name); }
    QString text(const QString &name) const
    {
        QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("<none>");
    }
    // Looked up again on each call, because the view comes and goes as the tests leave and reopen
    // the screen. It is null while the screen is closed, hence the rows() && guard in the waits.
    SafetyRows *rows() const
    {
        auto *view = m_run->window->findChild<SicurezzaView *>();
        return view ? view->rows() : nullptr;
    }

    // One instance for the whole class, made in initTestCase(). Creating it anew per test would
    // lose the saved place and the open screen that the next test starts from.
    std::unique_ptr<RunningApp> m_run;
};

void TestSafetyWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    // The municipality is stored before load(), so the app starts with it already chosen. ITA1 is
    // the alert area that the home line test counts on later.
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    QVERIFY(QTest::qWaitForWindowExposed(m_run->window));
    // home() is tested first because the wait may begin before the home view exists.
    QTRY_VERIFY_WITH_TIMEOUT(m_run->home() && m_run->home()->btnEntraEnabled(), 10000);
    QTRY_VERIFY(item(QStringLiteral("btnEntra")));
    QVERIFY(m_run->tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(m_run->home()->currentState(), QStringLiteral("Base"));
}

void TestSafetyWalk::holdOnTheMapSavesAPlace()
{
    // A point inside one of Borgo's flood zones (class 2), held for longer than a tap.
    QQuickItem *map = item(QStringLiteral("myMap"));
    QVERIFY(map);
    // fromGeographic() takes longitude first, then latitude. The result goes from map to item
    // coordinates, and mapToScene() then gives the window coordinates that the mouse events need.
    const QPointF onScreen = m_run->home()->map()->toScreen(WebMercator::fromGeographic(9.0580491, 44.3685287));
    const QPoint at = map->mapToScene(onScreen).toPoint();
    QVERIFY(QRect(QPoint(), m_run->window->size()).contains(at));
    // The button stays down while the wait below runs the event loop, so the hold can grow longer
    // than a tap. Releasing it before the message appears could turn the gesture into a plain tap.
    QTest::mousePress(m_run->window, Qt::LeftButton, {}, at);
    QTRY_VERIFY(text(QStringLiteral("lblTitleWindows1")).startsWith(QLatin1String("Luogo salvato come \"Casa\"")));
    QTest::mouseRelease(m_run->window, Qt::LeftButton, {}, at);
    QVERIFY(m_run->shot(QStringLiteral("sicuro-1-luogo-salvato.png")));
    // Reads the place back from the store, which shows it was saved and not just announced in the
    // message.
    const QList<MyPlace> places = MyPlaces::fromJson(m_run->app->encryptedStore().value(MyPlaces::StoreKey));
    QCOMPARE(places.size(), 1);
    QCOMPARE(places.first().name, QStringLiteral("Casa"));
    // toPoint() rounds to a whole pixel, so the saved latitude can differ a little from the one
    // asked for. The 0.001 degrees allowed are about 111 m.
    QVERIFY(std::abs(places.first().latitude - 44.3685287) < 0.001);
    QVERIFY(m_run->tap(QStringLiteral("messageBoxClose")));
    QTRY_VERIFY(!item(QStringLiteral("lblTitleWindows1")));
}

void TestSafetyWalk::theScreenAnswersForEachPlace()
{
    // The position the home keeps after a fix, outside every zone.
    m_run->app->sharedStore()->setValue(StoreKeys::currentLatitude, QStringLiteral("44.380000"));
    m_run->app->sharedStore()->setValue(StoreKeys::currentLongitude, QStringLiteral("9.0400000"));
    QVERIFY(m_run->tap(QStringLiteral("btnSicuro")));
    // Row 0 is the current position and row 1 the saved place. The same index ends the item names
    // used further on, such as btnRinomina1 and lblAreaAttesa0.
    QTRY_VERIFY(rows() && rows()->rowCount() == 2);
    // Both rows must have finished before they are copied: here and home are values and would not
    // follow a later update.
    QTRY_VERIFY_WITH_TIMEOUT(!rows()->at(0).busy && !rows()->at(1).busy, 10000);
    const SafetyRows::Row here = rows()->at(0);
    QCOMPARE(here.name, QStringLiteral("Qui"));
    QCOMPARE(here.municipality, QStringLiteral("Comune: Borgo d'Allodra"));
    QCOMPARE(here.zones, QStringLiteral("Fuori dalle zone a rischio del piano"));
    QCOMPARE(here.nearest, QStringLiteral("Area di attesa più vicina: Area di attesa 4 - Via Roma, 286 m"));
    QVERIFY(here.oggi.startsWith(QLatin1String("Oggi: ")) && !here.oggi.contains(QLatin1String("non disponibile")));
    const SafetyRows::Row home = rows()->at(1);
    QCOMPARE(home.name, QStringLiteral("Casa"));
    QCOMPARE(home.zones, QStringLiteral("In zona a rischio allagamento, classe 2"));
    QVERIFY(home.removable);
    QVERIFY(m_run->shot(QStringLiteral("sicuro-2-risposte.png")));
    // Renamed with the keyboard: the name is kept, its answer stays with it.
    QVERIFY(m_run->tap(QStringLiteral("btnRinomina1")));
    QTRY_VERIFY(item(QStringLiteral("txtNomeLuogo1")));
    // Selects the old name so that typing replaces it; otherwise the new text would be added to
    // "Casa".
    QTest::keyClick(m_run->window, Qt::Key_A, Qt::ControlModifier);
    // QByteArrayLiteral leaves the closing null out of the loop, which a bare string literal would
    // send as one more key.
    for (const char c : QByteArrayLiteral("Casa al mare"))
        QTest::keyClick(m_run->window, c);
    QTest::keyClick(m_run->window, Qt::Key_Return);
    QTRY_COMPARE(rows()->at(1).name, QStringLiteral("Casa al mare"));
    QCOMPARE(rows()->at(1).zones, QStringLiteral("In zona a rischio allagamento, classe 2"));
    QCOMPARE(MyPlaces::fromJson(m_run->app->encryptedStore().value(MyPlaces::StoreKey)).first().name,
             QStringLiteral("Casa al mare"));
    // The answer is kept with its date for a visit without network.
    const QList<MyPlace> places = MyPlaces::fromJson(m_run->app->encryptedStore().value(MyPlaces::StoreKey));
    // Checked before the next line dereferences it; QVERIFY leaves the function when it fails.
    QVERIFY(places.first().last);
    QCOMPARE(places.first().last->answer.zones.size(), 1);
}

void TestSafetyWalk::failedServerShowsTheKeptAnswer()
{
    QVERIFY(m_run->tap(QStringLiteral("btnBack")));
    // The old view must be gone before the screen is opened again, or rows() could find its
    // finished answers and the waits would pass at once.
    QTRY_VERIFY(!m_run->window->findChild<SicurezzaView *>());
    // The fault covers the risk service alone and stays on until clearFaults() below, so the
    // reopened screen must fall back on the answer stored by the previous test.
    QVERIFY(m_run->server.setFaultFromJson(R"({"path":"/arcgis/rest/services/Allodra/Rischi","kind":"error","status":500})"));
    QTRY_VERIFY(item(QStringLiteral("btnSicuro")));
    QVERIFY(m_run->tap(QStringLiteral("btnSicuro")));
    QTRY_VERIFY(rows() && rows()->rowCount() == 2);
    QTRY_VERIFY_WITH_TIMEOUT(rows()->at(1).failed, 10000);
    const SafetyRows::Row home = rows()->at(1);
    QVERIFY2(home.status.contains(QLatin1String("Ultimo controllo")), qPrintable(home.status));
    QCOMPARE(home.zones, QStringLiteral("In zona a rischio allagamento, classe 2"));
    QVERIFY(item(QStringLiteral("btnRiprova1")));
    QVERIFY(m_run->shot(QStringLiteral("sicuro-3-senza-server.png")));
    // Back on its feet, "Riprova" asks again and the answer is fresh.
    m_run->server.clearFaults();
    QVERIFY(m_run->tap(QStringLiteral("btnRiprova1")));
    // Both flags are needed: a row that is merely no longer failed could still be waiting for its
    // new answer.
    QTRY_VERIFY_WITH_TIMEOUT(!rows()->at(1).failed && !rows()->at(1).busy, 10000);
    QVERIFY(rows()->at(1).status.startsWith(QLatin1String("Aggiornato")));
}

void TestSafetyWalk::homeLineForAPlaceUnderAlert()
{
    // The sandbox's bulletin puts Borgo's area (ITA1) at orange today: the home says so for the place.
    QVERIFY(m_run->tap(QStringLiteral("btnBack")));
    QTRY_VERIFY(!m_run->window->findChild<SicurezzaView *>());
    // Sent by the test itself, so the wait does not depend on when the app would raise the event.
    m_run->app->dispatchEvent(BusEvents::reloadXML, QString());
    QTRY_VERIFY_WITH_TIMEOUT(m_run->home()->safetyLine().startsWith(QLatin1String("Casa al mare: allerta arancione")), 10000);
    // The distance is measured from the saved place, so the area differs from the one for "Qui":
    // number 111 at 201 m here, number 4 at 286 m there.
    QCOMPARE(m_run->home()->safetyLine(),
             QStringLiteral("Casa al mare: allerta arancione, zona a rischio allagamento — area di attesa più vicina: "
                            "Area di attesa 111 - Via Fontana Vecchia, 201 m"));
    QTRY_VERIFY(item(QStringLiteral("lblSafetyLine")));
    QVERIFY(m_run->shot(QStringLiteral("sicuro-4-riga-home.png")));
    m_run->tap(item(QStringLiteral("lblSafetyLine")));
    QTRY_VERIFY(m_run->window->findChild<SicurezzaView *>());
}

void TestSafetyWalk::waitingAreasNearestFirst()
{
    // Standing by Via Roma (the position stored earlier), its waiting area heads the list.
    QVERIFY(m_run->waitQuiet());
    QVERIFY(m_run->tap(QStringLiteral("btnBack")));
    QTRY_VERIFY(!m_run->window->findChild<SicurezzaView *>());
    QTRY_VERIFY(item(QStringLiteral("imgMenuRisorse")));
    QVERIFY(m_run->tap(QStringLiteral("imgMenuRisorse")));
    QTRY_VERIFY(item(QStringLiteral("btnResource1")));
    QVERIFY(m_run->tap(QStringLiteral("btnResource1")));
    ResourceListModel *list = m_run->home()->resources().searchResultDGResource();
    // Waiting for a long list also keeps first() below from being called on an empty one.
    QTRY_VERIFY_WITH_TIMEOUT(list->rowCount() > 100, 10000);
    QCOMPARE(list->records().first().title, QStringLiteral("Area di attesa 4 - Via Roma"));
}

void TestSafetyWalk::nearestAreaOpensItsDetails()
{
    QVERIFY(m_run->waitQuiet());
    // The results close back to the menu, the menu back to the map.
    QVERIFY(m_run->tap(QStringLiteral("closeSearchResourceGroup")));
    // The same button name serves the results and the menu, so the state is checked between the
    // two taps to know which of them the next tap closes.
    QTRY_COMPARE(m_run->home()->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QVERIFY(m_run->waitQuiet());
    QVERIFY(m_run->tap(QStringLiteral("closeSearchResourceGroup")));
    QTRY_COMPARE(m_run->home()->currentState(), QStringLiteral("Base"));
    QTRY_VERIFY(item(QStringLiteral("btnSicuro")));
    QVERIFY(m_run->tap(QStringLiteral("btnSicuro")));
    QTRY_VERIFY(rows() && rows()->rowCount() == 2);
    // Row 0 alone matters here, since the label tapped below belongs to it.
    QTRY_VERIFY_WITH_TIMEOUT(!rows()->at(0).busy, 10000);
    QVERIFY(m_run->waitQuiet());
    QVERIFY(m_run->tap(QStringLiteral("lblAreaAttesa0")));
    QTRY_VERIFY(m_run->window->findChild<InfoView *>());
    QTRY_COMPARE(m_run->window->findChild<InfoView *>()->currentState(), QStringLiteral("AreaDiAttesa"));
    SharedStore &store = *m_run->app->sharedStore();
    // The chosen area reaches the details through the shared store, so the test checks the item
    // and the destination there as well as the view's state.
    QVERIFY(store.text(StoreKeys::currentItemToInfo).contains(QLatin1String("Area di attesa 4 - Via Roma")));
    QVERIFY(!store.text(StoreKeys::destinationLatitude).isEmpty());
}

QTEST_MAIN(TestSafetyWalk)
#include "tst_safetywalk.moc"
