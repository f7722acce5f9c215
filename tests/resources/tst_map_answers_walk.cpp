// The real window on the sandbox, with the replay network deciding when the map server answers:
// a late answer for a kind or a municipality no longer chosen draws nothing and the next tap
// asks again, the resource buttons stay alive after associations and the reset, a failed query
// says so on its panel with "Riprova", and a query that runs shows that it runs.
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeResources.h"
#include "screens/home/HomeRisks.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/DropDownChoice.h"
#include "support/QuietWindow.h"
#include "support/RunningApp.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace {

// Layer paths as they stand in the query addresses. The number after MapServer picks the layer, so
// Risorse 1 and Rischi 1 are different layers and the service name has to stay in the path.
const QString WaitingAreas = QStringLiteral("Risorse/MapServer/1");
const QString CommandCentres = QStringLiteral("Risorse/MapServer/2");
const QString Associations = QStringLiteral("Risorse/MapServer/3");
const QString CriticalPoints = QStringLiteral("Rischi/MapServer/0");
const QString Landslides = QStringLiteral("Rischi/MapServer/1");
const QString Floods = QStringLiteral("Rischi/MapServer/2");

// The network finds requests by regular expression, so the path is escaped: a bare "?" would make
// the "y" of "query" optional instead of matching the question mark. The "/query?" tail also keeps
// layer 1 from matching a layer whose number merely begins with 1.
QString queryOf(const QString &layerPath)
{
    return QRegularExpression::escape(layerPath + QStringLiteral("/query?"));
}

// A button outside the table, such as btnResource3, gets a default-constructed FeatureKind and no
// error. Callers must therefore look up only buttons that stand for a kind;
// lateResourceAnswerIsDropped returns before it would look up the reset button.
FeatureKind kindOfButton(const QString &button)
{
    static const QHash<QString, FeatureKind> kinds{
        {QStringLiteral("btnResource1"), FeatureKind::AreaDiAttesa},
        {QStringLiteral("btnResource2"), FeatureKind::CentroDiComando},
        {QStringLiteral("btnAssocDiVolontariato"), FeatureKind::AssociazioniDiVolontariato},
        {QStringLiteral("btnPuntiCritici"), FeatureKind::PuntiCritici},
        {QStringLiteral("btnZoneRisFrana"), FeatureKind::ZoneRiscFrana},
        {QStringLiteral("btnZoneRisAllagamento"), FeatureKind::ZoneRiscAllagamento},
    };
    return kinds.value(button);
}

// Decides which menu tapButton opens. The prefix "btnZoneRis" covers both zone buttons; a name
// that matches neither prefix is looked for in the resource menu.
bool isRiskButton(const QString &button)
{
    return button.startsWith(QLatin1String("btnPuntiCritici")) || button.startsWith(QLatin1String("btnZoneRis"));
}

} // namespace

// One running application serves all the tests, so the layers, the open menu and the municipality
// carry over from row to row. A typical test queues an answer for one layer path, taps the button
// that asks for it, checks the window while the answer is held or after it failed, and then lets
// the next request through. Held answers must be released before a row ends, because init()
// refuses to start with one pending.
class TestMapAnswersWalk : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order of declaration, with init() and cleanup() around each
    // data row. The order matters: the failure test leaves zones drawn, and the municipality test
    // after it copes with them.
    void initTestCase();
    void init();
    void cleanup();
    void lateResourceAnswerIsDropped_data();
    void lateResourceAnswerIsDropped();
    void resourceButtonsAfterAssociationsOrReset_data();
    void resourceButtonsAfterAssociationsOrReset();
    void runningQueriesShowThatTheyRun();
    void failedQuerySaysSoWithRiprova_data();
    void failedQuerySaysSoWithRiprova();
    void lateRiskAnswerAfterMunicipalityChange_data();
    void lateRiskAnswerAfterMunicipalityChange();

private:
    BasicMapHomeView *home() const { return m_run->home(); }
    HomeResources &resources() const { return home()->resources(); }
    GraphicsLayer *layer(FeatureKind kind) const { return home()->mapLayers().layer(kind); }
    QQuickItem *item(const QString &name) const { return m_run->item(name); }
    QString state() const { return home()->currentState(); }
    int rows() const { return resources().searchResultDGResource()->rowCount(); }
    bool allRowsOf(const QString &tipologia) const;
    // Taps through the menus to the button, as a person reaches it.
    bool tapButton(const QString &button);
    bool toResourceMenu();
    bool openRiskMenu();
    // Empties the resource panel and layers with the reset button, back on the map.
    bool resetResources();
    // Through the municipality search: the other of the two municipalities, then back to the map.
    void changeMunicipality();
    // A photograph while a request is still held.
    bool shotNow(const QString &fileName);
    QString lastQuery(const QString &layerPath) const;

    std::unique_ptr<RunningApp> m_run;
    // The code of the municipality the application is expected to have chosen.
    // changeMunicipality() keeps it in step, and the last test builds its expected query filter
    // from it.
    QString m_municipality = QStringLiteral("A001");
};

// std::all_of is true for an empty range, so the list must first be seen to hold something.
// Without that check a wait on this function would end before the answer had come.
bool TestMapAnswersWalk::allRowsOf(const QString &tipologia) const
{
    const QList<SearchResultsResources> &all = resources().resourceResults();
    return !all.isEmpty()
           && std::all_of(all.cbegin(), all.cend(), [&](const SearchResultsResources &r) { return r.tipologia == tipologia; });
}

// There are three starting points: an open result panel is closed back to its menu, an open menu
// needs no tap, and from elsewhere the menu icon is tapped. The wait asks for the button as well
// as the state, since the caller taps a button next.
bool TestMapAnswersWalk::toResourceMenu()
{
    if (state() == QLatin1String("SearchResourceOpen"))
        m_run->tap(QStringLiteral("closeSearchResourceGroup"));
    else if (state() != QLatin1String("SearchResourceMenuOpen"))
        m_run->tap(QStringLiteral("imgMenuRisorse"));
    return QTest::qWaitFor(
        [this] { return state() == QLatin1String("SearchResourceMenuOpen") && item(QStringLiteral("btnResource1")); }, 5000);
}

// The menu counts as open only at full scale, so a group that is missing or still growing is
// waited for. An open menu is not tapped again.
bool TestMapAnswersWalk::openRiskMenu()
{
    const auto open = [this] {
        QQuickItem *group = item(QStringLiteral("groupRischi"));
        return group && group->property("menuScale").toReal() == 1.0;
    };
    if (!open())
        m_run->tap(QStringLiteral("imgMenuRischi"));
    return QTest::qWaitFor(open, 5000);
}

// Returns false without tapping when the menu did not open in time, so a QVERIFY around the call
// fails at the right step.
bool TestMapAnswersWalk::tapButton(const QString &button)
{
    if (!(isRiskButton(button) ? openRiskMenu() : toResourceMenu()))
        return false;
    return m_run->tap(button);
}

bool TestMapAnswersWalk::resetResources()
{
    return toResourceMenu() && m_run->tap(QStringLiteral("btnResource3"))
           && QTest::qWaitFor([this] { return state() == QLatin1String("Base"); }, 5000);
}

// The checks here return from this function alone, not from the test that called it. Callers
// therefore have to ask QTest::currentTestFailed() afterwards and stop by themselves.
void TestMapAnswersWalk::changeMunicipality()
{
    // The two municipalities alternate: from A001 the walk chooses Castelvecchio and expects A003,
    // and the next call chooses Borgo d'Allodra and expects A001 again.
    const bool toCastelvecchio = m_municipality == QLatin1String("A001");
    QVERIFY(resetResources());
    QVERIFY(item(QStringLiteral("btnComune")));
    m_run->press(item(QStringLiteral("btnComune")));
    auto *stack = m_run->window->property("mainStack").value<ViewStack *>();
    QTRY_COMPARE(stack->currentView(), QStringLiteral("Ricerche"));
    QVERIFY(::waitQuiet(m_run->window, {}, 5000));
    chooseInDropDown(*m_run, QStringLiteral("ddListComuni"),
                     toCastelvecchio ? QStringLiteral("Castelvecchio") : QStringLiteral("Borgo d'Allodra"));
    // A check that failed inside the drop-down helper does not end this function, so the failure
    // is looked up before the expected code is changed.
    if (QTest::currentTestFailed())
        return;
    m_municipality = toCastelvecchio ? QStringLiteral("A003") : QStringLiteral("A001");
    QTRY_COMPARE(home()->choice().resIdComuneSelezionato, m_municipality);
    m_run->backKey();
    QTRY_COMPARE(stack->depth(), 1);
    QVERIFY(::waitQuiet(m_run->window, {}, 5000));
}

bool TestMapAnswersWalk::shotNow(const QString &fileName)
{
    // Waits on the window alone and not through m_run, because the pictures are taken with an
    // answer deliberately held back.
    if (!::waitQuiet(m_run->window, {}, 5000))
        return false;
    // The folder comes from the environment, or else is allodra-shots under the temporary
    // directory. A picture that can't be written makes the function return false and so fails the
    // test.
    const QString folder = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QDir().mkpath(folder);
    return m_run->window->grabWindow().save(QDir(folder).filePath(fileName));
}

// Gives the last recorded query for the layer in readable form, or an empty string if none was
// sent, which makes a contains() check on it fail. Two decoding passes are needed: a quote encoded
// inside the proxy's address is %2527, the first pass makes it %27 and the second the quote
// itself.
QString TestMapAnswersWalk::lastQuery(const QString &layerPath) const
{
    const QList<ReplayNetwork::Sent> sent = m_run->network.sent(queryOf(layerPath));
    // Through the proxy page the query's own address is encoded inside the proxy's.
    return sent.isEmpty() ? QString()
                          : QUrl::fromPercentEncoding(QUrl::fromPercentEncoding(sent.last().url.toEncoded()).toUtf8());
}

// The stored choice has to match the starting value of m_municipality, and it is stored before the
// window loads. The walk then enters through btnEntra once that is enabled, and the tests start
// from the state Base.
void TestMapAnswersWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>(true, true);
    m_run->storeChoice(m_municipality, QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    QVERIFY(QTest::qWaitForWindowExposed(m_run->window));
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->btnEntraEnabled(), 10000);
    QTRY_VERIFY(item(QStringLiteral("btnEntra")));
    QVERIFY(m_run->tap(QStringLiteral("btnEntra")));
    QTRY_COMPARE(state(), QStringLiteral("Base"));
}

// The log of sent requests is emptied for each row, so counts and lastQuery() don't pick up the
// requests of an earlier one. Requests made by a row's own preparation still count.
void TestMapAnswersWalk::init()
{
    QVERIFY(m_run->waitQuiet());
    QCOMPARE(m_run->network.heldCount(), 0);
    m_run->network.clearSent();
}

void TestMapAnswersWalk::cleanup()
{
    // A failed row leaves nothing held for the next, and the map in view.
    while (m_run->network.release()) { }
    auto *stack = m_run->window->property("mainStack").value<ViewStack *>();
    // A row that failed inside the municipality search leaves that view on the stack. One back key
    // must bring the depth to 1, or the next row would tap at a hidden map.
    if (stack->depth() > 1) {
        m_run->backKey();
        QTRY_COMPARE(stack->depth(), 1);
    }
}

void TestMapAnswersWalk::lateResourceAnswerIsDropped_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("firstPath");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("heading"); // empty: the panel is closed
    QTest::addColumn<QString>("tipologia");

    // The answer to the first button is held while the second is tapped. The last two columns
    // describe the panel after the late answer: its heading, and the tipologia each row must
    // carry.
    QTest::newRow("waiting areas, then command centres") << "btnResource1" << WaitingAreas << "btnResource2"
                                                         << "Centri Di Comando"
                                                         << "CentroDiComando";
    QTest::newRow("command centres, then waiting areas") << "btnResource2" << CommandCentres << "btnResource1"
                                                         << "Aree Di Attesa"
                                                         << "AreaDiAttesa";
    QTest::newRow("waiting areas, then associations") << "btnResource1" << WaitingAreas << "btnAssocDiVolontariato"
                                                      << "Ass. Di Volontariato"
                                                      << "AssociazioniDiVolontariato";
    // With the reset button the panel closes, so no rows and no glow may remain. The empty heading
    // sends the test down that branch.
    QTest::newRow("waiting areas, then the whole municipality")
        << "btnResource1" << WaitingAreas << "btnResource3" << QString() << QString();
    // The same button twice: the second tap takes the kind off while its answer is still on the
    // way.
    QTest::newRow("waiting areas, taken off again") << "btnResource1" << WaitingAreas << "btnResource1" << QString() << QString();
}

void TestMapAnswersWalk::lateResourceAnswerIsDropped()
{
    QFETCH(QString, first);
    QFETCH(QString, firstPath);
    QFETCH(QString, then);
    QFETCH(QString, heading);
    QFETCH(QString, tipologia);
    QVERIFY(resetResources());
    // Queued before the tap, so that the request finds it waiting.
    m_run->network.enqueue(queryOf(firstPath), ReplayNetwork::Answer::passThrough().hold());
    QVERIFY(tapButton(first));
    QTRY_COMPARE(m_run->network.heldCount(), 1);
    QVERIFY(tapButton(then));
    // The second kind must be listed before the first answer is let go. Otherwise the two could
    // arrive in the order they were asked, and the test would not exercise a late answer.
    if (!heading.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(allRowsOf(tipologia), 10000);
    QVERIFY(m_run->network.release());
    // Gives the late answer time to be handled. Without this wait the zero counts below could pass
    // simply because nothing had arrived yet.
    QVERIFY(m_run->waitQuiet());

    const FeatureKind late = kindOfButton(first);
    QCOMPARE(layer(late)->count(), 0);
    QVERIFY(!resources().busyIndicatorListVisible());
    QVERIFY(resources().queryFailure().isEmpty());
    if (heading.isEmpty()) {
        QCOMPARE(rows(), 0);
        QVERIFY(!resources().hasGlow(first));
        return;
    }
    QCOMPARE(resources().lblResource(), heading);
    QVERIFY(allRowsOf(tipologia));
    const FeatureKind shown = kindOfButton(then);
    // Associations are checked by their rows alone. For the other kinds each row must have its
    // symbol on the layer.
    if (shown != FeatureKind::AssociazioniDiVolontariato)
        QCOMPARE(layer(shown)->count(), rows());
}

void TestMapAnswersWalk::resourceButtonsAfterAssociationsOrReset_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    // Two ways of leaving a kind times two kinds give four rows.
    for (const char *before : {"btnAssocDiVolontariato", "btnResource3"}) {
        QTest::addRow("%s, then waiting areas", before) << before << "btnResource1" << WaitingAreas;
        QTest::addRow("%s, then command centres", before) << before << "btnResource2" << CommandCentres;
    }
}

void TestMapAnswersWalk::resourceButtonsAfterAssociationsOrReset()
{
    QFETCH(QString, before);
    QFETCH(QString, button);
    QFETCH(QString, path);
    const FeatureKind kind = kindOfButton(button);
    QVERIFY(resetResources());
    QVERIFY(tapButton(button));
    // The kind must really have been drawn once, so that the later tap could mistake it for
    // something still on the map.
    QTRY_VERIFY_WITH_TIMEOUT(layer(kind)->count() > 0, 10000);
    QVERIFY(tapButton(before));
    QVERIFY(m_run->waitQuiet());
    // Drops the queries made so far, so that the count of 1 at the end belongs to the tap below.
    m_run->network.clearSent();

    // The first tap after it asks and shows, instead of taking away what is no longer there.
    QVERIFY(tapButton(button));
    QTRY_COMPARE(state(), QStringLiteral("SearchResourceOpen"));
    QTRY_VERIFY_WITH_TIMEOUT(layer(kind)->count() > 0, 10000);
    QVERIFY(layer(kind)->isVisible());
    QCOMPARE(rows(), layer(kind)->count());
    QVERIFY(resources().hasGlow(button));
    // Exactly one: none would mean old symbols were shown again, two that the tap asked twice.
    QCOMPARE(m_run->network.sentCount(queryOf(path)), 1);
}

void TestMapAnswersWalk::runningQueriesShowThatTheyRun()
{
    QVERIFY(resetResources());
    m_run->network.enqueue(queryOf(CommandCentres), ReplayNetwork::Answer::passThrough().hold());
    QVERIFY(tapButton(QStringLiteral("btnResource2")));
    // Once the request is held the query cannot finish, so the indicator can be checked and
    // photographed without a race.
    QTRY_COMPARE(m_run->network.heldCount(), 1);
    QQuickItem *busy = item(QStringLiteral("busyIndicatorList"));
    QVERIFY(busy);
    QVERIFY(busy->property("running").toBool());
    QVERIFY(shotNow(QStringLiteral("map_answers_busy_command_centres.png")));
    QVERIFY(m_run->network.release());
    QTRY_COMPARE(rows(), 2);
    QTRY_VERIFY(!item(QStringLiteral("busyIndicatorList")));

    m_run->network.enqueue(queryOf(CriticalPoints), ReplayNetwork::Answer::passThrough().hold());
    QVERIFY(tapButton(QStringLiteral("btnPuntiCritici")));
    QTRY_COMPARE(m_run->network.heldCount(), 1);
    QTRY_VERIFY(item(QStringLiteral("groupRiskQuery")));
    QCOMPARE(item(QStringLiteral("lblQueryLoading"))->property("text").toString(),
             QStringLiteral("Caricamento dei punti critici..."));
    QVERIFY(item(QStringLiteral("busyMapQuery")));
    QVERIFY(shotNow(QStringLiteral("map_answers_busy_critical_points.png")));
    QVERIFY(m_run->network.release());
    QTRY_VERIFY_WITH_TIMEOUT(layer(FeatureKind::PuntiCritici)->count() > 0, 10000);
    QTRY_VERIFY(!item(QStringLiteral("groupRiskQuery")));
    // Off again, so that the next tests find the layer empty.
    QVERIFY(tapButton(QStringLiteral("btnPuntiCritici")));
    // Compared without waiting: the second tap must empty this layer at once.
    QCOMPARE(layer(FeatureKind::PuntiCritici)->count(), 0);
}

void TestMapAnswersWalk::failedQuerySaysSoWithRiprova_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    // The answer itself is a column, so one test body covers a dropped connection as well as the
    // HTTP errors.
    QTest::addColumn<ReplayNetwork::Answer>("failure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shot");
    using A = ReplayNetwork::Answer;
    QTest::newRow("aree di attesa, server away")
        << "btnResource1" << WaitingAreas << A::dropped() << "Impossibile caricare le aree di attesa."
        << "map_answers_waiting_areas_failed.png";
    QTest::newRow("centri di comando, error")
        << "btnResource2" << CommandCentres << A::httpError(500) << "Impossibile caricare i centri di comando." << QString();
    QTest::newRow("associazioni, error") << "btnAssocDiVolontariato" << Associations << A::httpError(503)
                                         << "Impossibile caricare le associazioni di volontariato." << QString();
    QTest::newRow("punti critici, server away")
        << "btnPuntiCritici" << CriticalPoints << A::dropped() << "Impossibile caricare i punti critici."
        << "map_answers_critical_points_failed.png";
    QTest::newRow("zone frana, error") << "btnZoneRisFrana" << Landslides << A::httpError(500)
                                       << "Impossibile caricare le zone a rischio frana." << QString();
    QTest::newRow("zone allagamento, error") << "btnZoneRisAllagamento" << Floods << A::httpError(502)
                                             << "Impossibile caricare le zone a rischio allagamento." << QString();
}

// Covers both panels: the failure text, the absence of busy signs, and then the retry, which must
// bring the data.
void TestMapAnswersWalk::failedQuerySaysSoWithRiprova()
{
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(ReplayNetwork::Answer, failure);
    QFETCH(QString, text);
    QFETCH(QString, shot);
    const FeatureKind kind = kindOfButton(button);
    QVERIFY(resetResources());
    // A precondition for the tap: with features already on the layer it would take away or hide
    // them rather than send a query.
    QCOMPARE(layer(kind)->count(), 0);
    // One failure is queued, for the first request. The retry finds none left and is answered
    // normally.
    m_run->network.enqueue(queryOf(path), failure);
    QVERIFY(tapButton(button));
    QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("lblQueryFailed")), 10000);
    // The failure label and the retry button have the same names on the risk and the resource
    // notice, so both are looked up inside the group that belongs to the button.
    const QString notice = isRiskButton(button) ? QStringLiteral("groupRiskQuery") : QStringLiteral("groupResourceFailed");
    QQuickItem *label = m_run->item(QStringLiteral("lblQueryFailed"), item(notice));
    QVERIFY(label);
    QCOMPARE(label->property("text").toString(), text);
    QVERIFY(!item(QStringLiteral("busyIndicatorList")) && !item(QStringLiteral("busyMapQuery")));
    // A failure, not "nothing found".
    QVERIFY(!home()->titleWindow3()->shown());
    if (!shot.isEmpty())
        QVERIFY(m_run->shot(shot));

    QQuickItem *retry = m_run->item(QStringLiteral("btnRiprova"), item(notice));
    QVERIFY(retry);
    m_run->tap(retry);
    // Associations put nothing on their layer, so their success shows in the rows.
    QTRY_VERIFY_WITH_TIMEOUT(kind == FeatureKind::AssociazioniDiVolontariato ? rows() > 0 : layer(kind)->count() > 0, 10000);
    QVERIFY(!item(QStringLiteral("lblQueryFailed")));
    // The failed request and the retry. A third would mean that the application had also asked
    // again by itself.
    QCOMPARE(m_run->network.sentCount(queryOf(path)), 2);
    if (!isRiskButton(button))
        QCOMPARE(resources().lblResource().isEmpty(), false);
    if (kind == FeatureKind::PuntiCritici)
        QVERIFY(tapButton(button)); // off again: its next tap would take it away, not ask
}

void TestMapAnswersWalk::lateRiskAnswerAfterMunicipalityChange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("failed");
    // std::pair turns the literals into const char pointers, so names of different length still
    // give one pair type, as the braced list requires. Three buttons, each with a late answer and
    // a late failure, give six rows.
    for (const auto &[button, path] : {std::pair{"btnZoneRisAllagamento", Floods}, std::pair{"btnZoneRisFrana", Landslides},
                                       std::pair{"btnPuntiCritici", CriticalPoints}}) {
        QTest::addRow("%s, late answer", button) << button << path << false;
        QTest::addRow("%s, late failure", button) << button << path << true;
    }
}

void TestMapAnswersWalk::lateRiskAnswerAfterMunicipalityChange()
{
    QFETCH(QString, button);
    QFETCH(QString, path);
    QFETCH(bool, failed);
    const FeatureKind kind = kindOfButton(button);
    // Zones stay on their layer after the failure test or an earlier row, and a tap would then
    // toggle them without a query. Changing the municipality first empties the layer.
    if (layer(kind)->count() > 0)
        changeMunicipality();
    if (QTest::currentTestFailed())
        return;
    // Kept aside because changeMunicipality() overwrites the member, while the held query must
    // carry the old code.
    const QString before = m_municipality;
    const auto answer = failed ? ReplayNetwork::Answer::httpError(500) : ReplayNetwork::Answer::passThrough();
    m_run->network.enqueue(queryOf(path), answer.hold());
    QVERIFY(tapButton(button));
    QTRY_COMPARE(m_run->network.heldCount(), 1);
    QVERIFY(lastQuery(path).contains(QStringLiteral("ID_COMUNE='%1'").arg(before)));

    changeMunicipality();
    if (QTest::currentTestFailed())
        return;
    // Released only after the new municipality is in place, so the answer, or the failure, comes
    // back to a map it no longer belongs to.
    QVERIFY(m_run->network.release());
    QVERIFY(m_run->waitQuiet());
    // Nothing of the old municipality on the new one's map, and nothing said about it.
    QCOMPARE(layer(kind)->count(), 0);
    QVERIFY(!resources().hasGlow(button));
    QVERIFY(home()->risks().queryFailure().isEmpty());
    QVERIFY(!item(QStringLiteral("groupRiskQuery")));

    // The next tap asks for the municipality now chosen and draws it.
    QVERIFY(tapButton(button));
    QTRY_VERIFY_WITH_TIMEOUT(layer(kind)->count() > 0, 10000);
    QVERIFY(layer(kind)->isVisible());
    // Two queries for this layer are in the log by now, and lastQuery() reads the later one, which
    // must carry the new code.
    QVERIFY(lastQuery(path).contains(QStringLiteral("ID_COMUNE='%1'").arg(m_municipality)));
    QVERIFY(resources().hasGlow(button));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestMapAnswersWalk)
#include "tst_map_answers_walk.moc"
