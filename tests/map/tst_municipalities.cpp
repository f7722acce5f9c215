// The municipality query against the sandbox: list, boundaries, zoom, drop-down, retries and
// the two "Connessione" failures.
#include "MapTestSupport.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "support/ReplayNetwork.h"

#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeRegistration.h"
#include "screens/shell/MessageBox.h"

#include "domain/StoredChoice.h"
#include "tools/NameOrder.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

// Tests that need the view build their own HomeFixture inside the slot. Stored choices, server
// faults, edits of the configuration XML and the replay network are all put in place before
// start(), because start-up already reads the store and sends the first requests.
class TestMunicipalities : public QObject
{
    Q_OBJECT

private slots:
    void firstAnswerMakesStartupReady();
    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each
    // row. The two must be renamed together, or QFETCH finds no column to read.
    void zoomToTheStoredName_data();
    void zoomToTheStoredName();
    void dropDownChoiceWhileSelecting();
    void killedChoiceKeepsOldOrNewChoice();
    void sortingKeepsAccentsAndCaseTogether();
    void orderIsTheItalianCollators();
    void emptyAnswersAreRetriedThenReported();
    void queryFailures_data();
    void queryFailures();
    void queryAnsweredBeforeItsDescription_data();
    void queryAnsweredBeforeItsDescription();
    void baseMapFailures_data();
    void baseMapFailures();
};

void TestMunicipalities::firstAnswerMakesStartupReady()
{
    HomeFixture f;
    // A choice stored before start() sends the view straight to "Loading". Without one it opens in
    // "SelectComune", as dropDownChoiceWhileSelecting() shows.
    f.storeChoice("A006", "Pian dell'Orso", "ITA2;ITA3");
    BasicMapHomeView &view = f.start();
    // Plain compares, not QTRY: the state and the title must come from the stored choice alone,
    // while the button is still off because no municipality has arrived.
    QCOMPARE(view.currentState(), QStringLiteral("Loading"));
    QCOMPARE(view.title(), QStringLiteral("ALLODRA - Pian dell'Orso"));
    QVERIFY(!view.btnEntraEnabled());
    // Runs the event loop until the ready message appears. The checks after it don't wait, so the
    // button, the stored list and the graphics must all be in place by the time the message is
    // shown.
    QTRY_COMPARE(view.lblMsgReg(), QStringLiteral("Applicazione pronta!"));
    QVERIFY(view.btnEntraEnabled());
    QVERIFY(!view.busyIndicatorVisible());
    QCOMPARE(view.store().value(StoreKeys::ListaComuni).toList().size(), 8);
    GraphicsLayer *comuni = view.mapLayers().layer(FeatureKind::Comuni);
    QCOMPARE(comuni->count(), 8);
    // Alpha 0 in the fill leaves just the outline, so the base map stays visible inside each
    // boundary.
    const Symbol boundary = comuni->graphics().first().symbol;
    QCOMPARE(boundary.outlineColor, QColor(0x5B, 0x67, 0x70));
    QCOMPARE(boundary.outlineWidth, 4.0);
    QCOMPARE(boundary.color.alpha(), 0);
    // The extent belongs to the stored municipality, so finding the centre inside it shows that
    // the map moved there without any zoom event.
    QVERIFY(view.municipalities().municipalityExtent().contains(view.map()->center()));
    // The query went through the proxy page, where-clause alone.
    const QList<HttpRequest> sent = f.server.recorded("/proxy/proxy.ashx");
    // any_of, because the layer's description passes through the same proxy page. The raw target
    // is compared undecoded, so the encoding counts too: "OBJECTID > 0" must arrive as
    // OBJECTID%20%3E%200 and the commas as %2C. The text stops after the second field, so later
    // output fields are free to change.
    QVERIFY(std::any_of(sent.begin(), sent.end(), [](const HttpRequest &r) {
        return r.rawTarget.contains("Comuni_Multiarea/MapServer/0/query?where=OBJECTID%20%3E%200&outFields=OBJECTID%2CCOD_REG");
    }));
}

void TestMunicipalities::zoomToTheStoredName_data()
{
    QTest::addColumn<QString>("name");
    // Tells whether the map centre must change. The title must change in both rows.
    QTest::addColumn<bool>("moves");
    QTest::newRow("known name") << "Zòcca" << true;
    QTest::newRow("unknown name still titles") << "Nessuno" << false;
}

void TestMunicipalities::zoomToTheStoredName()
{
    QFETCH(QString, name);
    QFETCH(bool, moves);
    HomeFixture f;
    BasicMapHomeView &view = f.start();
    // The list must be there before the event, since the zoom looks the name up among the loaded
    // municipalities. It also means the centre saved below is taken after that wait and not during
    // the first load.
    QTRY_COMPARE(view.municipalities().arrComuni().size(), 8);
    const QPointF before = view.map()->center();
    // The name travels through the store and not through the event, whose text carries no
    // municipality name. It therefore has to be written before dispatchEvent().
    f.app->app().encryptedStore().setText(StoreKeys::nomeComuneSelezionato, name);
    f.app->app().dispatchEvent(BusEvents::zoomComune, "Comune%x%y%z");
    QCOMPARE(view.title(), QStringLiteral("ALLODRA - ") + name);
    // One compare covers both rows: "Zòcca" must give a different centre, "Nessuno" exactly the
    // same one.
    QCOMPARE(view.map()->center() != before, moves);
    QVERIFY(view.registration()._updateSQl);

    // Two boundaries with one name: the later one in answer order wins.
    const QByteArray twins = R"({"spatialReference":{"wkid":102100},"features":[
      {"attributes":{"NOME":"Doppio","ID_COMUNE":"1"},"geometry":{"rings":[[[0,0],[0,1000],[1000,1000],[0,0]]]}},
      {"attributes":{"NOME":"Doppio","ID_COMUNE":"2"},"geometry":{"rings":[[[5e5,5e5],[5e5,501000],[501000,501000],[5e5,5e5]]]}}]})";
    // The set is parsed here and handed over directly, so no request is involved and the order of
    // the two features is certain.
    FeatureSet set;
    QString error;
    QVERIFY(FeatureSet::parse(twins, &set, &error));
    f.app->app().encryptedStore().setText(StoreKeys::nomeComuneSelezionato, "Doppio");
    QVERIFY(view.municipalities().createSearchComuniResults(set, &error));
    // The first "Doppio" spans 0 to 1000 and the second 500000 to 501000 on both axes. The point
    // 500500, 500500 can lie only in the second one's extent.
    QVERIFY(view.municipalities().municipalityExtent().contains(QPointF(500500, 500500)));
}

void TestMunicipalities::dropDownChoiceWhileSelecting()
{
    HomeFixture f;
    BasicMapHomeView &view = f.start();
    // Nothing is stored in this fixture, so the view asks for a municipality first.
    QCOMPARE(view.currentState(), QStringLiteral("SelectComune"));
    QTRY_COMPARE(view.municipalities().arrComuni().size(), 8);
    // -1 is a drop-down with nothing selected. It must leave the store untouched; a flag written
    // here would make the next start skip the selection.
    view.municipalities().ddListSelectComnune_valueCommitHandler(-1);
    QVERIFY(!f.app->app().encryptedStore().contains(StoreKeys::selezioneComuneEffettuata));
    // The index counts from zero in the loaded list: 0 is "Àrola" and 2 is "Castelvecchio". The
    // expected name, id and area codes below all depend on the sandbox keeping that order.
    view.municipalities().ddListSelectComnune_valueCommitHandler(2);
    EncryptedStore &s = f.app->app().encryptedStore();
    // The flag is kept as the text "True", not as a boolean, and the area codes as one string
    // separated by semicolons.
    QCOMPARE(s.text(StoreKeys::selezioneComuneEffettuata), QStringLiteral("True"));
    QCOMPARE(s.text(StoreKeys::nomeComuneSelezionato), QStringLiteral("Castelvecchio"));
    QCOMPARE(s.text(StoreKeys::idComuneSelezionato), QStringLiteral("A003"));
    QCOMPARE(s.text(StoreKeys::codiceAreaComuneSelezionato), QStringLiteral("ITA1;ITA2"));
    QCOMPARE(view.currentState(), QStringLiteral("Loading"));
    // No wait is needed: the municipalities were already loaded when the choice was made, so the
    // button is enabled at once.
    QVERIFY(view.btnEntraEnabled());
    QCOMPARE(view.title(), QStringLiteral("ALLODRA - Castelvecchio"));
    // A choice made again while loading stays in loading.
    view.municipalities().ddListSelectComnune_valueCommitHandler(0);
    QCOMPARE(view.currentState(), QStringLiteral("Loading"));
    QCOMPARE(view.choice().resNomeComuneSelezionato, QStringLiteral("Àrola"));
}

// Kills a separate process while it keeps writing choices, then reopens its files here. Whatever
// the moment of the kill, the store must hold one complete choice, either the old or a newer one.
// Both files live through all rounds, so each round starts from what the previous kill left
// behind.
void TestMunicipalities::killedChoiceKeepsOldOrNewChoice()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("s.enc"));
    const QString key = dir.filePath(QStringLiteral("s.key"));
    {
        // The inner block closes this store before the first writer process opens the same two
        // files. The values are built to reveal a mixture: the name starts with the id and a
        // colon, the area code is the id and ";X". A name "7:..." beside the id "6" would fail
        // below.
        EncryptedStore store(file, key);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's argument at the commas inside the braces.
        QVERIFY((StoredChoice{QStringLiteral("0:first"), QStringLiteral("0"), QStringLiteral("0;X")}.write(store)));
    }
    int newChoices = 0;
    QElapsedTimer clock;
    clock.start();
    // At most 25 rounds. The clock is looked at only between rounds, so a slow machine does fewer
    // of them instead of running into the test's time limit.
    for (int round = 0; round < 25 && clock.elapsed() < 60000; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(CHOICE_WRITER), {file, key});
        QVERIFY(writer.waitForStarted());
        // The writer's first output tells that it is running. Killing it earlier would mostly hit
        // process start-up and not a write.
        QVERIFY(writer.waitForReadyRead(10000));
        // Not a wait for anything: it puts the kill at a random point of a later write.
        QTest::qSleep(int(QRandomGenerator::global()->bounded(0, 40)));
        writer.kill(); // SIGKILL: no chance to tidy up
        QVERIFY(writer.waitForFinished(10000));

        // A new store object reads the files from disk, with nothing remembered from earlier
        // rounds. An unavailable store would mean that the kill damaged the file or its key.
        EncryptedStore store(file, key);
        QVERIFY(store.isAvailable());
        QCOMPARE(store.text(StoreKeys::selezioneComuneEffettuata), QStringLiteral("True"));
        const StoredChoice choice = StoredChoice::read(store);
        const QString n = choice.resIdComuneSelezionato;
        QVERIFY2(!n.isEmpty(), "the choice was lost");
        QVERIFY2(choice.resNomeComuneSelezionato.startsWith(n + QLatin1Char(':')), "name and id of two choices");
        QCOMPARE(choice.resCodiceAreaComuneSelezionato, n + QStringLiteral(";X"));
        // Id "0" is the choice written before the loop. Rounds that still find it are valid but
        // show nothing about later writes.
        if (n != QLatin1String("0"))
            ++newChoices;
    }
    // Without this the test would also pass with a writer that never manages to store anything. A
    // single round with a newer id is enough.
    QVERIFY(newChoices > 0);
}

void TestMunicipalities::sortingKeepsAccentsAndCaseTogether()
{
    QVariantList list;
    // Ordering by character code would give Arola, Borgo, Erba, Zocca, erba, Èrba, àrola: capitals
    // first, accented letters last. The names are chosen so that such an order fails.
    for (const char *name : {"Zocca", "erba", "Èrba", "Arola", "Borgo", "àrola", "Erba"})
        list.append(QVariantMap{{"desc", QString::fromUtf8(name)}});
    // Sorts the maps in place by their "desc" entry, the name shown to the user.
    HomeMunicipalities::sortComuni(list);
    QStringList sorted;
    for (const QVariant &v : list)
        sorted.append(v.toMap().value("desc").toString());
    // Only the group is checked, not the order within it: the two spellings of Arola take places 0
    // and 1, Borgo 2, the three of Erba 3 to 5 and Zocca 6.
    QVERIFY(sorted.indexOf("àrola") < 2 && sorted.indexOf("Arola") < 2);
    QCOMPARE(sorted.at(2), QStringLiteral("Borgo"));
    QVERIFY(sorted.indexOf("erba") >= 3 && sorted.indexOf("Èrba") >= 3 && sorted.indexOf("Erba") >= 3);
    QCOMPARE(sorted.last(), QStringLiteral("Zocca"));
}

// Every pair of these names compares as the system's Italian collator (case aside) compares it:
// accents, apostrophes, hyphens, spaces, digits, names that are each other's beginning.
void TestMunicipalities::orderIsTheItalianCollators()
{
    // Names that differ in just one respect stand together, since those are the pairs where two
    // orderings part. The empty name covers the shortest possible beginning of another name.
    const QStringList names{
        "Àrola",
        "Arola",
        "arola",
        "Aróla",
        "Arolà",
        "Arola Alta",
        "Arola-Alta",
        "Arola d'Alta",
        "Arolaalta",
        "Arola 2",
        "Arola2",
        "Arola.",
        "Borgo d'Allodra",
        "Borgo dell'Allodra",
        "Borgo D'Allodra",
        "Borgo d’Allodra",
        "Borgodallodra",
        "Castelvecchio",
        "Castel Vecchio",
        "Castel-Vecchio",
        "Castelvecchio di Sopra",
        "Éremo San Michele",
        "Eremo",
        "Èremo",
        "Ëremo",
        "Êremo",
        "Pian dell'Orso",
        "Piandellorso",
        "Pian dell Orso",
        "Zòcca",
        "Zocca",
        "Zoccà",
        "ZOCCA",
        "Lago Verde",
        "Lago (Verde)",
        "Lago/Verde",
        "Saint-Rhémy-en-Bosses",
        "Saint-Rhemy",
        "Sankt Ulrich",
        "Brüggen",
        "Bruggen",
        "Brixen / Bressanone",
        "Ñoto",
        "Noto",
        "Œste",
        "Oeste",
        "Oes",
        "Ostrava",
        "Øster",
        "Łodi",
        "Lodi",
        "Ląmo",
        "Lāmo",
        "Lamo",
        "Laço",
        "Lacio",
        "Đaro",
        "Daro",
        "Straße",
        "Strasse",
        "Strase",
        "Ærola",
        "Aerola",
        "12 Ponti",
        "2 Ponti",
        "Ponti 10",
        "Ponti 9",
        "A",
        "",
    };
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    // Digits are compared as characters, not as numbers, so "Ponti 10" comes before "Ponti 9" and
    // "12 Ponti" before "2 Ponti".
    collator.setNumericMode(false);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Mismatches are collected and reported together, so one run shows every pair that a change in
    // NameOrder has upset.
    QStringList differ;
    for (const QString &a : names) {
        // The inner loop takes the whole list again, so each pair is compared in both directions
        // and each name with itself. A comparison that isn't symmetric is caught as well.
        for (const QString &b : names) {
            const int expected = collator.compare(a, b), got = NameOrder::compare(a, b);
            // Only the signs have to agree, as the size of a compare result has no meaning. An
            // expected 0 demands 0: for "Zocca" and "ZOCCA" a result of 1 differs in the second
            // test.
            if ((expected < 0) != (got < 0) || (expected > 0) != (got > 0))
                differ.append(QStringLiteral("%1 / %2: %3, collator %4").arg(a, b).arg(got).arg(expected));
        }
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QStringLiteral("; "))));
}

void TestMunicipalities::emptyAnswersAreRetriedThenReported()
{
    // Turns the where-clause into one that matches no feature, so the service answers properly but
    // with an empty set. replace() does nothing when the text isn't found, so it must match the
    // configuration letter for letter, &gt; included.
    HomeFixture f([](QByteArray &xml) {
        xml.replace("<expression>OBJECTID &gt; 0</expression>", "<expression>OBJECTID &lt; 0</expression>");
    });
    f.storeChoice("A001", "Borgo d'Allodra", "ITA1");
    BasicMapHomeView &view = f.start();
    // The longer limit leaves room for the pauses between the retries, which all come before the
    // box is shown.
    QTRY_VERIFY_WITH_TIMEOUT(view.titleWindow1()->shown(), 10000);
    QCOMPARE(view.titleWindow1()->title(), QStringLiteral("Connessione"));
    QCOMPARE(view.titleWindow1()->text(), HomeMunicipalities::TextBuildFailed);
    // Description and query share the proxy path, so the target must contain "/query" for a
    // request to count.
    const auto queries = [&] {
        int n = 0;
        for (const HttpRequest &r : f.server.recorded("/proxy/proxy.ashx"))
            n += r.rawTarget.contains("Comuni_Multiarea/MapServer/0/query") ? 1 : 0;
        return n;
    };
    // One first query plus the retries. A further one would mean that an empty answer is retried
    // after the limit.
    QCOMPARE(queries(), 1 + HomeMunicipalities::MaxEmptyRetries);
    QCOMPARE(view.currentState(), QStringLiteral("Loading"));
    QVERIFY(!view.btnEntraEnabled());
    // Reported, and no further query is waiting for its pause.
    QVERIFY(!view.municipalities().retryPending());
}

void TestMunicipalities::queryFailures_data()
{
    // The fault kind is carried as an int and cast back to Fault::Kind in the test.
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("serviceError");
    QTest::newRow("http error") << int(Fault::HttpError) << false;
    QTest::newRow("dropped connection") << int(Fault::Drop) << false;
    QTest::newRow("invalid body") << int(Fault::InvalidBody) << false;
    // No server fault in this row: the where-clause names a field that doesn't exist, so the
    // service itself reports the error.
    QTest::newRow("service error object") << int(Fault::None) << true;
}

void TestMunicipalities::queryFailures()
{
    QFETCH(int, fault);
    QFETCH(bool, serviceError);
    HomeFixture f([&](QByteArray &xml) {
        if (serviceError)
            xml.replace("<expression>OBJECTID &gt; 0</expression>", "<expression>NON_ESISTE &gt; 0</expression>");
    });
    if (fault != Fault::None) {
        Fault fl;
        fl.kind = Fault::Kind(fault);
        // Every request of the layer goes through the proxy: description and query alike fail.
        f.server.setFault(QStringLiteral("/proxy/proxy.ashx"), fl);
    }
    BasicMapHomeView &view = f.start();
    QTRY_VERIFY_WITH_TIMEOUT(view.titleWindow1()->shown(), 10000);
    QCOMPARE(view.titleWindow1()->title(), QStringLiteral("Connessione"));
    // All four rows end with this text, which differs from TextBuildFailed, the one shown when the
    // answers are good but empty.
    QCOMPARE(view.titleWindow1()->text(), HomeMunicipalities::TextQueryFailed);
    QVERIFY(view.municipalities().arrComuni().isEmpty());
    QVERIFY(!view.btnEntraEnabled());
}

void TestMunicipalities::queryAnsweredBeforeItsDescription_data()
{
    QTest::addColumn<bool>("descriptionFails");
    QTest::newRow("description comes") << false;
    QTest::newRow("description fails") << true;
}

// The query leaves with its layer's description; its answer is read only once that has come.
void TestMunicipalities::queryAnsweredBeforeItsDescription()
{
    QFETCH(bool, descriptionFails);
    // Declared before the fixture, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the network outlives the fixture.
    ReplayNetwork network;
    // These are patterns, hence the escaped question marks. "0\?f=json" fits the description only
    // and "0/query\?" the query only, so each can be held and counted by itself.
    const QString description = QStringLiteral("Comuni_Multiarea/MapServer/0\\?f=json");
    const QString query = QStringLiteral("Comuni_Multiarea/MapServer/0/query\\?");
    // Queued before start(), so that the first description request already meets it. hold() keeps
    // the answer back until release() is called, whether it is an error or the real one.
    network.enqueue(description,
                    (descriptionFails ? ReplayNetwork::Answer::httpError(500) : ReplayNetwork::Answer::passThrough()).hold());
    HomeFixture f({}, &network);
    f.storeChoice("A001", "Borgo d'Allodra", "ITA1");
    BasicMapHomeView &view = f.start();
    // Waits until the query has been sent and fully answered with the map loaded. Only then is the
    // description the one thing still missing.
    QTRY_VERIFY_WITH_TIMEOUT(view.mapLoaded() && network.sentCount(query) == 1 && network.inFlight(query) == 0, 10000);
    // Shows that the description is still held. If it had slipped through, the checks below would
    // no longer test the reversed order.
    QTRY_COMPARE(network.heldCount(description), 1);
    // Until the description comes, the early answer may lead neither to readiness nor to an error
    // box.
    QVERIFY(!view.btnEntraEnabled());
    QVERIFY(!view.titleWindow1()->shown());
    QVERIFY(network.release(description));
    if (descriptionFails) {
        QTRY_VERIFY(view.titleWindow1()->shown());
        QCOMPARE(view.titleWindow1()->text(), HomeMunicipalities::TextQueryFailed);
        QCOMPARE(view.titleWindow1()->waiting(), 0);
        QVERIFY(view.municipalities().arrComuni().isEmpty());
        QVERIFY(!view.btnEntraEnabled());
    } else {
        QTRY_COMPARE(view.lblMsgReg(), QStringLiteral("Applicazione pronta!"));
        QCOMPARE(view.municipalities().arrComuni().size(), 8);
        QVERIFY(!view.titleWindow1()->shown());
    }
    // Holds in both branches: the early answer is kept and used, or dropped with the failure, but
    // never asked for a second time.
    QCOMPARE(network.sentCount(query), 1);
}

void TestMunicipalities::baseMapFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("http error") << int(Fault::HttpError);
    QTest::newRow("no tile scheme in the answer") << int(Fault::InvalidBody);
}

void TestMunicipalities::baseMapFailures()
{
    QFETCH(int, fault);
    HomeFixture f;
    Fault fl;
    fl.kind = Fault::Kind(fault);
    // The fault sits on the base map's own path, while the municipality query goes through the
    // proxy page. Only the map fails here, so the text must be the one from HomeMapLayers.
    f.server.setFault(QStringLiteral("/arcgis/rest/services/Allodra/BaseMap/MapServer"), fl);
    BasicMapHomeView &view = f.start();
    // The map never loads: the box says so instead of the start-up panel loading forever.
    QTRY_VERIFY_WITH_TIMEOUT(view.titleWindow1()->shown(), 10000);
    QCOMPARE(view.titleWindow1()->title(), QStringLiteral("Connessione"));
    QCOMPARE(view.titleWindow1()->text(), HomeMapLayers::TextMapFailed);
    QVERIFY(!view.mapLoaded());
}

// The test class is declared in a .cpp file, so the moc output has to be included below it, or its
// meta-object is not defined at link time.
QTEST_MAIN(TestMunicipalities)
#include "tst_municipalities.moc"
