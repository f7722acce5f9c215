/*
 * Plays videos in a window where the web page view really runs. Without an Android device the page
 * opens over the list, through play(); with one set, the tap pushes the separate player view.
 * Scripts run inside the page report the video's id, its state and a frame counter, which shows
 * that it is moving and not merely loaded. After each way out webViewShown() must turn false, so
 * that no page plays on unseen. The tests share one app and its device setting.
 */
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "screens/places/Informazioni.h"
#include "screens/places/VideoView.h"
#include "screens/shell/ViewStack.h"
#include "screens/webpage/YouTubePlayer.h"
#include "support/EventLog.h"
#include "support/RunningApp.h"
#include "support/WebTestMain.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Five videos.
const QString Piazza = QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra");

// What a script in a page gave back.
class Answer : public QObject
{
    Q_OBJECT
public:
    // Invokable, so that a script engine can call it with the result.
    Q_INVOKABLE void take(const QVariant &value)
    {
        result = value;
        arrived = true;
    }
    QVariant result;
    // Kept apart from the result, because a script may give back undefined, which would look like
    // no answer at all.
    bool arrived = false;
};

} // namespace

// The videos in a real window on the sandbox, where the web page view runs (scripts/test starts
// this under Xvfb): the embed page playing over the list and every way it is closed, and the
// player view of an Android device cueing, playing, pausing, and left before it had loaded.
class TestVideoWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void embeddedVideoPlaysAndEveryWayOutClosesIt();
    void playerCuesPlaysAndPauses();
    void playerLeftBeforeItsComponentLoaded();

private:
    void openVideos();
    // Starts the video in the grid's cell `index` and waits for its page to load.
    void play(int index);
    QVariant run(const QString &page, const QString &script);
    bool webViewShown() const;
    // No view stack is moving. The window's quiet check is not used here: a slide during which a
    // web view is released can leave its transition flagged as running after it has ended.
    bool settled() const;
    bool grab(const QString &fileName);
    // The player's own button (the information tabs above have a back button too).
    bool tapInPlayer(const QString &name);

    std::unique_ptr<RunningApp> m_run;
    // Listens on the app's bus, so it is declared after m_run and destroyed before it.
    std::unique_ptr<EventLog> m_events;
};

// A skip here skips the test functions too, so none of them runs with m_run still null.
void TestVideoWalk::initTestCase()
{
    if (!WebViewSupport::started() || !WebViewSupport::platformShowsWindows(QGuiApplication::platformName()))
        QSKIP("the web page view needs a real window: scripts/test runs this under Xvfb");
    m_run = std::make_unique<RunningApp>();
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    m_events = std::make_unique<EventLog>(m_run->app->bus(), QStringList{BusEvents::closeYouTubePlayer});
}

void TestVideoWalk::openVideos()
{
    SharedStore &store = *m_run->app->sharedStore();
    store.setValue(StoreKeys::currentItemToInfo, Piazza);
    store.setValue(StoreKeys::currentItemDecodedToRest, QVariant());
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    // Waits for the previous details to be released. Until then last<Informazioni>() could still
    // find the old screen, and the checks below would pass on it.
    QTRY_VERIFY(!m_run->last<Informazioni>());
    m_run->mainStack()->push(ScreenId::Informazioni, Piazza, Transition::coverSlide(Transition::Left));
    QTRY_VERIFY_WITH_TIMEOUT(store.contains(StoreKeys::currentItemDecodedToRest), 5000);
    // The tab is tapped where it rests, once the screen has slid in.
    QTRY_VERIFY(m_run->last<Informazioni>() && m_run->settled(2));
    QVERIFY(m_run->tap(QStringLiteral("tab_Video")));
    QTRY_VERIFY(m_run->last<VideoView>() && m_run->last<VideoView>()->video()->rowCount() == 5);
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->last<VideoView>()->busyIndicatorsVisible(), 5000);
    // The screenshots and taps that follow need the grid at rest.
    QVERIFY(settled());
}

void TestVideoWalk::play(int index)
{
    VideoView *view = m_run->last<VideoView>();
    QVERIFY(view);
    QVERIFY(m_run->tap(QStringLiteral("imgVideo%1").arg(index)));
    QTRY_COMPARE(view->currentState(), QStringLiteral("ViewVideo"));
    // A web page view takes far longer to start than the rest of the window, hence the 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!view->busyIndicatorVisible(), 20000);
    QVERIFY(webViewShown());
}

// Runs a script in the page item with that object name and waits up to 5 seconds for its result. A
// missing item, a refused call or a timeout gives an invalid QVariant, which toInt() reads as 0,
// so callers can poll with the QTRY macros until the page answers.
QVariant TestVideoWalk::run(const QString &page, const QString &script)
{
    QQuickItem *item = m_run->item(page);
    if (!item)
        return QVariant();
    Answer answer;
    // Read as a property of the wrapped object, the method becomes a function value that can be
    // passed on as the callback.
    const QJSValue take = m_run->engine.newQObject(&answer).property(QStringLiteral("take"));
    // The object lives on the stack. Without this the engine would count it as its own and could
    // delete it on garbage collection.
    QQmlEngine::setObjectOwnership(&answer, QQmlEngine::CppOwnership);
    bool asked = false;
    // Called by name, as the item's type is not known here. The returned bool tells whether the
    // script was handed over; if not, there is nothing to wait for.
    QMetaObject::invokeMethod(item, "runJavaScript", Q_RETURN_ARG(bool, asked), Q_ARG(QString, script),
                              Q_ARG(QVariant, QVariant::fromValue(take)));
    if (!asked || !QTest::qWaitFor([&answer] { return answer.arrived; }, 5000))
        return QVariant();
    return answer.result;
}

// True while a loader of that name holds an item. It tests that a web view exists, not that it can
// be seen, so false means it has been unloaded.
bool TestVideoWalk::webViewShown() const
{
    for (QQuickItem *loader : m_run->window->findChildren<QQuickItem *>(QStringLiteral("webPageEngine")))
        if (loader->property("item").value<QObject *>())
            return true;
    return false;
}

bool TestVideoWalk::settled() const
{
    return QTest::qWaitFor(
        [this] {
            // Collected anew on each poll, since items come and go while views change. The stack
            // view and image types are recognised by class name; image status 2 is loading.
            const QList<QQuickItem *> items = m_run->window->findChildren<QQuickItem *>();
            return std::none_of(items.begin(), items.end(), [](const QQuickItem *item) {
                return (item->inherits("QQuickStackView") && item->property("busy").toBool())
                       || (item->inherits("QQuickImageBase") && item->isVisible() && item->property("status").toInt() == 2);
            });
        },
        10000);
}

// Saves the window to the folder from the environment, or to one in the temporary directory. Gives
// false if the window does not settle or the file cannot be written.
bool TestVideoWalk::grab(const QString &fileName)
{
    if (!settled())
        return false;
    const QString folder = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QDir().mkpath(folder);
    return m_run->window->grabWindow().save(QDir(folder).filePath(fileName));
}

// Looks the button up inside the player item. False means that the player or the button was not
// found.
bool TestVideoWalk::tapInPlayer(const QString &name)
{
    QQuickItem *player = m_run->item(QStringLiteral("YouTubePlayer"));
    QQuickItem *button = player ? m_run->item(name, player) : nullptr;
    if (button)
        m_run->tap(button);
    return button != nullptr;
}

void TestVideoWalk::embeddedVideoPlaysAndEveryWayOutClosesIt()
{
    openVideos();
    QVERIFY(grab(QStringLiteral("video_grid_window.png")));

    // Close button.
    play(2);
    // The page plays in the window, so nothing may have gone to the browser.
    QVERIFY(m_run->test->urlOpener.opened.isEmpty());
    const int first = run(QStringLiteral("videoPage"), QStringLiteral("video.frames")).toInt();
    // More than ten frames on from the first reading: from 4 it would have to reach 15. A page
    // that loaded but stands still fails here.
    QTRY_VERIFY_WITH_TIMEOUT(run(QStringLiteral("videoPage"), QStringLiteral("video.frames")).toInt() > first + 10, 5000);
    QCOMPARE(run(QStringLiteral("videoPage"), QStringLiteral("video.id")).toString(), QStringLiteral("a001-v13"));
    QVERIFY(grab(QStringLiteral("video_playing.png")));
    QVERIFY(m_run->tap(QStringLiteral("imgCloseViewVideo")));
    QTRY_COMPARE(m_run->last<VideoView>()->currentState(), QStringLiteral("ShowVideo"));
    QTRY_VERIFY(!webViewShown());
    QVERIFY(m_run->item(QStringLiteral("btnMappa")));
    QVERIFY(grab(QStringLiteral("video_closed.png")));

    // Another tab.
    play(0);
    // Drops earlier close events, so that the one found below comes from leaving the tab.
    m_events->take();
    QVERIFY(m_run->tap(QStringLiteral("tab_Info")));
    QTRY_VERIFY(!m_run->last<VideoView>());
    QVERIFY(m_events->take().contains(BusEvents::closeYouTubePlayer));
    QTRY_VERIFY(!webViewShown());
    QVERIFY(grab(QStringLiteral("video_closed_by_tab.png")));

    // The map button: hidden while a video plays, its press still closes the page.
    QVERIFY(m_run->tap(QStringLiteral("tab_Video")));
    QTRY_VERIFY(m_run->last<VideoView>() && m_run->last<VideoView>()->video()->rowCount() == 5);
    play(1);
    QVERIFY(!m_run->item(QStringLiteral("btnMappa")));
    m_events->take();
    // The hidden button cannot be tapped, so its handler is called directly. It leaves the place
    // details altogether, which is why openVideos() has to run again for the next case.
    m_run->last<Informazioni>()->btnMappa_pressHandler();
    QVERIFY(m_events->take().contains(BusEvents::closeYouTubePlayer));
    QTRY_VERIFY(!m_run->last<Informazioni>());
    QTRY_VERIFY(!webViewShown());
    QVERIFY(grab(QStringLiteral("video_closed_by_map.png")));

    // The device's back key.
    openVideos();
    play(3);
    m_run->backKey();
    QTRY_VERIFY(!webViewShown());
}

void TestVideoWalk::playerCuesPlaysAndPauses()
{
    // Set before the list is opened; from here a tap pushes the player view instead of opening the
    // page over the list.
    m_run->test->device.current.makerText = QStringLiteral("Android 13");
    openVideos();
    QVERIFY(m_run->tap(QStringLiteral("imgVideo1")));
    QTRY_VERIFY(m_run->last<YouTubePlayer>());
    YouTubePlayer *player = m_run->last<YouTubePlayer>();
    QCOMPARE(m_run->last<VideoView>()->currentState(), QStringLiteral("ShowVideo"));
    QTRY_VERIFY_WITH_TIMEOUT(!player->busyIndicatorVisible(), 20000);
    // The YouTube player's states: 5 is cued, 1 playing, 2 paused. The player must therefore wait
    // at 5 until its play button is pressed.
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("playerPage"), QStringLiteral("player.getPlayerState()")).toInt(), 5, 5000);
    QVERIFY(!m_run->item(QStringLiteral("tabBar")));
    QCOMPARE(m_run->item(QStringLiteral("playerActionBar"))->height(), 40.0);
    QVERIFY(grab(QStringLiteral("player_cued.png")));

    QVERIFY(tapInPlayer(QStringLiteral("btnPlay")));
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("playerPage"), QStringLiteral("player.getPlayerState()")).toInt(), 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(run(QStringLiteral("playerPage"), QStringLiteral("player.frames")).toInt() > 20, 5000);
    QVERIFY(grab(QStringLiteral("player_playing.png")));
    QVERIFY(tapInPlayer(QStringLiteral("btnPause")));
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral("playerPage"), QStringLiteral("player.getPlayerState()")).toInt(), 2, 5000);
    QVERIFY(grab(QStringLiteral("player_paused.png")));

    // Going back releases the player and its web view and uncovers the list, which has stayed in
    // ShowVideo underneath.
    QVERIFY(tapInPlayer(QStringLiteral("btnBack")));
    QTRY_VERIFY(!m_run->last<YouTubePlayer>());
    QTRY_VERIFY(!webViewShown());
    QVERIFY(m_run->item(QStringLiteral("tabBar")));
    QVERIFY(m_run->last<VideoView>());
    QCOMPARE(m_run->last<VideoView>()->currentState(), QStringLiteral("ShowVideo"));
}

void TestVideoWalk::playerLeftBeforeItsComponentLoaded()
{
    m_run->test->device.current.makerText = QStringLiteral("Android 13");
    openVideos();
    // The player's component is held until the view has been left, however slow the walk.
    Fault late = Fault::fromName(QStringLiteral("delay"));
    late.delayMs = -1;
    // Set before the tap, so that the player cannot get its component before it is left.
    m_run->server.setFault(QStringLiteral("/video/apiplayer"), late);
    QVERIFY(m_run->tap(QStringLiteral("imgVideo0")));
    QTRY_VERIFY(m_run->last<YouTubePlayer>());
    QVERIFY(m_run->last<YouTubePlayer>()->busyIndicatorVisible());
    QVERIFY(grab(QStringLiteral("player_loading.png")));
    QVERIFY(tapInPlayer(QStringLiteral("btnBack")));
    QTRY_VERIFY(!m_run->last<YouTubePlayer>());
    QTRY_VERIFY(!webViewShown());
    // The held answer is let go after the player has been released. The checks below show that the
    // list is not disturbed by it, and the next player needs the component to load.
    m_run->server.clearFaults();
    QCOMPARE(m_run->last<VideoView>()->currentState(), QStringLiteral("ShowVideo"));
    QVERIFY(m_run->item(QStringLiteral("tabBar")));
    QVERIFY(grab(QStringLiteral("player_left_before_load.png")));

    // The list works as before: the next video cues.
    QVERIFY(m_run->tap(QStringLiteral("imgVideo4")));
    QTRY_VERIFY(m_run->last<YouTubePlayer>());
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->last<YouTubePlayer>()->busyIndicatorVisible(), 20000);
    // The device is shared through m_run, so it is set back from Android for whatever runs next.
    m_run->test->device.current.makerText = QStringLiteral("linux");
}

ALLODRA_WEB_TEST_MAIN(TestVideoWalk)

#include "tst_videowalk.moc"
