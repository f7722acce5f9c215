/*
 * Runs the two day panels, today's and tomorrow's, against the fixture's test server and checks
 * what they show, store and request. Panel seeds the shared store and starts one view; the tests
 * then drive that view with row taps and bus events, and compare its state with the copy kept in
 * the store under previusStateAllerta. The explanation page is fetched asynchronously, so those
 * tests wait for infoChanged or poll before reading it. The colour and alias conversions and the
 * tab signals need no Panel and are checked directly.
 */
#include "AlertFixture.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "domain/AlertRecord.h"
#include "screens/alerts/AlertTabs.h"
#include "screens/alerts/DomaniView.h"
#include "screens/alerts/OggiView.h"
#include "screens/shell/ViewStack.h"

#include "Content.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString ViewPath = QString::fromLatin1(Content::ViewPath);

// A stored day result with "vento" at level 2 on top, the others at 0.
QVariantList dayResult()
{
    DayResult day;
    // The colour is decimal here and hexadecimal in the records below: 16225309 is 247 * 65536 +
    // 148 * 256 + 29, that is 0xF7941D, so row 0 must come out as #f7941d.
    day.append({QStringLiteral("ITA2"), QStringLiteral("vento"), QStringLiteral("Moderata criticità"), QStringLiteral("2"),
                QStringLiteral("16225309")});
    for (const char *type : {"idrogeologico", "idraulico", "temporali", "neve", "ghiaccio"})
        day.append({QStringLiteral("ITA1"), QLatin1String(type), QStringLiteral("Nessuna criticità"), QStringLiteral("0"),
                    QStringLiteral("0x00A651")});
    // The seventh record has no area, description or colour. Its row must still be spoken as level
    // 0, and its colour falls back to #000000.
    day.append({QString(), QStringLiteral("mareggiate"), QString(), QStringLiteral("0"), QString()});
    return DayResults::toVariantList(day);
}

// One started view with the store, navigator and server it works on. The twin holds the state
// names, store key and events that differ between the two days, so one test body can serve both
// views.
struct Panel : AlertFixture
{
    // The order matters: listener first, then the stored day, then start(). The tests read filled
    // rows straight after construction, without waiting, so the day must be in the store before
    // the view starts.
    explicit Panel(bool today, bool withDay = true)
        : twin(today ? OggiView::Twin : DomaniView::Twin)
    {
        // Registered before the view exists, so the changeIconClose event sent while the view is
        // being set up is caught.
        listen(BusEvents::changeIconClose, &iconClose);
        // Without a day the store keys stay unset and the rows keep empty labels, which is the
        // case unfilledRowDoesNothing needs.
        if (withDay) {
            store().setValue(twin.dayKey, dayResult());
            store().setValue(StoreKeys::dataEmissioneXml, QString());
            store().setValue(StoreKeys::dataCreazioneXml, QStringLiteral("23/12/2026 12:41"));
        }
        // The two view pointers have no common type of their own; casting one branch to the base
        // class lets the other convert to it.
        view.reset(today ? static_cast<AlertDayView *>(new OggiView) : new DomaniView);
        view->setApp(&app->app());
        view->setNavigator(&navigator);
        view->start();
    }
    SharedStore &store() { return *app->app().sharedStore(); }
    // The state name as the store holds it. It can differ from the view's own currentState, so the
    // tests compare the two separately.
    QString state() { return store().text(StoreKeys::previusStateAllerta); }
    const AlertRow &row(int i) { return view->rows()->at(i); }

    AlertDayTwin twin;
    // Declared before the view, so it is destroyed after it: the view was given a pointer to this
    // navigator.
    ViewStack navigator{ScreenId::OggiView};
    std::unique_ptr<AlertDayView> view;
    QStringList iconClose;
};

} // namespace

// Shared data table: a test whose _data slot calls this runs twice, once for each day.
void twins()
{
    QTest::addColumn<bool>("today");
    QTest::newRow("OggiView") << true;
    QTest::newRow("DomaniView") << false;
}

// Qt Test pairs a slot with the _data slot of the same name. The tests that need a view build
// their own Panel, so no store content or page state carries over from one to the next.
class TestAlertPanels : public QObject
{
    Q_OBJECT
private slots:
    void creationFillsTheRows_data() { twins(); }
    void creationFillsTheRows();
    void rowTapShowsTheExplanation_data() { twins(); }
    void rowTapShowsTheExplanation();
    void unfilledRowDoesNothing_data() { twins(); }
    void unfilledRowDoesNothing();
    void missingFieldsShowNothing();
    void failedAnswerOpensThePageThatSaysSo_data();
    void failedAnswerOpensThePageThatSaysSo();
    void colourOf_data();
    void colourOf();
    void getCmsIdAllerta_data();
    void getCmsIdAllerta();
    void rowsReachTheLayoutByRole();
    void infoPageFollowsTheState_data();
    void infoPageFollowsTheState();
    void tapInsideGoesToTheSelectedDay();
};

void TestAlertPanels::creationFillsTheRows()
{
    QFETCH(bool, today);
    Panel panel(today);
    QCOMPARE(panel.view->title(), today ? QStringLiteral("OGGI") : QStringLiteral("DOMANI"));
    QCOMPARE(panel.view->currentState(), panel.twin.listState);
    QCOMPARE(panel.state(), panel.twin.listState);
    // Exactly one event, with the text "True": a second one during the start would make the list
    // longer and fail here.
    QCOMPARE(panel.iconClose, QStringList{QStringLiteral("True")});
    QVERIFY(!panel.navigator.actionBarVisible());
    QCOMPARE(panel.row(0).lblAllerta, QStringLiteral("vento"));
    QCOMPARE(panel.row(0).lblLivelloAllerta, QStringLiteral("Codice: 2"));
    // The decimal colour of row 0 and the hexadecimal one of row 1 both end in the same #rrggbb
    // form.
    QCOMPARE(panel.row(0).solidColor, QStringLiteral("#f7941d"));
    QCOMPARE(panel.row(1).solidColor, QStringLiteral("#00a651"));
    QCOMPARE(panel.row(6).solidColor, QStringLiteral("#000000"));
    const QString day = today ? QStringLiteral("oggi") : QStringLiteral("domani");
    QCOMPARE(panel.row(0).spokenName, QStringLiteral("Vento, %1: livello 2, allerta arancione, moderata criticità").arg(day));
    // The stored record has no description or colour, yet the spoken text names both: for "0" they
    // come from the level, not from the record.
    QCOMPARE(panel.row(6).spokenName, QStringLiteral("Mareggiate, %1: livello 0, allerta verde, nessuna criticità").arg(day));
    // Empty emission date: the creation date, on today's panel only.
    QCOMPARE(panel.view->lblDataXml(), today ? QStringLiteral("23/12/2026 12:41") : QString());
}

void TestAlertPanels::rowTapShowsTheExplanation()
{
    QFETCH(bool, today);
    Panel panel(today);
    QSignalSpy info(panel.view.get(), &AlertDayView::infoChanged);
    panel.view->campo_clickHandler(0);
    // The tap alone does not change the page; the list stays until the answer has arrived.
    QCOMPARE(panel.view->currentState(), panel.twin.listState);
    QVERIFY(info.wait());

    const HttpRequest sent = panel.server->recorded(ViewPath).constFirst();
    // The alias joins the row's word and the digit of its label: "vento" and "Codice: 2" give
    // vento_L2. The same value is sent under both parameter names.
    QCOMPARE(sent.query.queryItemValue(QStringLiteral("node_alias")), QStringLiteral("vento_L2"));
    QCOMPARE(sent.query.queryItemValue(QStringLiteral("jsonstar")), QStringLiteral("vento_L2"));
    QCOMPARE(panel.view->currentState(), panel.twin.infoState);
    QCOMPARE(panel.state(), panel.twin.infoState);
    QCOMPARE(panel.view->titoloAllerta(), QStringLiteral("Vento - livello 2"));
    QVERIFY(panel.view->corpoAllerta().startsWith(QStringLiteral("<p>Allerta per <b>vento</b>")));
    QVERIFY(panel.view->descrizioneLivelloImpatto().contains(QStringLiteral("Moderata criticità")));
    QVERIFY(panel.view->descrizioneLivelloImpatto().contains(QStringLiteral("\"non necessari\"")));
    QCOMPARE(panel.view->imgInfoAllerta(), panel.server->baseUrl() + QStringLiteral("/Nodaris/sites/default/files/vento_L2.png"));
    // The decoded answer is also kept in the shared store as a JSON object.
    QCOMPARE(panel.store().value(StoreKeys::currentItemDecodedToRest).toJsonObject().value(QLatin1String("title")).toString(),
             QStringLiteral("Vento - livello 2"));

    // A refill from a tap inside the tab: today's goes back to its list, tomorrow's stays.
    panel.app->app().dispatchEvent(panel.twin.refreshEvent, panel.twin.dayKey);
    QCOMPARE(panel.view->currentState(), today ? panel.twin.listState : panel.twin.infoState);
    // The stored name stays on the info page for both days, so after a refill today's view shows
    // its list while the store still says info. The back event below brings the two together
    // again.
    QCOMPARE(panel.state(), panel.twin.infoState);

    panel.app->app().dispatchEvent(panel.twin.backEvent);
    QCOMPARE(panel.view->currentState(), panel.twin.listState);
    QCOMPARE(panel.state(), panel.twin.listState);
}

void TestAlertPanels::unfilledRowDoesNothing()
{
    QFETCH(bool, today);
    Panel panel(today, false);
    QCOMPARE(panel.row(0).lblLivelloAllerta, QString());
    panel.view->campo_clickHandler(0);
    // A request that is not sent gives no signal to wait for, so the event loop runs for 50 ms to
    // let a wrong one reach the server.
    QTest::qWait(50);
    QVERIFY(panel.server->recorded(ViewPath).isEmpty());
    QCOMPARE(panel.view->lblDataXml(), QString());
}

void TestAlertPanels::missingFieldsShowNothing()
{
    Panel panel(true);
    // The answer for vento_L2 is valid JSON with a status and no title, body or image. The page
    // must open all the same, with empty texts.
    Content::of(*panel.server)
        ->setNode(QStringLiteral("vento_L2"), QJsonObject{{QStringLiteral("status"), QStringLiteral("OK")}});
    QSignalSpy info(panel.view.get(), &AlertDayView::infoChanged);
    panel.view->campo_clickHandler(0);
    QVERIFY(info.wait());
    QCOMPARE(panel.view->currentState(), QStringLiteral("ShowInfoAllertaOggi"));
    QCOMPARE(panel.view->titoloAllerta(), QString());
    QCOMPARE(panel.view->corpoAllerta(), QString());
    // Empty, not the bare server address: the base URL is put in front only when the answer names
    // an image.
    QCOMPARE(panel.view->imgInfoAllerta(), QString());
}

// Three ways to fail: an answer that arrives but cannot be decoded, one with an error status, and
// none at all. The page must behave the same in each.
void TestAlertPanels::failedAnswerOpensThePageThatSaysSo_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("not JSON") << "invalid";
    QTest::newRow("HTTP error") << "error";
    QTest::newRow("connection dropped") << "drop";
}

void TestAlertPanels::failedAnswerOpensThePageThatSaysSo()
{
    QFETCH(QString, fault);
    Panel panel(true);
    panel.server->setFault(ViewPath, Fault::fromName(fault));
    const QJsonObject before{{QStringLiteral("title"), QStringLiteral("prima")}};
    // A known object is stored beforehand so that the test can tell whether a failed answer
    // overwrites it.
    panel.store().setValue(StoreKeys::currentItemDecodedToRest, before);

    panel.view->campo_clickHandler(0);
    // Busy must be true as soon as the tap returns, before the event loop has run.
    QVERIFY(panel.view->content()->busy());
    QTRY_VERIFY(panel.view->content()->failed());
    // The level's page says why it is empty; the back key returns to the list as from any page.
    QCOMPARE(panel.view->currentState(), QStringLiteral("ShowInfoAllertaOggi"));
    // The store follows to the info page on failure too, so the back event has the right page to
    // leave.
    QCOMPARE(panel.state(), QStringLiteral("ShowInfoAllertaOggi"));
    QCOMPARE(panel.view->titoloAllerta(), QString());
    // The last good item survives the failure.
    QCOMPARE(panel.store().value(StoreKeys::currentItemDecodedToRest).toJsonObject(), before);

    // "Riprova" once the server is back fills the page.
    panel.server->clearFaults();
    // retry() repeats the request for the same row without a new tap, as the alias checked below
    // shows.
    panel.view->content()->retry();
    QTRY_VERIFY(!panel.view->titoloAllerta().isEmpty());
    QVERIFY(!panel.view->content()->failed());
    QCOMPARE(panel.server->recorded(ViewPath).last().query.queryItemValue(QStringLiteral("node_alias")),
             QStringLiteral("vento_L2"));
}

// Text in, #rrggbb out. Decimal and 0x notation are read; what cannot be read as a number gives
// black rather than an empty colour.
void TestAlertPanels::colourOf_data()
{
    QTest::addColumn<QString>("colore");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hexadecimal") << "0xF7941D"
                                 << "#f7941d";
    QTest::newRow("decimal, same value") << "16225309"
                                         << "#f7941d";
    QTest::newRow("upper-case prefix") << "0XFF0000"
                                       << "#ff0000";
    // Bits above the lowest 24 are dropped: 0x12FF0000 loses its 0x12 and leaves 0xFF0000.
    QTest::newRow("beyond 24 bits: the low ones") << "0x12FF0000"
                                                  << "#ff0000";
    QTest::newRow("absent") << QString() << "#000000";
    QTest::newRow("not a number") << "rosso"
                                  << "#000000";
    QTest::newRow("hash notation is not read") << "#FF0000"
                                               << "#000000";
}

void TestAlertPanels::colourOf()
{
    QFETCH(QString, colore);
    // QTEST fetches the "expected" column itself, so it needs no QFETCH.
    QTEST(AlertDayView::colourOf(colore), "expected");
}

// Four words are shortened (idro, idra, tempo, mare); vento, neve and ghiaccio stay whole. The
// level is the number after "Codice: ".
void TestAlertPanels::getCmsIdAllerta_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("alias");
    QTest::newRow("idrogeologico") << "idrogeologico"
                                   << "Codice: 2"
                                   << "idro_L2";
    QTest::newRow("idraulico") << "idraulico"
                               << "Codice: 0"
                               << "idra_L0";
    QTest::newRow("temporali") << "temporali"
                               << "Codice: 1"
                               << "tempo_L1";
    QTest::newRow("mareggiate") << "mareggiate"
                                << "Codice: 3"
                                << "mare_L3";
    QTest::newRow("neve") << "neve"
                          << "Codice: 3"
                          << "neve_L3";
    QTest::newRow("ghiaccio") << "ghiaccio"
                              << "Codice: 1"
                              << "ghiaccio_L1";
    QTest::newRow("upper case word") << "VENTO"
                                     << "Codice: 2"
                                     << "vento_L2";
    // The level is passed on without a limit: 5 gives vento_L5.
    QTest::newRow("level beyond 3") << "vento"
                                    << "Codice: 5"
                                    << "vento_L5";
    QTest::newRow("unknown word: level alone") << "frana"
                                               << "Codice: 2"
                                               << "2";
    // An empty label must give a null alias, not just an empty one.
    QTest::newRow("unfilled label") << "vento"
                                    << "" << QString();
}

void TestAlertPanels::getCmsIdAllerta()
{
    QFETCH(QString, type);
    QFETCH(QString, level);
    QFETCH(QString, alias);
    const QString result = AlertDayView::getCmsIdAllerta(type, level);
    QCOMPARE(result, alias);
    // QCOMPARE treats a null and an empty QString as equal, so the null case needs its own check.
    QCOMPARE(result.isNull(), alias.isNull());
}

void TestAlertPanels::rowsReachTheLayoutByRole()
{
    Panel panel(true);
    AlertRows *rows = panel.view->rows();
    // Created after the Panel, so the first fill of the rows is not counted.
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    QCOMPARE(rows->rowCount(), 7);
    const QHash<int, QByteArray> roles = rows->roleNames();
    // Finds the role number by its name, the way the layout addresses it. QHash::key() returns 0
    // for an unknown name, so a renamed role would read role 0 instead of failing at the lookup.
    const auto value = [&](int row, const char *role) { return rows->data(rows->index(row), roles.key(role)).toString(); };
    QCOMPARE(value(0, "campo"), QStringLiteral("PrimoCampo"));
    QCOMPARE(value(6, "campo"), QStringLiteral("SettimoCampo"));
    QCOMPARE(value(0, "lblAllerta"), QStringLiteral("vento"));
    QCOMPARE(value(0, "lblLivelloAllerta"), QStringLiteral("Codice: 2"));
    QCOMPARE(value(1, "solidColor"), QStringLiteral("#00a651"));
    QVERIFY(value(0, "spokenName").startsWith(QStringLiteral("Vento, oggi: livello 2")));
    // Index 7 is one past the last row and must give an invalid value.
    QVERIFY(!rows->data(rows->index(7), roles.key("campo")).isValid());

    // A refill tells the layout which rows changed.
    panel.app->app().dispatchEvent(panel.twin.refreshEvent, panel.twin.dayKey);
    // One signal covers rows 0 to 6, and it is sent although the stored day is the same as before.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 6);
}

// The info page shows when the state name begins with "ShowInfo"; the same text later in the name
// does not count.
void TestAlertPanels::infoPageFollowsTheState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("info");
    QTest::newRow("today's list") << "ShowAllertaOggi" << false;
    QTest::newRow("today's info") << "ShowInfoAllertaOggi" << true;
    QTest::newRow("tomorrow's list") << "ShowAllertaDomani" << false;
    QTest::newRow("tomorrow's info") << "ShowInfoAllertaDomani" << true;
    QTest::newRow("prefix only at the start") << "AllertaShowInfo" << false;
    QTest::newRow("none") << "" << false;
}

void TestAlertPanels::infoPageFollowsTheState()
{
    QFETCH(QString, state);
    QFETCH(bool, info);
    Panel panel(true);
    QSignalSpy changed(panel.view.get(), &ViewBase::currentStateChanged);
    panel.view->setCurrentState(state);
    QCOMPARE(panel.view->infoShown(), info);
    // The panel starts in today's list, so setting that state again must not signal; the other
    // names, the empty one included, signal once.
    QCOMPARE(changed.size(), state == panel.twin.listState ? 0 : 1);
}

// The navigator numbers run against the tab order: index 0 is viewnavigator2 and index 1 is
// viewnavigator1.
void TestAlertPanels::tapInsideGoesToTheSelectedDay()
{
    AlertTabs tabs;
    QSignalSpy today(&tabs, &AlertTabs::todayTapped);
    QSignalSpy tomorrow(&tabs, &AlertTabs::tomorrowTapped);
    // The outer parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(tabs.tabs(), (QStringList{"Oggi", "Domani"}));
    QCOMPARE(tabs.navigatorName(), QStringLiteral("viewnavigator2"));
    tabs.tapInside();
    tabs.setSelectedIndex(1);
    QCOMPARE(tabs.navigatorName(), QStringLiteral("viewnavigator1"));
    tabs.tapInside();
    tabs.tapInside();
    // The uneven counts, one tap today and two tomorrow, would show up swapped signals.
    QCOMPARE(today.size(), 1);
    QCOMPARE(tomorrow.size(), 2);
}

QTEST_GUILESS_MAIN(TestAlertPanels)
#include "tst_alertpanels.moc"
