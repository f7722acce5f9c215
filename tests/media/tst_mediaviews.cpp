/*
 * Drives GalleriaView and VideoView without a window: a test builds the view through make(), calls
 * the handlers a layout would call, and reads the outcome from the cell model, the view's state,
 * the shared store, the view stack and the event log. init() puts a fresh app, stack and log in
 * place and stores the item both views build from. The last test builds an app of its own on a
 * replayed network, to follow what happens when the stored item belongs to another place.
 */
#include "core/BusEvents.h"
#include "core/ContentClient.h"
#include "core/StoreKeys.h"
#include "screens/places/GalleriaView.h"
#include "screens/places/PhotoViewer.h"
#include "screens/places/VideoView.h"
#include "screens/shell/ViewStack.h"
#include "support/EventLog.h"
#include "support/ReplayNetwork.h"
#include "support/TestApp.h"

#include <QJsonObject>
#include <QTest>

namespace {

const QStringList Events = {BusEvents::hideBtnMappa, BusEvents::hideBtnRicerca, BusEvents::showBtnMappa,
                            BusEvents::showBtnRicerca, BusEvents::closeYouTubePlayer};

} // namespace

// The gallery and the video list on the item the place details stored: the grid, the viewer or
// the video in play, and the swipes that only act while nothing is open.
class TestMediaViews : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void galleryBuildsFromTheStoredItem();
    void firstThumbnailRemovesEveryIndicator();
    void indicatorsStopWhenNoThumbnailLoads();
    void viewerOpensTheFullSizePhotoAndBlocksSwipes();
    void videoGridAndPlaying();
    void onAndroidTheTapPushesThePlayer();
    void closeYouTubePlayerReleasesThePage();
    void hiddenVideoListStopsVideos();
    void onlyThePlacesOwnItemIsShown_data();
    void onlyThePlacesOwnItemIsShown();

private:
    template<typename View> std::unique_ptr<View> make();
    // Adds no slash between the two parts, so the folder URL has to end in one.
    QString photo(const QString &name) const { return m_folder + QStringLiteral("sites/default/files/") + name; }

    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<ViewStack> m_tab;
    std::unique_ptr<EventLog> m_events;
    // The content folder's URL. It starts the photo URLs and, on its own, serves as the value of a
    // gallery field without a photo.
    QString m_folder;
};

// Qt Test runs this before each test function, and before each data row, so events, stack depth
// and stored values do not carry over from one test to the next.
void TestMediaViews::init()
{
    m_app = std::make_unique<TestApp>();
    m_tab = std::make_unique<ViewStack>(ScreenId::GalleriaView);
    m_events = std::make_unique<EventLog>(m_app->app().bus(), Events);
    m_folder = m_app->app().settings().contentFolderUrl().toString();
    // Four gallery fields are filled, but field 2 holds the bare folder URL and gets no cell. The
    // cells are therefore 0 uno.jpg, 1 quattro.png and 2 sette.jpg. The videos skip empty fields
    // in the same way: cell 0 is abc, cell 1 is xyz.
    m_app->app().sharedStore()->setValue(StoreKeys::currentItemDecodedToRest,
                                         QJsonObject{{"title", "Piazza"},
                                                     {"field_fot1galleria", photo("uno.jpg")},
                                                     {"field_fot2galleria", m_folder},
                                                     {"field_fot4galleria", photo("quattro.png")},
                                                     {"field_fot7galleria", photo("sette.jpg")},
                                                     {"field_video2", "abc"},
                                                     {"field_video6", "xyz"}});
}

// The app and the navigator are set before start(), which builds the view from them. The grid
// height comes last, and the positions checked in the tests follow from its 500. The caller owns
// the view, which goes at the end of the test, before init() replaces the app it points to.
template<typename View> std::unique_ptr<View> TestMediaViews::make()
{
    auto view = std::make_unique<View>();
    view->setApp(&m_app->app());
    view->setNavigator(m_tab.get());
    view->start();
    view->setGridHeight(500);
    return view;
}

void TestMediaViews::galleryBuildsFromTheStoredItem()
{
    auto view = make<GalleriaView>();
    QCOMPARE(view->title(), QStringLiteral("GALLERIA"));
    QVERIFY(!m_tab->actionBarVisible());
    QCOMPARE(m_events->take(), (QStringList{"hideBtnMappa:", "hideBtnRicerca:"}));
    QCOMPARE(m_app->app().sharedStore()->text(StoreKeys::previusStateInformazioni), QStringLiteral("GalleriaView"));
    const QList<MediaGridModel::Cell> &cells = view->photo()->cells();
    QCOMPARE(cells.size(), 3);
    QCOMPARE(cells.at(2).source, QUrl(photo("sette.jpg")));
    // A column is 120 wide at height 500, so cell 2 starts at 2 x 120.
    QCOMPARE(QPoint(cells.at(2).x, cells.at(2).y), QPoint(240, 0));
    // A new height lays the same photos out again.
    view->setGridHeight(1000);
    // Twice the height doubles the column to 240: cell 1 now starts at 240 and cell 2 at 480. With
    // a cell width of 200, 40 is left as the gap.
    QCOMPARE(view->photo()->cells().at(2).x, 480);
    // The roles the layout binds to carry the cell.
    const QModelIndex second = view->photo()->index(1);
    QCOMPARE(second.data(MediaGridModel::XRole).toInt(), 240);
    QCOMPARE(second.data(MediaGridModel::WidthRole).toReal(), 200.0);
    QCOMPARE(second.data(MediaGridModel::SourceRole).toUrl(), QUrl(photo("quattro.png")));
}

void TestMediaViews::firstThumbnailRemovesEveryIndicator()
{
    auto view = make<GalleriaView>();
    QVERIFY(view->busyIndicatorsVisible());
    view->thumbnail_completeHandler();
    QVERIFY(!view->busyIndicatorsVisible());
    // A further thumbnail must not bring the indicators back.
    view->thumbnail_completeHandler();
    QVERIFY(!view->busyIndicatorsVisible());
}

// Errors are counted against the number of cells: after two of three the indicators still turn,
// and the third ends them.
void TestMediaViews::indicatorsStopWhenNoThumbnailLoads()
{
    auto view = make<GalleriaView>();
    QCOMPARE(view->photo()->rowCount(), 3);
    view->thumbnail_errorHandler();
    view->thumbnail_errorHandler();
    // One thumbnail may still come.
    QVERIFY(view->busyIndicatorsVisible());
    view->thumbnail_errorHandler();
    QVERIFY(!view->busyIndicatorsVisible());
}

void TestMediaViews::viewerOpensTheFullSizePhotoAndBlocksSwipes()
{
    SharedStore &store = *m_app->app().sharedStore();
    auto view = make<GalleriaView>();
    // The index is that of the cell, not of the item's field, so 1 means quattro.png from field 4.
    // The size gives the viewer its proportions: 400 x 200 at an area width of 480 makes a box 480
    // x 200 / 400 = 240 high.
    view->photo_clickHandler(1, QSizeF(400, 200));
    QVERIFY(view->groupPhotoVisible());
    QCOMPARE(view->currentState(), QStringLiteral("ShowPhoto"));
    QVERIFY(store.value(StoreKeys::showPhoto).toBool());
    // The view owns the viewer. A QPointer turns null when the viewer is deleted, which is how its
    // release is checked after closing.
    QPointer<PhotoViewer> viewer = view->photoView();
    QVERIFY(viewer);
    // The full-size name is the photo's own name, then .crop_display, then the photo's extension
    // once more.
    QCOMPARE(viewer->source(), QUrl(photo("quattro.png") + QStringLiteral(".crop_display.png")));
    viewer->setAreaWidth(480);
    QCOMPARE(viewer->boxHeight(), 240.0);
    // No image is loaded here, so nothing has ended the busy state.
    QVERIFY(viewer->busy());
    // The same pinch rules as the place details: 1.4 down is outside them.
    QVERIFY(!viewer->pinch(1.0, 1.4));
    QVERIFY(viewer->pinch(1.4, 1.2));
    // 1.4 x 1.2 = 1.68: the scale is the product of the two factors, and the refused pinch has
    // left nothing behind in it.
    QCOMPARE(viewer->scaleX(), 1.68);

    // A second tap while the viewer is open changes nothing; swipes do nothing.
    view->photo_clickHandler(0, QSizeF(400, 300));
    QCOMPARE(view->photoView(), viewer.data());
    m_app->app().swipe(-1, 0);
    m_app->app().swipe(1, 0);
    QCOMPARE(m_tab->depth(), 1);

    view->imgCloseViewPhoto_clickHandler();
    QVERIFY(!view->groupPhotoVisible());
    QVERIFY(!viewer); // released with the photo area
    QVERIFY(!store.value(StoreKeys::showPhoto).toBool());
    // The state stays ShowPhoto after closing, so it does not tell whether a photo is open.
    // groupPhotoVisible() and the stored showPhoto do.
    QCOMPARE(view->currentState(), QStringLiteral("ShowPhoto"));
    // The same swipe that did nothing before now pushes a view, which shows that the open viewer
    // was what held it back.
    m_app->app().swipe(-1, 0);
    QCOMPARE(m_tab->currentView(), QStringLiteral("Ricerche"));
}

void TestMediaViews::videoGridAndPlaying()
{
    auto view = make<VideoView>();
    QCOMPARE(view->currentState(), QStringLiteral("ShowVideo"));
    QCOMPARE(m_app->app().sharedStore()->text(StoreKeys::previusStateInformazioni), QStringLiteral("VideoView"));
    // Drops the events of the start, so that the next take() holds those of the tap.
    m_events->take();
    const QList<MediaGridModel::Cell> &cells = view->video()->cells();
    QCOMPARE(cells.size(), 2);
    QCOMPARE(cells.at(1).videoId, QStringLiteral("xyz"));
    // 0.34 x 500 + trunc(0.04 x 500) across.
    QCOMPARE(QPoint(cells.at(1).x, cells.at(1).y), QPoint(190, 0));
    const QString host = m_app->app().settings().videoImageHost.toString();
    QCOMPARE(cells.at(1).source.toString(), host + QStringLiteral("/vi/xyz/1.jpg"));

    // These three sizes decide the page's rectangle below: x 10, y 800 - 600 - 30 = 170, width 480
    // - 40 - 7 = 433, height 600 - 90 = 510.
    view->setStageHeight(800);
    view->setViewSize(QSizeF(480, 600));
    view->setCloseButtonWidth(40);
    view->thumbnail_clickHandler(1);
    QCOMPARE(view->currentState(), QStringLiteral("ViewVideo"));
    QCOMPARE(m_events->take(), (QStringList{"hideBtnMappa:", "hideBtnRicerca:"}));
    const QString web = m_app->app().settings().videoWebHost.toString();
    QCOMPARE(view->pageUrl().toString(), web + QStringLiteral("/embed/xyz?autoplay=1"));
    QCOMPARE(view->watchUrl().toString(), web + QStringLiteral("/watch?v=xyz"));
    // The first page view of the list keeps a margin of 7 beside the close button.
    QCOMPARE(view->pageRect(), QRectF(10, 800 - 600 - 30, 480 - 40 - 7, 600 - 90));
    // The busy indicator turns until the page has loaded (or gone to the browser).
    QVERIFY(view->busyIndicatorVisible());
    // Called by hand, as there is no layout here to report the loaded page.
    view->page_loadedHandler();
    QVERIFY(!view->busyIndicatorVisible());
    // Swipes wait for the close button.
    m_app->app().swipe(-1, 0);
    QCOMPARE(m_tab->depth(), 1);
    QCOMPARE(view->pageUrl().isEmpty(), false);

    // Closing undoes the tap: the list's state returns, the page URL is emptied and both buttons
    // are shown again.
    view->imgCloseViewVideo_clickHandler();
    QCOMPARE(view->currentState(), QStringLiteral("ShowVideo"));
    QVERIFY(view->pageUrl().isEmpty());
    QCOMPARE(m_events->take(), (QStringList{BusEvents::showBtnMappa, BusEvents::showBtnRicerca}));
    // A later page view keeps 5.
    view->thumbnail_clickHandler(0);
    QCOMPARE(view->pageRect().width(), 480.0 - 40 - 5);
    // The second video has to be closed too, or the swipe would be ignored like the one above.
    view->imgCloseViewVideo_clickHandler();
    m_app->app().swipe(-1, 0);
    QCOMPARE(m_tab->currentView(), QStringLiteral("Ricerche"));
}

void TestMediaViews::onAndroidTheTapPushesThePlayer()
{
    // Set before the view is built. With an Android device the tap pushes a view of its own, with
    // the video's id as payload, and the list stays as it was: no page URL, no busy indicator, no
    // buttons hidden.
    m_app->device.current.makerText = QStringLiteral("Android 13");
    auto view = make<VideoView>();
    m_events->take();
    view->thumbnail_clickHandler(1);
    QCOMPARE(m_tab->currentView(), QStringLiteral("YouTubePlayer"));
    QCOMPARE(m_tab->currentPayload(), QStringLiteral("xyz"));
    QCOMPARE(view->currentState(), QStringLiteral("ShowVideo"));
    QVERIFY(view->pageUrl().isEmpty());
    QVERIFY(!view->busyIndicatorVisible());
    QVERIFY(m_events->take().isEmpty());
}

void TestMediaViews::closeYouTubePlayerReleasesThePage()
{
    auto view = make<VideoView>();
    view->thumbnail_clickHandler(0);
    QVERIFY(!view->pageUrl().isEmpty());
    // The event empties the page URL. Returning to the list is left to the close button, whose
    // handler must still work with the page already gone.
    m_app->app().dispatchEvent(BusEvents::closeYouTubePlayer);
    QVERIFY(view->pageUrl().isEmpty());
    // The close button still brings the list back.
    view->imgCloseViewVideo_clickHandler();
    QCOMPARE(view->currentState(), QStringLiteral("ShowVideo"));
}

void TestMediaViews::hiddenVideoListStopsVideos()
{
    auto view = make<VideoView>();
    view->thumbnail_clickHandler(0);
    m_events->take();
    // Hiding the list sends the close event and no other logged one, so the map and search buttons
    // are not called back by it.
    view->viewHidden();
    QCOMPARE(m_events->take(), QStringList{BusEvents::closeYouTubePlayer});
    QVERIFY(view->pageUrl().isEmpty());
}

// Five cases for both tabs, ten rows in all. A failed request and an item without media both leave
// the grid empty, but the first sets the failed flag without a notice, and the second shows the
// notice without the flag.
void TestMediaViews::onlyThePlacesOwnItemIsShown_data()
{
    QTest::addColumn<bool>("gallery");
    QTest::addColumn<QString>("storedFor"); // the node the stored item answers
    QTest::addColumn<ReplayNetwork::Answer>("answer");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("emptyNotice");
    QTest::addColumn<bool>("failed");
    using A = ReplayNetwork::Answer;
    // One photo field and one video field, so either tab gets one cell from it. The held answers
    // wait for release(), which lets the test look at the view while the request is open.
    const A own = A::json(R"({"field_fot3galleria":"http://h/b.jpg","field_video1":"b1"})").hold();
    const A none = A::json(R"({"title":"Guado"})").hold();
    const A failed = A::httpError(500).hold();
    for (const bool gallery : {true, false}) {
        const char *tab = gallery ? "gallery" : "video";
        const QString nothing = gallery ? QStringLiteral("Nessuna foto") : QStringLiteral("Nessun video");
        // The answer is left at its default because this row sends no request; the two cells come
        // from the stored item.
        QTest::addRow("%s: stored for this place", tab) << gallery << "AA-2" << A() << 2 << "" << false;
        QTest::addRow("%s: another place's item, late answer", tab) << gallery << "AA-1" << own << 1 << "" << false;
        QTest::addRow("%s: another place's item, failed", tab) << gallery << "AA-1" << failed << 0 << "" << true;
        QTest::addRow("%s: another place's item, none in it", tab) << gallery << "AA-1" << none << 0 << nothing << false;
        QTest::addRow("%s: the news item", tab) << gallery << "Borgo_A001" << none << 0 << nothing << false;
    }
}

void TestMediaViews::onlyThePlacesOwnItemIsShown()
{
    QFETCH(bool, gallery);
    QFETCH(QString, storedFor);
    QFETCH(ReplayNetwork::Answer, answer);
    // The network is handed to the app when it is built, so this test cannot use the app from
    // init(). Declared first, it also outlives the app, and the view declared further down goes
    // before both.
    ReplayNetwork network;
    network.setPassThrough(false);
    TestApp app(Settings::defaults(), nullptr, &network);
    SharedStore &store = *app->sharedStore();
    // Two photos and two videos stored for `storedFor`; the tabs now show place AA-2.
    const QJsonObject stored{{"field_fot1galleria", "http://h/a1.jpg"},
                             {"field_fot2galleria", "http://h/a2.jpg"},
                             {"field_video1", "a1"},
                             {"field_video2", "a2"}};
    ContentClient::storeItem(store, stored, storedFor);
    // The parts between the percent signs return in the request: AA-2 as node_alias and Campo as
    // jsonstar.
    store.setValue(StoreKeys::currentItemToInfo, QStringLiteral("AreaDiAttesa%AA-2%Campo"));
    const bool asks = storedFor != QLatin1String("AA-2");
    if (asks)
        network.enqueue(QStringLiteral("node_alias=AA-2&keyapp=allodra&jsonstar=Campo"), answer);

    std::unique_ptr<MediaGridView> view;
    if (gallery)
        view = std::make_unique<GalleriaView>();
    else
        view = std::make_unique<VideoView>();
    view->setApp(&app.app());
    view->setNavigator(m_tab.get());
    view->start();
    view->setGridHeight(500);
    // The grid accessors belong to the two derived views, so the base pointer is cast. The gallery
    // flag that chose the type above also makes the cast right.
    const auto cellCount = [&] {
        return gallery ? static_cast<GalleriaView *>(view.get())->photo()->rowCount()
                       : static_cast<VideoView *>(view.get())->video()->rowCount();
    };
    QCOMPARE(network.sentCount(), asks ? 1 : 0);
    if (asks) {
        // Nothing of the other place while its own item is on its way.
        QCOMPARE(cellCount(), 0);
        QVERIFY(view->content()->busy());
        // No notice yet: whether the place has media is not known until the answer is in.
        QCOMPARE(view->emptyNotice(), QString());
        QVERIFY(network.release());
        QTRY_VERIFY(!view->content()->busy());
    }
    // QTEST compares with the named column of the current data row.
    QTEST(cellCount(), "cells");
    QTEST(view->emptyNotice(), "emptyNotice");
    QTEST(view->content()->failed(), "failed");
}

QTEST_MAIN(TestMediaViews)
#include "tst_mediaviews.moc"
