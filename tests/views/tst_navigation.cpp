/*
 * Drives back navigation with no window: the hardware back key, the back button and upward swipe
 * of the Comunicazione screen, and the ViewStack they act on. The shared store holds the state
 * that decides what a back press means, and the press answers with bus events, which a log records
 * and the tests compare in order. Listeners may rewrite the store in the middle of a press, so
 * several tests check what the rest of that press and the next one see. The remaining tests cover
 * start-up from a payload, layout by device facts, and the signals and slides of the stack.
 */
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "screens/news/Comunicazione.h"
#include "screens/places/Informazioni.h"
#include "screens/shell/BackKey.h"
#include "screens/shell/ViewStack.h"
#include "support/EventLog.h"
#include "support/TestApp.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// The log hears just the events listed here. A new back event has to be added, or the exact list
// comparisons below will pass without noticing that it was sent.
const QStringList BackKeyEvents{
    BusEvents::closeYouTubePlayer,
    BusEvents::showListGuidaView,
    BusEvents::showStatiDiAllertaGuidaView,
    BusEvents::showElementiDelPianoGuidaView,
    BusEvents::hideShowAllerta,
    BusEvents::hideShowInfoAllertaOggi,
    BusEvents::hideShowInfoAllertaDomani,
    BusEvents::selectTabNavInfoView,
    BusEvents::closeFacebookLogin,
};

// The guide's own answers to the back events: one page back, then the list, then nothing.
class GuideStandIn : public QObject
{
public:
    GuideStandIn(EventBus &bus, SharedStore &store)
    {
        // Writing ShowList makes the next press match the guide list row, which is how a guide
        // page steps back to the list.
        const auto toList = [&store](const BusEvent &) {
            store.setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowList"));
        };
        bus.addEventListener(BusEvents::showStatiDiAllertaGuidaView, this, QStringLiteral("h"), toList);
        bus.addEventListener(BusEvents::showElementiDelPianoGuidaView, this, QStringLiteral("h"), toList);
        // Setting a null QVariant removes the key instead of storing an empty value;
        // guidePagesThenPop relies on contains() being false afterwards.
        bus.addEventListener(BusEvents::showListGuidaView, this, QStringLiteral("h"),
                             [&store](const BusEvent &) { store.setValue(StoreKeys::previusStateGuida, QVariant()); });
    }
};

} // namespace

// There is no init or cleanup slot: each test builds its own app, stack and views as locals, so
// the order of the slots does not matter.
class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    void backKeyTable_data();
    void backKeyTable();
    void backKeyGroupsAreIndependent();
    void backKeyFollowsKeyMovedByListener();
    void staleAlertKeyKeepsClaimingTheKey();
    void guidePagesThenPop();
    void backButtonTakesOneBranch_data();
    void backButtonTakesOneBranch();
    void payloadSelectsGuideTab_data();
    void payloadSelectsGuideTab();
    void returnHomeButtonFollowsTheBus();
    void swipeUpReturnsHome();
    void stackKeepsFirstViewAndReplacesCoveredOnes();
    void backUncoversOrRebuildsWithTheBackSlide();
    void slideMovesTheViewsTheNamedWay_data();
    void slideMovesTheViewsTheNamedWay();
    void tabLabelsAreItalian();
};

// Each row stores one value under one key and names the single event that a press should add. The
// rows with an empty event pin down values that look related but must not claim the key.
void TestNavigation::backKeyTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("event"); // empty: the press is left to the platform
    const QString guida = StoreKeys::previusStateGuida;
    const QString allerta = StoreKeys::previusStateAllerta;
    const QString info = StoreKeys::previusStateInformazioni;
    const QString com = StoreKeys::previusStateComunicazioni;
    // The log writes an event that has a payload as type:payload, so this row checks the showList
    // payload as well as the event name.
    QTest::newRow("guide list") << guida << "ShowList"
                                << "showListGuidaView:showList";
    QTest::newRow("guide alert states") << guida << "ShowStatiDiAllerta"
                                        << "showStatiDiAllertaGuidaView:showList";
    QTest::newRow("guide plan elements") << guida << "ShowElementiDelPiano"
                                         << "showElementiDelPianoGuidaView:showList";
    QTest::newRow("guide other state") << guida << "ShowDettaglio"
                                       << "";
    // The today and tomorrow lists share one event, while their info panels each have their own.
    QTest::newRow("alert today") << allerta << "ShowAllertaOggi" << QString(BusEvents::hideShowAllerta);
    QTest::newRow("alert today info") << allerta << "ShowInfoAllertaOggi" << QString(BusEvents::hideShowInfoAllertaOggi);
    QTest::newRow("alert tomorrow") << allerta << "ShowAllertaDomani" << QString(BusEvents::hideShowAllerta);
    QTest::newRow("alert tomorrow info") << allerta << "ShowInfoAllertaDomani" << QString(BusEvents::hideShowInfoAllertaDomani);
    // ShowAllerta is the beginning of ShowAllertaOggi and ShowAllertaDomani, so this row fails if
    // values are ever matched by prefix.
    QTest::newRow("alert panel itself") << allerta << "ShowAllerta"
                                        << "";
    QTest::newRow("gallery") << info << "GalleriaView" << QString(BusEvents::selectTabNavInfoView);
    QTest::newRow("video") << info << "VideoView" << QString(BusEvents::selectTabNavInfoView);
    QTest::newRow("information") << info << "Informazioni"
                                 << "";
    QTest::newRow("info view") << info << "InfoView"
                               << "";
    QTest::newRow("login") << com << "LoginFacebook" << QString(BusEvents::closeFacebookLogin);
    // Login is likewise just the start of LoginFacebook and must not match.
    QTest::newRow("login, other value") << com << "Login"
                                        << "";
    QTest::newRow("empty text is set, matches nothing") << guida << ""
                                                        << "";
}

void TestNavigation::backKeyTable()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, event);
    TestApp t;
    EventLog log(t->bus(), BackKeyEvents);
    SharedStore &store = *t->sharedStore();
    store.setValue(key, value);
    const bool handled = BackKey::handle(store, t->bus());
    // The player is told to close on every press, before anything else, and that alone does not
    // count as handling. A stored InfoView, for example, logs this one event and handle() returns
    // false.
    QStringList expected{BusEvents::closeYouTubePlayer};
    if (!event.isEmpty())
        expected << event;
    QCOMPARE(log.take(), expected);
    QCOMPARE(handled, !event.isEmpty());
}

// One press serves all four groups: a match in one does not stop the others from being looked at.
void TestNavigation::backKeyGroupsAreIndependent()
{
    TestApp t;
    EventLog log(t->bus(), BackKeyEvents);
    SharedStore &store = *t->sharedStore();
    // The keys are stored in the reverse of the expected event order, so the order in the log
    // comes from BackKey::handle and not from the order of writing.
    store.setValue(StoreKeys::previusStateComunicazioni, QStringLiteral("LoginFacebook"));
    store.setValue(StoreKeys::previusStateInformazioni, QStringLiteral("VideoView"));
    store.setValue(StoreKeys::previusStateAllerta, QStringLiteral("ShowAllertaDomani"));
    store.setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowList"));
    QVERIFY(BackKey::handle(store, t->bus()));
    QCOMPARE(log.take(), (QStringList{QString(BusEvents::closeYouTubePlayer), "showListGuidaView:showList",
                                      QString(BusEvents::hideShowAllerta), QString(BusEvents::selectTabNavInfoView),
                                      QString(BusEvents::closeFacebookLogin)}));

    // Nothing stored: the operating system gets the key.
    TestApp fresh;
    EventLog none(fresh->bus(), BackKeyEvents);
    // A false result is what hands the key to the platform, even though the player event has still
    // been sent.
    QVERIFY(!BackKey::handle(*fresh->sharedStore(), fresh->bus()));
    QCOMPARE(none.take(), QStringList{BusEvents::closeYouTubePlayer});
}

// Checks that handle() reads the store again as it goes through a group, by letting listeners
// change the key during the dispatch.
void TestNavigation::backKeyFollowsKeyMovedByListener()
{
    TestApp t;
    EventLog log(t->bus(), BackKeyEvents);
    SharedStore &store = *t->sharedStore();
    QObject todayPanel;
    // Today's panel goes back to its list; the next row of the group must see the new value.
    t->bus().addEventListener(BusEvents::hideShowInfoAllertaOggi, &todayPanel, QStringLiteral("h"), [&](const BusEvent &) {
        store.setValue(StoreKeys::previusStateAllerta, QStringLiteral("ShowAllertaOggi"));
    });
    store.setValue(StoreKeys::previusStateAllerta, QStringLiteral("ShowInfoAllertaOggi"));
    QVERIFY(BackKey::handle(store, t->bus()));
    // The listener has already stored ShowAllertaOggi, yet this press does not act on it. One
    // press therefore goes back one level, and the second press sends hideShowAllerta.
    QCOMPARE(log.take(), (QStringList{QString(BusEvents::closeYouTubePlayer), QString(BusEvents::hideShowInfoAllertaOggi)}));
    QVERIFY(BackKey::handle(store, t->bus()));
    QCOMPARE(log.take(), (QStringList{QString(BusEvents::closeYouTubePlayer), QString(BusEvents::hideShowAllerta)}));

    // A listener that moves the key to a later row of its group triggers that row too.
    QObject odd;
    t->bus().addEventListener(BusEvents::showListGuidaView, &odd, QStringLiteral("h"), [&](const BusEvent &) {
        store.setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowElementiDelPiano"));
    });
    // Nothing has cleared ShowAllertaOggi since the second press. Left in place, it would add
    // hideShowAllerta to the log compared below.
    store.setValue(StoreKeys::previusStateAllerta, QVariant());
    store.setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowList"));
    QVERIFY(BackKey::handle(store, t->bus()));
    // One press gives two guide events here: ShowList matches, its listener stores
    // ShowElementiDelPiano, and the row for that value is reached later in the same pass.
    QCOMPARE(log.take(), (QStringList{QString(BusEvents::closeYouTubePlayer), "showListGuidaView:showList",
                                      "showElementiDelPianoGuidaView:showList"}));
}

// handle() does not clear the key it matched; that is left to the listeners. With none registered,
// the value stays and each press sends the same event and returns true, so the platform never gets
// the key.
void TestNavigation::staleAlertKeyKeepsClaimingTheKey()
{
    TestApp t;
    EventLog log(t->bus(), BackKeyEvents);
    SharedStore &store = *t->sharedStore();
    store.setValue(StoreKeys::previusStateAllerta, QStringLiteral("ShowAllertaOggi"));
    for (int press = 0; press < 3; ++press) {
        QVERIFY(BackKey::handle(store, t->bus()));
        QCOMPARE(log.take(), (QStringList{QString(BusEvents::closeYouTubePlayer), QString(BusEvents::hideShowAllerta)}));
    }
}

// Walks the whole way out of the guide: ShowStatiDiAllerta becomes ShowList, ShowList is removed,
// and the third press finds nothing.
void TestNavigation::guidePagesThenPop()
{
    TestApp t;
    SharedStore &store = *t->sharedStore();
    GuideStandIn guide(t->bus(), store);
    EventLog log(t->bus(), BackKeyEvents);
    store.setValue(StoreKeys::previusStateGuida, QStringLiteral("ShowStatiDiAllerta"));
    QVERIFY(BackKey::handle(store, t->bus()));
    // Stopping at ShowList shows that the value written during the press was not matched again by
    // the same press.
    QCOMPARE(store.text(StoreKeys::previusStateGuida), QStringLiteral("ShowList"));
    QVERIFY(BackKey::handle(store, t->bus()));
    QVERIFY(!store.contains(StoreKeys::previusStateGuida));
    QVERIFY(!BackKey::handle(store, t->bus())); // the platform pops the screen now
    // The log is read once for all three presses: two events, two events, then the player event
    // alone.
    QCOMPARE(log.take(), (QStringList{QString(BusEvents::closeYouTubePlayer), "showStatiDiAllertaGuidaView:showList",
                                      QString(BusEvents::closeYouTubePlayer), "showListGuidaView:showList",
                                      QString(BusEvents::closeYouTubePlayer)}));
}

// Unlike the hardware key, the button follows a single branch: a guide state hides a pending
// login, and the screen is left only when neither key is set.
void TestNavigation::backButtonTakesOneBranch_data()
{
    QTest::addColumn<QVariant>("guida");
    QTest::addColumn<QVariant>("comunicazioni");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("home");
    // An invalid QVariant stands for a key that is absent, which differs from a key set to a value
    // nobody recognises.
    const QVariant none;
    QTest::newRow("guide list") << QVariant("ShowList") << none << QStringList{"showListGuidaView:showList"} << false;
    QTest::newRow("guide page, login too") << QVariant("ShowStatiDiAllerta") << QVariant("LoginFacebook")
                                           << QStringList{"showStatiDiAllertaGuidaView:showList"} << false;
    QTest::newRow("guide plan") << QVariant("ShowElementiDelPiano") << none
                                << QStringList{"showElementiDelPianoGuidaView:showList"} << false;
    // A guide state that matches nothing still takes the branch: no event is sent, the login is
    // not closed and the screen stays.
    QTest::newRow("guide other state, login too")
        << QVariant("ShowDettaglio") << QVariant("LoginFacebook") << QStringList{} << false;
    QTest::newRow("login") << none << QVariant("LoginFacebook") << QStringList{QString(BusEvents::closeFacebookLogin)} << false;
    QTest::newRow("login, other value") << none << QVariant("Chiuso") << QStringList{} << false;
    QTest::newRow("nothing pending") << none << none << QStringList{} << true;
}

void TestNavigation::backButtonTakesOneBranch()
{
    QFETCH(QVariant, guida);
    QFETCH(QVariant, comunicazioni);
    QFETCH(QStringList, events);
    QFETCH(bool, home);
    TestApp t;
    ViewStack stack(ScreenId::BasicMapHomeView);
    // The stack needs a second entry, so that going home shows as a depth of 1 and staying as 2.
    stack.push(ScreenId::Comunicazione, QStringLiteral("showComunicazione"), Transition::coverSlide(Transition::Down));
    Comunicazione view;
    view.setApp(&t.app());
    view.setNavigator(&stack);
    // The payload must be set before start(), which reads it and stores showInfoResource, as
    // checked just below.
    view.setPayload(QStringLiteral("showComunicazione"));
    view.start();
    SharedStore &store = *t->sharedStore();
    QCOMPARE(store.text(StoreKeys::showInfoResource), QStringLiteral("true"));
    store.setValue(StoreKeys::previusStateGuida, guida);
    store.setValue(StoreKeys::previusStateComunicazioni, comunicazioni);
    // Created after start(), so the log holds what the button sends. It also listens for
    // closeYouTubePlayer, and no row expects it: the button does not send that event.
    EventLog log(t->bus(), BackKeyEvents);
    QSignalSpy popped(&stack, &ViewStack::poppedToFirst);

    view.btnBack_clickHandler();
    QCOMPARE(log.take(), events);
    QCOMPARE(stack.depth(), home ? 1 : 2);
    // showInfoResource is dropped on the way home and kept while the screen stays open.
    QCOMPARE(store.contains(StoreKeys::showInfoResource), !home);
    if (home) {
        QCOMPARE(popped.size(), 1);
        // The screen came in with a downward cover slide and leaves with an upward slide.
        QCOMPARE(popped.first().first().value<Transition>(), Transition::slide(Transition::Up));
    }
}

void TestNavigation::payloadSelectsGuideTab_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("tab");
    QTest::newRow("guide topic") << "showComunicazione" << 1;
    QTest::newRow("none") << "" << 0;
    // Differs from the guide payload by one capital letter, so the match has to be case sensitive;
    // anything else opens the first tab.
    QTest::newRow("other") << "showcomunicazione" << 0;
}

void TestNavigation::payloadSelectsGuideTab()
{
    QFETCH(QString, payload);
    QFETCH(int, tab);
    TestApp t;
    ViewStack stack(ScreenId::BasicMapHomeView);
    Comunicazione view;
    view.setApp(&t.app());
    view.setNavigator(&stack);
    view.setPayload(payload);
    view.start();
    QCOMPARE(view.selectedIndex(), tab);
    QCOMPARE(view.tabs().value(Comunicazione::GuideTab), QStringLiteral("Guida"));
    QCOMPARE(view.tabStack(Comunicazione::GuideTab)->currentView(), QStringLiteral("GuidaView"));
    QCOMPARE(t->sharedStore()->contains(StoreKeys::showInfoResource), tab == 1);
    QVERIFY(view.tabNavigatorVisible());
    QCOMPARE(view.title(), QStringLiteral("COMUNICAZIONI"));
}

void TestNavigation::returnHomeButtonFollowsTheBus()
{
    TestApp t;
    // The device facts have to be in place before a view starts, since margin and picture folder
    // follow from them.
    t.device.current = {QStringLiteral("Android"), QStringLiteral("Android 12"), 900, 240, true};
    ViewStack stack(ScreenId::BasicMapHomeView);
    // On the heap so that it can be destroyed halfway. The events sent to the second instance go
    // out after that, and a listener left behind by this one would run on a deleted view.
    auto *first = new Comunicazione;
    first->setApp(&t.app());
    first->setNavigator(&stack);
    first->start();
    QCOMPARE(first->btnReturnHomeBottom(), 62);
    QCOMPARE(first->picture(QStringLiteral("btnReturnHome")), QStringLiteral("assets/low-res/w_up.png"));
    QCOMPARE(first->picture(QStringLiteral("btnBack")), QStringLiteral("assets/low-res/back.png"));
    QCOMPARE(first->picture(QStringLiteral("imgAction")), QStringLiteral("assets/low-res/Freccia.png"));
    t->dispatchEvent(BusEvents::hideBtnReturnHome);
    QVERIFY(!first->btnReturnHomeVisible());
    delete first; // popped

    // Facts are read anew by the next instance.
    t.device.current.screenHeight = 1100;
    Comunicazione again;
    again.setApp(&t.app());
    again.setNavigator(&stack);
    again.start();
    // Raising screenHeight to 1100 moves the bottom margin from 62 to 70 and the pictures from
    // low-res to med-res.
    QCOMPARE(again.btnReturnHomeBottom(), 70);
    QCOMPARE(again.picture(QStringLiteral("btnReturnHome")), QStringLiteral("assets/med-res/w_up.png"));
    t->dispatchEvent(BusEvents::hideBtnReturnHome);
    QVERIFY(!again.btnReturnHomeVisible());
    t->dispatchEvent(BusEvents::showBtnReturnHome);
    QVERIFY(again.btnReturnHomeVisible());
}

void TestNavigation::swipeUpReturnsHome()
{
    TestApp t;
    ViewStack stack(ScreenId::BasicMapHomeView);
    stack.push(ScreenId::Comunicazione, QString(), Transition::coverSlide(Transition::Down));
    Comunicazione view;
    view.setApp(&t.app());
    view.setNavigator(&stack);
    view.start();
    // The arguments are the horizontal and vertical direction, with -1 as up. Right, left and down
    // must leave the depth at 2.
    view.swipeHandler(1, 0);
    view.swipeHandler(-1, 0);
    view.swipeHandler(0, 1);
    QCOMPARE(stack.depth(), 2);
    view.swipeHandler(0, -1);
    QCOMPARE(stack.depth(), 1);
}

void TestNavigation::stackKeepsFirstViewAndReplacesCoveredOnes()
{
    ViewStack stack(ScreenId::BasicMapHomeView);
    QSignalSpy pushed(&stack, &ViewStack::pushed);
    // The first view can't be popped: popTop() returns false and changes nothing.
    QVERIFY(!stack.popTop());
    stack.push(ScreenId::Ricerche, QString(), Transition::coverSlide(Transition::Right));
    stack.push(ScreenId::Informazioni, QStringLiteral("Comune%1%Zeri%A"), Transition::slide(Transition::Right));
    QCOMPARE(pushed.size(), 2);
    QCOMPARE(pushed.at(0).at(3).toBool(), false); // covers the home view, which stays
    QCOMPARE(pushed.at(1).at(3).toBool(), true);  // replaces Ricerche on screen
    // Depth counts entries, not views on screen: home, Ricerche and Informazioni make 3 although
    // Ricerche has been replaced.
    QCOMPARE(stack.depth(), 3);
    QVERIFY(stack.popTop());
    QCOMPARE(stack.currentView(), QStringLiteral("Ricerche"));
    stack.popToFirst(Transition::slide(Transition::Left));
    QCOMPARE(stack.currentView(), QStringLiteral("BasicMapHomeView"));
    QVERIFY(!stack.popTop());
}

void TestNavigation::backUncoversOrRebuildsWithTheBackSlide()
{
    ViewStack stack(ScreenId::BasicMapHomeView);
    QSignalSpy popped(&stack, &ViewStack::poppedTop);
    stack.push(ScreenId::Ricerche, QString(), Transition::coverSlide(Transition::Right));
    stack.push(ScreenId::Informazioni, QStringLiteral("Comune%1%Zeri%A"), Transition::slide(Transition::Right));
    QVERIFY(stack.popTop());
    QVERIFY(stack.popTop());
    QVERIFY(!stack.popTop());
    // The third popTop() failed at the home view and must not have emitted the signal.
    QCOMPARE(popped.size(), 2);
    // The covered view is built again; then the home view, which stayed, is uncovered.
    QCOMPARE(popped.at(0).at(0).toString(), QStringLiteral("Ricerche"));
    QCOMPARE(popped.at(0).at(3).toBool(), false);
    QCOMPARE(popped.at(1).at(0).toString(), QStringLiteral("BasicMapHomeView"));
    // The last argument tells the receiver whether the view below is still there to uncover (true)
    // or has to be built again (false).
    QCOMPARE(popped.at(1).at(3).toBool(), true);
    // Both pops use the plain right slide, including the one that undoes a cover slide.
    for (const QList<QVariant> &args : std::as_const(popped))
        QCOMPARE(args.at(2).value<Transition>(), Transition::slide(Transition::Right));
}

void TestNavigation::slideMovesTheViewsTheNamedWay_data()
{
    QTest::addColumn<Transition::Direction>("direction");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    // Offsets follow screen coordinates, where y grows downwards, so up is -1.
    QTest::newRow("up") << Transition::Up << 0 << -1;
    QTest::newRow("down") << Transition::Down << 0 << 1;
    QTest::newRow("left") << Transition::Left << -1 << 0;
    QTest::newRow("right") << Transition::Right << 1 << 0;
}

void TestNavigation::slideMovesTheViewsTheNamedWay()
{
    QFETCH(Transition::Direction, direction);
    // A plain and a cover slide must move the same way for a given direction.
    for (const Transition &t : {Transition::slide(direction), Transition::coverSlide(direction)}) {
        // QTEST looks up the expected value by column name in the current row, so these names must
        // match the columns added above.
        QTEST(t.dx(), "dx");
        QTEST(t.dy(), "dy");
    }
    QCOMPARE(Transition().direction, Transition::Left);
}

void TestNavigation::tabLabelsAreItalian()
{
    // The order matters as well as the wording: a tab is chosen by index, and Guida has to stay at
    // 1 for the guide payload to open it.
    QCOMPARE(Comunicazione().tabs(), (QStringList{"Notizie", "Guida", "Soccorso"}));
    QCOMPARE(Informazioni().tabs(), (QStringList{"Info", "Galleria", "Video"}));
}

// Runs on a core application without the GUI, so nothing in these tests may need a window.
QTEST_GUILESS_MAIN(TestNavigation)
#include "tst_navigation.moc"
