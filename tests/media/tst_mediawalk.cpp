/*
 * Walks through a place's gallery and video tabs in a running window, against the sandbox server.
 * The tests share one RunningApp from initTestCase(); openTab() takes it back to the first screen,
 * opens the place's details again and selects a tab. From there the tests tap real items and wait
 * with the QTRY macros, since images, slides and released views take their time. Server faults and
 * the opened URLs live in the shared app, so a test clears what it relies on.
 */
#include "core/StoreKeys.h"
#include "screens/places/GalleriaView.h"
#include "screens/places/Informazioni.h"
#include "screens/places/PhotoViewer.h"
#include "screens/places/VideoView.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Gallery fields 1, 2 and 5 (the others absent or the folder URL); no videos.
const QString Campo = QStringLiteral("AreaDiAttesa%AA-A001-3%Campo sportivo Borgo d'Allodra");
// Nine photos among the twelve fields, and five videos.
const QString Piazza = QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra");

// Image.status of Qt Quick.
constexpr int ImageReady = 1;
constexpr int ImageLoading = 2;

// Counts the item itself and then its visual children, at any depth. isVisible() takes the parents
// into account, so an item inside a hidden parent is not counted.
int visibleNamed(QQuickItem *from, const QString &name)
{
    int count = from->isVisible() && from->objectName() == name ? 1 : 0;
    for (QQuickItem *child : from->childItems())
        count += visibleNamed(child, name);
    return count;
}

} // namespace

// The real window on the sandbox: a place's gallery, one photo full-size, its videos.
class TestMediaWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstThumbnailRemovesEveryIndicator();
    void galleryWithSkippedFieldsAndViewer();
    void videoGrid();

private:
    // The one view of that type, once the views being released have gone.
    void openTab(const QString &item, int tab);
    // Searches from the window's root, so indicators of a view still on its way out would count as
    // well.
    int indicators(const QString &name) const { return visibleNamed(m_run->window->contentItem(), name); }

    std::unique_ptr<RunningApp> m_run;
};

// The chosen municipality is stored before load(), so the app starts with it.
void TestMediaWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
}

void TestMediaWalk::openTab(const QString &item, int tab)
{
    SharedStore &store = *m_run->app->sharedStore();
    store.setValue(StoreKeys::currentItemToInfo, item);
    // Clears the item of the place opened before. Otherwise the wait for a stored item below would
    // be met at once, with the old place's data.
    store.setValue(StoreKeys::currentItemDecodedToRest, QVariant());
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    m_run->mainStack()->push(ScreenId::Informazioni, item, Transition::coverSlide(Transition::Left));
    // The gallery reads the item that the place details stored.
    QTRY_VERIFY_WITH_TIMEOUT(store.contains(StoreKeys::currentItemDecodedToRest), 5000);
    QTRY_VERIFY(m_run->last<Informazioni>());
    // Tab 1 is the gallery and tab 2 the videos.
    m_run->last<Informazioni>()->setSelectedIndex(tab);
}

void TestMediaWalk::firstThumbnailRemovesEveryIndicator()
{
    // The third photo comes late, held until the faults are cleared: the first one in removes
    // its indicator too.
    Fault late = Fault::fromName(QStringLiteral("delay"));
    late.delayMs = -1;
    // The fault has to be set before the tab opens, or the photo could be fetched without the
    // delay.
    m_run->server.setFault(QStringLiteral("/Nodaris/sites/default/files/guado.jpg"), late);
    openTab(Campo, 1);
    QTRY_VERIFY(m_run->last<GalleriaView>());
    QTRY_VERIFY(m_run->item(QStringLiteral("imgGalleria2")));
    QCOMPARE(m_run->last<GalleriaView>()->photo()->rowCount(), 3);
    QTRY_VERIFY(!m_run->last<GalleriaView>()->busyIndicatorsVisible());
    QCOMPARE(indicators(QStringLiteral("busyIndicatorGalleria")), 0);
    // Loading, while the indicators are already gone: the third photo is held at the server, so
    // its indicator can only have been removed by one of the other two.
    QCOMPARE(m_run->item(QStringLiteral("imgGalleria2"))->property("status").toInt(), ImageLoading);
    // Three in the first row, without gaps.
    QCOMPARE(m_run->item(QStringLiteral("imgGalleria2"))->parentItem()->y(), 0.0);
    // The parent is the grid cell; the image's own x and y are relative to it. Cell 2 is filled
    // from field 5, so its place in the first row shows that the skipped fields leave no hole.
    QVERIFY(m_run->item(QStringLiteral("imgGalleria2"))->parentItem()->x() > 0);
    // Lets the held photo through, which then has to load as usual.
    m_run->server.clearFaults();
    QTRY_COMPARE(m_run->item(QStringLiteral("imgGalleria2"))->property("status").toInt(), ImageReady);
    QVERIFY(!m_run->item(QStringLiteral("btnMappa")));
    QVERIFY(!m_run->item(QStringLiteral("btnRicerca")));
    QCOMPARE(m_run->app->sharedStore()->text(StoreKeys::previusStateInformazioni), QStringLiteral("GalleriaView"));
}

void TestMediaWalk::galleryWithSkippedFieldsAndViewer()
{
    openTab(Piazza, 1);
    // The view can be there before its photos are, so the wait covers both the view and the count.
    QTRY_VERIFY(m_run->last<GalleriaView>() && m_run->last<GalleriaView>()->photo()->rowCount() == 9);
    for (int k = 0; k < 9; ++k) {
        const QString name = QStringLiteral("imgGalleria%1").arg(k);
        QTRY_VERIFY(m_run->item(name));
        // Waiting for all nine keeps half-loaded cells out of the screenshot.
        QTRY_COMPARE_WITH_TIMEOUT(m_run->item(name)->property("status").toInt(), ImageReady, 5000);
    }
    QVERIFY(m_run->shot(QStringLiteral("gallery_grid.png")));

    GalleriaView *view = m_run->last<GalleriaView>();
    m_run->tap(m_run->item(QStringLiteral("imgGalleria1")));
    QTRY_VERIFY(view->groupPhotoVisible());
    // The viewer is created on the tap and its photo loads afterwards: the wait first needs a
    // viewer, then one that is no longer busy.
    QTRY_VERIFY_WITH_TIMEOUT(view->photoView() && !view->photoView()->busy(), 5000);
    QVERIFY(view->photoView()->source().toString().endsWith(QLatin1String("municipio.jpg.crop_display.jpg")));
    QVERIFY(view->photoView()->pinch(1.2, 1.1));
    // Neither the gallery nor the tabs act on a swipe while the viewer is open.
    const int depth = m_run->mainStack()->depth();
    m_run->app->swipe(1, 0);
    m_run->app->swipe(-1, 0);
    // Handles what the swipes may have queued. Without it a push or pop could come after the depth
    // was compared and go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(m_run->mainStack()->depth(), depth);
    QCOMPARE(m_run->mainStack()->currentView(), QStringLiteral("Informazioni"));
    QVERIFY(m_run->shot(QStringLiteral("gallery_photo.png")));

    QVERIFY(m_run->tap(QStringLiteral("imgCloseViewPhoto")));
    QTRY_VERIFY(!view->groupPhotoVisible());
    QVERIFY(!m_run->app->sharedStore()->value(StoreKeys::showPhoto).toBool());
}

void TestMediaWalk::videoGrid()
{
    openTab(Piazza, 2);
    QTRY_VERIFY(m_run->last<VideoView>() && m_run->last<VideoView>()->video()->rowCount() == 5);
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->last<VideoView>()->busyIndicatorsVisible(), 5000);
    // The end of the busy indicators does not mean that the five thumbnails are in, so their
    // status is waited for one by one.
    for (int k = 0; k < 5; ++k)
        QTRY_COMPARE_WITH_TIMEOUT(m_run->item(QStringLiteral("imgVideo%1").arg(k))->property("status").toInt(), ImageReady, 5000);
    QCOMPARE(indicators(QStringLiteral("busyIndicatorVideo")), 0);
    QVERIFY(m_run->shot(QStringLiteral("video_grid.png")));

    VideoView *view = m_run->last<VideoView>();
    // The list of opened URLs belongs to the shared app; emptied here, a size of 1 means the tap
    // below.
    m_run->test->urlOpener.opened.clear();
    m_run->tap(m_run->item(QStringLiteral("imgVideo2")));
    QTRY_COMPARE(view->currentState(), QStringLiteral("ViewVideo"));
    QTRY_COMPARE(m_run->test->urlOpener.opened.size(), 1);
    // The query carries the id of cell 2's video, taken from the tapped thumbnail.
    QCOMPARE(m_run->test->urlOpener.opened.first().query(), QStringLiteral("v=a001-v13"));
    // Offscreen the web page view cannot start: the watch page went to the browser.
    QTRY_VERIFY(m_run->item(QStringLiteral("webPageInBrowser")));
    // Handing the page to the browser ends the wait just as a loaded page would.
    QTRY_VERIFY(!view->busyIndicatorVisible());
    QVERIFY(m_run->shot(QStringLiteral("video_browser.png")));
    QVERIFY(m_run->tap(QStringLiteral("imgCloseViewVideo")));
    QTRY_COMPARE(view->currentState(), QStringLiteral("ShowVideo"));
}

QTEST_MAIN(TestMediaWalk)
#include "tst_mediawalk.moc"
