// Every screen with text at 100 % and 200 % of the layout: every text stays whole, inside the
// window, and clear of the others (a scrolling panel may hide what is scrolled away). Each row
// walks to its screens the way a person does, from a fresh start of the app.
#include "core/StoreKeys.h"
#include "map/MapModel.h"
#include "map/WebMercator.h"
#include "screens/guide/GuidaView.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/safety/SafetyRows.h"
#include "screens/safety/SicurezzaView.h"
#include "screens/shell/MessageBox.h"
#include "support/RunningApp.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// A text and the part of it that can be seen. The item is borrowed from the scene, so the list
// must not outlive the screen it was taken from.
struct ShownText
{
    QQuickItem *item;
    QRectF rect; // in the scene, clipped by the scrolling areas around it
};

bool isText(const QQuickItem *item)
{
    // Compared by class name, as these Qt Quick classes have no public header; types derived from
    // them, such as Label, match too.
    return item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

// An item's own opacity leaves out its parents', so they are multiplied up to the root: 0.5 inside
// 0.5 gives 0.25.
double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// Where the glyphs are drawn, in the item's own coordinates.
QRectF paintedRect(const QQuickItem *text)
{
    // The item's box can be much larger than its glyphs, so the rectangle is built from paddings,
    // content size and alignment. With a width of 200, paddings of 10 and content 60 wide, the
    // room is 180: centred text starts at 10 + 60 = 70, right-aligned text at 10 + 120 = 130.
    const double left = text->property("leftPadding").toDouble();
    const double right = text->property("rightPadding").toDouble();
    const double top = text->property("topPadding").toDouble();
    const double bottom = text->property("bottomPadding").toDouble();
    const double w = text->property("contentWidth").toDouble();
    const double h = text->property("contentHeight").toDouble();
    const double roomW = text->width() - left - right;
    const double roomH = text->height() - top - bottom;
    const int hAlign = text->property("effectiveHorizontalAlignment").toInt();
    const int vAlign = text->property("verticalAlignment").toInt();
    // The values are flags, so they are tested by bit; left and justified text fall through to 0.
    // Content wider than its room gives a negative offset: 200 centred in 180 starts 10 before the
    // room.
    const double x = hAlign & Qt::AlignRight ? roomW - w : hAlign & Qt::AlignHCenter ? (roomW - w) / 2 : 0;
    const double y = vAlign & Qt::AlignBottom ? roomH - h : vAlign & Qt::AlignVCenter ? (roomH - h) / 2 : 0;
    return {left + x, top + y, w, h};
}

QString describe(const QQuickItem *item)
{
    return QStringLiteral("%1 \"%2\"").arg(item->objectName(), item->property("text").toString().left(40));
}

// Adds the texts shown under `item`; a text cut off by a box that does not scroll is a fault.
void collect(QQuickItem *item, QList<ShownText> *texts, QStringList *faults)
{
    // Leaves out the whole subtree, since children of a hidden or fully transparent item are not
    // drawn either.
    if (!item->isVisible() || item->opacity() == 0)
        return;
    // Empty texts are passed over, so a screen checked before its data arrives would pass with
    // nothing examined. The walks therefore wait for their texts first.
    if (isText(item) && !item->property("text").toString().isEmpty() && effectiveOpacity(item) > 0.05) {
        const QRectF painted = paintedRect(item);
        // Set by Qt Quick when a Text is elided or drops lines; the edit types lack the property,
        // which then reads as false.
        if (item->property("truncated").toBool())
            faults->append(describe(item) + QStringLiteral(" is elided"));
        // The slack of 1.5 absorbs rounding of font sizes: 101 in a box of 100 passes, 102 does
        // not.
        if (painted.width() > item->width() + 1.5 || painted.height() > item->height() + 1.5)
            faults->append(describe(item) + QStringLiteral(" is larger than its box"));
        QRectF rect = item->mapRectToScene(painted);
        bool scrolled = false;
        // Goes from the innermost clipping parent outwards. The rectangle shrinks at each one, so
        // an outer box is judged only on what the inner ones leave visible.
        for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
            if (!up->clip())
                continue;
            const QRectF box = up->mapRectToScene(up->boundingRect());
            const QRectF room = box.adjusted(-1, -1, 1, 1);
            // A list scrolls one way: what sticks out the other way is cut off.
            const bool across = rect.left() < room.left() || rect.right() > room.right();
            const bool along = rect.top() < room.top() || rect.bottom() > room.bottom();
            if (up->inherits("QQuickFlickable")) {
                // Sticking out is accepted only in a direction the list can scroll. In a list 300
                // wide and 600 high with content 300 by 900, a text below the bottom edge is
                // merely scrolled away, while one reaching x = 320 is reported.
                if ((across && up->property("contentWidth").toDouble() <= up->width() + 1)
                    || (along && up->property("contentHeight").toDouble() <= up->height() + 1))
                    faults->append(describe(item) + QStringLiteral(" sticks out of a list that does not scroll that way"));
                // From here outwards plain clipping boxes are no longer reported, as the text may
                // be cut only because of where the list stands.
                scrolled = true;
            } else if ((across || along) && !scrolled) {
                faults->append(describe(item) + QStringLiteral(" is cut off by ")
                               + QString::fromLatin1(up->metaObject()->className()));
            }
            // Cut to the exact box, not to the widened one, which serves only for the comparison.
            rect = rect.intersected(box);
        }
        // A text scrolled fully out of view is left out, so it can neither overlap another nor lie
        // outside the window.
        if (!rect.isEmpty())
            texts->append({item, rect});
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, texts, faults);
}

// Judges only the texts below `root`, which has to be in a window. Passing a panel instead of the
// whole stack keeps the texts it covers out of the comparison.
QStringList layoutFaults(QQuickItem *root)
{
    QList<ShownText> texts;
    QStringList faults;
    collect(root, &texts, &faults);
    const QRectF window(QPointF(0, 0), root->window()->size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!window.adjusted(-1, -1, 1, 1).contains(texts[i].rect))
            faults.append(describe(texts[i].item) + QStringLiteral(" lies outside the window"));
        // Starts after i, so each pair is compared once.
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].rect.intersected(texts[j].rect);
            // Both sides must exceed 2 pixels: a shared strip 50 wide and 1.5 high is let through,
            // as the line boxes of neighbouring texts may touch without the glyphs meeting.
            if (both.width() > 2 && both.height() > 2)
                faults.append(describe(texts[i].item) + QStringLiteral(" overlaps ") + describe(texts[j].item));
        }
    }
    return faults;
}

} // namespace

// Runs each route once per text scale. A walk builds its own app in m_run and moves through the
// screens, while check() gathers layout faults in m_faults; the row fails at the end with the full
// list. A step that cannot be carried out fails at once through QVERIFY and ends the walk.
class TestLargeText : public QObject
{
    Q_OBJECT
private slots:
    void screensKeepTheirTexts_data();
    void screensKeepTheirTexts();

private:
    using Walk = void (TestLargeText::*)();
    // The name labels the test row, and the member function is the walk that the row runs.
    struct Route
    {
        const char *name;
        Walk walk;
    };
    static const Route routes[];

    void mapAndItsPanels();
    void guide();
    void news();
    void search();
    void safety();
    void placeMedia();
    void notices();

    // A start on a stored municipality, up to the welcome card's enabled "ENTRA"; then the map.
    bool start();
    bool enter();
    // Shows the tab of the communication screen, pushed from the map.
    bool openCommunication(const QString &tab);
    // Saves the screen and keeps its faults for the end of the row.
    void check(QQuickItem *root, const QString &screen);
    // The same down a page that scrolls: each screenful from the top to the end.
    void checkPage(QQuickItem *root, const QString &flickable, const QString &screen);
    QQuickItem *item(const QString &name) const { return m_run->item(name); }
    bool shows(const QString &name, int timeoutMs = 10000) const;
    bool tapWhenShown(const QString &name);
    // Scrolls the list or page that holds the item until it is in view.
    bool scrollTo(const QString &name);
    bool tapInList(const QString &name) { return scrollTo(name) && tapWhenShown(name); }
    // Empty when there is no guide in the window, so comparing it with a state name simply does
    // not match.
    QString guideState() const;

    std::unique_ptr<RunningApp> m_run;
    // Has to be set before a walk starts, as load() lays the app out with it.
    double m_scale = 1;
    // Collected rather than failed on the spot, so one run reports every screen of the route.
    QStringList m_faults;
};

// A row's "route" column is an index into this table, so a new walk needs only an entry here to
// get its rows at both scales.
const TestLargeText::Route TestLargeText::routes[] = {
    {"mappa", &TestLargeText::mapAndItsPanels}, {"guida", &TestLargeText::guide},
    {"notizie", &TestLargeText::news},          {"ricerche", &TestLargeText::search},
    {"sicurezza", &TestLargeText::safety},      {"galleria e video", &TestLargeText::placeMedia},
    {"avvisi", &TestLargeText::notices},
};

bool TestLargeText::shows(const QString &name, int timeoutMs) const
{
    // Looks the name up again on each try, since the item may be created while waiting.
    return QTest::qWaitFor([&] { return item(name) != nullptr; }, timeoutMs);
}

bool TestLargeText::tapWhenShown(const QString &name)
{
    if (!shows(name))
        return false;
    // True means that the tap was sent, not that it had an effect; callers wait for the outcome
    // themselves.
    m_run->tap(item(name));
    return true;
}

bool TestLargeText::scrollTo(const QString &name)
{
    // Positions read before the layout is done would scroll to the wrong place.
    if (!m_run->waitLaidOut() || !shows(name))
        return false;
    QQuickItem *target = item(name);
    QQuickItem *list = target->parentItem();
    while (list && !list->inherits("QQuickFlickable"))
        list = list->parentItem();
    // With no list around it there is nothing to scroll, and that counts as success.
    if (!list)
        return true;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    // Measured in the list's content, so the result does not depend on where the list stands now.
    const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
    // Never below zero, as qBound needs its lower limit not to exceed the upper one when the
    // content is shorter than the list.
    const qreal most = qMax(0.0, list->property("contentHeight").toReal() - list->height());
    // Leaves 20 pixels above the item where there is room. With content 1000 high in a list of
    // 400, the limit is 600: an item at 700 asks for 680 and gets 600, one at 10 asks for -10 and
    // gets 0.
    list->setProperty("contentY", qBound(0.0, y - 20, most));
    return m_run->waitLaidOut();
}

QString TestLargeText::guideState() const
{
    const GuidaView *guide = m_run->window->findChild<GuidaView *>();
    return guide ? guide->currentState() : QString();
}

void TestLargeText::check(QQuickItem *root, const QString &screen)
{
    const QString percent = QString::number(qRound(m_scale * 100));
    // A missing screen is noted and the walk goes on, so the screens after it are still examined.
    if (!root) {
        m_faults.append(screen + QStringLiteral(": not shown"));
        return;
    }
    // The screen's name is also part of the picture's file name, so it has to be unique across the
    // walks: "guida" at scale 2 gives testo-200-guida.png. The layout is judged even if this step
    // fails.
    if (!m_run->shot(QStringLiteral("testo-%1-%2.png").arg(percent, screen)))
        m_faults.append(screen + QStringLiteral(": the window did not come to rest"));
    const QStringList faults = layoutFaults(root);
    if (!faults.isEmpty())
        m_faults.append(screen + QStringLiteral(" at ") + percent + QStringLiteral(" %:\n    ")
                        + faults.join(QStringLiteral("\n    ")));
}

void TestLargeText::checkPage(QQuickItem *root, const QString &flickable, const QString &screen)
{
    QQuickItem *page = item(flickable);
    if (!page) {
        m_faults.append(screen + QStringLiteral(": no ") + flickable);
        return;
    }
    // The heights read below are right only after the layout has finished.
    m_run->waitLaidOut();
    page->setProperty("contentY", 0);
    check(root, screen);
    const qreal most = page->property("contentHeight").toReal() - page->height();
    // With content 2000 high on a page of 800, the last position is 1200, so the stops are 0, 640
    // and 1200, saved as the bare name, "-2" and "-3". Steps of 0.8 let neighbouring screenfuls
    // share a fifth of their height. The slack of 1 ends the loop despite rounding, and a page
    // that fits never enters it.
    for (int part = 2; page->property("contentY").toReal() < most - 1; ++part) {
        page->setProperty("contentY", qMin(most, page->property("contentY").toReal() + page->height() * 0.8));
        m_run->waitLaidOut();
        check(root, screen + QLatin1Char('-') + QString::number(part));
    }
}

bool TestLargeText::start()
{
    // The new app is built before the one held in m_run is destroyed. Pointers to the old app's
    // items or home are invalid afterwards.
    m_run = std::make_unique<RunningApp>(true, true);
    // Stored before load(), so the app starts with a municipality already chosen.
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    if (!m_run->load(m_scale) || !QTest::qWaitFor([this] { return !item(QStringLiteral("splash")); }, 5000))
        return false;
    // Called by hand, so the welcome card does not depend on when the municipality data arrives.
    m_run->home()->setApplicationReady();
    return QTest::qWaitFor([this] { return item(QStringLiteral("btnEntra")) && item(QStringLiteral("btnEntra"))->isEnabled(); },
                           10000);
}

bool TestLargeText::enter()
{
    BasicMapHomeView *home = m_run->home();
    // Needs a start() that returned true: the button is looked up once, without waiting.
    m_run->tap(item(QStringLiteral("btnEntra")));
    if (!QTest::qWaitFor([home] { return home->currentState() == QLatin1String("Base"); }, 10000))
        return false;
    // Closing one box may bring up another, so this repeats until none is shown; a box left open
    // would cover the map for the steps that follow.
    while (home->titleWindow1()->shown())
        home->titleWindow1()->close();
    return m_run->waitQuiet();
}

bool TestLargeText::openCommunication(const QString &tab)
{
    if (!shows(QStringLiteral("btnOptions")))
        return false;
    m_run->press(item(QStringLiteral("btnOptions")));
    // The tabs are tapped only after the push has ended and the screen is at rest.
    if (!QTest::qWaitFor([this] { return m_run->settled(2); }, 10000) || !m_run->waitQuiet())
        return false;
    return tapWhenShown(QStringLiteral("tab_") + tab) && m_run->waitQuiet();
}

void TestLargeText::screensKeepTheirTexts_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("route");
    // Seven routes at two scales give fourteen rows, named like "guida, 200 %".
    for (int k = 0; k < int(std::size(routes)); ++k) {
        for (const double scale : {1.0, 2.0})
            QTest::addRow("%s, %d %%", routes[k].name, qRound(scale * 100)) << scale << k;
    }
}

void TestLargeText::screensKeepTheirTexts()
{
    QFETCH(double, scale);
    QFETCH(int, route);
    m_scale = scale;
    // Qt Test uses one object for all rows, so the faults of the row before would still be here.
    m_faults.clear();
    (this->*routes[route].walk)();
    // Reached even when a QVERIFY inside the walk fails, since that returns from the walk only.
    // The app is thus always torn down and the faults found so far are still reported.
    m_run.reset();
    QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("\n  ") + m_faults.join(QStringLiteral("\n  "))));
}

void TestLargeText::mapAndItsPanels()
{
    // The first start: the municipality chooser over the map.
    m_run = std::make_unique<RunningApp>();
    // No choice is stored in this app, so it asks for a municipality.
    QVERIFY(m_run->load(m_scale));
    QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("splash")), 5000);
    m_run->home()->setApplicationReady();
    QVERIFY(shows(QStringLiteral("panelLogin")));
    check(m_run->stackView(), QStringLiteral("scelta-comune"));

    QVERIFY(start());
    check(m_run->stackView(), QStringLiteral("benvenuto"));
    QVERIFY(enter());
    // Taken only now, because start() has replaced the app and its home.
    BasicMapHomeView *home = m_run->home();
    check(m_run->stackView(), QStringLiteral("mappa"));

    // The alert panel and a level's page.
    QVERIFY(tapWhenShown(QStringLiteral("btnTemporali")));
    QVERIFY(shows(QStringLiteral("lblAllertaPrimoCampo")));
    // Only the panel is examined: the map's own texts lie beneath it and could count as overlaps.
    check(item(QStringLiteral("ttbShowAllerta")), QStringLiteral("allerte"));
    QVERIFY(tapWhenShown(QStringLiteral("PrimoCampo")));
    QVERIFY(shows(QStringLiteral("titoloAllerta")));
    check(item(QStringLiteral("ttbShowAllerta")), QStringLiteral("livello"));
    // The first back key leaves the level's page for the panel, the second closes the panel.
    m_run->backKey();
    QVERIFY(shows(QStringLiteral("lblAllertaPrimoCampo")));
    m_run->backKey();
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));

    // The resource panel, its list, and a waiting area's details.
    QVERIFY(tapWhenShown(QStringLiteral("imgMenuRisorse")));
    QVERIFY(shows(QStringLiteral("groupSearchResource")));
    check(item(QStringLiteral("groupSearchResource")), QStringLiteral("risorse"));
    QVERIFY(tapWhenShown(QStringLiteral("btnResource1")));
    // Given 20 seconds instead of the usual 10 for the list to fill.
    QVERIFY(shows(QStringLiteral("btnInfoResource"), 20000));
    check(item(QStringLiteral("groupSearchResource")), QStringLiteral("aree-di-attesa"));
    m_run->tap(item(QStringLiteral("btnInfoResource")));
    QTRY_VERIFY(m_run->settled(2));
    QVERIFY(shows(QStringLiteral("InfoView")));
    check(item(QStringLiteral("InfoView")), QStringLiteral("informazioni"));
    m_run->backKey();
    QTRY_VERIFY(m_run->settled(1));
    // Closed twice: the list, then the menu.
    QVERIFY(tapWhenShown(QStringLiteral("closeSearchResourceGroup")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("SearchResourceMenuOpen"));
    QVERIFY(tapWhenShown(QStringLiteral("closeSearchResourceGroup")));
    QTRY_COMPARE(home->currentState(), QStringLiteral("Base"));

    // The emergency page.
    QVERIFY(openCommunication(QStringLiteral("Soccorso")));
    QVERIFY(shows(QStringLiteral("SoccorsoView")));
    check(item(QStringLiteral("SoccorsoView")), QStringLiteral("soccorso"));
    m_run->backKey();
    QTRY_VERIFY(m_run->settled(1));

    // A message box, on its own above the screen.
    home->openAlert(QStringLiteral("Gps"), QStringLiteral("Servizio di localizzazione disattivato. Attivalo nelle impostazioni "
                                                          "del telefono per vedere la tua posizione sulla mappa."));
    QQuickItem *close = nullptr;
    QTRY_VERIFY((close = m_run->item(QStringLiteral("messageBoxClose"), m_run->window->contentItem()->parentItem())));
    QQuickItem *box = close;
    // Climbs from the close button to the item directly below the overlay, which is the whole box,
    // so that its title and message are examined along with the button.
    while (box->parentItem() && !box->parentItem()->inherits("QQuickOverlay"))
        box = box->parentItem();
    check(box, QStringLiteral("messaggio"));
}

void TestLargeText::guide()
{
    QVERIFY(start() && enter());
    QVERIFY(openCommunication(QStringLiteral("Guida")));
    // The tab has to open on the list, since every section below is reached from it.
    QTRY_COMPARE(guideState(), QStringLiteral("ShowList"));
    check(m_run->stackView(), QStringLiteral("guida"));

    // Each section open, then one page of it, and back to the list.
    const struct
    {
        // pageState is used twice: as the guide's state, and as the object name of the scrolling
        // page given to checkPage. `filled` names a text that stays empty until the page has its
        // contents.
        const char *header, *sectionState, *sectionShot, *entry, *pageState, *filled, *pageShot;
    } sections[] = {
        {"openColseAllerta", "ShowStatiDiAllerta", "guida-stati-di-allerta", "VentoLivello2", "ShowInfoStatiAllerta",
         "descrizioneLivelloImpatto", "guida-livello"},
        {"openColseElementiDelPiano", "ShowElementiDelPiano", "guida-elementi-del-piano", "rigaCOC", "ShowInfoElementiDelPiano",
         "corpoElementiDelPiano", "guida-elemento"},
    };
    for (const auto &section : sections) {
        QVERIFY(tapInList(QLatin1String(section.header)));
        QTRY_COMPARE(guideState(), QLatin1String(section.sectionState));
        checkPage(m_run->stackView(), QStringLiteral("guidaList"), QLatin1String(section.sectionShot));
        QVERIFY(tapInList(QLatin1String(section.entry)));
        QTRY_COMPARE(guideState(), QLatin1String(section.pageState));
        // The state changes before the text is there, and an empty page would pass the check
        // unexamined.
        QTRY_VERIFY(!m_run->text(QLatin1String(section.filled)).isEmpty());
        checkPage(m_run->stackView(), QLatin1String(section.pageState), QLatin1String(section.pageShot));
        // Two steps back: from the page to its section, then from the section to the list.
        m_run->backKey();
        m_run->backKey();
        QTRY_COMPARE(guideState(), QStringLiteral("ShowList"));
    }

    // The pages straight from the list: a zone page with its legend, and seismic risk.
    const struct
    {
        const char *header, *pageState, *filled, *pageShot;
    } pages[] = {
        {"openColseZoneARischioAllagamento", "ShowInfoZoneARischioAllagamento", "lbl3Allagamento", "guida-zone-allagamento"},
        {"openColseRischioSismico", "ShowInfoRischioSismico", "descrizioneRischioSismico", "guida-rischio-sismico"},
    };
    for (const auto &page : pages) {
        QVERIFY(tapInList(QLatin1String(page.header)));
        QTRY_COMPARE(guideState(), QLatin1String(page.pageState));
        QTRY_VERIFY(!m_run->text(QLatin1String(page.filled)).isEmpty());
        checkPage(m_run->stackView(), QLatin1String(page.pageState), QLatin1String(page.pageShot));
        // One step is enough here, as these pages open without a section in between.
        m_run->backKey();
        QTRY_COMPARE(guideState(), QStringLiteral("ShowList"));
    }
}

void TestLargeText::news()
{
    QVERIFY(start() && enter());
    QVERIFY(openCommunication(QStringLiteral("Notizie")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->text(QStringLiteral("txtDescrizione")).isEmpty(), 10000);
    // Waited for as well, because contents arriving during the scroll would change the page's
    // height under checkPage.
    QTRY_VERIFY_WITH_TIMEOUT(shows(QStringLiteral("socialVideo")), 10000);
    checkPage(m_run->stackView(), QStringLiteral("newsPage"), QStringLiteral("notizie"));

    // Its video, where the web view cannot start: the page says where the video went.
    QVERIFY(tapInList(QStringLiteral("imgVideo")));
    // The note stands over the dimmed news: it alone has to be clear.
    QVERIFY(shows(QStringLiteral("webPageInBrowser")));
    check(item(QStringLiteral("groupVideo")), QStringLiteral("notizie-video"));
}

void TestLargeText::search()
{
    QVERIFY(start() && enter());
    QVERIFY(tapWhenShown(QStringLiteral("btnComune")));
    QTRY_VERIFY(m_run->settled(2));
    QTRY_VERIFY_WITH_TIMEOUT(!m_run->text(QStringLiteral("txtDescProtezioneCivile")).isEmpty(), 10000);
    checkPage(m_run->stackView(), QStringLiteral("groupInfoComune"), QStringLiteral("ricerche"));

    // The municipalities' list, open.
    QVERIFY(tapWhenShown(QStringLiteral("ddListComuni")));
    // The popup is an object and not an item, so it is reached through the drop-down's property.
    const auto *list = item(QStringLiteral("ddListComuni"))->property("popup").value<QObject *>();
    // `opened` turns true only when the opening transition is over, so the list is not measured in
    // motion.
    QTRY_VERIFY(list->property("opened").toBool());
    // The parent of the popup's content is the popup's own item; starting there leaves out the
    // page behind it.
    check(list->property("contentItem").value<QQuickItem *>()->parentItem(), QStringLiteral("ricerche-elenco"));
}

void TestLargeText::safety()
{
    QVERIFY(start() && enter());
    // A place held on the map, inside one of Borgo's flood zones, and the position from a fix.
    QQuickItem *map = item(QStringLiteral("myMap"));
    QVERIFY(map);
    // Longitude comes first, then latitude. The point goes from Web Mercator to the map's screen
    // position, then to the scene, where the mouse events need it.
    const QPoint at =
        map->mapToScene(m_run->home()->map()->toScreen(WebMercator::fromGeographic(9.0580491, 44.3685287))).toPoint();
    // The button stays down until the title reports the saved place; an early release would turn
    // the long press into a short one.
    QTest::mousePress(m_run->window, Qt::LeftButton, {}, at);
    QTRY_VERIFY(m_run->text(QStringLiteral("lblTitleWindows1")).startsWith(QLatin1String("Luogo salvato")));
    QTest::mouseRelease(m_run->window, Qt::LeftButton, {}, at);
    QVERIFY(tapWhenShown(QStringLiteral("messageBoxClose")));
    // Both coordinates are stored as text, and before the screen opens, so that it finds a
    // position beside the held place.
    m_run->app->sharedStore()->setValue(StoreKeys::currentLatitude, QStringLiteral("44.380000"));
    m_run->app->sharedStore()->setValue(StoreKeys::currentLongitude, QStringLiteral("9.0400000"));

    QVERIFY(tapWhenShown(QStringLiteral("btnSicuro")));
    QTRY_VERIFY(m_run->settled(2));
    const auto answered = [this] {
        auto *view = m_run->window->findChild<SicurezzaView *>();
        // Expects two rows, the place and the position. The count is tested first, so at(1) is not
        // asked for before that row exists.
        return view && view->rows()->rowCount() == 2 && !view->rows()->at(0).busy && !view->rows()->at(1).busy;
    };
    QTRY_VERIFY_WITH_TIMEOUT(answered(), 15000);
    checkPage(m_run->stackView(), QStringLiteral("listSicurezza"), QStringLiteral("sicurezza"));
    QVERIFY(tapInList(QStringLiteral("btnRinomina1")));
    QVERIFY(shows(QStringLiteral("txtNomeLuogo1")));
    check(m_run->stackView(), QStringLiteral("sicurezza-rinomina"));
}

void TestLargeText::placeMedia()
{
    QVERIFY(start() && enter());
    // A waiting area's details, from the resource list.
    QVERIFY(tapWhenShown(QStringLiteral("imgMenuRisorse")));
    QVERIFY(tapWhenShown(QStringLiteral("btnResource1")));
    QVERIFY(shows(QStringLiteral("btnInfoResource"), 20000));
    m_run->tap(item(QStringLiteral("btnInfoResource")));
    QTRY_VERIFY(m_run->settled(2));
    QVERIFY(m_run->waitQuiet());

    QVERIFY(tapWhenShown(QStringLiteral("tab_Galleria")));
    for (int k = 0; k < 9; ++k) {
        const QString name = QStringLiteral("imgGalleria%1").arg(k);
        QVERIFY(shows(name));
        // The item exists before its picture has loaded, so the status is awaited too; otherwise
        // the saved screen could show empty frames.
        QTRY_VERIFY_WITH_TIMEOUT(item(name)->property("status").toInt() == 1, 15000); // Image.Ready
    }
    check(m_run->stackView(), QStringLiteral("galleria"));
    QVERIFY(tapWhenShown(QStringLiteral("imgGalleria1")));
    QVERIFY(shows(QStringLiteral("imgCloseViewPhoto")));
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("photoView"))->property("status").toInt() == 1, 15000);
    check(m_run->stackView(), QStringLiteral("foto"));
    QVERIFY(tapWhenShown(QStringLiteral("imgCloseViewPhoto")));
    // The photo covers the tabs, so it has to be gone before the next one is tapped.
    QTRY_VERIFY(!item(QStringLiteral("imgCloseViewPhoto")));

    QVERIFY(tapWhenShown(QStringLiteral("tab_Video")));
    QVERIFY(shows(QStringLiteral("imgVideo4")));
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("imgVideo4"))->property("status").toInt() == 1, 15000);
    check(m_run->stackView(), QStringLiteral("video"));
    QVERIFY(tapWhenShown(QStringLiteral("imgVideo0")));
    QVERIFY(shows(QStringLiteral("webPageInBrowser")));
    check(item(QStringLiteral("groupVideo")), QStringLiteral("video-aperto"));
}

void TestLargeText::notices()
{
    QVERIFY(start() && enter());
    // The push client asks whether it may notify: the prompt over the dimmed app.
    m_run->test->pushPrompt.askPushConsent([](bool) {});
    // Searched as a plain object, because a popup is not an item in the scene.
    const auto *prompt = m_run->window->findChild<QObject *>(QStringLiteral("pushPermissionPopup"));
    QVERIFY(prompt);
    QTRY_VERIFY(prompt->property("opened").toBool());
    check(prompt->property("contentItem").value<QQuickItem *>()->parentItem(), QStringLiteral("permesso-notifiche"));
    QVERIFY(tapWhenShown(QStringLiteral("btnConsenti")));
    // The answer has to close the prompt before the banner is tried, or the dimmed layer would
    // still lie over the map.
    QTRY_VERIFY(!m_run->test->pushPrompt.isOpen());

    // A pushed alert's banner over the map.
    m_run->test->push.deliverNotification({QStringLiteral("Protezione civile di Borgo d'Allodra"),
                                           QStringLiteral("Allerta arancione per temporali dalle 14 alle 20: evita i sottopassi "
                                                          "e le zone vicine ai corsi d'acqua."),
                                           {}});
    QVERIFY(shows(QStringLiteral("alertBanner")));
    // The banner is examined alone, since it is meant to lie over the map's texts.
    check(item(QStringLiteral("alertBanner")), QStringLiteral("avviso"));
    QVERIFY(tapWhenShown(QStringLiteral("btnChiudiAvviso")));
    QTRY_VERIFY(!item(QStringLiteral("alertBanner")));

    // The emergency page's notification card after a delivery test.
    QVERIFY(openCommunication(QStringLiteral("Soccorso")));
    // The button may lie below the visible part of the page, which grows with the text, so it is
    // scrolled to first.
    QVERIFY(tapInList(QStringLiteral("btnProvaNotifiche")));
    QVERIFY(shows(QStringLiteral("lblEsitoProva")));
    // Texts scrolled out of view are left out of the check, so the card is brought into view
    // before it.
    QVERIFY(scrollTo(QStringLiteral("notificationPanel")));
    check(m_run->stackView(), QStringLiteral("notifiche"));
}

QTEST_MAIN(TestLargeText)
#include "tst_largetext.moc"
