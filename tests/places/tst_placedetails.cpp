/*
 * Tests the page that shows one place, together with its route button and photo viewer. make()
 * starts a view on a payload of kind, alias and name: the kind picks the state, the alias is
 * requested from a sandbox server, and the answer fills the fields, so checks on content must wait
 * for it. The shared store links the parts, holding the destination, the last item and the flag
 * for an open photo. The viewer's arithmetic is tested on its own, and failed or late answers come
 * from a replayed network that holds them back until released.
 */
#include "core/BusEvents.h"
#include "core/ContentClient.h"
#include "core/StoreKeys.h"
#include "domain/PlaceDetails.h"
#include "screens/places/InfoView.h"
#include "screens/places/PhotoViewer.h"
#include "screens/shell/LocationSensor.h"
#include "screens/shell/ViewStack.h"
#include "support/EventLog.h"
#include "support/ReplayNetwork.h"
#include "support/TestApp.h"

#include "Content.h"
#include "SandboxServer.h"

#include <QJsonObject>
#include <QTest>

namespace {

// The expected entries tell two cases apart: a name with a colon comes from an event with a
// payload, even an empty one, and a bare name from an event without one.
const QStringList Events = {QString(BusEvents::showBtnMappa),       QString(BusEvents::showBtnRicerca),
                            QString(BusEvents::hideBtnMappa),       QString(BusEvents::hideBtnRicerca),
                            QString(BusEvents::showBtnSearchRoute), QString(BusEvents::startSearchRoute)};

// Stands in for the device's sensor, so a test decides whether there is one and the result doesn't
// depend on the machine it runs on.
class FixedSensor : public LocationSensor
{
public:
    explicit FixedSensor(bool has)
        : m_has(has)
    {
    }
    bool hasLocationSensor() const override { return m_has; }

private:
    bool m_has;
};

// The description is escaped once, so &lt;p&gt; has to come out as a real tag. A photo value may
// hold {FOLDER}, which the sandbox replaces with the address of its content folder; the folder
// alone means no photo.
QJsonObject node(const QString &title, const QString &photo)
{
    return {{"status", "OK"},
            {"title", title},
            {"description", "&lt;p&gt;Ritrovo &amp; assistenza, capienza 300 persone. Citt&agrave; alta.&lt;/p&gt;"},
            {"field_foto", photo},
            {"field_indirizzo", "Via dei Mille 12, Borgo d'Allodra"},
            {"field_sito", "https://volontari.example.org/"}};
}

} // namespace

// The place details: what each kind of place shows, the route button and the photo viewer.
class TestPlaceDetails : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void placeShowsItsItem_data();
    void placeShowsItsItem();
    void descriptionShowsOnlyTheContentServersPictures();
    void busyIndicatorOnlyUntilTheFirstShowInfo();
    void routeButton_data();
    void routeButton();
    void routeWaitEnds_data();
    void routeWaitEnds();
    void webSiteOpensOnlyWebPages_data();
    void webSiteOpensOnlyWebPages();
    void viewerBox_data();
    void viewerBox();
    void pinchInsideItsBounds_data();
    void pinchInsideItsBounds();
    void pinchFromTouchPoints();
    void viewerOpensClosesAndBlocksSwipes();
    void failedOrLateAnswers_data();
    void failedOrLateAnswers();

private:
    std::unique_ptr<InfoView> make(const QString &payload, bool gps = true);
    QString folder() const { return m_server->baseUrl() + QStringLiteral("/Nodaris/"); }

    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<ViewStack> m_tab;
};

// The server must listen before the app is made, because the app's settings take its port. The
// nodes must be in place before a view starts and asks for them.
void TestPlaceDetails::init()
{
    m_server = std::make_unique<SandboxServer>();
    QVERIFY(m_server->listen(0));
    m_app = std::make_unique<TestApp>(Settings::defaults(m_server->port()));
    m_tab = std::make_unique<ViewStack>(ScreenId::InfoView);
    Content *content = Content::of(*m_server);
    content->setNode(QStringLiteral("P-FOTO"),
                     node(QStringLiteral("Piazza Grande"), QStringLiteral("{FOLDER}sites/default/files/piazza.png")));
    content->setNode(QStringLiteral("P-NOFOTO"), node(QStringLiteral("Campo sportivo"), QStringLiteral("{FOLDER}")));
}

// start() reads the payload and sends the request, so everything the view needs is set before it.
// The view is returned without waiting for the answer.
std::unique_ptr<InfoView> TestPlaceDetails::make(const QString &payload, bool gps)
{
    auto view = std::make_unique<InfoView>();
    view->setApp(&m_app->app());
    view->setNavigator(m_tab.get());
    view->setPayload(payload);
    view->setLocationSensor(std::make_shared<FixedSensor>(gps));
    view->start();
    return view;
}

// Each kind shows its own part of the same node. Waiting areas and command centres have an
// address, associations a web site; associations and critical points keep INFO as the title; an
// unknown kind shows nothing of the item.
void TestPlaceDetails::placeShowsItsItem_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("busyOnEntry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("noPhoto");
    QTest::addColumn<bool>("address");
    QTest::addColumn<bool>("site");
    QTest::newRow("waiting area") << "AreaDiAttesa%P-FOTO%Piazza"
                                  << "AreaDiAttesa" << true << "Piazza Grande" << false << true << false;
    QTest::newRow("command centre, no photo") << "CentroDiComando%P-NOFOTO%C.O.C."
                                              << "CentroDiComando" << true << "Campo sportivo" << true << true << false;
    QTest::newRow("association keeps the title") << "AssociazioniDiVolontariato%P-FOTO%Croce Verde"
                                                 << "AssociazioniDiVolontariato" << false << "INFO" << false << false << true;
    QTest::newRow("critical point keeps the title") << "PuntoCritico%P-NOFOTO%Guado"
                                                    << "PuntoCritico" << true << "INFO" << true << false << false;
    QTest::newRow("municipality, four fields") << "Comune%P-FOTO%Àrola%ITA1"
                                               << "Comune" << true << "Piazza Grande" << false << false << false;
    QTest::newRow("unknown kind stays in Base") << "Ponte%P-FOTO%Ponte"
                                                << "Base" << false << "INFO" << false << false << false;
}

void TestPlaceDetails::placeShowsItsItem()
{
    QFETCH(QString, payload);
    QFETCH(QString, state);
    QFETCH(bool, busyOnEntry);
    QFETCH(QString, title);
    QFETCH(bool, noPhoto);
    QFETCH(bool, address);
    QFETCH(bool, site);
    auto view = make(payload);
    QCOMPARE(view->currentState(), state);
    QCOMPARE(view->busyIndicatorVisible(), busyOnEntry);
    // The stored item is the sign that the answer has been handled. It works for state Base too,
    // where the page itself shows no change.
    QTRY_VERIFY(m_app->app().sharedStore()->contains(StoreKeys::currentItemDecodedToRest));
    const QStringList fields = payload.split(QLatin1Char('%'));
    const QList<HttpRequest> sent = m_server->recorded(QString::fromLatin1(Content::ViewPath));
    // One request per page, built from the second and third fields. For Comune%P-FOTO%Àrola%ITA1
    // these are P-FOTO and Àrola, and the fourth field must not stick to the name.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().query.queryItemValue(QStringLiteral("node_alias"), QUrl::FullyDecoded), fields.at(1));
    QCOMPARE(sent.first().query.queryItemValue(QStringLiteral("jsonstar"), QUrl::FullyDecoded), fields.at(2));

    QCOMPARE(view->title(), title);
    QCOMPARE(view->txtNoPhotoVisible(), noPhoto);
    if (state == QLatin1String("Base")) {
        QVERIFY(view->descrizione().isEmpty());
        return;
    }
    QCOMPARE(view->descrizione(), QStringLiteral("<p>Ritrovo & assistenza, capienza 300 persone. Città alta.</p>"));
    // Without a photo the indicator stops at once; with one it turns until the photo has loaded.
    QCOMPARE(view->busyIndicatorVisible(), busyOnEntry && !noPhoto);
    view->photo_completeHandler();
    QVERIFY(!view->busyIndicatorVisible());
    QCOMPARE(view->indirizzo().isEmpty(), !address);
    QCOMPARE(view->sito().isEmpty(), !site);

    view->ShowPhotoViewr(view->foto(), QSizeF(640, 480));
    QCOMPARE(view->currentState(), noPhoto ? state : QStringLiteral("ViewPhoto"));
    QCOMPARE(view->photoView() != nullptr, !noPhoto);
}

void TestPlaceDetails::descriptionShowsOnlyTheContentServersPictures()
{
    QJsonObject item = node(QStringLiteral("Piazza Grande"), QStringLiteral("{FOLDER}"));
    // Three pictures: one in the content folder, one on another host, one on the local host under
    // another port. Just the first stays; the others lose their whole tag, since showing them
    // would send requests to other servers.
    item.insert(QStringLiteral("description"), QStringLiteral("&lt;p&gt;&lt;img src=\"{FOLDER}a.png\"&gt;"
                                                              "&lt;img src=\"http://tracker.example/p.gif\"&gt;"
                                                              "&lt;img src=\"http://127.0.0.1:1/p.gif\"&gt;&lt;/p&gt;"));
    Content::of(*m_server)->setNode(QStringLiteral("P-IMG"), item);
    auto view = make(QStringLiteral("AreaDiAttesa%P-IMG%Piazza"));
    QTRY_VERIFY(!view->descrizione().isEmpty());
    const QString folder = m_app->app().settings().contentFolderUrl().toString();
    QCOMPARE(view->descrizione(), QStringLiteral("<p><img src=\"%1a.png\"></p>").arg(folder));
}

// The indicator belongs to the entry with a payload. A view entered without one doesn't start it,
// and a place that comes later by event doesn't either, even while its photo is still to load.
void TestPlaceDetails::busyIndicatorOnlyUntilTheFirstShowInfo()
{
    auto view = make(QString());
    QCOMPARE(view->currentState(), QStringLiteral("Base"));
    m_app->app().dispatchEvent(BusEvents::showInfo, QStringLiteral("PuntoCritico%P-FOTO%Guado"));
    QCOMPARE(view->currentState(), QStringLiteral("PuntoCritico"));
    QVERIFY(!view->busyIndicatorVisible());
    // Two fields are too few for a place, so the event is ignored and the state stays with the
    // place before.
    m_app->app().dispatchEvent(BusEvents::showInfo, QStringLiteral("AreaDiAttesa%P-FOTO"));
    QCOMPARE(view->currentState(), QStringLiteral("PuntoCritico"));
    QTRY_COMPARE(view->foto(), folder() + QStringLiteral("sites/default/files/piazza.png"));
    QVERIFY(!view->busyIndicatorVisible());
}

// The button needs a fitting kind and a sensor, while the tap needs both coordinates; an empty
// string counts as missing. The handler is called even where the button is hidden, and there it
// goes by the coordinates alone.
void TestPlaceDetails::routeButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("gps");
    QTest::addColumn<QVariant>("latitude");
    QTest::addColumn<QVariant>("longitude");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("tap");
    QTest::addColumn<QString>("status"); // what the page says after the tap
    const QStringList route{"startSearchRoute:true"};
    const QString searching = QStringLiteral("Ricerca della posizione in corso...");
    const QString noPlace = QStringLiteral("Posizione del luogo non disponibile: percorso non calcolabile");
    QTest::newRow("waiting area") << "AreaDiAttesa" << true << QVariant("44.38") << QVariant("9.05") << true << route
                                  << searching;
    QTest::newRow("command centre") << "CentroDiComando" << true << QVariant("44.38") << QVariant("9.05") << true << route
                                    << searching;
    QTest::newRow("no location sensor") << "AreaDiAttesa" << false << QVariant("44.38") << QVariant("9.05") << false << route
                                        << searching;
    QTest::newRow("no destination yet") << "AreaDiAttesa" << true << QVariant() << QVariant() << true << QStringList() << noPlace;
    QTest::newRow("only a latitude") << "AreaDiAttesa" << true << QVariant("44.38") << QVariant() << true << QStringList()
                                     << noPlace;
    QTest::newRow("place without coordinates")
        << "AreaDiAttesa" << true << QVariant("") << QVariant("") << true << QStringList() << noPlace;
    QTest::newRow("critical point has none")
        << "PuntoCritico" << true << QVariant("44.38") << QVariant("9.05") << false << route << searching;
}

void TestPlaceDetails::routeButton()
{
    QFETCH(QString, kind);
    QFETCH(bool, gps);
    QFETCH(QVariant, latitude);
    QFETCH(QVariant, longitude);
    QFETCH(bool, visible);
    QFETCH(QStringList, tap);
    QFETCH(QString, status);
    SharedStore &store = *m_app->app().sharedStore();
    store.setValue(StoreKeys::destinationLatitude, latitude);
    store.setValue(StoreKeys::destinationLongitude, longitude);
    EventLog log(m_app->app().bus(), Events);
    // The home view listens for a fix on the request; here the test does.
    QObject home;
    // Without a listener that starts the location, the wait would end at once and the status would
    // be the one for no position.
    m_app->app().bus().addEventListener(BusEvents::startSearchRoute, &home, BusEvents::startSearchRoute,
                                        [this](const BusEvent &) { m_app->location.startListening(); });
    auto view = make(kind + QStringLiteral("%P-FOTO%Luogo"), gps);
    // The event goes by the kind alone, so it is sent even without a sensor. Taking the log here
    // also empties it, leaving just the tap's events for the later check.
    QCOMPARE(log.take().contains(QStringLiteral("showBtnSearchRoute:")), PlaceDetails::hasRouteButton(kind));
    QCOMPARE(view->btnSearchRouteVisible(), visible);
    if (visible)
        QCOMPARE(view->routePicture(), QStringLiteral("assets/med-res/route.png"));
    view->btnSearchRoute_clickHandler();
    QCOMPARE(log.take(), tap);
    QCOMPARE(view->route()->status(), status);
}

void TestPlaceDetails::routeWaitEnds_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("status");
    QTest::newRow("the fix: the route opens") << QString(BusEvents::updateMyPosition) << "";
    QTest::newRow("no fix in time") << QString(BusEvents::posizioneNonDisponibile) << "Posizione non disponibile";
    // An empty end means that no listener is added, so nothing starts the location and the wait
    // must be over when the tap returns.
    QTest::newRow("nobody listens: the map has not loaded") << ""
                                                            << "Posizione non disponibile";
}

void TestPlaceDetails::routeWaitEnds()
{
    QFETCH(QString, end);
    QFETCH(QString, status);
    SharedStore &store = *m_app->app().sharedStore();
    store.setValue(StoreKeys::destinationLatitude, QStringLiteral("44.38"));
    store.setValue(StoreKeys::destinationLongitude, QStringLiteral("9.05"));
    QObject home;
    if (!end.isEmpty())
        m_app->app().bus().addEventListener(BusEvents::startSearchRoute, &home, BusEvents::startSearchRoute,
                                            [this](const BusEvent &) { m_app->location.startListening(); });
    auto view = make(QStringLiteral("AreaDiAttesa%P-FOTO%Luogo"));
    view->btnSearchRoute_clickHandler();
    if (!end.isEmpty()) {
        QVERIFY(view->route()->waiting());
        m_app->app().dispatchEvent(end);
    }
    QVERIFY(!view->route()->waiting());
    QCOMPARE(view->route()->status(), status);
    // An end that comes when nothing waits changes nothing.
    m_app->app().dispatchEvent(BusEvents::posizioneNonDisponibile);
    QCOMPARE(view->route()->status(), status);
}

// A site opens only with an http or https scheme. Spaces around it are removed for the opening,
// but sito() keeps the text as it came; an address without a scheme is not completed.
void TestPlaceDetails::webSiteOpensOnlyWebPages_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://volontari.example.org/" << true;
    QTest::newRow("http, spaces around") << "  http://croceverde.example.org/chi-siamo " << true;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("no scheme") << "www.example.org" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPlaceDetails::webSiteOpensOnlyWebPages()
{
    QFETCH(QString, site);
    QFETCH(bool, opened);
    QJsonObject item = node(QStringLiteral("Croce Verde"), QStringLiteral("{FOLDER}"));
    item.insert(QStringLiteral("field_sito"), site);
    Content::of(*m_server)->setNode(QStringLiteral("AV-1"), item);
    auto view = make(QStringLiteral("AssociazioniDiVolontariato%AV-1%Croce Verde"));
    QTRY_COMPARE(view->sito(), site);
    view->txtSitoInternet_clickHandler();
    QCOMPARE(m_app->urlOpener.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(m_app->urlOpener.opened.first(), QUrl(site.trimmed()));
}

// The height is the width times the shorter side over the longer: 640x480 gives 400 x 480 / 640 =
// 300, and 300x600 gives 400 x 300 / 600 = 200. A size that isn't known yet falls back to 4:3,
// again 300.
void TestPlaceDetails::viewerBox_data()
{
    QTest::addColumn<QSizeF>("thumbnail");
    QTest::addColumn<QSizeF>("box");
    QTest::newRow("landscape") << QSizeF(640, 480) << QSizeF(400, 300);
    QTest::newRow("portrait: never taller than wide") << QSizeF(300, 600) << QSizeF(400, 200);
    QTest::newRow("square") << QSizeF(500, 500) << QSizeF(400, 400);
    QTest::newRow("not loaded yet") << QSizeF() << QSizeF(400, 300);
}

void TestPlaceDetails::viewerBox()
{
    QFETCH(QSizeF, thumbnail);
    QFETCH(QSizeF, box);
    PhotoViewer viewer(QUrl(QStringLiteral("http://x/p.png")), thumbnail);
    viewer.setAreaWidth(400);
    QCOMPARE(QSizeF(viewer.boxWidth(), viewer.boxHeight()), box);
}

// Both axes scale by the product of the two factors, so the picture keeps its proportions: 1.4 x
// 1.2 = 1.68 and 0.5 x 0.5 = 0.25. One factor out of range cancels the whole pinch. Horizontally
// 0.5 and 1.4 pass, 0.49 and 1.5 don't; vertically 1.2 passes and 1.3 doesn't.
void TestPlaceDetails::pinchInsideItsBounds_data()
{
    QTest::addColumn<qreal>("sx");
    QTest::addColumn<qreal>("sy");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1.4 x 1.2 scales by 1.68") << 1.4 << 1.2 << 1.68;
    QTest::newRow("vertical 1.4 is ignored") << 1.2 << 1.4 << 1.0;
    QTest::newRow("lower bounds included") << 0.5 << 0.5 << 0.25;
    QTest::newRow("horizontal 1.5 is ignored") << 1.5 << 1.0 << 1.0;
    QTest::newRow("vertical 1.3 is ignored") << 1.0 << 1.3 << 1.0;
    QTest::newRow("below the lower bound") << 0.49 << 1.0 << 1.0;
}

void TestPlaceDetails::pinchInsideItsBounds()
{
    QFETCH(qreal, sx);
    QFETCH(qreal, sy);
    QFETCH(qreal, scale);
    PhotoViewer viewer(QUrl(QStringLiteral("http://x/p.png")), QSizeF(640, 480));
    // Begins a drag, which the pinch must end even when its factors are ignored; otherwise two
    // fingers could move the picture as well.
    viewer.pressed();
    QVERIFY(viewer.dragging());
    QCOMPARE(viewer.pinch(sx, sy), !qFuzzyCompare(scale, 1.0));
    QVERIFY(!viewer.dragging());
    QCOMPARE(viewer.scaleX(), scale);
    QCOMPARE(viewer.scaleY(), scale);
}

void TestPlaceDetails::pinchFromTouchPoints()
{
    PhotoViewer viewer(QUrl(QStringLiteral("http://x/p.png")), QSizeF(640, 480));
    viewer.pinchStarted(QPointF(100, 100), QPointF(200, 200));
    // The factors come from the distance between the fingers on each axis, which grows from 100 x
    // 100 to 140 x 120 here. The next update is measured against this one, not the start: 140 /
    // 140 = 1.0 and 190 / 120 = 1.58, over the vertical limit.
    viewer.pinchUpdated(QPointF(100, 100), QPointF(240, 220)); // 1.4 across, 1.2 down
    QCOMPARE(viewer.scaleX(), 1.68);
    viewer.pinchUpdated(QPointF(100, 100), QPointF(240, 290)); // 1.0 across, 1.58 down: ignored
    QCOMPARE(viewer.scaleY(), 1.68);
    viewer.pinchUpdated(QPointF(100, 100), QPointF(240, 290)); // no change
    QCOMPARE(viewer.scaleY(), 1.68);
}

void TestPlaceDetails::viewerOpensClosesAndBlocksSwipes()
{
    m_tab->push(ScreenId::Ricerche, QString(), Transition::slide(Transition::Left));
    m_tab->popToFirst(Transition::slide(Transition::Right));
    auto view = make(QStringLiteral("AreaDiAttesa%P-FOTO%Piazza"));
    QTRY_VERIFY(!view->foto().isEmpty());
    SharedStore &store = *m_app->app().sharedStore();
    EventLog log(m_app->app().bus(), Events);

    view->ShowPhotoViewr(view->foto(), QSizeF(300, 600));
    QCOMPARE(view->currentState(), QStringLiteral("ViewPhoto"));
    QVERIFY(view->groupPhotoVisible());
    QVERIFY(view->photoView()->busy());
    QCOMPARE(view->photoView()->source(), QUrl(view->foto()));
    QCOMPARE(store.value(StoreKeys::showPhoto), QVariant(true));
    QCOMPARE(log.take(), (QStringList{"hideBtnMappa:", "hideBtnRicerca:"}));
    // The swipe is tried both through the app and straight on the handler, since each has to be
    // ignored; acting on it would open the search and clear the page behind the photo.
    m_app->app().swipe(-1, 0);
    view->swipeHandler(-1, 0);
    QCOMPARE(m_tab->depth(), 1);
    QVERIFY(!view->foto().isEmpty());

    view->imgCloseViewPhoto_clickHandler();
    QCOMPARE(view->currentState(), QStringLiteral("AreaDiAttesa"));
    QVERIFY(!view->groupPhotoVisible());
    // Waited for, because the viewer may be released only once the event loop runs, while the
    // state changes at once.
    QTRY_VERIFY(!view->photoView());
    QCOMPARE(store.value(StoreKeys::showPhoto), QVariant(false));
    QCOMPARE(log.take(), (QStringList{QString(BusEvents::showBtnMappa), QString(BusEvents::showBtnRicerca)}));

    // Swipes are heard again: a left swipe clears the waiting area and opens the search in the tab.
    store.setValue(StoreKeys::currentItemDecodedToRest, QJsonObject());
    // The store has just been given an empty object, so the title found there afterwards proves
    // that the swipe itself wrote the item back. It has to save the item as well as clear the
    // fields.
    m_app->app().swipe(-1, 0);
    QCOMPARE(m_tab->currentView(), QStringLiteral("Ricerche"));
    QVERIFY(view->foto().isEmpty() && view->indirizzo().isEmpty() && view->descrizione().isEmpty());
    QCOMPARE(store.value(StoreKeys::currentItemDecodedToRest).toJsonObject().value("title").toString(),
             QStringLiteral("Piazza Grande"));
}

// Every answer is held, so a row can show place B while A's request is still open. In the last two
// rows A's content and its failure must both leave B untouched.
void TestPlaceDetails::failedOrLateAnswers_data()
{
    QTest::addColumn<ReplayNetwork::Answer>("first"); // for place A, held
    QTest::addColumn<bool>("secondPlace");            // place B shown before A's answer is released
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("failed");
    using A = ReplayNetwork::Answer;
    const A answer = A::json(R"({"title":"A","description":"Piazza A","field_foto":"http://h/a.png"})").hold();
    QTest::newRow("answer") << answer << false << "Piazza A" << false;
    QTest::newRow("failed") << A::httpError(500).hold() << false << "" << true;
    QTest::newRow("dropped") << A::dropped().hold() << false << "" << true;
    QTest::newRow("late, for the place before") << answer << true << "" << false;
    QTest::newRow("failed, for the place before") << A::httpError(500).hold() << true << "" << false;
}

void TestPlaceDetails::failedOrLateAnswers()
{
    QFETCH(ReplayNetwork::Answer, first);
    QFETCH(bool, secondPlace);
    // Declared before the app and the view, which use it, so that it is destroyed after them.
    ReplayNetwork network;
    network.setPassThrough(false);
    TestApp app(Settings::defaults(), nullptr, &network);
    // The ampersand ends the alias, so the pattern wouldn't match a longer one such as AA-10.
    network.enqueue(QStringLiteral("node_alias=AA-1&"), first);
    // Never released, so place B stays empty and busy to the end of the test.
    network.enqueue(QStringLiteral("node_alias=AA-2&"), ReplayNetwork::Answer::json("{}").hold());
    InfoView view;
    view.setApp(&app.app());
    view.setNavigator(m_tab.get());
    view.setPayload(QStringLiteral("AreaDiAttesa%AA-1%Piazza A"));
    view.setLocationSensor(std::make_shared<FixedSensor>(true));
    view.start();
    QVERIFY(view.content()->busy());
    if (secondPlace)
        app->dispatchEvent(BusEvents::showInfo, QStringLiteral("AreaDiAttesa%AA-2%Piazza B"));
    QVERIFY(network.release(QStringLiteral("node_alias=AA-1&")));
    // The late rows expect no change, which would also hold before the answer was handled. So the
    // test waits until the request is done and then lets pending events run.
    QTRY_COMPARE(network.inFlight(QStringLiteral("node_alias=AA-1&")), 0);
    QCoreApplication::processEvents();
    QTEST(view.descrizione(), "description");
    QTEST(view.content()->failed(), "failed");
    // A failure stops the photo's indicator; a later place's request is still on its way.
    if (view.content()->failed())
        QVERIFY(!view.busyIndicatorVisible());
    QCOMPARE(view.content()->busy(), secondPlace);
    if (secondPlace) {
        QCOMPARE(view.content()->alias(), QStringLiteral("AA-2"));
        // A's late item must not reach the store either, where it could be taken for the item of
        // the place shown.
        QVERIFY(!ContentClient::storedItemFor(*app->sharedStore(), QStringLiteral("AA-1")));
    }
}

QTEST_MAIN(TestPlaceDetails)
#include "tst_placedetails.moc"
