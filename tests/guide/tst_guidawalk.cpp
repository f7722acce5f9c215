#include "core/StoreKeys.h"
#include "support/RunningApp.h"

#include "core/SharedStore.h"
#include "screens/guide/GuidaView.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/news/Comunicazione.h"
#include "screens/shell/MessageBox.h"

#include <QDebug>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

const QString Key = StoreKeys::previusStateGuida;

// The real window on the in-process sandbox, entered on the map of a demo municipality.
class Walk : public RunningApp
{
public:
    // The choice is stored before load, so the window starts with a municipality already selected.
    // If loading fails, home stays null and initTestCase reports it, since a constructor cannot
    // fail a test.
    Walk()
        : RunningApp(true, true) // the walk counts the content requests
    {
        storeChoice(QStringLiteral("15001"), QStringLiteral("Sant'Agata de' Goti"), QStringLiteral("ITA1;ITA2"));
        // The member home hides the base class function of the same name, hence the qualified
        // call.
        if (!load() || !(home = RunningApp::home()))
            return;
        home->setApplicationReady();
    }

    GuidaView *guide() const { return window->findChild<GuidaView *>(); }
    QString state() const { return guide() ? guide()->currentState() : QString(); }
    SharedStore &store() { return *app->sharedStore(); }

    // Scrolls the guide's list to an entry, then taps it.
    bool tapInList(const QString &name)
    {
        // A section just opened has its rows stacked at the top until laid out.
        if (!waitLaidOut())
            return false;
        QQuickItem *list = item(QStringLiteral("guidaList"));
        QQuickItem *target = item(name);
        if (!list || !target)
            return false;
        auto *content = list->property("contentItem").value<QQuickItem *>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal most = qMax(0.0, list->property("contentHeight").toReal() - list->height());
        list->setProperty("contentY", qBound(0.0, y - 40, most));
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        if (centre.y() < 0 || centre.y() > window->height()) {
            qWarning() << name << "not in view at" << centre << "content y" << y << "most" << most;
            return false;
        }
        tap(target);
        return true;
    }

    // Scrolls a page or the list to its end, where the return-home button must cover nothing.
    bool scrollToEnd(const QString &name)
    {
        QQuickItem *f = item(name);
        if (!f)
            return false;
        f->setProperty("contentY", qMax(0.0, f->property("contentHeight").toReal() - f->height()));
        return true;
    }

    // Null until the constructor has loaded the window; initTestCase checks it before any test
    // uses it.
    BasicMapHomeView *home = nullptr;
};

} // namespace

class TestGuidaWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void swipeUpLeavesForTheMap();
    void throughTheSections();
    void mapInfoIconOpensTheTopic_data();
    void mapInfoIconOpensTheTopic();
    void resourcePanelInfoWithoutTopicOpensThePlan();

private:
    void openGuideTab();
    void leaveToTheMap();
    std::unique_ptr<Walk> m_walk;
};

void TestGuidaWalk::initTestCase()
{
    m_walk = std::make_unique<Walk>();
    QVERIFY(m_walk->window && m_walk->home);
    QTRY_VERIFY(m_walk->item(QStringLiteral("btnEntra")));
    QVERIFY(m_walk->tap(QStringLiteral("btnEntra")));
    // The map state is the common starting point: the options button and the resource menu are
    // reached from here.
    QTRY_COMPARE(m_walk->home->currentState(), QStringLiteral("Base"));
}

void TestGuidaWalk::openGuideTab()
{
    Walk &w = *m_walk;
    QTRY_VERIFY(w.item(QStringLiteral("btnOptions")));
    w.press(w.item(QStringLiteral("btnOptions")));
    QTRY_VERIFY(w.item(QStringLiteral("tab_Guida")));
    QVERIFY(w.waitQuiet()); // the screen takes no tap while it slides in
    QVERIFY(w.tap(QStringLiteral("tab_Guida")));
    QTRY_VERIFY(w.item(QStringLiteral("GuidaView")));
    QTRY_COMPARE(w.state(), QStringLiteral("ShowList"));
}

// Returns to the map from any guide page the tests end on. With a stored state it takes two back
// taps, page to list and list to map; without one, a single tap leaves.
void TestGuidaWalk::leaveToTheMap()
{
    Walk &w = *m_walk;
    QVERIFY(w.waitQuiet()); // a tap during the screen's arrival goes nowhere
    // The back button goes through the guide's stored state before it leaves.
    if (w.store().contains(Key)) {
        QVERIFY(w.tap(QStringLiteral("btnBack")));
        QCOMPARE(w.state(), QStringLiteral("ShowList"));
        QVERIFY(!w.store().contains(Key));
    }
    QVERIFY(w.tap(QStringLiteral("btnBack")));
    // The guide disappears only after the screen change, so its absence is waited for, and then
    // the button that the next test starts from.
    QTRY_VERIFY(!w.guide());
    QTRY_VERIFY(w.item(QStringLiteral("btnOptions")));
}

void TestGuidaWalk::throughTheSections()
{
    Walk &w = *m_walk;
    openGuideTab();
    QVERIFY(w.shot(QStringLiteral("guida-1-lista.png")));

    // An alert level, and back through the section to the list.
    QVERIFY(w.tapInList(QStringLiteral("openColseAllerta")));
    // A section opens within the tap, so its state is compared at once; the topic below is waited
    // for with QTRY_COMPARE.
    QCOMPARE(w.state(), QStringLiteral("ShowStatiDiAllerta"));
    QVERIFY(w.shot(QStringLiteral("guida-2-stati-di-allerta.png")));
    QVERIFY(w.tapInList(QStringLiteral("VentoLivello2")));
    QTRY_COMPARE(w.state(), QStringLiteral("ShowInfoStatiAllerta"));
    QTRY_COMPARE(w.text(QStringLiteral("titoloAllerta")), QStringLiteral("Vento - livello 2"));
    QVERIFY(w.shot(QStringLiteral("guida-3-vento-livello-2.png")));
    w.backKey();
    QCOMPARE(w.state(), QStringLiteral("ShowStatiDiAllerta"));
    // The first back step has used up the section's state and left the list as the next target;
    // the second one removes the entry.
    QCOMPARE(w.store().text(Key), QStringLiteral("ShowList"));
    w.backKey();
    QCOMPARE(w.state(), QStringLiteral("ShowList"));
    QVERIFY(!w.store().contains(Key));

    // A plan element; the one the service has not published gives the alert.
    QVERIFY(w.tapInList(QStringLiteral("openColseElementiDelPiano")));
    QVERIFY(w.tapInList(QStringLiteral("rigaCOC")));
    QTRY_COMPARE(w.state(), QStringLiteral("ShowInfoElementiDelPiano"));
    QTRY_VERIFY(w.text(QStringLiteral("titoloElementiDelPiano")).startsWith(QStringLiteral("Centro Operativo Comunale")));
    QVERIFY(w.shot(QStringLiteral("guida-4-elemento-del-piano.png")));
    w.backKey();
    QCOMPARE(w.state(), QStringLiteral("ShowElementiDelPiano"));
    QVERIFY(w.tapInList(QStringLiteral("rigaCOI")));
    QTRY_VERIFY(w.guide()->alertBox()->shown());
    // An element without content must not change the page: the alert lies over the section, and
    // one back step after closing it reaches the list.
    QCOMPARE(w.state(), QStringLiteral("ShowElementiDelPiano"));
    QTRY_COMPARE(w.text(QStringLiteral("lblTitleWindows1")), QStringLiteral("Dato non Presente !!!"));
    QVERIFY(w.shot(QStringLiteral("guida-5-dato-non-presente.png")));
    QVERIFY(w.tap(QStringLiteral("messageBoxClose")));
    QTRY_VERIFY(!w.guide()->alertBox()->shown());
    w.backKey();
    QCOMPARE(w.state(), QStringLiteral("ShowList"));

    // The zone pages with their legends, and seismic risk, each straight from the list.
    const struct
    {
        // The state name is also the name of the page's scrollable item, used for scrollToEnd
        // below. The suffix completes the picture names, and shot is a file name without its
        // extension because each page gives two pictures.
        const char *header, *state, *check, *shot, *suffix;
        // 0 means the page has no legend, and the loop over the pictures does not run.
        int legendEntries;
    } pages[] = {
        {"openColseZoneARischioAllagamento", "ShowInfoZoneARischioAllagamento", "lbl3Allagamento",
         "guida-6-zone-rischio-allagamento", "Allagamento", 3},
        {"openColseZoneARischioFrana", "ShowInfoZoneARischioFrana", "lbl4Frana", "guida-7-zone-rischio-frana", "Frana", 4},
        {"openColseRischioSismico", "ShowInfoRischioSismico", "descrizioneRischioSismico", "guida-8-rischio-sismico", "", 0},
    };
    for (const auto &page : pages) {
        QVERIFY(w.tapInList(QLatin1String(page.header)));
        QTRY_COMPARE(w.state(), QLatin1String(page.state));
        QTRY_VERIFY(!w.text(QLatin1String(page.check)).isEmpty());
        // Legend entries are built by a repeater, out of sight of the quiet-window check.
        for (int k = 1; k <= page.legendEntries; ++k) {
            // For k = 2 and the suffix "Frana" this gives "img2Frana".
            const QString name = QStringLiteral("img%1%2").arg(k).arg(QLatin1String(page.suffix));
            // The item is tested first because it may not exist yet; QTRY_VERIFY repeats the whole
            // expression until the picture is both built and loaded.
            QTRY_VERIFY(w.item(name) && w.item(name)->property("status").toInt() == 1); // Image.Ready
        }
        QVERIFY(w.shot(QLatin1String(page.shot) + QLatin1String(".png")));
        // The end of the page: the whole legend, or the last rules.
        QVERIFY(w.scrollToEnd(QLatin1String(page.state)));
        QVERIFY(w.shot(QLatin1String(page.shot) + QLatin1String("-fine.png")));
        // Back on the list before the next round, because tapInList needs the next header there.
        w.backKey();
        QCOMPARE(w.state(), QStringLiteral("ShowList"));
    }
    // Only the legend pictures the server filled are drawn.
    QVERIFY(!w.item(QStringLiteral("img4Allagamento")));

    QVERIFY(w.tapInList(QStringLiteral("openColseGuidaUsoApp")));
    QCOMPARE(w.state(), QStringLiteral("ShowGuidaUsoApp"));
    QTRY_COMPARE(w.item(QStringLiteral("imgGuidaUsoApplicazione"))->property("status").toInt(), 1); // Image.Ready
    QVERIFY(w.shot(QStringLiteral("guida-9-uso-app.png")));
    // This section unfolds inside the list, so the list itself is scrolled and not a page of its
    // own.
    QVERIFY(w.scrollToEnd(QStringLiteral("guidaList")));
    QVERIFY(w.shot(QStringLiteral("guida-9-uso-app-fine.png")));
    leaveToTheMap();
}

void TestGuidaWalk::mapInfoIconOpensTheTopic_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("check"); // an element the page fills
    QTest::addColumn<QString>("shot");
    QTest::newRow("landslide zones") << "Zone A Rischio Frana"
                                     << "ShowInfoZoneARischioFrana"
                                     << "titoloZoneRischioFrana"
                                     << "frana";
    QTest::newRow("flood zones") << "Zone A Rischio Allagamento"
                                 << "ShowInfoZoneARischioAllagamento"
                                 << "titoloZoneRischioAllagamento"
                                 << "allagamento";
    QTest::newRow("waiting areas") << "AreaDiAttesa"
                                   << "ShowInfoElementiDelPiano"
                                   << "titoloElementiDelPiano"
                                   << "aree-di-attesa";
    QTest::newRow("associations") << "AssociazioniDiVolontariato"
                                  << "ShowInfoAssociazioniDiVolontariato"
                                  << "titoloElementiDelPiano"
                                  << "associazioni";
    QTest::newRow("critical points") << "Punti Critici"
                                     << "ShowList"
                                     << ""
                                     << "punti-critici";
}

void TestGuidaWalk::mapInfoIconOpensTheTopic()
{
    QFETCH(QString, topic);
    QFETCH(QString, state);
    QFETCH(QString, check);
    QFETCH(QString, shot);
    Walk &w = *m_walk;
    // Drops the requests of earlier rows and of start-up, so that the count below belongs to this
    // opening alone.
    w.network.clearSent();
    // Shows the row directly, without the resource search that would normally lead to it.
    w.home->showStatusRow(topic);
    QTRY_VERIFY(w.item(QStringLiteral("imgMessageInfo")));
    QVERIFY(w.shot(QStringLiteral("guida-10-mappa-%1.png").arg(shot)));
    QVERIFY(w.tap(QStringLiteral("imgMessageInfo")));
    QTRY_VERIFY(w.guide());
    QTRY_COMPARE(w.state(), state);
    if (!check.isEmpty())
        QTRY_VERIFY(!w.text(check).isEmpty());
    // The list is stored as the way back although the user never passed through it, so a back step
    // from the topic lands there and not on the map.
    QCOMPARE(w.store().text(Key), QStringLiteral("ShowList"));
    // One opening, one request.
    QCOMPARE(w.network.sentCount(QStringLiteral("call_rest/view")), state == QLatin1String("ShowList") ? 0 : 1);
    QVERIFY(w.shot(QStringLiteral("guida-11-dalla-mappa-%1.png").arg(shot)));
    w.backKey();
    QCOMPARE(w.state(), QStringLiteral("ShowList"));
    leaveToTheMap();
}

void TestGuidaWalk::resourcePanelInfoWithoutTopicOpensThePlan()
{
    Walk &w = *m_walk;
    // Command centres give the panel no topic: its info icon opens the plan elements.
    QVERIFY(w.tap(QStringLiteral("imgMenuRisorse")));
    QTRY_COMPARE(w.home->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QVERIFY(w.tap(QStringLiteral("btnResource2")));
    QTRY_COMPARE(w.home->currentState(), QStringLiteral("SearchResourceOpen"));
    // An empty message is the case under test: the panel has no topic to hand to the guide.
    QCOMPARE(w.home->lblMessage(), QString());
    QVERIFY(w.waitQuiet());
    // This municipality has no command centres: the search says so first.
    QTRY_VERIFY(w.home->titleWindow3()->shown());
    // The box has to go before the info icon is tapped.
    QVERIFY(w.tap(QStringLiteral("messageBoxClose")));
    QTRY_VERIFY(!w.home->titleWindow3()->shown());
    QVERIFY(w.tap(QStringLiteral("imgInfo")));
    QTRY_VERIFY(w.guide());
    QTRY_COMPARE(w.state(), QStringLiteral("ShowElementiDelPiano"));
    QTRY_VERIFY(w.item(QStringLiteral("rigaCOC")));
    // As with a topic, the way back leads through the list, even though the guide opened on a
    // section.
    QCOMPARE(w.store().text(Key), QStringLiteral("ShowList"));
    QVERIFY(w.shot(QStringLiteral("guida-11-dalla-mappa-centri-di-comando.png")));
    w.backKey();
    QCOMPARE(w.state(), QStringLiteral("ShowList"));
    leaveToTheMap();
}

void TestGuidaWalk::swipeUpLeavesForTheMap()
{
    Walk &w = *m_walk;
    openGuideTab();
    QVERIFY(w.waitQuiet());
    QVERIFY(w.tapInList(QStringLiteral("openColseElementiDelPiano")));
    QTRY_COMPARE(w.state(), QStringLiteral("ShowElementiDelPiano"));
    QVERIFY(w.store().contains(Key));
    // A finger drawn upwards over the guide's page: the guide forgets its page, the
    // communication screen returns to the map.
    // A page that can still scroll scrolls first, so a person swipes again until it leaves.
    const QPoint from(w.window->width() / 2, w.window->height() * 2 / 3);
    for (int swipe = 0; swipe < 8 && w.guide(); ++swipe) {
        QVERIFY(w.waitQuiet());
        QTest::mousePress(w.window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(w.window, from - QPoint(0, step * 40));
        QTest::mouseRelease(w.window, Qt::LeftButton, {}, from - QPoint(0, 200));
        if (QTest::qWaitFor([&] { return !w.guide(); }, 2000))
            break;
    }
    QTRY_VERIFY(!w.guide());
    QVERIFY(!w.store().contains(Key));
    QTRY_VERIFY(w.item(QStringLiteral("btnOptions")));
    QVERIFY(w.waitQuiet());
}

QTEST_MAIN(TestGuidaWalk)
#include "tst_guidawalk.moc"
