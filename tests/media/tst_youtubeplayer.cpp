#include "core/BusEvents.h"
#include "screens/shell/ViewStack.h"
#include "screens/webpage/PagePlayerComponent.h"
#include "screens/webpage/YouTubePlayer.h"
#include "support/EventLog.h"
#include "support/TestApp.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QStringList Events = {BusEvents::hideBtnReturnHome, BusEvents::showBtnReturnHome, BusEvents::closeYouTubePlayer};

// The player component as a journal: what the view asks of it goes into the same list as the
// bus events, so that a test sees the order of both.
class FakeComponent : public PlayerComponent
{
public:
    explicit FakeComponent(QStringList &journal)
        : m_journal(journal)
    {
    }
    void load(const QUrl &url) override { m_journal << QStringLiteral("load ") + url.toString(); }
    void unload() override { m_journal << QStringLiteral("unload"); }
    void call(const QString &operation, const QStringList &arguments) override
    {
        m_journal << operation + (arguments.isEmpty() ? QString() : QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
    }
    void ready() { emit event(QStringLiteral("onReady"), QString()); }

private:
    QStringList &m_journal;
};

} // namespace

// The player view driving the video service's component: cueing and the buttons once it is
// ready, and its disposal in order, whatever the component had come to when the view was left.
class TestYouTubePlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cuesWhenReadyAndPlaysOnTheButtons();
    void disposesInOrderOfWhatExists_data();
    void disposesInOrderOfWhatExists();
    void backPopsToTheListAndStops();
    void pageComponentScripts_data();
    void pageComponentScripts();
    void pageComponentAfterUnload();

private:
    std::unique_ptr<YouTubePlayer> make();

    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<ViewStack> m_tab;
    std::unique_ptr<EventLog> m_log;
    std::unique_ptr<FakeComponent> m_component;
};

void TestYouTubePlayer::init()
{
    m_app = std::make_unique<TestApp>();
    m_tab = std::make_unique<ViewStack>(ScreenId::VideoView);
    m_tab->push(ScreenId::YouTubePlayer, QStringLiteral("a001-v13"), Transition::slide(Transition::Left));
    m_tab->setActionBarVisible(false);
    m_log = std::make_unique<EventLog>(m_app->app().bus(), Events);
    m_component = std::make_unique<FakeComponent>(m_log->entries);
}

std::unique_ptr<YouTubePlayer> TestYouTubePlayer::make()
{
    auto view = std::make_unique<YouTubePlayer>();
    view->setApp(&m_app->app());
    view->setNavigator(m_tab.get());
    view->setPayload(QStringLiteral("a001-v13"));
    view->setComponent(m_component.get());
    view->setViewSize(QSizeF(480, 700));
    view->start();
    return view;
}

void TestYouTubePlayer::cuesWhenReadyAndPlaysOnTheButtons()
{
    auto view = make();
    const QString web = m_app->app().settings().videoWebHost.toString();
    QCOMPARE(m_log->take(), (QStringList{BusEvents::hideBtnReturnHome, "load " + web + "/apiplayer?version=3"}));
    QVERIFY(m_tab->actionBarVisible());
    QVERIFY(!m_tab->tabBarVisible());
    QVERIFY(view->busyIndicatorVisible());

    // Before the component has loaded, and before it is ready, the buttons do nothing.
    view->btnPlay_clickHandler();
    QVERIFY(m_log->take().isEmpty());
    emit m_component->loaded();
    // Any other video stops, and so does this one: nothing plays yet.
    QCOMPARE(m_log->take(), (QStringList{BusEvents::closeYouTubePlayer, "stopVideo"}));
    view->btnPause_clickHandler();
    emit m_component->event(QStringLiteral("onStateChange"), QStringLiteral("-1"));
    emit m_component->event(QStringLiteral("onError"), QStringLiteral("2"));
    QVERIFY(m_log->take().isEmpty());
    QVERIFY(view->busyIndicatorVisible());

    m_component->ready();
    QCOMPARE(m_log->take(), (QStringList{"setSize 480 700", "cueVideoById a001-v13"}));
    QVERIFY(!view->busyIndicatorVisible());
    QVERIFY(view->containerVisible());
    view->btnPlay_clickHandler();
    view->btnPause_clickHandler();
    // Another video started elsewhere stops this one.
    m_app->app().dispatchEvent(BusEvents::closeYouTubePlayer);
    QCOMPARE(m_log->take(), (QStringList{"playVideo", "pauseVideo", BusEvents::closeYouTubePlayer, "stopVideo"}));
}

void TestYouTubePlayer::disposesInOrderOfWhatExists_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QStringList>("disposal");
    const QStringList events{BusEvents::showBtnReturnHome, BusEvents::closeYouTubePlayer};
    QTest::newRow("left before the component loaded")
        << false << false << events + QStringList{BusEvents::showBtnReturnHome, "unload"};
    // The view's own listener stops the player on its closeYouTubePlayer, then it is stopped
    // and destroyed.
    QTest::newRow("loaded, not ready") << true << false
                                       << events
                                              + QStringList{"stopVideo", BusEvents::showBtnReturnHome, "stopVideo", "destroy",
                                                            "unload"};
    QTest::newRow("ready") << true << true
                           << events + QStringList{"stopVideo", BusEvents::showBtnReturnHome, "stopVideo", "destroy", "unload"};
}

void TestYouTubePlayer::disposesInOrderOfWhatExists()
{
    QFETCH(bool, loaded);
    QFETCH(bool, ready);
    QFETCH(QStringList, disposal);
    auto view = make();
    if (loaded)
        emit m_component->loaded();
    if (ready)
        m_component->ready();
    m_log->take();

    view->viewHidden();
    QCOMPARE(m_log->take(), disposal);
    QVERIFY(!view->containerVisible());
    QVERIFY(!m_tab->actionBarVisible());
    QVERIFY(m_tab->tabBarVisible());

    // What the component does after the view has gone reaches nobody: no cue, no call, no
    // event on the bus, and hiding again disposes of nothing twice.
    emit m_component->loaded();
    m_component->ready();
    view->btnPlay_clickHandler();
    view->viewHidden();
    m_app->app().dispatchEvent(BusEvents::closeYouTubePlayer);
    QCOMPARE(m_log->take(), QStringList{BusEvents::closeYouTubePlayer});
}

void TestYouTubePlayer::backPopsToTheListAndStops()
{
    auto view = make();
    emit m_component->loaded();
    m_component->ready();
    m_log->take();
    QSignalSpy popped(m_tab.get(), &ViewStack::poppedToFirst);
    view->btnBack_clickHandler();
    QCOMPARE(m_tab->currentView(), QStringLiteral("VideoView"));
    QCOMPARE(popped.size(), 1);
    QCOMPARE(popped.first().first().value<Transition>().duration, 0);
    QVERIFY(!m_tab->actionBarVisible());
    QCOMPARE(m_log->take(), (QStringList{BusEvents::closeYouTubePlayer, "stopVideo"}));
}

void TestYouTubePlayer::pageComponentScripts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("script");
    QTest::newRow("no arguments") << "playVideo" << QStringList{} << "try { window.player.playVideo(); } catch (e) {}";
    QTest::newRow("size") << "setSize" << QStringList{"480", "700"}
                          << R"(try { window.player.setSize("480","700"); } catch (e) {})";
    // An id from the content server stays one string, whatever it holds.
    QTest::newRow("quotes and a script end")
        << "cueVideoById" << QStringList{"a\");alert(1);(\"</script>\\"}
        << R"(try { window.player.cueVideoById("a\");alert(1);(\"</script>\\"); } catch (e) {})";
    QTest::newRow("line break") << "cueVideoById" << QStringList{"a\nb"}
                                << R"(try { window.player.cueVideoById("a\nb"); } catch (e) {})";
    QTest::newRow("not an operation of the component") << "eval" << QStringList{"1"} << "";
}

void TestYouTubePlayer::pageComponentScripts()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, arguments);
    QFETCH(QString, script);
    QCOMPARE(PagePlayerComponent::operationScript(operation, arguments), script);
}

void TestYouTubePlayer::pageComponentAfterUnload()
{
    PagePlayerComponent component;
    QSignalSpy loaded(&component, &PlayerComponent::loaded);
    QSignalSpy events(&component, &PlayerComponent::event);
    QSignalSpy scripts(&component, &PagePlayerComponent::scriptRequested);
    component.load(QUrl(QStringLiteral("http://127.0.0.1:9/video/apiplayer?version=3")));
    // Nothing is called in a page that has not loaded.
    component.call(QStringLiteral("playVideo"));
    QCOMPARE(scripts.size(), 0);
    component.page_loadedHandler();
    component.page_loadedHandler();
    QCOMPARE(loaded.size(), 1);
    component.page_eventsHandler(QStringLiteral(R"([{"name":"onReady","data":""},{"name":"onStateChange","data":"5"}])"));
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(1), (QVariantList{QStringLiteral("onStateChange"), QStringLiteral("5")}));

    // Left before the page came: a late load and late events are no component.
    component.unload();
    QVERIFY(component.source().isEmpty());
    component.page_loadedHandler();
    component.page_eventsHandler(QStringLiteral(R"([{"name":"onReady","data":""}])"));
    component.call(QStringLiteral("playVideo"));
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(events.size(), 2);
    QCOMPARE(scripts.size(), 0);
}

QTEST_MAIN(TestYouTubePlayer)
#include "tst_youtubeplayer.moc"
