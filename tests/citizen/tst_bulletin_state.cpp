/*
 * Checks that a missing bulletin is shown as unavailable and never as level 0, and that the last
 * good one survives failures and restarts on disk. Device stands for one phone: its data folder,
 * settings and server last for the whole test, while the view and the app are rebuilt by restart,
 * so whatever is shown right after a restart was read from the stored file. The tests steer it
 * through the fake probe, server faults and, where dates matter, a driven clock. StoredBulletin is
 * also tested by itself, with damaged JSON and with issue texts in several shapes.
 */
#include "AlertFixture.h"
#include "core/StoreKeys.h"

#include "core/AtomicFile.h"
#include "domain/AlertFeed.h"
#include "domain/StoredBulletin.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/shell/MessageBox.h"

#include "Bulletin.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

const QString FeedPath = QString::fromLatin1(Bulletin::Path);
const QString Unavailable = QStringLiteral("Bollettino non disponibile");
// The notice is a fixed phrase followed by the issue text of the demo bulletin, so it changes with
// the bulletin's date.
const QString MarkedDemo = QStringLiteral("Ultimo bollettino disponibile: 23/12/2026 ore 13:00");

// One device: the sandbox, the data folder and the home view of the current run.
struct Device : AlertFixture
{
    explicit Device(bool fakeClock = false)
    {
        // The clock has to be driven before open, because the view may read the time as soon as it
        // starts.
        if (fakeClock)
            app->driveClock();
        open();
    }
    // A run of the app: a new home view on the same data folder.
    void open()
    {
        // The levels are set again for each new view, before start, as they belong to the alerts
        // object that has just been created. On a folder with a stored bulletin the levels are
        // visible when open returns, before any check is reported.
        view = std::make_unique<BasicMapHomeView>();
        view->setApp(&app->app());
        view->alerts().arrLivelliAllerta = demoLevels();
        view->start();
        view->myMap_loadHandler();
    }
    void restart()
    {
        // The view goes first because it holds the address of the app that is about to be
        // replaced. The server and its faults are left as they were, so a feed that failed before
        // the restart fails after it too.
        view.reset();
        app->restart();
        open();
    }
    void failFeed() { server->setFault(FeedPath, Fault::fromName(QStringLiteral("error"))); }
    void choose(const QString &id, const QString &areas)
    {
        // Both keys are written before zoomComune, so the view never meets the new id together
        // with the old areas.
        app->app().encryptedStore().setText(StoreKeys::idComuneSelezionato, id);
        app->app().encryptedStore().setText(StoreKeys::codiceAreaComuneSelezionato, areas);
        view->municipalities().zoomComune();
    }
    HomeAlerts &alerts() { return view->alerts(); }
    QString icon(const char *control) { return alerts().alertIcons().value(QLatin1String(control)).toString(); }
    QString storedFile() { return StoredBulletin::fileIn(app->dataDir()); }
    SharedStore &store() { return view->store(); }
    bool boxShown() { return view->titleWindow1()->shown(); }

    // Held by pointer so that restart can destroy the view and build another. It is also destroyed
    // before the fixture's app at the end of a test.
    std::unique_ptr<BasicMapHomeView> view;
};

// A sound bulletin for the fixture's municipality, vento at 3.
StoredBulletin sample()
{
    // The members are filled by position, so a change in the order of StoredBulletin's members has
    // to be repeated here.
    StoredBulletin b{QStringLiteral("15001"),
                     QStringLiteral("Sant'Agata de' Goti"),
                     QStringLiteral("ITA1;ITA2"),
                     QStringLiteral("23/12/2026 ore 13:00"),
                     QString(),
                     QDateTime(QDate(2026, 12, 23), QTime(13, 5)),
                     {},
                     {}};
    // One record per known risk, which a readable bulletin must have. Only vento gets level 3, so
    // replacing that level in the JSON text touches exactly one record in each of the two days.
    for (const RiskType &type : AlertFeed::riskTypes()) {
        const QString level = type.word == QLatin1String("vento") ? QStringLiteral("3") : QStringLiteral("0");
        b.oggi.append({QStringLiteral("ITA2"), type.word, QString(), level, QString()});
    }
    b.domani = b.oggi;
    return b;
}

// The full picture of "unknown": seven _nd icons, the notice in both the object and the store, and
// neither levels nor date left in the store. A failing check returns from this helper alone; the
// calling test is marked as failed but runs on.
void verifyUnavailable(Device &device)
{
    for (const char *control :
         {"btnIdrogeologico", "btnIdraulico", "btnTemporali", "btnVento", "btnNeve", "btnGhiaccio", "btnMareggiate"})
        QVERIFY2(device.icon(control).endsWith(QLatin1String("_nd.png")), control);
    QVERIFY(!device.alerts().bulletinAvailable());
    QCOMPARE(device.alerts().bulletinNotice(), Unavailable);
    QCOMPARE(device.store().text(HomeAlerts::KeyNotice), Unavailable);
    QVERIFY(!device.store().contains(StoreKeys::arrResultRischioOggi));
    QVERIFY(!device.store().contains(StoreKeys::dataEmissioneXml));
}

} // namespace

class TestBulletinState : public QObject
{
    Q_OBJECT
private slots:
    void unknownIsNeverAllClear_data();
    void unknownIsNeverAllClear();
    void levelZeroStaysForWhatTheBulletinSays();
    void lastBulletinSurvivesABadNetwork();
    void storedBulletinOnlyForItsMunicipality();
    void pastDayIsShownAsSuch();
    void damagedStoredBulletinIsIgnored_data();
    void damagedStoredBulletinIsIgnored();
    void bulletinDayFromItsIssueText_data();
    void bulletinDayFromItsIssueText();
};

void TestBulletinState::unknownIsNeverAllClear_data()
{
    // The first column is none, unreachable or the name of a server fault. The second is just the
    // start of the detail line; the 500 row can include the full time because the clock is driven.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("detailStart");
    QTest::newRow("before any bulletin") << "none"
                                         << "In attesa del primo bollettino";
    QTest::newRow("the bulletin answers 500") << "error"
                                              << "Ultimo tentativo, non riuscito: 23/12/2026 alle 12:00";
    QTest::newRow("the connection drops") << "drop"
                                          << "Ultimo tentativo, non riuscito: ";
    QTest::newRow("the network is unreachable") << "unreachable"
                                                << "Ultimo tentativo, non riuscito: ";
}

void TestBulletinState::unknownIsNeverAllClear()
{
    QFETCH(QString, how);
    Device device(true);
    if (how == QLatin1String("unreachable")) {
        // An unreachable network is judged within the report call, so nothing has to be waited
        // for. The server faults need a request and its resends first, and the message box marks
        // their end.
        device.app->reachability.report(false);
    } else if (how != QLatin1String("none")) {
        device.server->setFault(FeedPath, Fault::fromName(how));
        device.app->reachability.report(true);
        QTRY_VERIFY(device.boxShown());
    }
    verifyUnavailable(device);
    QFETCH(QString, detailStart);
    QVERIFY2(device.alerts().bulletinDetail().startsWith(detailStart), qPrintable(device.alerts().bulletinDetail()));
    if (how == QLatin1String("error") || how == QLatin1String("drop")) {
        const QString text = device.view->titleWindow1()->text();
        QCOMPARE(device.view->titleWindow1()->title(), QStringLiteral("errore xml"));
        QVERIFY(text.startsWith(QStringLiteral("Errore:Event Target: bollettino di allerta\n\n")));
        QCOMPARE(text.split(QStringLiteral("\n\n")).size(), 4);
        // Nothing of the library's own English, nor the address.
        for (const char *word : {"server replied", "Internal Server Error", "closed", "http"})
            QVERIFY2(!text.contains(QLatin1String(word), Qt::CaseInsensitive), word);
        QVERIFY(text.contains(QStringLiteral("i livelli di allerta non sono disponibili")));
    }
    // A failure must leave no file behind, or the next start would take it for a bulletin.
    QVERIFY(!QFile::exists(device.storedFile()));
}

void TestBulletinState::levelZeroStaysForWhatTheBulletinSays()
{
    // An area the bulletin does not name, and an empty level table: level 0, as processed.
    for (bool emptyTable : {false, true}) {
        Device device;
        // The view is already open at this point, so the expected level 0 shows that the area
        // codes are read when the bulletin is reduced and not once at start. The code ZZZ applies
        // to both passes; the second also empties the level table.
        device.app->app().encryptedStore().setText(StoreKeys::codiceAreaComuneSelezionato, QStringLiteral("ZZZ"));
        if (emptyTable)
            device.alerts().arrLivelliAllerta.clear();
        device.app->reachability.report(true);
        QTRY_VERIFY(device.alerts().bulletinAvailable());
        QCOMPARE(device.icon("btnVento"), QStringLiteral("assets/Alerts/Vento_0.png"));
        // An empty notice and an available bulletin separate this level 0 from the unknown state,
        // which has an _nd icon and a notice.
        QCOMPARE(device.alerts().bulletinNotice(), QString());
        QVERIFY(!device.boxShown());
    }
}

void TestBulletinState::lastBulletinSurvivesABadNetwork()
{
    Device device;
    device.app->reachability.report(true);
    QTRY_VERIFY(device.alerts().bulletinAvailable());
    QCOMPARE(device.icon("btnVento"), QStringLiteral("assets/Alerts/Vento_3.png"));
    // A fresh bulletin needs no mark, so the store has no value at all under the notice key.
    QVERIFY(device.store().value(HomeAlerts::KeyNotice).isNull());

    // The next request fails: the same levels, marked with their date.
    device.failFeed();
    // Asks for the bulletin directly, without a probe check, so the message that follows can only
    // be about the request.
    device.view->alerts().requestFeed();
    QTRY_VERIFY(device.boxShown());
    QCOMPARE(device.icon("btnVento"), QStringLiteral("assets/Alerts/Vento_3.png"));
    QCOMPARE(device.alerts().bulletinNotice(), MarkedDemo);
    QCOMPARE(device.store().text(HomeAlerts::KeyNotice), MarkedDemo);
    QVERIFY(device.view->titleWindow1()->text().contains(QStringLiteral("restano mostrati i livelli")));

    // A start without network: the stored levels and their date, before and after the check.
    device.restart();
    // No report has been made since the restart, so these levels come from the file. The negative
    // report below must then leave them in place.
    QCOMPARE(device.icon("btnVento"), QStringLiteral("assets/Alerts/Vento_3.png"));
    QCOMPARE(device.alerts().bulletinNotice(), MarkedDemo);
    device.app->reachability.report(false);
    QCOMPARE(device.view->titleWindow1()->title(), QStringLiteral("Connessione"));
    QCOMPARE(device.icon("btnIdrogeologico"), QStringLiteral("assets/Alerts/Idrogeologico_2.png"));
    QCOMPARE(device.store().text(StoreKeys::dataEmissioneXml), QStringLiteral("23/12/2026 ore 13:00"));
    const DayResult today = DayResults::fromVariant(device.store().value(StoreKeys::arrResultRischioOggi));
    QCOMPARE(today.size(), 7);
    QCOMPARE(today.first().TitoloRischio, QStringLiteral("vento"));
    QCOMPARE(DayResults::fromVariant(device.store().value(StoreKeys::arrResultRischioDomani)).size(), 7);

    // The network is back: the fresh bulletin, unmarked.
    device.server->clearFaults();
    // The no-connection message is still open here; it does not keep the fresh bulletin from
    // replacing the stored one and clearing the notice.
    device.app->reachability.report(true);
    QTRY_COMPARE(device.alerts().bulletinNotice(), QString());
    QVERIFY(device.alerts().bulletinAvailable());
}

void TestBulletinState::storedBulletinOnlyForItsMunicipality()
{
    Device device;
    device.app->reachability.report(true);
    QTRY_VERIFY(device.alerts().bulletinAvailable());
    const std::optional<StoredBulletin> kept = StoredBulletin::read(device.storedFile());
    QVERIFY(kept);
    // The file keeps the id and the area codes it was reduced for, and both must match before its
    // levels are shown again.
    QCOMPARE(kept->municipalityId, QStringLiteral("15001"));
    QCOMPARE(kept->municipalityName, QStringLiteral("Sant'Agata de' Goti"));
    QCOMPARE(kept->areaCodes, QStringLiteral("ITA1;ITA2"));
    QCOMPARE(kept->issueText(), QStringLiteral("23/12/2026 ore 13:00"));

    // Another municipality, then the same one with other areas: nothing of the kept one.
    device.failFeed();
    // The areas stay the same and only the id differs, so comparing areas alone would wrongly show
    // the kept levels. The next choice turns this round: same id, other areas. The feed was made
    // to fail first, so no new bulletin can overwrite the kept file meanwhile.
    device.choose(QStringLiteral("15002"), QStringLiteral("ITA1;ITA2"));
    verifyUnavailable(device);
    device.choose(QStringLiteral("15001"), QStringLiteral("ITA3"));
    verifyUnavailable(device);
    device.restart();
    device.app->reachability.report(true);
    QTRY_VERIFY(device.boxShown());
    verifyUnavailable(device);
    QVERIFY(device.view->titleWindow1()->text().contains(QStringLiteral("non sono disponibili")));

    // Back to the municipality it was reduced for: shown again, marked.
    device.choose(QStringLiteral("15001"), QStringLiteral("ITA1;ITA2"));
    // Neither the failed request nor the other choices have removed the file, so going back to the
    // first pair brings the levels back at once.
    QCOMPARE(device.alerts().bulletinNotice(), MarkedDemo);
    QCOMPARE(device.icon("btnVento"), QStringLiteral("assets/Alerts/Vento_3.png"));
}

void TestBulletinState::pastDayIsShownAsSuch()
{
    Device device(true);
    // The clock stands two days after the demo bulletin's date. "Oggi" is therefore explained as
    // 23/12 and "Domani" as 24/12, although the bulletin has just been received.
    device.app->clock.setEpoch(QDateTime(QDate(2026, 12, 25), QTime(9, 30)));
    device.app->reachability.report(true);
    QTRY_VERIFY(device.alerts().bulletinAvailable());
    const QString past = QStringLiteral("Bollettino di un giorno passato: «Oggi» è il 23/12/2026, «Domani» il 24/12/2026");
    QCOMPARE(device.alerts().bulletinDetail(), past);
    QCOMPARE(device.store().text(HomeAlerts::KeyDetail), past);
    // The icons carry the day too, not only the panel.
    QCOMPARE(device.alerts().bulletinDay(), QStringLiteral("Bollettino del 23/12/2026"));

    // Without a date of its own, the day it came is the bulletin's day.
    StoredBulletin undated = *StoredBulletin::read(device.storedFile());
    // The creation text takes the place of the empty issue text in the notice. "ieri sera" holds
    // no date, so the day falls back to receivedAt, which gives 24/12, still one day before the
    // clock.
    undated.dataEmissioneXml.clear();
    undated.dataCreazioneXml = QStringLiteral("ieri sera");
    undated.receivedAt = QDateTime(QDate(2026, 12, 24), QTime(22, 0));
    QVERIFY(undated.write(device.storedFile()));
    QCOMPARE(undated.day(), QDate(2026, 12, 24));
    device.restart();
    QCOMPARE(device.alerts().bulletinNotice(), QStringLiteral("Ultimo bollettino disponibile: ieri sera"));
    QVERIFY(device.alerts().bulletinDetail().contains(QStringLiteral("«Oggi» è il 24/12/2026")));
    // Received on the clock's own day, the bulletin counts as today's, and both the detail and the
    // day beside the icons are empty.
    undated.receivedAt = QDateTime(QDate(2026, 12, 25), QTime(8, 0));
    QVERIFY(undated.write(device.storedFile()));
    device.restart();
    QCOMPARE(device.alerts().bulletinDetail(), QString());
    QCOMPARE(device.alerts().bulletinDay(), QString());

    // Today's levels are yesterday's once midnight has passed, with nothing fetched.
    device.app->clock.advance(15 * 3600 * 1000);
    QTRY_COMPARE(device.alerts().bulletinDay(), QStringLiteral("Bollettino del 25/12/2026"));
}

void TestBulletinState::damagedStoredBulletinIsIgnored_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray good = sample().toJson();
    // The starting text has to be accepted, so that each row below is refused for its own damage
    // and for nothing else.
    QVERIFY(StoredBulletin::fromJson(good));
    QJsonObject sixRecords = QJsonDocument::fromJson(good).object();
    QJsonArray oggi = sixRecords.value(QStringLiteral("oggi")).toArray();
    // Today is left with six records while tomorrow keeps seven; one incomplete day is enough to
    // refuse the whole file.
    oggi.removeLast();
    sixRecords.insert(QStringLiteral("oggi"), oggi);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in half") << good.left(good.size() / 2);
    // The length is given because the text begins with a zero byte, at which the constructor would
    // otherwise stop.
    QTest::newRow("not text") << QByteArray("\x00\xff\xfe{\x01", 5);
    QTest::newRow("a JSON array") << QByteArray("[1,2,3]");
    // These replacements work on a copy and expect JSON without blanks after the colons. If the
    // format changed and nothing was replaced, the content would stay good and the test's fromJson
    // check would fail, so a row cannot pass unnoticed.
    QTest::newRow("another version") << QByteArray(good).replace("\"version\":1", "\"version\":7");
    QTest::newRow("six records") << QJsonDocument(sixRecords).toJson();
    // The JSON gets an escaped line break, so the level is read as a 3 followed by a new line. A
    // pattern ending in $ would still match that, hence the row of its own.
    QTest::newRow("a level with a line after it") << QByteArray(good).replace("\"Codice\":\"3\"", "\"Codice\":\"3\\n\"");
    // The level becomes part of an icon's file name, as in Vento_3.png, so text that could lead to
    // another folder has to be refused.
    QTest::newRow("a level that is a path") << QByteArray(good).replace("\"Codice\":\"3\"", "\"Codice\":\"../../x\"");
    QTest::newRow("an unknown risk") << QByteArray(good).replace("\"TitoloRischio\":\"vento\"", "\"TitoloRischio\":\"v\"");
    QTest::newRow("no date of receipt") << QByteArray(good).replace("\"receivedAt\":\"", "\"receivedAt\":\"x");
}

void TestBulletinState::damagedStoredBulletinIsIgnored()
{
    QFETCH(QByteArray, content);
    Device device;
    // A good file is written and read first, which proves that the path is the one in use; the
    // damaged content then replaces it there.
    QVERIFY(sample().write(device.storedFile()));
    QVERIFY(StoredBulletin::read(device.storedFile()));
    QVERIFY(AtomicFile::write(device.storedFile(), content));
    QVERIFY(!StoredBulletin::fromJson(content));
    device.restart();
    device.failFeed();
    device.app->reachability.report(true);
    QTRY_VERIFY(device.boxShown());
    verifyUnavailable(device);

    // The next good bulletin takes the damaged one's place.
    device.server->clearFaults();
    device.alerts().requestFeed();
    QTRY_VERIFY(device.alerts().bulletinAvailable());
    QVERIFY(StoredBulletin::read(device.storedFile()));
}

// The issue text's leading date is the bulletin's day; a text without one gives the day it came.
void TestBulletinState::bulletinDayFromItsIssueText_data()
{
    QTest::addColumn<QString>("issued");
    QTest::addColumn<QDate>("day");
    // The expected day for each text without a usable date. It must equal the date of receivedAt
    // in the test below.
    const QDate came(2026, 12, 20);
    QTest::newRow("date and hour") << "23/12/2026 ore 13:00" << QDate(2026, 12, 23);
    // The day comes before the month, so 1/2/2027 is the first of February.
    QTest::newRow("one digit, blanks before") << " \t1/2/2027" << QDate(2027, 2, 1);
    // Four year digits are read and the fifth is ignored, whereas a third day digit spoils the
    // match: 123/12/2026 must not be read as the 23rd.
    QTest::newRow("more year digits") << "23/12/20261" << QDate(2026, 12, 23);
    QTest::newRow("three day digits") << "123/12/2026" << came;
    QTest::newRow("two year digits") << "23/12/26" << came;
    QTest::newRow("no such day") << "31/02/2026" << came;
    QTest::newRow("dashes") << "23-12-2026" << came;
    QTest::newRow("words first") << "del 23/12/2026" << came;
    QTest::newRow("none") << "" << came;
}

void TestBulletinState::bulletinDayFromItsIssueText()
{
    QFETCH(QString, issued);
    QFETCH(QDate, day);
    StoredBulletin b = sample();
    b.dataEmissioneXml = issued;
    // Cleared so that the creation text cannot step in when the issue text is empty.
    b.dataCreazioneXml.clear();
    b.receivedAt = QDateTime(QDate(2026, 12, 20), QTime(8, 0));
    QCOMPARE(b.day(), day);
}

QTEST_GUILESS_MAIN(TestBulletinState)
#include "tst_bulletin_state.moc"
