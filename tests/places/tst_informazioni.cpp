/*
 * Checks the screen that holds the information tabs: what it announces on the event bus, what it
 * writes to the shared store and how it moves the view stack. init() gives every test row a fresh
 * app and a stack with the home view. make() then pushes the screen's entry and starts a view on
 * the same payload, so tests begin at depth 2 and leaving the screen shows as depth 1. The store
 * carries state between the parts: the photo flag blocks swipes and taps, and the previous state
 * steers the back button.
 */
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "screens/places/Informazioni.h"
#include "screens/shell/ViewStack.h"
#include "support/EventLog.h"
#include "support/TestApp.h"

#include <QTest>

namespace {

// The log takes only these events. Its entries are the event's name, followed by a colon and the
// payload if there is one.
const QStringList Events = {BusEvents::showInfo, BusEvents::closeYouTubePlayer, BusEvents::selectTabNavInfoView};

} // namespace

// The information tabs: what their payload becomes, their back table, buttons and swipes.
class TestInformazioni : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void payloadIsCutToThreeFields_data();
    void payloadIsCutToThreeFields();
    void backButtonFollowsTheTabShown_data();
    void backButtonFollowsTheTabShown();
    void busEventsSetTheButtons();
    void swipesActOnlyWhileNoPhotoIsOpen();
    void leavingATabOrTheViewStopsTheVideo();
    void tapInsideTheInfoTabShowsThePlaceAgain();

private:
    std::unique_ptr<Informazioni> make(const QString &payload);
    SharedStore &store() { return *m_app->app().sharedStore(); }

    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<ViewStack> m_stack;
};

void TestInformazioni::init()
{
    m_app = std::make_unique<TestApp>();
    m_stack = std::make_unique<ViewStack>(ScreenId::BasicMapHomeView);
}

// start() reads the payload and announces the place, so the app, navigator and payload have to be
// set first. A log that should catch the announcement must be made before this call.
std::unique_ptr<Informazioni> TestInformazioni::make(const QString &payload)
{
    m_stack->push(ScreenId::Informazioni, payload, Transition::coverSlide(Transition::Left));
    auto view = std::make_unique<Informazioni>();
    view->setApp(&m_app->app());
    view->setNavigator(m_stack.get());
    view->setPayload(payload);
    view->start();
    return view;
}

// The first three fields are kept and a fourth is cut: Comune%A002%Àrola%ITA1 is announced as
// Comune%A002%Àrola, with Àrola as the title. Two fields are too few, so nothing is announced.
void TestInformazioni::payloadIsCutToThreeFields_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("stored"); // StoreKeys::currentItemToInfo before the push
    QTest::addColumn<QString>("announced");
    QTest::addColumn<QString>("title");
    QTest::newRow("municipality, four fields") << "Comune%A002%Àrola%ITA1"
                                               << ""
                                               << "Comune%A002%Àrola"
                                               << "Àrola";
    QTest::newRow("place") << "AreaDiAttesa%AA-A001-1%Piazza Borgo"
                           << ""
                           << "AreaDiAttesa%AA-A001-1%Piazza Borgo"
                           << "Piazza Borgo";
    QTest::newRow("no payload: the stored item") << ""
                                                 << "PuntoCritico%PC-1%Guado"
                                                 << "PuntoCritico%PC-1%Guado"
                                                 << "Guado";
    QTest::newRow("no payload, nothing stored") << ""
                                                << ""
                                                << ""
                                                << "";
    QTest::newRow("two fields: tabs stay empty") << "Comune%A002"
                                                 << ""
                                                 << ""
                                                 << "";
}

void TestInformazioni::payloadIsCutToThreeFields()
{
    QFETCH(QString, payload);
    QFETCH(QString, stored);
    QFETCH(QString, announced);
    QFETCH(QString, title);
    if (!stored.isEmpty())
        store().setValue(StoreKeys::currentItemToInfo, stored);
    EventLog log(m_app->app().bus(), Events);
    auto view = make(payload);
    QCOMPARE(log.entries, announced.isEmpty() ? QStringList() : QStringList{"showInfo:" + announced});
    QCOMPARE(view->title(), title);
    // The cut payload replaces the stored item. With only two fields there is no cut one, and the
    // store holds the payload as it came.
    if (!payload.isEmpty())
        QCOMPARE(store().text(StoreKeys::currentItemToInfo), announced.isEmpty() ? payload : announced);
    QCOMPARE(store().value(StoreKeys::showPhoto), QVariant(false));
    QCOMPARE(store().text(StoreKeys::previusStateInformazioni), QStringLiteral("Informazioni"));
    QVERIFY(!m_stack->actionBarVisible());
}

// Depth 1 means the button left the screen; depth 2 with tab 0 means it only went back to the
// first tab. For VideoView the player is stopped twice, by the button and by the tab change it
// causes.
void TestInformazioni::backButtonFollowsTheTabShown_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("tab");
    QTest::newRow("none") << QVariant() << QStringList() << 1 << 1;
    QTest::newRow("Informazioni") << QVariant("Informazioni") << QStringList() << 1 << 1;
    QTest::newRow("InfoView") << QVariant("InfoView") << QStringList() << 1 << 1;
    QTest::newRow("GalleriaView") << QVariant("GalleriaView")
                                  << QStringList{BusEvents::closeYouTubePlayer, BusEvents::selectTabNavInfoView} << 2 << 0;
    QTest::newRow("VideoView") << QVariant(
        "VideoView") << QStringList{BusEvents::closeYouTubePlayer, BusEvents::closeYouTubePlayer, BusEvents::selectTabNavInfoView}
                               << 2 << 0;
    // A value the table doesn't know makes the button do nothing: no event, no step back, the same
    // tab.
    QTest::newRow("unknown value") << QVariant("ShowList") << QStringList() << 2 << 1;
}

void TestInformazioni::backButtonFollowsTheTabShown()
{
    QFETCH(QVariant, state);
    QFETCH(QStringList, events);
    QFETCH(int, depth);
    QFETCH(int, tab);
    auto view = make(QStringLiteral("AreaDiAttesa%AA-1%Piazza"));
    // Starting on tab 1 makes a change to tab 0 visible. This selection stops the video too, so it
    // comes before the log is made.
    view->setSelectedIndex(1);
    // Written after make(), since start() puts Informazioni there.
    store().setValue(StoreKeys::previusStateInformazioni, state);
    EventLog log(m_app->app().bus(), Events);
    view->btnBack_clickHandler();
    // Selecting the Info tab is a tab change, which stops the video inside the selection event.
    QCOMPARE(log.entries, events);
    QCOMPARE(m_stack->depth(), depth);
    QCOMPARE(view->selectedIndex(), tab);
}

void TestInformazioni::busEventsSetTheButtons()
{
    auto view = make(QStringLiteral("AreaDiAttesa%AA-1%Piazza"));
    QVERIFY(view->btnMappaVisible() && view->btnRicercaVisible());
    m_app->app().dispatchEvent(BusEvents::hideBtnMappa, QStringLiteral(""));
    QVERIFY(!view->btnMappaVisible() && view->btnRicercaVisible());
    m_app->app().dispatchEvent(BusEvents::hideBtnRicerca, QStringLiteral(""));
    QVERIFY(!view->btnRicercaVisible());
    m_app->app().dispatchEvent(BusEvents::showBtnMappa);
    m_app->app().dispatchEvent(BusEvents::showBtnRicerca);
    QVERIFY(view->btnMappaVisible() && view->btnRicercaVisible());
    // The event has to bring the view back from another tab; on tab 0 the check would prove
    // nothing.
    view->setSelectedIndex(2);
    m_app->app().dispatchEvent(BusEvents::selectTabNavInfoView);
    QCOMPARE(view->selectedIndex(), 0);
}

void TestInformazioni::swipesActOnlyWhileNoPhotoIsOpen()
{
    auto view = make(QStringLiteral("AreaDiAttesa%AA-1%Piazza"));
    store().setValue(StoreKeys::showPhoto, true);
    m_app->app().swipe(1, 0);
    m_app->app().swipe(-1, 0);
    // Gives a navigation that was only queued the chance to run, so the depth check can't pass too
    // early.
    QCoreApplication::processEvents();
    QCOMPARE(m_stack->depth(), 2);

    store().setValue(StoreKeys::showPhoto, false);
    m_app->app().swipe(-1, 0);
    QTRY_COMPARE(m_stack->currentView(), QStringLiteral("Ricerche"));
    // After the search has opened, the right swipe still ends at depth 1, on the home view.
    m_app->app().swipe(1, 0);
    QTRY_COMPARE(m_stack->depth(), 1);
}

void TestInformazioni::leavingATabOrTheViewStopsTheVideo()
{
    auto view = make(QStringLiteral("AreaDiAttesa%AA-1%Piazza"));
    EventLog log(m_app->app().bus(), Events);
    view->setSelectedIndex(2);
    // Selecting the tab already shown is no change, so one stop is expected, not two.
    view->setSelectedIndex(2);
    QCOMPARE(log.take(), QStringList{BusEvents::closeYouTubePlayer});
    view->viewHidden();
    view->applicationDeactivated();
    QCOMPARE(log.take(), (QStringList{BusEvents::closeYouTubePlayer, BusEvents::closeYouTubePlayer}));
    // The map and search buttons act on press and then stop the video.
    view->btnRicerca_pressHandler();
    QCOMPARE(m_stack->currentView(), QStringLiteral("Ricerche"));
    QCOMPARE(log.take(), QStringList{BusEvents::closeYouTubePlayer});
    view->btnMappa_pressHandler();
    QCOMPARE(m_stack->depth(), 1);
    QCOMPARE(log.take(), QStringList{BusEvents::closeYouTubePlayer});
}

void TestInformazioni::tapInsideTheInfoTabShowsThePlaceAgain()
{
    auto view = make(QStringLiteral("Comune%A002%Àrola%ITA1"));
    EventLog log(m_app->app().bus(), Events);
    view->tabContent_clickHandler(0);
    // A tap on tab 1 adds nothing to the log; the single entry below comes from tab 0.
    view->tabContent_clickHandler(1);
    QCOMPARE(log.take(), QStringList{"showInfo:Comune%A002%Àrola"});
    store().setValue(StoreKeys::showPhoto, true);
    view->tabContent_clickHandler(0);
    // take() has emptied the log, so nothing here means that the open photo kept the tap from
    // announcing.
    QVERIFY(log.entries.isEmpty());
}

QTEST_MAIN(TestInformazioni)
#include "tst_informazioni.moc"
