/*
 * Drives the whole application in a real window with taps, key presses and drags, then checks
 * which view is on top and what is left in the shared store. One running app serves all the rows:
 * initTestCase() brings it to the map, each row walks a list of step strings from there, and
 * cleanup() goes back with the back key. Steps wait until the screen and the requests are quiet
 * before they act. State therefore carries over from row to row, and a row that cannot return to
 * the map would spoil the next.
 */
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"

#include <QDir>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// A waiting area with photos and videos, as the map pushes it when its symbol is tapped.
const QString Piazza = QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra");

} // namespace

// The real window on the sandbox, used as a person does: taps, the back key and one-finger
// swipes go to the window, nothing calls the handlers. Each journey ends on the map.
class TestGestureWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void backKeyJourneys_data();
    void backKeyJourneys();
    void swipesOverContent_data();
    void swipesOverContent();
    void swipeUpReturnsOnceThePageIsAtItsEnd_data();
    void swipeUpReturnsOnceThePageIsAtItsEnd();
    void dragsThatAreNoSwipeStayWithTheContent();
    void cleanup();

private:
    // The controller, which knows the depth and the name of the current view. stackView() is the
    // item that shows it, and the two can disagree for a moment while a push or pop is on its way.
    ViewStack *mainStack() const { return m_run->window->property("mainStack").value<ViewStack *>(); }
    QQuickItem *stackView() const { return m_run->item(QStringLiteral("mainStack")); }
    bool settled() const;
    // Depth 1 alone is not enough: the alert panel is a state of the home view itself, so the view
    // must also be back in Base.
    bool onMap() const { return settled() && mainStack()->depth() == 1 && m_home->currentState() == QLatin1String("Base"); }
    SharedStore &store() const { return *m_run->app->sharedStore(); }
    // One step of a journey: "alerts", "alertsTomorrow", "place", "back", "press:NAME", "tap:NAME",
    // "swipe:left|right|up".
    void act(const QString &step);
    void walk(const QStringList &steps);
    QQuickItem *shown(const QString &name) const;
    void drag(QQuickItem *over, QPoint by, bool touch = false);
    void openAlertPanel();
    void shot(QString name) const;

    std::unique_ptr<RunningApp> m_run;
    // Set in initTestCase() after the load. onMap() and cleanup() use it without a check, so it
    // must be there before the first row runs.
    BasicMapHomeView *m_home = nullptr;
};

void TestGestureWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>(true, true);
    // Stored before the load, because the home view decides as it starts whether to wait with the
    // enter button or to ask for a municipality.
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    m_run->window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(m_run->window));
    m_home = m_run->home();
    QVERIFY(m_home);
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->item(QStringLiteral("splash")), 5000);
    // Enables the enter button. Until this call a click on it leaves the view in Loading.
    m_home->setApplicationReady();
    QTRY_VERIFY(shown(QStringLiteral("btnEntra")) && shown(QStringLiteral("btnEntra"))->isEnabled());
    m_run->tap(shown(QStringLiteral("btnEntra")));
    QTRY_VERIFY_WITH_TIMEOUT(onMap(), 5000);
    // Start-up messages (position, push) wait in the box; a person closes them first.
    while (m_home->titleWindow1()->shown())
        m_home->titleWindow1()->close();
}

// Also compares the two stacks: at depth 3 in mainStack() the stack view must hold 2 views, at
// depth 1 just the map. A mismatch means that the change has not reached the screen yet. Without a
// stack view the answer is false.
bool TestGestureWalk::settled() const
{
    // No transition of the main stack, no request in flight. (The generic quiet check also
    // waits for every transition object, and in a real window the exit transition of a view
    // released mid-animation may keep saying it runs.)
    QQuickItem *stack = stackView();
    // Covered views above the first are released: the screen holds the map and the top view.
    return stack && !stack->property("busy").toBool() && stack->property("depth").toInt() == qMin(mainStack()->depth(), 2)
           && m_run->network.inFlight() == 0 && m_run->probeNetwork.inFlight() == 0;
}

// Searches under the top item, so a control in a covered view does not count. Null means that
// there is no top item or no such control; callers poll for a result before they tap it.
QQuickItem *TestGestureWalk::shown(const QString &name) const
{
    QQuickItem *top = stackView()->property("currentItem").value<QQuickItem *>();
    return top ? m_run->item(name, top) : nullptr;
}

// Presses at the centre of the item and moves in ten steps, so the handlers see a movement and not
// one jump: for (-200, 0) the pointer passes -20, -40 and so on to -200. The events go to the
// window in scene coordinates, and whatever lies at that point receives them.
void TestGestureWalk::drag(QQuickItem *over, QPoint by, bool touch)
{
    QVERIFY(over);
    const QPoint from = over->mapToScene(QPointF(over->width() / 2, over->height() / 2)).toPoint();
    constexpr int Steps = 10;
    if (touch) {
        // Static, so the device is made at the first touch drag and then reused by the later ones.
        static QPointingDevice *finger = QTest::createTouchDevice();
        // Each touchEvent() object sends its event when it is destroyed at the end of its
        // statement, so press, moves and release arrive one by one.
        QTest::touchEvent(m_run->window, finger).press(0, from);
        for (int step = 1; step <= Steps; ++step)
            QTest::touchEvent(m_run->window, finger).move(0, from + by * step / Steps);
        QTest::touchEvent(m_run->window, finger).release(0, from + by);
        return;
    }
    QTest::mousePress(m_run->window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= Steps; ++step)
        QTest::mouseMove(m_run->window, from + by * step / Steps);
    QTest::mouseRelease(m_run->window, Qt::LeftButton, {}, from + by);
}

// Saves a picture for a person to look at; nothing here compares it. Without ALLODRA_SCREENSHOTS
// it goes to allodra-shots in the temporary folder.
void TestGestureWalk::shot(QString name) const
{
    const QString folder = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QDir().mkpath(folder);
    // Each run of other characters becomes one hyphen: "swipe-Info tab, a finger, right" is saved
    // as swipe-Info-tab-a-finger-right.png.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    QVERIFY(m_run->window->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

void TestGestureWalk::openAlertPanel()
{
    QTRY_VERIFY(shown(QStringLiteral("btnTemporali")));
    m_run->tap(shown(QStringLiteral("btnTemporali")));
    QTRY_COMPARE(m_home->currentState(), QStringLiteral("ShowAllerta"));
    QTRY_VERIFY(shown(QStringLiteral("lblAllertaPrimoCampo")));
    // The panel opens on today's tab and records that in the store. backKeyJourneys() checks later
    // that the key is gone again.
    QCOMPARE(store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowAllertaOggi"));
}

void TestGestureWalk::act(const QString &step)
{
    // The wait comes before the step, as a touch during a transition can be ignored. After the
    // last step nothing has waited, so the caller must do so before it checks.
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    // Split at the first colon: "tap:tab_Galleria" gives the verb tap and the name tab_Galleria,
    // "back" gives an empty name.
    const QString verb = step.section(QLatin1Char(':'), 0, 0);
    const QString name = step.section(QLatin1Char(':'), 1);
    if (verb == QLatin1String("alerts")) {
        // The app's main use: the alert panel, left with the back key.
        openAlertPanel();
        QTest::keyClick(m_run->window, Qt::Key_Back);
        QTRY_VERIFY(onMap());
    } else if (verb == QLatin1String("alertsTomorrow")) {
        // Tomorrow's tab of the panel, left with the close button.
        openAlertPanel();
        m_run->tap(shown(QStringLiteral("tbDomani")));
        // The store shows that the tab has really changed; closing before that would test today's
        // tab again.
        QTRY_COMPARE(store().text(StoreKeys::previusStateAllerta), QStringLiteral("ShowAllertaDomani"));
        m_run->tap(shown(QStringLiteral("btnClose")));
        QTRY_VERIFY(onMap());
    } else if (verb == QLatin1String("place")) {
        // What a tap on the waiting area's symbol does; the map's symbols are not this walk's.
        mainStack()->push(ScreenId::Informazioni, Piazza, Transition::coverSlide(Transition::Left));
        QTRY_VERIFY(shown(QStringLiteral("InfoView")));
    } else if (verb == QLatin1String("back")) {
        QTest::keyClick(m_run->window, Qt::Key_Back);
    } else if (verb == QLatin1String("press") || verb == QLatin1String("tap")) {
        QTRY_VERIFY2_WITH_TIMEOUT(shown(name), qPrintable(name), 5000);
        if (verb == QLatin1String("press"))
            m_run->press(shown(name));
        else
            m_run->tap(shown(name));
    } else if (verb == QLatin1String("swipe")) {
        // A name other than left or right means up. Sideways swipes cover 200 pixels, the one up
        // 260.
        const QPoint by = name == QLatin1String("left")    ? QPoint(-200, 0)
                          : name == QLatin1String("right") ? QPoint(200, 0)
                                                           : QPoint(0, -260);
        drag(stackView(), by);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

void TestGestureWalk::walk(const QStringList &steps)
{
    for (const QString &step : steps) {
        act(step);
        // A failed QVERIFY returns from the function it stands in and no further. Without this
        // check here, and again in the callers, the journey would run on from a wrong screen.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestGestureWalk::backKeyJourneys_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("Informazioni after the alert panel") << QStringList{"alerts", "press:btnInfo", "back"};
    QTest::newRow("Ricerche after the alert panel") << QStringList{"alerts", "press:btnComune", "back"};
    QTest::newRow("Comunicazione after the alert panel") << QStringList{"alerts", "press:btnOptions", "back"};
    QTest::newRow("Comunicazione after tomorrow's alerts") << QStringList{"alertsTomorrow", "press:btnOptions", "back"};
    QTest::newRow("the alert panel a second time") << QStringList{"alerts", "alerts"};
    QTest::newRow("Ricerche after the gallery was left by a swipe")
        << QStringList{"place", "tap:tab_Galleria", "swipe:right", "press:btnComune", "back"};
    // From the video list the back key takes two presses to reach the map, where btnComune is;
    // from the gallery one swipe right is enough.
    QTest::newRow("Ricerche after the video list was left by the back key")
        << QStringList{"place", "tap:tab_Video", "back", "back", "press:btnComune", "back"};
    QTest::newRow("emergency page after a guide section")
        << QStringList{"press:btnOptions", "tap:tab_Guida", "tap:openColseAllerta", "tap:tab_Soccorso", "back"};
    // The first back closes the photo, not the page, and the swipe must then still lead to the
    // map.
    QTest::newRow("gallery photo left by the back key, then a swipe")
        << QStringList{"place", "tap:tab_Galleria", "tap:imgGalleria0", "back", "swipe:right"};
}

void TestGestureWalk::backKeyJourneys()
{
    QFETCH(QStringList, steps);
    walk(steps);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(onMap(), 5000);
    // A key left behind would steer a later visit: the home view's close button, for one, picks
    // its action by previusStateAllerta.
    for (const QLatin1String key : {StoreKeys::previusStateAllerta, StoreKeys::previusStateGuida,
                                    StoreKeys::previusStateInformazioni, StoreKeys::previusStateComunicazioni})
        QVERIFY2(!store().contains(key), key.data());
    // Here the key itself may stay, as long as its value is not true.
    QVERIFY(!store().value(StoreKeys::showPhoto).toBool());
}

void TestGestureWalk::swipesOverContent_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<QString>("arrives"); // the main stack's view afterwards
    // Offsets of the pointer, whose meaning depends on the page. On the place's page right leads
    // to the map and left to Ricerche; on Ricerche left leads to the map and right to
    // Informazioni.
    const QPoint right(200, 0);
    const QPoint left(-200, 0);
    const QString map = QStringLiteral("BasicMapHomeView");
    QTest::newRow("Info tab, over the description, right")
        << QStringList{"place"} << "txtAreaDiAttesaDescrizione" << right << false << map;
    QTest::newRow("Info tab, over the photo, left") << QStringList{"place"} << "imgAreaDiAttesa" << left << false << "Ricerche";
    // The same start and offset as the first row, sent as touch events instead of mouse events.
    QTest::newRow("Info tab, a finger, right") << QStringList{"place"} << "txtAreaDiAttesaDescrizione" << right << true << map;
    QTest::newRow("tab bar of the information tabs, right") << QStringList{"place"} << "tab_Video" << right << false << map;
    // A tap on a thumbnail opens its photo, so the drag has to win over the tap here.
    QTest::newRow("gallery, over a thumbnail, right")
        << QStringList{"place", "tap:tab_Galleria"} << "imgGalleria1" << right << false << map;
    QTest::newRow("video list, over a thumbnail, left")
        << QStringList{"place", "tap:tab_Video"} << "imgVideo0" << left << false << "Ricerche";
    QTest::newRow("Ricerche card, left") << QStringList{"press:btnComune"} << "groupInfoComune" << left << false << map;
    QTest::newRow("Ricerche card, over its text, right")
        << QStringList{"press:btnComune"} << "txtDescProtezioneCivile" << right << false << "Informazioni";
}

void TestGestureWalk::swipesOverContent()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, over);
    QFETCH(QPoint, by);
    QFETCH(bool, touch);
    QFETCH(QString, arrives);
    walk(steps);
    if (QTest::currentTestFailed())
        return;
    // The last step of walk() may still be in its transition, and a drag begun now could be lost.
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(shown(over), qPrintable(over), 5000);
    shot(QStringLiteral("swipe-") + QString::fromLatin1(QTest::currentDataTag()));
    drag(shown(over), by, touch);
    QTRY_COMPARE_WITH_TIMEOUT(mainStack()->currentView(), arrives, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
}

void TestGestureWalk::swipeUpReturnsOnceThePageIsAtItsEnd_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("over");
    QTest::newRow("news page") << QStringList{"press:btnOptions"} << "newsPage";
    QTest::newRow("guide list") << QStringList{"press:btnOptions", "tap:tab_Guida"} << "guidaList";
    QTest::newRow("guide list with a long section open")
        << QStringList{"press:btnOptions", "tap:tab_Guida", "tap:openColseAllerta"} << "guidaList";
    QTest::newRow("emergency page") << QStringList{"press:btnOptions", "tap:tab_Soccorso"} << "SoccorsoView";
}

// Notes before each swipe whether the page is at its end. If not, the drag must scroll and the
// view must stay; if so, leaving Comunicazione ends the loop. After 20 swipes the loop gives up,
// and the check behind it fails if the map was not reached.
void TestGestureWalk::swipeUpReturnsOnceThePageIsAtItsEnd()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, over);
    walk(steps);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(settled() && shown(over), 10000);
    // A page that can still scroll takes the drag and scrolls; once at its end, the same
    // swipe up returns to the map.
    for (int swipe = 0; swipe < 20 && mainStack()->currentView() == QLatin1String("Comunicazione"); ++swipe) {
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        QQuickItem *page = shown(over);
        QVERIFY(page);
        // The named item may be the scrolling list itself or merely contain it, so it goes first
        // in the search. inherits() compares class names, which also finds derived types such as a
        // ListView.
        QList<QQuickItem *> inside = page->findChildren<QQuickItem *>();
        inside.prepend(page);
        const auto found =
            std::find_if(inside.cbegin(), inside.cend(), [](QQuickItem *i) { return i->inherits("QQuickFlickable"); });
        QVERIFY(found != inside.cend());
        QQuickItem *list = *found;
        QTRY_VERIFY(!list->property("moving").toBool()); // a flick runs on after the finger
        // Read before the drag, which changes it. A list that is not interactive counts as at its
        // end, since it cannot take the drag.
        const bool atEnd = !list->property("interactive").toBool() || list->property("atYEnd").toBool();
        const qreal y = list->property("contentY").toReal();
        drag(page, QPoint(0, -260));
        if (atEnd) {
            // A section just opened may still have been growing: then the drag scrolled it.
            if (QTest::qWaitFor([this] { return mainStack()->currentView() != QLatin1String("Comunicazione"); }, 2000))
                break;
            continue;
        }
        // Any growth is enough, because close to the end fewer than 260 pixels may be left to
        // scroll.
        QTRY_VERIFY(list->property("contentY").toReal() > y);
        QCOMPARE(mainStack()->currentView(), QStringLiteral("Comunicazione"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(mainStack()->currentView(), QStringLiteral("BasicMapHomeView"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(onMap(), 10000);
    // The guide forgot its page on the way.
    QVERIFY(!store().contains(StoreKeys::previusStateGuida));
}

void TestGestureWalk::dragsThatAreNoSwipeStayWithTheContent()
{
    act(QStringLiteral("press:btnComune"));
    QTRY_VERIFY_WITH_TIMEOUT(settled() && shown(QStringLiteral("txtDescProtezioneCivile")), 10000);
    QQuickItem *card = shown(QStringLiteral("groupInfoComune"));
    QVERIFY(card);
    QVERIFY2(card->property("contentHeight").toReal() > card->height(), "the card must be taller than its box");
    // Up the card: it scrolls, and the screen stays.
    drag(card, QPoint(0, -200));
    // Well below the 200 pixels dragged, as the first part of a drag is spent on the threshold
    // before the card follows.
    QTRY_VERIFY(card->property("contentY").toReal() > 50);
    // Sideways, but less than a swipe: nothing moves.
    drag(card, QPoint(-30, 0));
    QCoreApplication::processEvents();
    QTRY_VERIFY(settled());
    QCOMPARE(mainStack()->currentView(), QStringLiteral("Ricerche"));

    // On the place's page a tap still reaches the information tabs: the place is asked again.
    act(QStringLiteral("place"));
    QTRY_VERIFY_WITH_TIMEOUT(settled() && shown(QStringLiteral("txtAreaDiAttesaDescrizione")), 10000);
    // The closing & keeps a longer id such as AA-A001-10 from being counted.
    const auto asked = [this] { return m_run->network.sentCount(QStringLiteral("node_alias=AA-A001-1&")); };
    // Opening the page may have asked for the place already, so the difference is what counts. It
    // is read once the screen is settled, with no request still open.
    const int before = asked();
    m_run->tap(shown(QStringLiteral("txtAreaDiAttesaDescrizione")));
    QTRY_COMPARE(asked(), before + 1);
    QCOMPARE(mainStack()->currentView(), QStringLiteral("Informazioni"));
}

// Runs after each row, a failed one included, and gives up after four presses.
void TestGestureWalk::cleanup()
{
    // Back to the map with the back key, for the next journey.
    for (int press = 0; press < 4 && !onMap(); ++press) {
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        // onMap() is also false on the map itself while a transition or a request is open. After
        // the wait the place is checked again, so no back key is pressed there.
        if (mainStack()->depth() > 1 || m_home->currentState() != QLatin1String("Base"))
            QTest::keyClick(m_run->window, Qt::Key_Back);
        QVERIFY(QTest::qWaitFor([this] { return settled(); }, 10000));
    }
    QVERIFY(onMap());
}

QTEST_MAIN(TestGestureWalk)
#include "tst_gesturewalk.moc"
