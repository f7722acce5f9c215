/*
 * Drives the running app through the municipality search and checks both what is on the screen and
 * the state behind it. The test functions are steps of one walk: initTestCase starts a single
 * RunningApp, and each later function goes on from the window, open view and chosen municipality
 * that the one before it left. QtTest runs slots in declaration order, so they can't be reordered
 * or run alone. The server and the push client belong to the test setup in m_run, which lets the
 * walk count requests, hand over a token and read what was registered.
 */
#include "Registration.h"
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeResources.h"
#include "screens/search/ComuneCard.h"
#include "screens/search/Ricerche.h"
#include "screens/shell/ViewStack.h"
#include "support/DropDownChoice.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <functional>
#include <memory>

// The real window on the sandbox: the search screen opens on the stored municipality with its
// card, a new choice changes the card, and the map follows it.
class TestRicercheWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void opensOnTheStoredMunicipality();
    void cardWithoutLogoAndFailingCard();
    void anotherMunicipalityForTheWholeApp();

private:
    // Searched anew at each call. It gives null while no such view exists under the window, so
    // callers check the result before using it.
    Ricerche *ricerche() const { return m_run->window->findChild<Ricerche *>(); }
    // Picks a municipality in the drop-down as a finger does: open the list, tap the entry.
    void choose(const QString &name);
    int requestsFor(const QString &id) const;

    std::unique_ptr<RunningApp> m_run;
    // Borrowed from m_run in initTestCase and never deleted here.
    BasicMapHomeView *m_home = nullptr;
};

void TestRicercheWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    // The choice is stored before load(), so the app starts with a municipality already selected.
    // This name and area ITA1 are the starting point that the later steps move away from.
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    m_home = m_run->home();
    QVERIFY(m_home);
    QTRY_VERIFY_WITH_TIMEOUT(m_home->btnEntraEnabled(), 10000);
    QVERIFY(m_run->tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("Base"));
    // Waiting for wind level 1 gives the last step something to compare with: the icon has to go
    // from Vento_1 to Vento_0 when the area changes from ITA1 to ITA3.
    QTRY_COMPARE_WITH_TIMEOUT(m_home->alerts().alertIcons().value(QStringLiteral("btnVento")).toString(),
                              QStringLiteral("assets/Alerts/Vento_1.png"), 10000);
}

// Counts the recorded requests to this path whose node_alias equals the id. Requests from earlier
// steps may be included, so a caller takes the number before an action and looks at the
// difference.
int TestRicercheWalk::requestsFor(const QString &id) const
{
    const QList<HttpRequest> sent = m_run->server.recorded(QStringLiteral("/Nodaris/admin/call_rest/view"));
    return int(std::count_if(sent.cbegin(), sent.cend(),
                             [&id](const HttpRequest &r) { return r.query.queryItemValue(QStringLiteral("node_alias")) == id; }));
}

void TestRicercheWalk::choose(const QString &name)
{
    chooseInDropDown(*m_run, QStringLiteral("ddListComuni"), name);
}

void TestRicercheWalk::opensOnTheStoredMunicipality()
{
    // Waiting areas of the old municipality on the map: they go when the municipality changes.
    m_home->resources().queryFeaturesResource(1, QStringLiteral("AreaDiAttesa"));
    // The layer must really hold graphics here. Otherwise the check at the end of the walk, that
    // it is empty after the change, would pass without proving anything.
    GraphicsLayer *waiting = m_home->mapLayers().layer(FeatureKind::AreaDiAttesa);
    QTRY_VERIFY_WITH_TIMEOUT(!waiting->graphics().isEmpty(), 10000);

    QVERIFY(m_run->item(QStringLiteral("btnComune")));
    m_run->press(m_run->item(QStringLiteral("btnComune")));
    // ricerche() is evaluated again on each poll, because the view appears only some time after
    // the press.
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(2) && ricerche(), 5000);
    QCOMPARE(m_run->mainStack()->currentView(), QStringLiteral("Ricerche"));
    Ricerche *view = ricerche();
    QCOMPARE(view->title(), QStringLiteral("COMUNE"));
    QCOMPARE(view->listaComuni()->rowCount(), 8);
    QTRY_VERIFY_WITH_TIMEOUT(view->groupInfoComuneVisible() && !view->busyIndicatorVisible(), 5000);
    QCOMPARE(m_run->text(QStringLiteral("currentComune")), QStringLiteral("Comune Attuale: Borgo d'Allodra"));
    QCOMPARE(m_run->item(QStringLiteral("ddListComuni"))->property("displayText").toString(), QStringLiteral("Borgo d'Allodra"));
    QCOMPARE(m_run->text(QStringLiteral("txtSindaco")), QStringLiteral("Giulia Ferrante"));
    QVERIFY(m_run->text(QStringLiteral("txtDescProtezioneCivile")).contains(QStringLiteral("Borgo d'Allodra è attivo")));
    // The logo and the text that replaces it exclude each other: this card has the image and no
    // txtNoLogo, the next one the reverse.
    QVERIFY(m_run->item(QStringLiteral("imgComune")));
    QVERIFY(!m_run->item(QStringLiteral("txtNoLogo")));
    QVERIFY(m_run->shot(QStringLiteral("ricerche-1-card.png")));

    // The web site opens in the browser.
    QVERIFY(m_run->tap(QStringLiteral("txtSitoInternet")));
    // The opener keeps the addresses it is given, so the test can read them back. Only the host is
    // compared; the rest of the address is free to change.
    QTRY_COMPARE(m_run->test->urlOpener.opened.size(), 1);
    QCOMPARE(m_run->test->urlOpener.opened.first().host(), QStringLiteral("www.comune.borgodallodra.example.it"));
}

void TestRicercheWalk::cardWithoutLogoAndFailingCard()
{
    Ricerche *view = ricerche();
    QVERIFY(view);
    choose(QStringLiteral("Zòcca"));
    // Visibility alone is not enough to wait for, since the card of the previous municipality may
    // still be showing. The mayor's name tells that the new card has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(view->groupInfoComuneVisible() && view->fields()->value("txtSindaco") == "Carla De Luca", 5000);
    QVERIFY(!view->hasLogo());
    QVERIFY(!view->busyIndicatorVisible());
    QTRY_VERIFY(m_run->item(QStringLiteral("txtNoLogo")));
    QCOMPARE(m_run->text(QStringLiteral("currentComune")), QStringLiteral("Comune Attuale: Zòcca"));
    QVERIFY(m_run->shot(QStringLiteral("ricerche-2-no-logo.png")));

    // Fontanella goes with the id A008, and its card can't be shown. Waiting for exactly one more
    // request comes first: a busy indicator that is off could otherwise just mean that loading had
    // not begun.
    const int before = requestsFor(QStringLiteral("A008"));
    choose(QStringLiteral("Fontanella"));
    QTRY_COMPARE(requestsFor(QStringLiteral("A008")), before + 1);
    QTRY_VERIFY(!view->busyIndicatorVisible());
    QVERIFY(!view->groupInfoComuneVisible());
    // The card is gone from the view's state and from the screen alike, while the label below
    // still follows the choice. A failed card does not undo the selection.
    QVERIFY(!m_run->item(QStringLiteral("groupInfoComune")));
    QCOMPARE(m_run->text(QStringLiteral("currentComune")), QStringLiteral("Comune Attuale: Fontanella"));
    QVERIFY(m_run->shot(QStringLiteral("ricerche-3-failing-card.png")));
}

void TestRicercheWalk::anotherMunicipalityForTheWholeApp()
{
    Ricerche *view = ricerche();
    QVERIFY(view);
    const QRectF borgoExtent = m_home->municipalities().municipalityExtent();
    // The spy is connected and the push count taken before the choice, so that whatever the change
    // sets off is seen. The count may already be above zero, hence the later comparison with >
    // instead of a fixed number.
    QSignalSpy updates(&m_home->municipalities(), &HomeMunicipalities::registrationUpdateWanted);
    const int pushRequests = m_run->test->push.registerRequests;
    choose(QStringLiteral("Lago Verde"));
    QTRY_VERIFY_WITH_TIMEOUT(view->groupInfoComuneVisible() && !view->busyIndicatorVisible(), 5000);
    QCOMPARE(m_run->text(QStringLiteral("txtSindaco")), QStringLiteral("Elena Marino"));
    QCOMPARE(m_run->text(QStringLiteral("currentComune")), QStringLiteral("Comune Attuale: Lago Verde"));
    QVERIFY(m_run->shot(QStringLiteral("ricerche-4-after-change.png")));

    QVERIFY(m_run->tap(QStringLiteral("btnBack")));
    QTRY_VERIFY_WITH_TIMEOUT(m_run->settled(1), 5000);
    QCOMPARE(m_home->title(), QStringLiteral("ALLODRA - Lago Verde"));
    QVERIFY(m_home->municipalities().municipalityExtent() != borgoExtent);
    // Overlap is enough, as the visible map need not match the municipality's rectangle.
    // QRectF::intersects is false for a null rectangle, so a missing extent fails too.
    QVERIFY(m_home->map()->extent().intersects(m_home->municipalities().municipalityExtent()));
    // Lago Verde is in area ITA3: no wind, but sea storms at level 2.
    QTRY_COMPARE_WITH_TIMEOUT(m_home->alerts().alertIcons().value(QStringLiteral("btnVento")).toString(),
                              QStringLiteral("assets/Alerts/Vento_0.png"), 10000);
    // Read without a further wait: once the wind icon has changed, the sea storm icon is expected
    // to be up to date as well.
    QCOMPARE(m_home->alerts().alertIcons().value(QStringLiteral("btnMareggiate")).toString(),
             QStringLiteral("assets/Alerts/Mareggiate_2.png"));
    QVERIFY(m_home->mapLayers().layer(FeatureKind::AreaDiAttesa)->graphics().isEmpty());
    QCOMPARE(m_home->currentState(), QStringLiteral("Base"));
    // The registration is asked to send the new municipality as an update: the push client is
    // asked for its token, and with it the registration service records the update.
    QVERIFY(!updates.isEmpty());
    QVERIFY(m_run->test->push.registerRequests > pushRequests);
    Registration &registration = *Registration::of(m_run->server);
    // Emptied before the token is delivered, so the single entry awaited below can only come from
    // this delivery.
    registration.clearJournal();
    m_run->test->push.deliverToken(QStringLiteral("token-ricerche"));
    QTRY_COMPARE_WITH_TIMEOUT(registration.journal().size(), 1, 5000);
    const Registration::Entry entry = registration.journal().first();
    QCOMPARE(entry.operation, QStringLiteral("updateRegisterdDevice"));
    QVERIFY(!entry.fault);
    QCOMPARE(entry.arguments.value(0), QStringLiteral("token-ricerche"));
    QCOMPARE(entry.arguments.value(1), QStringLiteral("Lago Verde"));
    QCOMPARE(registration.municipalityOf(QStringLiteral("token-ricerche")), QStringLiteral("Lago Verde"));
    // The next start opens on it.
    QCOMPARE(m_run->app->encryptedStore().text(StoreKeys::nomeComuneSelezionato), QStringLiteral("Lago Verde"));
    // ITA3 takes the place of the ITA1 stored in initTestCase; name and area code have to change
    // together.
    QCOMPARE(m_run->app->encryptedStore().text(StoreKeys::codiceAreaComuneSelezionato), QStringLiteral("ITA3"));
    QVERIFY(m_run->shot(QStringLiteral("ricerche-5-map-after-change.png")));
}

QTEST_MAIN(TestRicercheWalk)
#include "tst_ricerchewalk.moc"
