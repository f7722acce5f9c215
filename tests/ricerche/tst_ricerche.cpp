/*
 * Runs the municipality search view Ricerche against queued answers instead of a server. Before
 * each case init() builds a new network, app and view stack and stores a list of three
 * municipalities. A case then stores a name or an index and starts the view, which picks its entry
 * from them at once, so stored values and queued answers must be in place before the start. After
 * that the handlers are called directly, and the checks read the bus events in order, the requests
 * sent, the stores and the municipality's card.
 */
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "screens/search/ComuneCard.h"
#include "screens/search/Ricerche.h"
#include "screens/shell/ViewStack.h"
#include "support/EventLog.h"
#include "support/ReplayNetwork.h"
#include "support/TestApp.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// The events the logs record. An entry is written as the event's name, a colon and the payload, so
// an empty payload leaves "reloadXML:".
const QStringList Events = {BusEvents::zoomComune, BusEvents::reloadXML, BusEvents::clearAllGraphic,
                            BusEvents::hideSearchResource};
// Payloads as the view must build them from lista(): the word Comune, then id, name and area code
// joined by "%". Castelvecchio has two area codes, parted by ";" inside the last field.
const QString Arola = QStringLiteral("Comune%A002%Àrola%ITA1");
const QString Borgo = QStringLiteral("Comune%A001%Borgo d'Allodra%ITA1");
const QString Castel = QStringLiteral("Comune%A003%Castelvecchio%ITA1;ITA2");

// The order here gives the indexes used below: 0 Àrola, 1 Borgo d'Allodra, 2 Castelvecchio. The
// ids run A002, A001, A003, so an index taken for an id would be noticed.
QVariantList lista()
{
    const auto entry = [](const char *desc, const char *id, const char *area) {
        return QVariantMap{{"desc", QString::fromUtf8(desc)}, {"id", id}, {"codiceArea", area}};
    };
    return {entry("Àrola", "A002", "ITA1"), entry("Borgo d'Allodra", "A001", "ITA1"),
            entry("Castelvecchio", "A003", "ITA1;ITA2")};
}

// Builds a complete answer for one municipality. Logo and inhabitants contain the id, so a test
// can tell whose answer filled the card.
QByteArray card(const QString &id, const QJsonObject &extra = {})
{
    // The civil protection text has its markup and accents written as entities, the form
    // cardAnswers() expects the view to decode.
    QJsonObject o{{"status", "OK"},
                  {"field_logo", "http://127.0.0.1:18080/Nodaris/sites/default/files/logo_" + id + ".png"},
                  {"field_infoprotcivile", "&lt;p&gt;Il C.O.C. &egrave; attivo h24 &amp; in allerta.&lt;/p&gt;"},
                  {"field_abitanti", "abitanti " + id},
                  {"field_superficie", "38,6 km²"},
                  {"field_sindaco", "Maria Rossi"},
                  {"field_indirizzocasacomunale", "Piazza Municipio 1"},
                  {"field_sito", "https://www.comune.example.it/"},
                  {"field_telefono", "+39 0824 410100"},
                  {"field_fax", "+39 0824 410199"},
                  {"field_email", "pc@comune.example.it"}};
    // insert() replaces the value of a key that is already there, so extra changes single fields
    // and leaves the others as above.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The closing "&" ends the id, so that A001 does not also match a longer id that begins with it.
// It works only as long as node_alias is not the last parameter of the request.
QString pattern(const QString &id)
{
    return QStringLiteral("node_alias=") + id + QLatin1Char('&');
}

} // namespace

// The municipality search: its opening selection, the choice, the tap on the drop-down, the
// card and its links, and the two ways out.
class TestRicerche : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void openingSelection_data();
    void openingSelection();
    void choiceChangesTheMunicipalityEverywhere();
    void exitsSendTheirEventsInOrder_data();
    void exitsSendTheirEventsInOrder();
    void tapOnTheDropDown_data();
    void tapOnTheDropDown();
    void cardAnswers_data();
    void cardAnswers();
    void onlyTheLatestAnswerFillsTheCard();
    void valuesCannotInjectIntoTheirLinks_data();
    void valuesCannotInjectIntoTheirLinks();

private:
    // For tests that need nothing attached to the view before it starts.
    std::unique_ptr<Ricerche> make();
    SharedStore &store() { return *m_app->app().sharedStore(); }
    EncryptedStore &secure() { return m_app->app().encryptedStore(); }
    // Writes to the encrypted store, where the view looks for the last choice. The shared store
    // has an entry under the same key, which tapOnTheDropDown() sets separately.
    void storeName(const QString &name) { secure().setText(StoreKeys::nomeComuneSelezionato, name); }
    QList<ReplayNetwork::Sent> contentRequests() const { return m_network->sent(QStringLiteral("call_rest/view")); }

    std::unique_ptr<ReplayNetwork> m_network;
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<ViewStack> m_stack;
};

// Qt Test calls this before each test function and each data row, so no request, event or view
// carries over.
void TestRicerche::init()
{
    m_network = std::make_unique<ReplayNetwork>();
    // Requests without a queued answer stay inside the test and do not go out to a server.
    m_network->setPassThrough(false);
    m_app = std::make_unique<TestApp>(Settings::defaults(), nullptr, m_network.get());
    // The home view is the bottom of the stack, the one the exits to the map must come back to.
    m_stack = std::make_unique<ViewStack>(ScreenId::BasicMapHomeView);
    // Needed before a view starts, since both the stored index and the stored name are looked up
    // in this list.
    store().setValue(StoreKeys::ListaComuni, lista());
}

// Puts the screen on the stack first, so that the stack and the view agree on what is on top. App
// and navigator are set before start(), which already selects, sends events and requests the card.
// The caller owns the view.
std::unique_ptr<Ricerche> TestRicerche::make()
{
    m_stack->push(ScreenId::Ricerche, QString(), Transition::coverSlide(Transition::Right));
    auto view = std::make_unique<Ricerche>();
    view->setApp(&m_app->app());
    view->setNavigator(m_stack.get());
    view->start();
    return view;
}

// Covers where the first selection comes from. A stored index, even an unusable one, keeps the
// stored name from being used for the selection; the name counts only when there is no index.
void TestRicerche::openingSelection_data()
{
    QTest::addColumn<QVariant>("storedIndex");
    QTest::addColumn<QString>("storedName"); // encrypted store; null: absent
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("labels"); // the label, each time it changes
    QTest::addColumn<QStringList>("events");

    // The label first shows the stored name and then the entry selected. Here the two differ, so
    // index 2 has visibly won over Àrola.
    QTest::newRow("stored index wins over the name")
        << QVariant(2) << "Àrola" << 2 << QStringList{"Attuale comune: Àrola", "Comune Attuale: Castelvecchio"}
        << QStringList{"zoomComune:" + Castel, "reloadXML:"};
    QTest::newRow("no index: the stored name")
        << QVariant() << "Borgo d'Allodra" << 1
        << QStringList{"Attuale comune: Borgo d'Allodra", "Comune Attuale: Borgo d'Allodra"}
        << QStringList{"zoomComune:" + Borgo, "reloadXML:"};
    // The name is still shown although it selects nothing. Without a selection there is no second
    // label and no event.
    QTest::newRow("no index, a name not in the list")
        << QVariant() << "Castelverde" << -1 << QStringList{"Attuale comune: Castelverde"} << QStringList();
    QTest::newRow("nothing stored") << QVariant() << QString() << -1 << QStringList() << QStringList();
    // A stored -1 is not the same as no index: it means "nothing selected", and the view does not
    // go on to the name, although Àrola is in the list.
    QTest::newRow("stored index -1 hides the name")
        << QVariant(-1) << "Àrola" << -1 << QStringList{"Attuale comune: Àrola"} << QStringList();
    // The list has the indexes 0 to 2, so 7 must end as -1 and not as a read past the end.
    QTest::newRow("stored index past the list")
        << QVariant(7) << "Àrola" << -1 << QStringList{"Attuale comune: Àrola"} << QStringList();
}

void TestRicerche::openingSelection()
{
    QFETCH(QVariant, storedIndex);
    QFETCH(QString, storedName);
    QFETCH(int, selected);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, events);
    store().setValue(StoreKeys::lstIndexComune, storedIndex);
    // The null string means that the key is not written at all, which differs from storing an
    // empty name.
    if (!storedName.isNull())
        storeName(storedName);
    // Created before the view starts, because the opening selection sends its events during
    // start().
    EventLog log(m_app->app().bus(), Events);

    // Does by hand what make() does, because the label's signal has to be connected before start()
    // to catch each change.
    m_stack->push(ScreenId::Ricerche, QString(), Transition::coverSlide(Transition::Right));
    Ricerche view;
    QStringList seen;
    connect(&view, &Ricerche::currentComuneChanged, this, [&] { seen << view.currentComune(); });
    view.setApp(&m_app->app());
    view.setNavigator(m_stack.get());
    view.start();

    QCOMPARE(view.selectedIndex(), selected);
    QCOMPARE(seen, labels);
    QCOMPARE(log.entries, events);
    QCOMPARE(view.currentState(), QStringLiteral("Base"));
    // With nothing selected there is no municipality to ask about: no request goes out and the
    // busy indicator stays off.
    if (selected < 0) {
        QCOMPARE(contentRequests().size(), 0);
        QVERIFY(view.sorgente.isEmpty());
        QVERIFY(!view.busyIndicatorVisible());
        return;
    }
    const QVariantMap item = lista().at(selected).toMap();
    QCOMPARE(contentRequests().size(), 1);
    const QUrlQuery query(contentRequests().first().url);
    // Fully decoded, so that a name with a space or an accent compares with the plain text of the
    // list whatever its encoding in the address.
    QCOMPARE(query.queryItemValue("node_alias", QUrl::FullyDecoded), item.value("id").toString());
    QCOMPARE(query.queryItemValue("jsonstar", QUrl::FullyDecoded), item.value("desc").toString());
    QVERIFY(view.busyIndicatorVisible());
}

// One choice must reach the bus, the label, the shared store, the encrypted store and the content
// request, and must survive a restart.
void TestRicerche::choiceChangesTheMunicipalityEverywhere()
{
    storeName(QStringLiteral("Borgo d'Allodra"));
    secure().setText(StoreKeys::selezioneComuneEffettuata, QStringLiteral("True"));
    auto view = make();
    EventLog log(m_app->app().bus(), Events);
    // Opening on Borgo d'Allodra has already sent a request. It is forgotten here, so that the
    // single request counted at the end is the one for the new choice.
    m_network->clearSent();

    // Changing comes before commit, as in the other tests that choose an entry. The first clears
    // the old card away, the second takes the new index.
    view->ddListComuni_changingHandler();
    view->ddListComuni_valueCommitHandler(2);

    // Exactly one pair of events. The log was created after the start, so the opening selection's
    // own pair is not in it.
    QCOMPARE(log.entries, (QStringList{"zoomComune:" + Castel, "reloadXML:"}));
    QCOMPARE(view->currentComune(), QStringLiteral("Comune Attuale: Castelvecchio"));
    QCOMPARE(store().text(StoreKeys::idComuneSelezionato), QStringLiteral("A003"));
    QCOMPARE(store().text(StoreKeys::nomeComuneSelezionato), QStringLiteral("Castelvecchio"));
    QCOMPARE(store().text(StoreKeys::currentItemToInfo), Castel);
    QCOMPARE(view->sorgente, Castel);
    // The next start reads the new choice; the "chosen" flag stays as the home view wrote it.
    m_app->restart();
    QCOMPARE(m_app->app().encryptedStore().text(StoreKeys::nomeComuneSelezionato), QStringLiteral("Castelvecchio"));
    QCOMPARE(m_app->app().encryptedStore().text(StoreKeys::idComuneSelezionato), QStringLiteral("A003"));
    QCOMPARE(m_app->app().encryptedStore().text(StoreKeys::codiceAreaComuneSelezionato), QStringLiteral("ITA1;ITA2"));
    QCOMPARE(m_app->app().encryptedStore().text(StoreKeys::selezioneComuneEffettuata), QStringLiteral("True"));
    QCOMPARE(contentRequests().size(), 1);
    QCOMPARE(QUrlQuery(contentRequests().first().url).queryItemValue("node_alias"), QStringLiteral("A003"));
}

// The exits form two groups: map button, back button and left swipe go back to the map; info
// button and right swipe go on to the information view.
void TestRicerche::exitsSendTheirEventsInOrder_data()
{
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("top"); // the view on screen afterwards
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<int>("direction");

    // The two groups send the same four events in different order. Towards the map the choice is
    // announced first and the graphics are cleared after it; towards the information view the
    // clearing comes first.
    const QStringList toMap{"zoomComune:" + Borgo, "reloadXML:", "clearAllGraphic:", "hideSearchResource:"};
    // Without a selection zoomComune is logged by its bare name, without colon or payload. That is
    // not the same entry as one with an empty payload.
    const QStringList toMapNoChoice{BusEvents::zoomComune, "reloadXML:", "clearAllGraphic:", "hideSearchResource:"};
    const QStringList toInfo{"clearAllGraphic:", "hideSearchResource:", "zoomComune:" + Borgo, "reloadXML:"};
    const QStringList toInfoNoChoice{"clearAllGraphic:", "hideSearchResource:", BusEvents::zoomComune, "reloadXML:"};
    const QString home = QStringLiteral("BasicMapHomeView");
    const QString info = QStringLiteral("Informazioni");
    QTest::newRow("map button") << "btnMappa"
                                << "Borgo d'Allodra" << toMap << home << "" << int(Transition::Left);
    QTest::newRow("back button") << "btnBack"
                                 << "Borgo d'Allodra" << toMap << home << "" << int(Transition::Left);
    QTest::newRow("swipe left") << "swipeLeft"
                                << "Borgo d'Allodra" << toMap << home << "" << int(Transition::Left);
    // Castelverde is not in the list, so a name is stored but no entry is selected.
    QTest::newRow("map, no choice made") << "btnMappa"
                                         << "Castelverde" << toMapNoChoice << home << "" << int(Transition::Left);
    QTest::newRow("info button") << "btnInfo"
                                 << "Borgo d'Allodra" << toInfo << info << Borgo << int(Transition::Right);
    QTest::newRow("swipe right") << "swipeRight"
                                 << "Borgo d'Allodra" << toInfo << info << Borgo << int(Transition::Right);
    // The information view opens even then, with an empty payload.
    QTest::newRow("info, nothing selected") << "btnInfo"
                                            << "" << toInfoNoChoice << info << "" << int(Transition::Right);
}

void TestRicerche::exitsSendTheirEventsInOrder()
{
    QFETCH(QString, exit);
    QFETCH(QString, storedName);
    QFETCH(QStringList, events);
    QFETCH(QString, top);
    QFETCH(QString, pushed);
    QFETCH(int, direction);
    // Stored even when empty, unlike in openingSelection(), where a null name leaves the key out.
    storeName(storedName);
    auto view = make();
    // Created after make(), so the events of the opening selection do not mix with those of the
    // exit.
    EventLog log(m_app->app().bus(), Events);
    // One spy for each way out. Together they must record exactly one move, whichever exit was
    // taken.
    QSignalSpy pushes(m_stack.get(), &ViewStack::pushed);
    QSignalSpy pops(m_stack.get(), &ViewStack::poppedToFirst);

    // The first argument of swipeHandler() gives the direction by its sign: -1 is a swipe to the
    // left, 1 to the right.
    const auto leave = [&] {
        if (exit == QLatin1String("btnMappa"))
            view->btnMappa_clickHandler();
        else if (exit == QLatin1String("btnBack"))
            view->btnBack_clickHandler();
        else if (exit == QLatin1String("btnInfo"))
            view->btnInfo_clickHandler();
        else
            view->swipeHandler(exit == QLatin1String("swipeLeft") ? -1 : 1, 0);
    };
    leave();
    // A second press while the view slides away changes nothing.
    leave();

    QCOMPARE(log.entries, events);
    QCOMPARE(m_stack->currentView(), top);
    // value(0) gives an empty list when nothing was recorded, so a missing move fails in the
    // checks below instead of reading past the end.
    const QList<QVariant> move = pushes.isEmpty() ? pops.value(0) : pushes.value(0);
    QCOMPARE(pushes.size() + pops.size(), 1);
    // The two signals place the transition differently: first argument when popping, third when
    // pushing, after the screen and the payload.
    const auto transition = move.value(pushes.isEmpty() ? 0 : 2).value<Transition>();
    QCOMPARE(int(transition.direction), direction);
    QCOMPARE(transition.duration, 600);
    QVERIFY(!transition.cover);
    if (top == QLatin1String("Informazioni"))
        QCOMPARE(m_stack->currentPayload(), pushed);
    // The index is on the device: the next visit in this run, and a run that has not cleared
    // the store yet, open on the same entry.
    const SharedStore flushed(QStringLiteral("Ricerche"), QDir(m_app->dataDir()).filePath(QStringLiteral("Ricerche.store")));
    // Checked before the value, because a missing key would read as 0, which is also the index of
    // Àrola. With nothing selected, a stored -1 is expected.
    QVERIFY(flushed.contains(StoreKeys::lstIndexComune));
    QCOMPARE(flushed.value(StoreKeys::lstIndexComune).toInt(), view->selectedIndex());
}

// The request count tells the outcomes apart: 1 when the tap counts as choosing the same
// municipality again, 0 when the list stays open for a choice.
void TestRicerche::tapOnTheDropDown_data()
{
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("sharedName"); // what another visit left in the shared store
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("requests");
    QTest::newRow("the municipality already chosen") << "Àrola"
                                                     << ""
                                                     << "Base" << 1;
    // The entry selected is Àrola, but the shared store names another one, so the tap is not taken
    // as a repeated choice.
    QTest::newRow("another name in the shared store") << "Àrola"
                                                      << "Castelvecchio"
                                                      << "SelectComune" << 0;
    QTest::newRow("nothing selected") << ""
                                      << ""
                                      << "SelectComune" << 0;
}

void TestRicerche::tapOnTheDropDown()
{
    QFETCH(QString, storedName);
    QFETCH(QString, sharedName);
    QFETCH(QString, state);
    QFETCH(int, requests);
    storeName(storedName);
    auto view = make();
    // Written after the view has started, so that it stands against an entry already selected.
    if (!sharedName.isEmpty())
        store().setValue(StoreKeys::nomeComuneSelezionato, sharedName);
    // Drops the opening request; the count then belongs to the tap alone.
    m_network->clearSent();
    EventLog log(m_app->app().bus(), Events);
    QStringList states;
    connect(view.get(), &ViewBase::currentStateChanged, this, [&] { states << view->currentState(); });

    view->ddListComuni_clickHandler();

    // The list state is passed through even when the tap ends in Base, so the last state alone
    // would not show it.
    QCOMPARE(states.first(), QStringLiteral("SelectComune"));
    QCOMPARE(view->currentState(), state);
    QCOMPARE(contentRequests().size(), requests);
    QVERIFY(log.entries.isEmpty()); // picking the same municipality again moves nothing
}

// Three results for each answer: whether the card shows, whether it has a logo, and whether the
// indicator goes on until the logo has loaded.
void TestRicerche::cardAnswers_data()
{
    QTest::addColumn<ReplayNetwork::Answer>("answer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("hasLogo");
    QTest::addColumn<bool>("busyUntilLogo");
    QTest::newRow("card with logo") << ReplayNetwork::Answer::json(card("A001")) << true << true << true;
    // An address that ends at the folder and names no picture counts as no logo, so nothing must
    // be waited for.
    QTest::newRow("logo is the content folder")
        << ReplayNetwork::Answer::json(card("A001", {{"field_logo", "http://127.0.0.1:18080/Nodaris/"}})) << true << false
        << false;
    // A default QJsonValue is null: the key is sent, but with null as its value.
    QTest::newRow("no logo field") << ReplayNetwork::Answer::json(card("A001", {{"field_logo", QJsonValue()}})) << true << false
                                   << false;
    // A server error, a body that is not JSON and a dropped connection must all end alike: no card
    // and no indicator left running.
    QTest::newRow("server error") << ReplayNetwork::Answer::httpError(500) << false << false << false;
    QTest::newRow("not JSON") << ReplayNetwork::Answer::json("<html>") << false << false << false;
    QTest::newRow("dropped") << ReplayNetwork::Answer::dropped() << false << false << false;
}

void TestRicerche::cardAnswers()
{
    QFETCH(ReplayNetwork::Answer, answer);
    QFETCH(bool, shown);
    QFETCH(bool, hasLogo);
    QFETCH(bool, busyUntilLogo);
    // Queued before make(), because start() already sends the request.
    m_network->enqueue(pattern("A001"), answer);
    storeName(QStringLiteral("Borgo d'Allodra"));
    auto view = make();
    QVERIFY(view->busyIndicatorVisible());
    QVERIFY(!view->groupInfoComuneVisible());
    // Once nothing is in flight, the extra round of events lets the view deal with an answer that
    // has only just been delivered.
    QTRY_COMPARE(m_network->inFlight(), 0);
    QCoreApplication::processEvents();

    QCOMPARE(view->groupInfoComuneVisible(), shown);
    QCOMPARE(view->hasLogo(), hasLogo);
    QCOMPARE(view->busyIndicatorVisible(), busyUntilLogo);
    // With a logo the answer alone does not end the waiting; the picture's complete handler does.
    // Without one that handler would not come, so the indicator has to be off already.
    if (busyUntilLogo) {
        view->imgComune_completeHandler();
        QVERIFY(!view->busyIndicatorVisible());
    }
    // After a failure the model gives empty text for a field, and there is nothing more to
    // compare.
    if (!shown) {
        QCOMPARE(view->fields()->value("txtAbitanti"), QString());
        return;
    }
    // Decoded once: the entities have become the markup, the accent and the ampersand they stand
    // for.
    QCOMPARE(view->txtDescProtezioneCivile(), QStringLiteral("<p>Il C.O.C. è attivo h24 & in allerta.</p>"));
    const QStringList names = {"txtAbitanti",     "txtSuperficie", "txtSindaco", "txtIndCasaComunale",
                               "txtSitoInternet", "txtTelefono",   "txtFax",     "txtEmail"};
    QCOMPARE(view->fields()->rowCount(), names.size());
    // The position counts as well: row i must carry the i-th name, since the card shows the fields
    // in this order. Each needs a caption and a value.
    for (int i = 0; i < names.size(); ++i) {
        const QModelIndex row = view->fields()->index(i);
        QCOMPARE(row.data(ComuneCardModel::NameRole).toString(), names.at(i));
        QVERIFY(!row.data(ComuneCardModel::CaptionRole).toString().isEmpty());
        QVERIFY(!row.data(ComuneCardModel::ValueRole).toString().isEmpty());
    }
    QCOMPARE(view->fields()->value("txtAbitanti"), QStringLiteral("abitanti A001"));

    // A new choice hides the card until its answer.
    view->ddListComuni_changingHandler();
    QVERIFY(!view->groupInfoComuneVisible());
}

// Lets the answers arrive in the wrong order. The later choice is answered first, and the older
// answer coming after it must not overwrite the card.
void TestRicerche::onlyTheLatestAnswerFillsTheCard()
{
    m_network->enqueue(pattern("A001"), ReplayNetwork::Answer::json(card("A001")).hold());
    m_network->enqueue(pattern("A003"), ReplayNetwork::Answer::json(card("A003")).hold());
    storeName(QStringLiteral("Borgo d'Allodra"));
    auto view = make();
    view->ddListComuni_changingHandler();
    view->ddListComuni_valueCommitHandler(2);
    // Both answers must be held before one is released; only then does the test decide the order.
    QTRY_COMPARE(m_network->heldCount(), 2);

    QVERIFY(m_network->release(pattern("A003")));
    QTRY_VERIFY(view->groupInfoComuneVisible());
    QCOMPARE(view->fields()->value("txtAbitanti"), QStringLiteral("abitanti A003"));
    // The release must succeed, which shows that the older answer was still waiting and is
    // delivered only now.
    QVERIFY(m_network->release(pattern("A001")));
    QTRY_COMPARE(m_network->inFlight(), 0);
    // Gives the late answer its chance to change the card; without it the next check could pass
    // before the answer was handled.
    QCoreApplication::processEvents();
    QCOMPARE(view->fields()->value("txtAbitanti"), QStringLiteral("abitanti A003"));
    QVERIFY(view->imgComune().endsWith(QStringLiteral("logo_A003.png")));
}

// Values come from the service and are placed in links, so a value must stay inside the part it
// was meant for. An empty third column means that the tap opens nothing.
void TestRicerche::valuesCannotInjectIntoTheirLinks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("opened"); // empty: nothing is opened

    // The spaces are taken out and the leading plus is kept.
    QTest::newRow("telephone") << "txtTelefono"
                               << "+39 0824 410100" << QByteArray("tel:+390824410100");
    // The characters ";", "=" and "?" become %3B, %3D and %3F, so the whole value remains one
    // number and adds no parameters to the link.
    QTest::newRow("telephone with parameters")
        << "txtTelefono"
        << "0824;phone-context=evil.example?x=1" << QByteArray("tel:0824%3Bphone-context%3Devil.example%3Fx%3D1");
    QTest::newRow("telephone with a second scheme")
        << "txtTelefono"
        << "112#javascript:alert(1)" << QByteArray("tel:112%23javascript%3Aalert%281%29");
    // Once the space is removed no number is left, and a link without a number is not opened.
    QTest::newRow("empty telephone") << "txtTelefono"
                                     << " " << QByteArray();
    QTest::newRow("e-mail") << "txtEmail"
                            << "pc@comune.example.it" << QByteArray("mailto:pc@comune.example.it");
    // With a single "@" the value is taken as an address. Its "?", "=" and "&" are encoded, so no
    // subject or body reaches the mail program.
    QTest::newRow("e-mail with headers") << "txtEmail"
                                         << "pc@comune.it?subject=x&body=y"
                                         << QByteArray("mailto:pc@comune.it%3Fsubject%3Dx%26body%3Dy");
    // A second "@" makes the whole value unusable. It is refused, not cut down to its first
    // address.
    QTest::newRow("e-mail with a second address") << "txtEmail"
                                                  << "pc@comune.it?bcc=spia@evil.it" << QByteArray();
    QTest::newRow("two addresses") << "txtEmail"
                                   << "pc@comune.it,spia@evil.it" << QByteArray();
    QTest::newRow("e-mail without @") << "txtEmail"
                                      << "protezionecivile" << QByteArray();
    QTest::newRow("web site") << "txtSitoInternet"
                              << "https://www.comune.example.it/" << QByteArray("https://www.comune.example.it/");
    // The field opens the https address above, but neither a script nor a local file.
    QTest::newRow("script as site") << "txtSitoInternet"
                                    << "javascript:alert(1)" << QByteArray();
    QTest::newRow("file as site") << "txtSitoInternet"
                                  << "file:///etc/passwd" << QByteArray();
    // The value looks like a telephone number, yet whether a tap opens something depends on the
    // field and not on the value.
    QTest::newRow("fax is not tappable") << "txtFax"
                                         << "+39 0824 410199" << QByteArray();
    QTest::newRow("mayor is not tappable") << "txtSindaco"
                                           << "https://evil.example/" << QByteArray();
}

void TestRicerche::valuesCannotInjectIntoTheirLinks()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QByteArray, opened);
    // From the field's name in the view to its key in the service's answer.
    const QMap<QString, QString> keys = {{"txtTelefono", "field_telefono"},
                                         {"txtEmail", "field_email"},
                                         {"txtSitoInternet", "field_sito"},
                                         {"txtFax", "field_fax"},
                                         {"txtSindaco", "field_sindaco"}};
    // Only the field under test is replaced; the rest of the card keeps its usual values.
    m_network->enqueue(pattern("A001"), ReplayNetwork::Answer::json(card("A001", {{keys.value(field), value}})));
    storeName(QStringLiteral("Borgo d'Allodra"));
    auto view = make();
    QTRY_VERIFY(view->groupInfoComuneVisible());

    view->field_clickHandler(field);

    const QList<QUrl> urls = m_app->urlOpener.opened;
    // Exactly one link or none, so opening the same link twice would fail too.
    QCOMPARE(urls.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(urls.first().toEncoded(), opened);
    // match() compares by prefix unless told otherwise, which is enough because no field name
    // begins with another. If the field is missing, value(0) gives an invalid index and the value
    // check below fails.
    const auto row = view->fields()->match(view->fields()->index(0), ComuneCardModel::NameRole, field).value(0);
    // The row must offer a tap exactly when the tap opens something, so the card does not present
    // a link that does nothing.
    QCOMPARE(row.data(ComuneCardModel::TappableRole).toBool(), !opened.isEmpty());
    QCOMPARE(row.data(ComuneCardModel::ValueRole).toString(), value); // shown as received
}

QTEST_MAIN(TestRicerche)
#include "tst_ricerche.moc"
