/*
 * Walks through the app's screens while content answers fail, come back empty or arrive late,
 * checking both the ContentFetch behind a view and the items on show. One RunningApp, made in
 * initTestCase(), serves the whole class, so its store, its network rules and its log of sent
 * requests carry over from test to test. Each test therefore pops the main stack to its first
 * screen before it goes on. The words "place", "news", "card" and "guide" from the data table tie
 * open() and fetchOf() together and must stay the same in both.
 */
#include "core/ContentFetch.h"
#include "core/StoreKeys.h"
#include "screens/alerts/OggiView.h"
#include "screens/guide/GuidaView.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/news/NewsView.h"
#include "screens/places/GalleriaView.h"
#include "screens/places/InfoView.h"
#include "screens/places/MediaGridView.h"
#include "screens/search/Ricerche.h"
#include "screens/shell/ViewStack.h"
#include "support/QuietWindow.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Three parts separated by "%". The middle one is the node alias that the requests carry, as in
// node_alias=AA-A001-1.
const QString Piazza = QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra");
const QString Guado = QStringLiteral("PuntoCritico%PC-A001-3%Guado Borgo d'Allodra");

} // namespace

// The real window on the sandbox with the content server failing one request at a time: each
// screen says so with "Riprova", a tap on it brings the content; an empty gallery and video
// list say that they are empty.
class TestContentWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Test slots run in the order declared here. This is the one that taps "btnEntra" and brings
    // the home to "Base", so in a full run the tests after it meet an app already past that step.
    void failedAlertLevelPage();
    void failedScreensOfferRiprova_data();
    void failedScreensOfferRiprova();
    void emptyGalleryAndVideoTabsSaySo();
    void slowPlaceNeverShowsThePhotosOfTheOneBefore();

private:
    ContentFetch *fetchOf(const QString &screen) const;
    void failNext(const QString &alias);
    void open(const QString &screen);

    std::unique_ptr<RunningApp> m_run;
};

void TestContentWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>(true, true);
    // Done before load(), so the app starts with a municipality chosen. The name and code return
    // in the aliases the tests fail: "A001" for the card, the name and the code joined by "_" for
    // the news.
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
}

// Looks the view up anew on each call and gives null while there is none yet, so callers can poll
// it inside QTRY_VERIFY. Any word other than the three tested here falls to the guide.
ContentFetch *TestContentWalk::fetchOf(const QString &screen) const
{
    if (screen == QLatin1String("place"))
        return m_run->last<InfoView>() ? m_run->last<InfoView>()->content() : nullptr;
    if (screen == QLatin1String("news"))
        return m_run->last<NewsView>() ? m_run->last<NewsView>()->content() : nullptr;
    if (screen == QLatin1String("card"))
        return m_run->last<Ricerche>() ? m_run->last<Ricerche>()->content() : nullptr;
    return m_run->last<GuidaView>() ? m_run->last<GuidaView>()->content() : nullptr;
}

// Queues one 503 for the next ask of this node. The "&keyapp" after the alias marks its end, so
// "A001" cannot match a longer alias that starts the same way. The key is matched against the
// encoded URL, so the alias must come percent-encoded. Since only one failure is queued, a second
// ask for the node is answered by the sandbox.
void TestContentWalk::failNext(const QString &alias)
{
    m_run->network.enqueue(QStringLiteral("node_alias=") + alias + QStringLiteral("&keyapp"),
                           ReplayNetwork::Answer::httpError(503));
}

void TestContentWalk::open(const QString &screen)
{
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    // The pop has to be complete before the push, so that the new screen lies directly on the
    // first one.
    QTRY_COMPARE(m_run->mainStack()->depth(), 1);
    if (screen == QLatin1String("place")) {
        m_run->app->sharedStore()->setValue(StoreKeys::currentItemToInfo, Piazza);
        m_run->mainStack()->push(ScreenId::Informazioni, Piazza, Transition::coverSlide(Transition::Left));
    } else if (screen == QLatin1String("card")) {
        m_run->mainStack()->push(ScreenId::Ricerche, QString(), Transition::coverSlide(Transition::Left));
    } else {
        // Takes both "news" and "guide", which share this screen. The guide entry is then reached
        // by the taps of its data row.
        m_run->mainStack()->push(ScreenId::Comunicazione, QString(), Transition::coverSlide(Transition::Left));
    }
}

void TestContentWalk::failedScreensOfferRiprova_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("alias");    // the node that fails once, as it appears in the URL
    QTest::addColumn<QStringList>("taps"); // what the person taps to ask for it
    QTest::addColumn<QString>("filled");   // shown once "Riprova" brought the content
    QTest::newRow("place card") << "place"
                                << "AA-A001-1" << QStringList() << "txtAreaDiAttesaDescrizione";
    // This is "Borgo d'Allodra_A001" as it stands in the URL: the space is %20 and the apostrophe
    // %27.
    QTest::newRow("news") << "news"
                          << "Borgo%20d%27Allodra_A001" << QStringList() << "txtDescrizione";
    QTest::newRow("municipality card") << "card"
                                       << "A001" << QStringList() << "txtDescProtezioneCivile";
    // The other rows ask for their node as soon as the screen opens; this one needs three taps,
    // and the last of them leads to the entry.
    QTest::newRow("guide entry") << "guide"
                                 << "idro_L0" << QStringList{"tab_Guida", "openColseAllerta", "Idrogeologico0"} << "corpoAllerta";
}

void TestContentWalk::failedScreensOfferRiprova()
{
    QFETCH(QString, screen);
    QFETCH(QString, alias);
    QFETCH(QStringList, taps);
    // Queued before the screen opens, because for most rows opening it is what sends the request.
    failNext(alias);
    open(screen);
    for (const QString &name : std::as_const(taps)) {
        // Waits for the window to come to rest before each tap, since an item still moving could
        // be missed.
        QVERIFY(m_run->waitQuiet());
        QTRY_VERIFY2(m_run->item(name), qPrintable(name));
        m_run->tap(m_run->item(name));
    }
    // The message gives the last content URL sent, which shows whether the alias in the row is the
    // one the screen asked for.
    QTRY_VERIFY2(fetchOf(screen) && fetchOf(screen)->failed(),
                 qPrintable(m_run->network.sent(QStringLiteral("call_rest")).last().url.toString(QUrl::FullyEncoded)));
    QTRY_VERIFY(m_run->item(QStringLiteral("btnRiprova")));
    QQuickItem *notice = m_run->item(QStringLiteral("contentFailed"));
    QVERIFY(notice);
    QCOMPARE(notice->property("shownText").toString(), QStringLiteral("Contenuto non disponibile."));
    // No indicator keeps turning over a failure.
    QVERIFY(!m_run->item(QStringLiteral("busyIndicator")) || screen == QLatin1String("place"));
    if (screen == QLatin1String("news")) {
        // Nothing to share or copy before the news is in.
        QVERIFY(!m_run->last<NewsView>()->shareEnabled());
        QVERIFY(!m_run->item(QStringLiteral("btnCopiaLink")));
    }
    QVERIFY(m_run->shot(QStringLiteral("content_failed_") + screen + QStringLiteral(".png")));

    // The queued 503 is used up, so this ask reaches the sandbox and brings the real node.
    m_run->tap(m_run->item(QStringLiteral("btnRiprova")));
    QTRY_VERIFY_WITH_TIMEOUT(fetchOf(screen)->status() == ContentFetch::Status::Loaded, 5000);
    QFETCH(QString, filled);
    QTRY_VERIFY(m_run->item(filled));
    QVERIFY(!m_run->item(QStringLiteral("contentFailed")));
    if (screen == QLatin1String("news"))
        QVERIFY(m_run->last<NewsView>()->shareEnabled());
}

void TestContentWalk::emptyGalleryAndVideoTabsSaySo()
{
    // A place whose node holds no photos and no videos.
    m_run->network.enqueue(QStringLiteral("node_alias=PC-A001-3&keyapp"),
                           ReplayNetwork::Answer::json(R"({"status":"OK","title":"Guado","description":"Guado"})"));
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    QTRY_COMPARE(m_run->mainStack()->depth(), 1);
    m_run->app->sharedStore()->setValue(StoreKeys::currentItemToInfo, Guado);
    m_run->mainStack()->push(ScreenId::Informazioni, Guado, Transition::coverSlide(Transition::Left));
    QTRY_VERIFY(m_run->last<InfoView>() && m_run->last<InfoView>()->content()->status() == ContentFetch::Status::Loaded);
    // The tabs are tapped where they rest, once the screen has slid in.
    QTRY_VERIFY(m_run->settled(2));
    // Both tabs show a MediaGridView with an item named "contentEmpty", so the text is what tells
    // them apart.
    const QList<std::pair<QString, QString>> tabs{{"tab_Galleria", "Nessuna foto"}, {"tab_Video", "Nessun video"}};
    for (const auto &[tab, said] : tabs) {
        QTRY_VERIFY(m_run->item(tab));
        m_run->tap(m_run->item(tab));
        QTRY_VERIFY(m_run->last<MediaGridView>());
        QTRY_VERIFY(m_run->item(QStringLiteral("contentEmpty")));
        QCOMPARE(m_run->item(QStringLiteral("contentEmpty"))->property("shownText").toString(), said);
        // The item stored by the place details served: nothing was asked again.
        QCOMPARE(m_run->network.sentCount(QStringLiteral("node_alias=PC-A001-3&")), 1);
        // mid(4) cuts off "tab_", so "tab_Galleria" gives content_empty_galleria.png.
        QVERIFY(m_run->shot(QStringLiteral("content_empty_") + tab.mid(4).toLower() + QStringLiteral(".png")));
    }
}

void TestContentWalk::failedAlertLevelPage()
{
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    QTRY_COMPARE(m_run->mainStack()->depth(), 1);
    BasicMapHomeView *home = m_run->home();
    home->setApplicationReady();
    QTRY_VERIFY(m_run->item(QStringLiteral("btnEntra")));
    QVERIFY(m_run->tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));
    QTRY_VERIFY(m_run->item(QStringLiteral("btnTemporali")));
    QVERIFY(m_run->tap(QStringLiteral("btnTemporali")));
    QTRY_VERIFY(m_run->item(QStringLiteral("PrimoCampo")));
    QTRY_VERIFY(m_run->last<OggiView>() && m_run->last<OggiView>()->rowsFilled());
    // The alias depends on the alert and level that the first row shows, so it can be worked out
    // only once the rows are filled, and the failure must be queued before the tap that asks for
    // it.
    const QString alias = AlertDayView::getCmsIdAllerta(m_run->last<OggiView>()->rows()->at(0).lblAllerta,
                                                        m_run->last<OggiView>()->rows()->at(0).lblLivelloAllerta);
    failNext(alias);
    QVERIFY(m_run->waitQuiet());
    QVERIFY(m_run->tap(QStringLiteral("PrimoCampo")));
    // Proves that the tap asked for the computed alias, so the failure checked next is the queued
    // one.
    QTRY_COMPARE(m_run->network.sentCount(QStringLiteral("node_alias=") + alias + QStringLiteral("&")), 1);
    QTRY_VERIFY(m_run->last<OggiView>()->content()->failed());
    QTRY_VERIFY(m_run->item(QStringLiteral("btnRiprova")));
    QVERIFY(!m_run->item(QStringLiteral("busyIndicatorInfoAllerta")));
    QVERIFY(m_run->shot(QStringLiteral("content_failed_alert.png")));
    m_run->tap(m_run->item(QStringLiteral("btnRiprova")));
    // A title is the sign that the second ask, answered by the sandbox, has filled the page.
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->last<OggiView>()->titoloAllerta().isEmpty(), 5000);
    QTRY_VERIFY(m_run->item(QStringLiteral("titoloAllerta")));
    // The back key leaves the page as from any other.
    m_run->backKey();
    QTRY_VERIFY(m_run->item(QStringLiteral("lblAllertaPrimoCampo")));
}

void TestContentWalk::slowPlaceNeverShowsThePhotosOfTheOneBefore()
{
    // The square's nine photos are in the store, its details having come.
    open(QStringLiteral("place"));
    // Waiting for Loaded matters: the square's item must really be in the store, or there would be
    // no old photos to show by mistake.
    QTRY_VERIFY(m_run->last<InfoView>() && m_run->last<InfoView>()->content()->status() == ContentFetch::Status::Loaded);
    // The sports field answers only when the test says: its details, then its gallery's own ask.
    const QString campo = QStringLiteral("AreaDiAttesa%AA-A001-3%Campo sportivo Borgo d'Allodra");
    // The JSON is put together at run time because the photo's address needs the base URL of the
    // running sandbox. It holds one photo, against the square's nine, so the count alone tells
    // whose gallery is on show.
    const QByteArray item = R"({"status":"OK","title":"Campo","field_fot1galleria":")" + m_run->server.baseUrl().toUtf8()
                            + R"(/Nodaris/sites/default/files/guado.jpg"})";
    // Every ask for it is held (the tab bar's tap asks the details once more).
    m_run->network.setResponder([item](const QNetworkRequest &request) {
        return request.url().toEncoded().contains("node_alias=AA-A001-3&") ? ReplayNetwork::Answer::json(item).hold()
                                                                           : ReplayNetwork::Answer::passThrough();
    });
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    QTRY_COMPARE(m_run->mainStack()->depth(), 1);
    m_run->app->sharedStore()->setValue(StoreKeys::currentItemToInfo, campo);
    m_run->mainStack()->push(ScreenId::Informazioni, campo, Transition::coverSlide(Transition::Left));
    QTRY_VERIFY(m_run->item(QStringLiteral("tab_Galleria")));
    // Settled, with the details' answer still held.
    QVERIFY(waitQuiet(m_run->window, {}));
    m_run->tap(m_run->item(QStringLiteral("tab_Galleria")));
    // Being busy is only half of the check. With the square's item still in the store, the absence
    // of "imgGalleria0" below shows that it is not used for another place.
    QTRY_VERIFY(m_run->last<MediaGridView>() && m_run->last<MediaGridView>()->content()->busy());
    QVERIFY(m_run->item(QStringLiteral("busyIndicatorContent")));
    QVERIFY(!m_run->item(QStringLiteral("imgGalleria0")));
    // The gallery's own ask answers; the details' asks went with their view.
    QCOMPARE(m_run->network.heldCount(QStringLiteral("node_alias=AA-A001-3&")), 1);
    QVERIFY(m_run->network.release(QStringLiteral("node_alias=AA-A001-3&")));
    QTRY_VERIFY(m_run->item(QStringLiteral("imgGalleria0")));
    // One row, and no "imgGalleria1" after it: nothing of the square's nine photos is left in the
    // model or on the screen.
    QCOMPARE(m_run->last<GalleriaView>()->photo()->rowCount(), 1);
    QVERIFY(!m_run->item(QStringLiteral("imgGalleria1")));
    // m_run outlives this test, so a responder left in place would go on holding this node's
    // answers in any test added after it.
    m_run->network.setResponder(nullptr);
}

// A real window is shown, so this needs the GUI application that the guiless variant does not
// create.
QTEST_MAIN(TestContentWalk)
#include "tst_contentwalk.moc"
