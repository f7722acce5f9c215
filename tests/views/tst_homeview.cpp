/*
 * Checks the logic of the map's home view without showing a window: the tests call its handlers
 * and send bus events, then read its state, its message boxes, the pushes on its stack and what
 * the test app recorded. Home joins a view and a stack to a TestApp and starts the view at once. A
 * stored choice, the device and the driven clock are therefore set up before Home is built. Most
 * bus events need myMap_loadHandler() first, which registers the listeners.
 */
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeStart.h"
#include "screens/shell/EngineApp.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/EventLog.h"
#include "support/ReplayNetwork.h"
#include "support/SandboxConfig.h"
#include "support/TestApp.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// Needed where a test builds the view from QML with import Allodra.Views; the other tests create
// it directly in C++.
Q_IMPORT_QML_PLUGIN(Allodra_CorePlugin)
Q_IMPORT_QML_PLUGIN(Allodra_ViewsPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_MapPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_MapViewPlugin)

namespace {

// A home view on a test app, built and started as the layout would.
struct Home
{
    // Keeps no hold on the TestApp beyond the pointer given to the view, so the TestApp must be
    // declared first in a test and outlive this object.
    explicit Home(TestApp &t)
        : stack(ScreenId::BasicMapHomeView)
    {
        // App and navigator are set before start(), which acts at once: it reads the stored choice
        // and sends the first reachability check.
        view.setApp(&t.app());
        view.setNavigator(&stack);
        view.start();
    }
    // Declared before the view and so destroyed after it, which keeps the pointer given to
    // setNavigator() valid for the view's whole life.
    ViewStack stack;
    BasicMapHomeView view;
};

// Leaves the store as an earlier run would have, then restarts the app so that it begins with
// these values. Call it before building a Home, which reads them as it starts.
void storeChoice(TestApp &t, bool registered, const QVariant &selected, const QString &id = QStringLiteral("7"))
{
    EncryptedStore &e = t->encryptedStore();
    if (registered)
        QVERIFY(e.setText(StoreKeys::registazioneEffettuata, QStringLiteral("1")));
    // An invalid QVariant leaves the key out, while a valid empty one stores an empty text. The
    // rows "not chosen" and "chosen empty" rest on that difference.
    if (selected.isValid())
        QVERIFY(e.setText(StoreKeys::selezioneComuneEffettuata, selected.toString()));
    // Written even when no choice is marked as made, so that a test can tell copying these values
    // from acting on them.
    QVERIFY(e.setText(StoreKeys::nomeComuneSelezionato, QStringLiteral("Città di Castellò")));
    QVERIFY(e.setText(StoreKeys::idComuneSelezionato, id));
    QVERIFY(e.setText(StoreKeys::codiceAreaComuneSelezionato, QStringLiteral("A;B")));
    t.restart();
}

} // namespace

class TestHomeView : public QObject
{
    Q_OBJECT

private slots:
    void newInstallAsksForMunicipality();
    void builtByQmlHasItsPartsBeforeItsBindings();
    void takesOverTheRequestsSentBeforeIt();
    void storedChoicePicksState_data();
    void storedChoicePicksState();
    void unavailableEncryptedStoreAsks();
    void connectionBoxExitsWhenClosed();
    void boxWithoutRestartOnlyCloses();
    void laterMessagesWaitForTheFirst();
    void statusRowHidesAfterFirstShowingOfBurst();
    void closeButton_data();
    void closeButton();
    void changeIconClosePicture_data();
    void changeIconClosePicture();
    void listenersOnlyAfterMapLoad();
    void guideTopicImages();
    void weatherLinkOpensOnlyWebPages_data();
    void weatherLinkOpensOnlyWebPages();
    void screenButtons();
    void statesShowHideAndDisable();
    void resourceNotFoundBoxComesBack();
};

void TestHomeView::newInstallAsksForMunicipality()
{
    TestApp t;
    // Without an app and without start() the view is in Loading. The SelectComune found below is
    // thus the result of starting with an empty store.
    BasicMapHomeView fresh;
    QCOMPARE(fresh.currentState(), QStringLiteral("Loading"));
    Home h(t);
    QCOMPARE(h.view.currentState(), QStringLiteral("SelectComune"));
    QCOMPARE(h.view.title(), QString());
    QVERIFY(t.networkChange.started);
    // Comparing the whole list also proves that starting sends one check and not several.
    QCOMPARE(t.reachability.checks, QList<QUrl>{t->settings().probeUrl});
}

void TestHomeView::builtByQmlHasItsPartsBeforeItsBindings()
{
    TestApp t;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Must come before create(): the view looks for the engine's app while it is being built, and
    // nothing assigns one later.
    EngineApp::set(engine, t.app());
    QQmlComponent component(&engine);
    // No app is assigned: the view takes the engine's as it begins, before this binding runs once.
    component.setData("import Allodra.Views\n"
                      "BasicMapHomeView { property bool partsAtFirstBinding: alerts !== null && map !== null }",
                      QUrl());
    std::unique_ptr<QObject> built(component.create());
    QVERIFY2(built, qPrintable(component.errorString()));
    QVERIFY(built->property("partsAtFirstBinding").toBool());
    auto *view = qobject_cast<BasicMapHomeView *>(built.get());
    QVERIFY(view);
    QCOMPARE(view->app(), &t.app());
    // The test does not call start(), so this state shows that the view has started itself.
    QCOMPARE(view->currentState(), QStringLiteral("SelectComune"));
}

// The first requests leave before the layout begins; the view built afterwards sends none of
// them again and shows what went wrong meanwhile.
void TestHomeView::takesOverTheRequestsSentBeforeIt()
{
    ReplayNetwork network;
    // This failure arrives while there is no view to show it; the view built later has to report
    // it.
    network.enqueue(QStringLiteral("BaseMap/MapServer"), ReplayNetwork::Answer::dropped());
    // The held answer keeps a layer request open, so the view takes over a request still under way
    // as well as one that has failed.
    network.enqueue(QStringLiteral("proxy"), ReplayNetwork::Answer::json("{}").hold());
    network.setPassThrough(false);
    QTemporaryDir dir;
    Settings settings = Settings::defaults();
    settings.layerConfigFile = writeConfigForPort(18080, dir.path());
    TestApp t(settings, nullptr, &network);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    EngineApp::set(engine, t.app());
    HomeStart::begin(engine, t.app());
    // The base for the comparison after create(). The exact number does not matter, as long as it
    // is more than one and does not grow.
    const int layerRequests = network.sentCount(QStringLiteral("proxy"));
    QVERIFY(layerRequests > 1);
    QCOMPARE(network.sentCount(QStringLiteral("BaseMap/MapServer")), 1);
    // The failure must have come in before the view is built, or the box might rightly still be
    // closed when it is checked.
    QTRY_COMPARE(network.inFlight(QStringLiteral("BaseMap/MapServer")), 0);

    QQmlComponent component(&engine);
    component.setData("import Allodra.Views\nBasicMapHomeView {}", QUrl());
    std::unique_ptr<QObject> built(component.create());
    QVERIFY2(built, qPrintable(component.errorString()));
    auto *view = qobject_cast<BasicMapHomeView *>(built.get());
    QVERIFY(view);
    QVERIFY(view->titleWindow1()->shown());
    QCOMPARE(view->titleWindow1()->title(), QStringLiteral("Connessione"));
    QCOMPARE(network.sentCount(QStringLiteral("BaseMap/MapServer")), 1);
    QCOMPARE(network.sentCount(QStringLiteral("proxy")), layerRequests);
    // take() hands the started requests over once. The view has had them, so a second taker gets
    // null.
    QCOMPARE(HomeStart::take(&engine), nullptr);
}

// Only the exact text True counts as a choice: true in lower case and an empty text both lead to
// SelectComune. Being registered makes no difference to the state, as the first and third rows
// show.
void TestHomeView::storedChoicePicksState_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QVariant>("selected");
    QTest::addColumn<QString>("state");
    QTest::newRow("registered, chosen") << true << QVariant("True") << "Loading";
    QTest::newRow("registered, not chosen") << true << QVariant() << "SelectComune";
    QTest::newRow("not registered, chosen") << false << QVariant("True") << "Loading";
    QTest::newRow("not registered, not chosen") << false << QVariant() << "SelectComune";
    QTest::newRow("chosen in lower case") << false << QVariant("true") << "SelectComune";
    QTest::newRow("chosen empty") << true << QVariant("") << "SelectComune";
}

void TestHomeView::storedChoicePicksState()
{
    QFETCH(bool, registered);
    QFETCH(QVariant, selected);
    QFETCH(QString, state);
    TestApp t;
    storeChoice(t, registered, selected);
    Home h(t);
    QCOMPARE(h.view.currentState(), state);
    // The name reaches the title only when the choice counts; in SelectComune the title stays
    // empty although choice() holds the name.
    QCOMPARE(h.view.title(), state == QLatin1String("Loading") ? QStringLiteral("ALLODRA - Città di Castellò") : QString());
    // The choice is copied whatever the state.
    QCOMPARE(h.view.choice().resNomeComuneSelezionato, QStringLiteral("Città di Castellò"));
    QCOMPARE(h.view.choice().resIdComuneSelezionato, QStringLiteral("7"));
    QCOMPARE(h.view.choice().resCodiceAreaComuneSelezionato, QStringLiteral("A;B"));
    // Both start states show the busy indicator and keep the enter button disabled;
    // setApplicationReady() changes that later.
    QVERIFY(h.view.busyIndicatorVisible());
    QVERIFY(!h.view.btnEntraEnabled());
}

void TestHomeView::unavailableEncryptedStoreAsks()
{
    TestApp t;
    storeChoice(t, false, QStringLiteral("True"));
    // With the key file overwritten, the choice is still on disk but can no longer be read. The
    // restart below makes the app open the store again with the broken key.
    QFile key(QDir(t.dataDir()).filePath(QStringLiteral("scelta.key")));
    QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write("broken");
    key.close();
    t.restart();
    QVERIFY(!t->encryptedStore().isAvailable());
    Home h(t);
    QCOMPARE(h.view.currentState(), QStringLiteral("SelectComune"));
    // Elsewhere the name is copied even when no choice was made; here there is nothing readable to
    // copy, and the view falls back to asking.
    QCOMPARE(h.view.choice().resNomeComuneSelezionato, QString());
}

void TestHomeView::connectionBoxExitsWhenClosed()
{
    TestApp t;
    Home h(t);
    MessageBox *box = h.view.titleWindow1();
    QVERIFY(box->modal());
    QCOMPARE(box->widthFraction(), 0.7);
    // Answers the check which start() has sent.
    t.reachability.report(false);
    QVERIFY(box->shown());
    QCOMPARE(box->title(), QStringLiteral("Connessione"));
    QCOMPARE(box->text(), QStringLiteral("Connessione assente!! \n Riavviare applicazione"));
    // Another problem waits behind it; closing the no-connection message ends the app.
    h.view.openAlert(QStringLiteral("Gps"), QStringLiteral("Gps spento!!"));
    QCOMPARE(box->title(), QStringLiteral("Connessione"));
    // Counts the messages behind the one on show, so the connection message itself is not
    // included.
    QCOMPARE(box->waiting(), 1);
    QCOMPARE(t.appExit.exits, 0);
    box->close();
    QCOMPARE(t.appExit.exits, 1);
    // The exit is merely counted in the test, so the view lives on and shows the next message. The
    // pending mark is already cleared, and closing the Gps message does not exit a second time.
    QVERIFY(!h.view.restartPending());
    QCOMPARE(box->text(), QStringLiteral("Gps spento!!"));
    box->close();
    QVERIFY(!box->shown());
    QCOMPARE(t.appExit.exits, 1);

    // A message opened after the box was empty must not inherit the exit either.
    h.view.openAlert(QStringLiteral("config"), QStringLiteral("file mancante"));
    box->close();
    QCOMPARE(t.appExit.exits, 1);
}

void TestHomeView::boxWithoutRestartOnlyCloses()
{
    TestApp t;
    Home h(t);
    // A good answer opens no box, so the box is free for the Gps message.
    t.reachability.report(true);
    QVERIFY(!h.view.titleWindow1()->shown());
    h.view.openAlert(QStringLiteral("Gps"), QStringLiteral("Gps non presente!!"));
    h.view.titleWindow1()->close();
    QCOMPARE(t.appExit.exits, 0);
    // A network change checks again; this time the network is gone.
    t.networkChange.change();
    // One check from start() and one caused by the network change.
    QCOMPARE(t.reachability.checks.size(), 2);
    t.reachability.report(false);
    QCOMPARE(h.view.titleWindow1()->title(), QStringLiteral("Connessione"));
    h.view.titleWindow1()->close();
    QCOMPARE(t.appExit.exits, 1);
}

void TestHomeView::laterMessagesWaitForTheFirst()
{
    TestApp t;
    Home h(t);
    MessageBox *box = h.view.titleWindow1();
    // At start the location check speaks first; the push refusal and a lost network come later.
    h.view.openAlert(QStringLiteral("Gps"), QStringLiteral("Gps spento!!"));
    h.view.openAlert(QStringLiteral("Errore PushWoosh"), QStringLiteral("permesso negato"));
    h.view.openAlert(QStringLiteral("Gps"), QStringLiteral("Gps spento!!")); // nothing new to read
    t.reachability.report(false);
    // Four messages came in: the first Gps is on show, its repeat was dropped, and the push
    // refusal and the lost connection wait, which makes 2.
    QCOMPARE(box->waiting(), 2);
    const QStringList expected{QStringLiteral("Gps"), QStringLiteral("Errore PushWoosh"), QStringLiteral("Connessione")};
    for (const QString &title : expected) {
        QVERIFY(box->shown());
        QCOMPARE(box->title(), title);
        // Only the closing of the no-connection message ends the app.
        QCOMPARE(t.appExit.exits, 0);
        box->close();
    }
    QVERIFY(!box->shown());
    QCOMPARE(t.appExit.exits, 1);
}

void TestHomeView::statusRowHidesAfterFirstShowingOfBurst()
{
    TestApp t;
    // Called before the view is built, so that the hiding of the row follows t.clock and not real
    // time.
    t.driveClock();
    Home h(t);
    h.view.myMap_loadHandler();
    h.view.showStatusRow(QStringLiteral("Zone A Rischio Frana"));
    t.clock.advance(1500);
    h.view.showStatusRow(QStringLiteral("Punti Critici"));
    QVERIFY(h.view.groupMessageVisible());
    // The second showing replaces the text at once but leaves the running timer alone.
    QCOMPARE(h.view.lblMessage(), QStringLiteral("Punti Critici"));
    // The second showing does not push the hiding to 4500 ms.
    t.clock.advance(1499);
    // 1500 + 1499 = 2999 ms since the first showing. One more millisecond makes 3000, when the row
    // hides and its text is cleared.
    QVERIFY(h.view.groupMessageVisible());
    t.clock.advance(1);
    QVERIFY(!h.view.groupMessageVisible());
    QCOMPARE(h.view.lblMessage(), QString());
    // A new showing after the row has hidden starts a new run of the timer.
    h.view.showStatusRow(QStringLiteral("AreaDiAttesa"));
    QVERIFY(h.view.statusRowTimerActive());
    t.clock.advance(3000);
    QVERIFY(!h.view.groupMessageVisible());
}

void TestHomeView::closeButton_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QVariant>("allerta");
    QTest::addColumn<bool>("exits");
    QTest::addColumn<QString>("event");
    // In these four states the stored value must not matter. ShowAllertaOggi would close the panel
    // in ShowAllerta, yet here the app exits and no event is sent.
    for (const char *s : {"Base", "SelectComune", "Loading", "SearchResourceOpen"})
        QTest::addRow("%s exits", s) << QString::fromLatin1(s) << QVariant("ShowAllertaOggi") << true << "";
    // From here on the stored value picks the event: the panel and its two tabs share
    // hideShowAllerta, while each of the two info values has its own.
    QTest::newRow("panel") << "ShowAllerta" << QVariant("ShowAllerta") << false << QString(BusEvents::hideShowAllerta);
    QTest::newRow("today") << "ShowAllerta" << QVariant("ShowAllertaOggi") << false << QString(BusEvents::hideShowAllerta);
    QTest::newRow("tomorrow") << "ShowAllerta" << QVariant("ShowAllertaDomani") << false << QString(BusEvents::hideShowAllerta);
    QTest::newRow("today info") << "ShowAllerta" << QVariant("ShowInfoAllertaOggi") << false
                                << QString(BusEvents::hideShowInfoAllertaOggi);
    QTest::newRow("tomorrow info") << "ShowAllerta" << QVariant("ShowInfoAllertaDomani") << false
                                   << QString(BusEvents::hideShowInfoAllertaDomani);
    QTest::newRow("menu open after a panel visit")
        << "SearchResourceMenuOpen" << QVariant("ShowAllertaOggi") << false << QString(BusEvents::hideShowAllerta);
    // With nothing stored, or with a value the button does not know, a click gives neither an
    // event nor an exit.
    QTest::newRow("menu open, nothing stored") << "SearchResourceMenuOpen" << QVariant() << false << "";
    QTest::newRow("other value") << "ShowAllerta" << QVariant("Informazioni") << false << "";
}

void TestHomeView::closeButton()
{
    QFETCH(QString, state);
    QFETCH(QVariant, allerta);
    QFETCH(bool, exits);
    QFETCH(QString, event);
    TestApp t;
    // On Android a height of 1100 falls in the band that uses the med-res pictures, which the icon
    // checks below expect.
    t.device.current = {QStringLiteral("Android"), QStringLiteral("Android 12"), 1100, 300, true};
    Home h(t);
    h.view.myMap_loadHandler();
    // Puts the back picture on the button first, so that the last check can tell whether the click
    // restored the quit picture. It works only after the map load above.
    t->dispatchEvent(BusEvents::changeIconClose, QStringLiteral("True"));
    QCOMPARE(h.view.closeButtonIcon(), QStringLiteral("assets/med-res/back.png"));
    h.view.setCurrentState(state);
    t->sharedStore()->setValue(StoreKeys::previusStateAllerta, allerta);
    // Created after the setup, so it holds just what the click sends.
    EventLog log(t->bus(),
                 {BusEvents::hideShowAllerta, BusEvents::hideShowInfoAllertaOggi, BusEvents::hideShowInfoAllertaDomani});
    h.view.btnClose_clickHandler();
    QCOMPARE(t.appExit.exits, exits ? 1 : 0);
    QCOMPARE(log.take(), event.isEmpty() ? QStringList{} : QStringList{event});
    // Closing the whole panel with hideShowAllerta brings the quit picture back. After an info
    // event, an exit or no event the button still shows back.png.
    QCOMPARE(h.view.closeButtonIcon(), event == BusEvents::hideShowAllerta ? QStringLiteral("assets/med-res/quit.png")
                                                                           : QStringLiteral("assets/med-res/back.png"));
}

// Height alone does not choose the folder: 1000 gives med-res on Android but low-res on the
// desktop. Where the button is hidden on the map, mapIcon stays empty because the test does not
// compare it.
void TestHomeView::changeIconClosePicture_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("visibleOnMap");
    QTest::addColumn<QString>("mapIcon");
    QTest::addColumn<QString>("backIcon");
    QTest::newRow("Android 970-1200") << "Android"
                                      << "Android 12" << 1000 << true << "assets/med-res/quit.png"
                                      << "assets/med-res/back.png";
    QTest::newRow("Android low band") << "Android"
                                      << "Android 12" << 800 << true << "assets/low-res/quit.png"
                                      << "assets/low-res/back.png";
    QTest::newRow("desktop 970-1200") << "Linux"
                                      << "linux" << 1000 << false << ""
                                      << "assets/low-res/back.png";
    QTest::newRow("iPad") << "iPad OS"
                          << "Apple" << 2048 << false << ""
                          << "assets/med-res/back.png";
}

void TestHomeView::changeIconClosePicture()
{
    QFETCH(QString, system);
    QFETCH(QString, maker);
    QFETCH(int, height);
    QFETCH(bool, visibleOnMap);
    QFETCH(QString, mapIcon);
    QFETCH(QString, backIcon);
    TestApp t;
    t.device.current = {system, maker, height, 160, true};
    Home h(t);
    QCOMPARE(h.view.closeButtonVisible(), visibleOnMap);
    if (visibleOnMap)
        QCOMPARE(h.view.closeButtonIcon(), mapIcon);
    // The icon kept for later is the one the button starts with; where the button is hidden on the
    // map, that is the back picture and not the quit one.
    QCOMPARE(h.view.originalIconClose(), visibleOnMap ? mapIcon : backIcon);
    // Without the map load the view would not yet listen for changeIconClose, and the dispatch
    // below would change nothing.
    h.view.myMap_loadHandler();
    t->dispatchEvent(BusEvents::changeIconClose, QStringLiteral("True"));
    QVERIFY(h.view.closeButtonVisible());
    QCOMPARE(h.view.closeButtonIcon(), backIcon);
    // Brings back the visibility along with the picture: on the desktop and the iPad the button
    // disappears again.
    h.view.restoreIconClose();
    QCOMPARE(h.view.closeButtonVisible(), visibleOnMap);
    if (visibleOnMap)
        QCOMPARE(h.view.closeButtonIcon(), mapIcon);
}

void TestHomeView::listenersOnlyAfterMapLoad()
{
    TestApp t;
    Home h(t);
    t->sharedStore()->setValue(StoreKeys::currentItemToInfo, QStringLiteral("Comune%1%Zeri"));
    h.view.setCurrentState(QStringLiteral("SearchResourceOpen"));
    // Nobody listens yet, so the state and the button stay as they are. The same
    // hideSearchResource moves the view to Base once the map has loaded.
    t->dispatchEvent(BusEvents::hideSearchResource, QString());
    t->dispatchEvent(BusEvents::changeIconClose, QStringLiteral("True"));
    QCOMPARE(h.view.currentState(), QStringLiteral("SearchResourceOpen"));
    QVERIFY(!h.view.closeButtonVisible());

    h.view.myMap_loadHandler();
    // Loading the map also forgets the item that was stored above.
    QVERIFY(!t->sharedStore()->contains(StoreKeys::currentItemToInfo));
    h.view.myMap_loadHandler(); // once only: a second load registers nothing twice
    t->dispatchEvent(BusEvents::hideSearchResource, QString());
    QCOMPARE(h.view.currentState(), QStringLiteral("Base"));
    QCOMPARE(t->bus().listenerCount(BusEvents::hideSearchResource), 1);
}

void TestHomeView::guideTopicImages()
{
    TestApp t;
    Home h(t);
    h.view.myMap_loadHandler();
    // The signal carries the view's name, its data and the transition, read below as arguments 0,
    // 1 and 2.
    QSignalSpy pushed(&h.stack, &ViewStack::pushed);
    h.view.imgInfo_clickHandler();
    // With no status row on show, the guide falls back to this topic.
    QCOMPARE(t->sharedStore()->text(StoreKeys::showInfoResourceType), QStringLiteral("Elementi Del Piano"));
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(pushed.at(0).at(0).toString(), QStringLiteral("Comunicazione"));
    QCOMPARE(pushed.at(0).at(1).toString(), QStringLiteral("showComunicazione"));
    QCOMPARE(pushed.at(0).at(2).value<Transition>(), Transition::coverSlide(Transition::Down));

    // Back to the map before the next click, since a click with a page already on top can add
    // nothing, as screenButtons() shows.
    h.stack.popToFirst(Transition::slide(Transition::Up));
    // The text of the row becomes the guide's topic when the image is clicked.
    h.view.showStatusRow(QStringLiteral("Zone A Rischio Allagamento"));
    h.view.imgInfo_clickHandler();
    QCOMPARE(t->sharedStore()->text(StoreKeys::showInfoResourceType), QStringLiteral("Zone A Rischio Allagamento"));

    // After the row has hidden itself the guide opens at its default topic.
    h.stack.popToFirst(Transition::slide(Transition::Up));
    // Called directly, because this test does not drive the clock and would otherwise have to wait
    // for the timer.
    h.view.timerCompleteHandler();
    h.view.imgInfo_clickHandler();
    QCOMPARE(t->sharedStore()->text(StoreKeys::showInfoResourceType), QStringLiteral("Elementi Del Piano"));

    // The options button opens the first tab: the guide must not open a topic.
    h.stack.popToFirst(Transition::slide(Transition::Up));
    // Stands for a topic asked for earlier; the button has to remove it, or the guide would open
    // there.
    t->sharedStore()->setValue(StoreKeys::showInfoResource, QStringLiteral("true"));
    pushed.clear();
    h.view.btnOptions_clickHandler();
    QVERIFY(!t->sharedStore()->contains(StoreKeys::showInfoResource));
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(pushed.at(0).at(1).toString(), QString());
    QCOMPARE(pushed.at(0).at(2).value<Transition>(), Transition::coverSlide(Transition::Down));
}

void TestHomeView::weatherLinkOpensOnlyWebPages_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://meteo.example.it/previsioni?comune=7" << true;
    QTest::newRow("http") << "http://meteo.example.it/" << true;
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("telephone") << "tel:+390000000000" << false;
    QTest::newRow("no scheme") << "meteo.example.it" << false;
}

void TestHomeView::weatherLinkOpensOnlyWebPages()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    TestApp t;
    Home h(t);
    h.view.setTxtLinkPrevisoniMeteo(link);
    h.view.imgMeteo_clickHandler();
    // Comparing the whole list proves that a link is opened once and unchanged, its query
    // included, and that a refused one opens nothing.
    QCOMPARE(t.urlOpener.opened, opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
}

void TestHomeView::screenButtons()
{
    TestApp t;
    // The button's data are built from the stored choice, so it must be there before the view
    // starts.
    storeChoice(t, true, QStringLiteral("True"));
    Home h(t);
    QSignalSpy pushed(&h.stack, &ViewStack::pushed);
    h.view.btnInfo_clickHandler();
    h.view.btnInfo_clickHandler(); // a second touch during the transition adds nothing
    QCOMPARE(pushed.size(), 1);
    QCOMPARE(h.stack.depth(), 2);
    QCOMPARE(pushed.at(0).at(0).toString(), QStringLiteral("Informazioni"));
    // Kind, id, name and area joined by %. The semicolon inside the area A;B stays as it is.
    QCOMPARE(pushed.at(0).at(1).toString(), QStringLiteral("Comune%7%Città di Castellò%A;B"));
    QCOMPARE(pushed.at(0).at(2).value<Transition>(), Transition::coverSlide(Transition::Left));

    h.stack.popToFirst(Transition::slide(Transition::Right));
    h.view.btnComune_clickHandler();
    QCOMPARE(h.stack.currentView(), QStringLiteral("Ricerche"));
    QCOMPARE(pushed.last().at(2).value<Transition>(), Transition::coverSlide(Transition::Right));

    h.view.setCurrentState(QStringLiteral("Base"));
    // The icon toggles between Base and the open menu. From SearchResourceOpen it goes to the menu
    // first, not to Base.
    h.view.imgMenuRisorse_clickHandler();
    QCOMPARE(h.view.currentState(), QStringLiteral("SearchResourceMenuOpen"));
    h.view.imgMenuRisorse_clickHandler();
    QCOMPARE(h.view.currentState(), QStringLiteral("Base"));
    h.view.setCurrentState(QStringLiteral("SearchResourceOpen"));
    h.view.imgMenuRisorse_clickHandler();
    QCOMPARE(h.view.currentState(), QStringLiteral("SearchResourceMenuOpen"));

    // The enter button waits for the ready message.
    h.view.setCurrentState(QStringLiteral("Loading"));
    h.view.btnEntra_clickHandler();
    QCOMPARE(h.view.currentState(), QStringLiteral("Loading"));
    h.view.setApplicationReady();
    QCOMPARE(h.view.lblMsgReg(), QStringLiteral("Applicazione pronta!"));
    QVERIFY(!h.view.busyIndicatorVisible());
    // Read just before the click, so that the one extra check below can only come from entering
    // the map.
    const qsizetype checks = t.reachability.checks.size();
    h.view.btnEntra_clickHandler();
    QCOMPARE(h.view.currentState(), QStringLiteral("Base"));
    QCOMPARE(t.reachability.checks.size(), checks + 1);
}

void TestHomeView::statesShowHideAndDisable()
{
    TestApp t;
    Home h(t);
    // Shown and enabled are separate tables, and a control can be visible yet disabled, as myMap
    // is in Loading and btnOptions in SelectComune.
    const auto shown = [&](const char *c) { return h.view.visibility().value(QLatin1String(c)); };
    const auto enabled = [&](const char *c) { return h.view.enabledControls().value(QLatin1String(c)); };

    h.view.setCurrentState(QStringLiteral("Loading"));
    QVERIFY(shown("myMap") && !enabled("myMap"));
    QVERIFY(shown("bmpTxtArea") && shown("groupLoading") && shown("btnEntra") && !shown("ddListSelectComnune"));
    for (const char *c : {"btnMap", "imgBannerBasso", "imgMeteo", "imgMenuRisorse", "imgMenuRischi", "groupRischi", "btnZoomIn",
                          "btnZoomOut", "btnNeve", "btnOptions", "btnComune", "btnInfo"})
        QVERIFY2(!shown(c), c);
    for (const char *c : {"btnZoomToCurrentLocation", "btnZoomIn", "btnOptions", "btnComune", "btnInfo"})
        QVERIFY2(!enabled(c), c);

    // The same view goes through all the states in turn, so each state must also undo what the one
    // before it hid or disabled.
    h.view.setCurrentState(QStringLiteral("SelectComune"));
    QVERIFY(shown("ddListSelectComnune") && shown("panelLogin") && !shown("bmpTxtArea") && !shown("btnEntra"));
    QVERIFY(shown("btnOptions") && !enabled("btnOptions") && !enabled("btnMareggiate") && shown("btnMareggiate"));
    QVERIFY(!shown("imgMeteo") && !shown("groupRischi") && enabled("myMap"));

    h.view.setCurrentState(QStringLiteral("Base"));
    // Every control has its flag in the layout's typed table.
    for (const QString &c : BasicMapHomeView::Controls)
        QVERIFY2(HomeControls::staticMetaObject.indexOfProperty(qPrintable(c)) >= 0, qPrintable(c));
    // Base enables each listed control, including those that Loading and SelectComune had disabled
    // just before.
    for (const QString &c : BasicMapHomeView::Controls)
        QVERIFY2(enabled(qPrintable(c)), qPrintable(c));
    QVERIFY(!shown("panelLogin") && !shown("groupSearchResource") && !shown("ttbShowAllerta"));
    QVERIFY(shown("btnOptions") && shown("imgMeteo") && shown("groupRischi") && shown("imgBannerBasso"));

    for (const char *s : {"SearchResourceMenuOpen", "SearchResourceOpen"}) {
        // Both search states are held to the same rules: btnComune and btnInfo are disabled while
        // btnOptions stays enabled.
        h.view.setCurrentState(QLatin1String(s));
        QVERIFY(shown("groupSearchResource") && shown("imgMenuRischi") && shown("groupRischi"));
        QVERIFY(!enabled("btnComune") && !enabled("btnInfo") && enabled("btnOptions"));
    }

    // Here the controls are hidden, not just disabled, while the map itself stays visible with the
    // panel.
    h.view.setCurrentState(QStringLiteral("ShowAllerta"));
    QVERIFY(shown("ttbShowAllerta") && shown("myMap"));
    for (const char *c : {"btnMap", "imgBannerBasso", "btnZoomToCurrentLocation", "imgMeteo", "imgMenuRisorse", "imgMenuRischi",
                          "groupRischi", "btnZoomOut", "btnIdraulico", "btnOptions", "btnComune", "btnInfo"})
        QVERIFY2(!shown(c), c);
}

void TestHomeView::resourceNotFoundBoxComesBack()
{
    TestApp t;
    Home h(t);
    MessageBox *box = h.view.titleWindow3();
    // Unlike the box of titleWindow1(), this one is not modal, and closing it does not end the
    // app.
    QVERIFY(!box->modal());
    h.view.openAlertResourceNotFound();
    QVERIFY(box->shown());
    box->close();
    QVERIFY(!box->shown());
    // The same message again: once the box has been closed, a repeat must not be dropped as
    // already read.
    h.view.openAlertResourceNotFound();
    QVERIFY(box->shown());
    QCOMPARE(t.appExit.exits, 0);
}

// Runs with a plain QCoreApplication, since the tests show no window and read the view's
// properties instead of pixels.
QTEST_GUILESS_MAIN(TestHomeView)
#include "tst_homeview.moc"
