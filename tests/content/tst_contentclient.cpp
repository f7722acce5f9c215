/*
 * Checks content requests at two levels: the single request that ContentClient returns, and the
 * ContentFetch object with its status, notice and stored item. Most tests queue ready answers on
 * the replay network and read back the URLs it recorded, while the startup test talks to the
 * sandbox server. init() runs before each test function and before each data row, building new
 * servers and apps, so queued answers, recorded requests and stored items do not pass from one
 * case to the next.
 */
#include "core/ContentClient.h"
#include "core/ContentFetch.h"
#include "core/SharedStore.h"
#include "core/StoreKeys.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeStartupContent.h"
#include "support/ReplayNetwork.h"
#include "support/TestApp.h"

#include "Content.h"
#include "SandboxServer.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// Serves twice: as the exact path expected in a sent URL, and as the key under which answers are
// queued for any alias.
const QString ViewPath = QStringLiteral("/Nodaris/admin/call_rest/view");

} // namespace

class TestContentClient : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void valuesReachTheServerUnchanged_data();
    void valuesReachTheServerUnchanged();
    void answers_data();
    void answers();
    void eachAnswerReachesItsOwnRequest();
    void startupContentGivesTheWeatherLink();
    void fetchOutcomes_data();
    void fetchOutcomes();
    void onlyTheLatestFetchIsAnswered();
    void retryAsksTheSameAgain();

private:
    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<TestApp> m_app;
    // Members are destroyed in reverse order, so m_replayed goes before the network whose raw
    // pointer it was given.
    std::unique_ptr<ReplayNetwork> m_replay;
    std::unique_ptr<TestApp> m_replayed;
};

// The server has to listen before the settings are built, because they take its port and its base
// URL. m_app and m_replayed share those settings and differ in the network: the second is handed
// m_replay.
void TestContentClient::init()
{
    m_server = std::make_unique<SandboxServer>();
    QVERIFY(m_server->listen(0));
    Settings settings = Settings::defaults(m_server->port());
    // A trailing slash on the base must not double the path separator.
    settings.contentServerUrl = QUrl(m_server->baseUrl() + QStringLiteral("/"));
    m_app = std::make_unique<TestApp>(settings);
    m_replay = std::make_unique<ReplayNetwork>();
    // With pass-through off, the replay tests rest on the answers they queue and not on what the
    // sandbox holds.
    m_replay->setPassThrough(false);
    m_replayed = std::make_unique<TestApp>(settings, nullptr, m_replay.get());
}

void TestContentClient::valuesReachTheServerUnchanged_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("jsonstar");
    QTest::newRow("plain") << "vento_L2"
                           << "vento_L2";
    QTest::newRow("spaces and apostrophes") << "15001"
                                            << "Sant'Agata de' Goti";
    QTest::newRow("news alias") << "Sant'Agata de' Goti_15001"
                                << "Sant'Agata de' Goti";
    // Joined in without encoding, these two values would split the query into five items:
    // node_alias=a, keyapp=other, keyapp=allodra, jsonstar=b and jsonstar=c;d=e. The test expects
    // exactly three.
    QTest::newRow("characters that would add parameters") << "a&keyapp=other"
                                                          << "b&jsonstar=c;d=e";
    // A bare "#" would start the URL fragment, so the query would end after "50% " and the rest of
    // the value would be lost.
    QTest::newRow("plus, hash, percent, question mark") << "1+1"
                                                        << "50% #uno? /due";
    QTest::newRow("accents") << "Forlì"
                             << "Città di Castello";
}

void TestContentClient::valuesReachTheServerUnchanged()
{
    QFETCH(QString, alias);
    QFETCH(QString, jsonstar);
    m_replay->enqueue(ViewPath, ReplayNetwork::Answer::json("{}"));
    ContentRequest *request = ContentClient::callRestService(ContentServer::of(m_replayed->app()), alias, jsonstar, this);
    // The spy is connected before control goes back to the event loop, which is where the answer
    // arrives. wait() runs that loop and gives up after five seconds by default.
    QSignalSpy done(request, &ContentRequest::httpRequestComplete);
    QVERIFY(done.wait());

    const QList<ReplayNetwork::Sent> sent = m_replay->sent();
    QCOMPARE(sent.size(), 1);
    // The base URL in the settings ends in a slash, so a plain join would give "//Nodaris/..."
    // here and fail.
    QCOMPARE(sent.first().url.path(), ViewPath);
    // FullyDecoded turns percent sequences back into characters, so the items can be compared with
    // the raw row values. It leaves "+" as it is, so an unencoded plus would pass these
    // comparisons; the check on the encoded URL below is what catches it.
    const QList<std::pair<QString, QString>> items = QUrlQuery(sent.first().url).queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0), std::make_pair(QStringLiteral("node_alias"), alias));
    // The position is part of the check. failNext() in tst_contentwalk.cpp matches an alias
    // directly followed by "&keyapp", so a new order of parameters would break that match too.
    QCOMPARE(items.at(1), std::make_pair(QStringLiteral("keyapp"), QStringLiteral("allodra")));
    QCOMPARE(items.at(2), std::make_pair(QStringLiteral("jsonstar"), jsonstar));
    // Servers read "+" in a query as a space: it must travel encoded.
    QVERIFY(!sent.first().url.toEncoded().contains('+'));
}

// The title column is compared only for rows that complete; in the failing rows it is a filler.
void TestContentClient::answers_data()
{
    QTest::addColumn<ReplayNetwork::Answer>("answer");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<QString>("title");
    using A = ReplayNetwork::Answer;
    QTest::newRow("node") << A::json(R"({"status":"OK","title":"Vento"})") << true << "Vento";
    // null is valid JSON, so the request completes. toObject() on it gives an empty object, hence
    // the empty title.
    QTest::newRow("null decodes to no item") << A::json("null") << true << "";
    QTest::newRow("not JSON") << A::json("<html>errore</html>") << false << "";
    QTest::newRow("two values") << A::json("{} {}") << false << "";
    QTest::newRow("empty body") << A::json("") << false << "";
    // The body is good JSON on purpose: the status 500 alone must turn the answer into an error.
    QTest::newRow("HTTP error") << A::json(R"({"title":"x"})", 500) << false << "";
    QTest::newRow("dropped") << A::dropped() << false << "";
}

void TestContentClient::answers()
{
    QFETCH(ReplayNetwork::Answer, answer);
    m_replay->enqueue(ViewPath, answer);
    ContentRequest *request =
        ContentClient::callRestService(ContentServer::of(m_replayed->app()), QStringLiteral("x"), QStringLiteral("x"), this);
    QSignalSpy done(request, &ContentRequest::httpRequestComplete);
    QSignalSpy failed(request, &ContentRequest::httpRequestError);
    // Waits for whichever signal comes, so a row with the wrong outcome fails at once on the count
    // below and does not run into a timeout. For "dropped" the sum is 0 + 1, and done.size() must
    // then be 0.
    QTRY_COMPARE(done.size() + failed.size(), 1);
    QFETCH(bool, completes);
    QCOMPARE(done.size(), completes ? 1 : 0);
    if (completes)
        QTEST(done.first().first().toJsonValue().toObject().value(QLatin1String("title")).toString(), "title");
}

// Two requests are in flight together and are answered in reverse order. Each handler keeps its
// own copy of the alias and writes it beside the title received, so a crossed answer would show up
// as "uno=due".
void TestContentClient::eachAnswerReachesItsOwnRequest()
{
    m_replay->enqueue("node_alias=uno", ReplayNetwork::Answer::json(R"({"title":"uno"})").hold());
    m_replay->enqueue("node_alias=due", ReplayNetwork::Answer::json(R"({"title":"due"})").hold());
    QStringList got;
    for (const QString &alias : {QStringLiteral("uno"), QStringLiteral("due")}) {
        ContentRequest *r = ContentClient::callRestService(ContentServer::of(m_replayed->app()), alias, alias, this);
        connect(r, &ContentRequest::httpRequestComplete, this,
                [alias, &got](const QJsonValue &v) { got << alias + QLatin1Char('=') + v[QLatin1String("title")].toString(); });
    }
    QVERIFY(m_replay->release("node_alias=due"));
    QTRY_COMPARE(got, QStringList{"due=due"});
    // Without a key, this lets go the answer still held, the one for "uno".
    QVERIFY(m_replay->release());
    QTRY_COMPARE(got, (QStringList{"due=due", "uno=uno"}));
}

void TestContentClient::startupContentGivesTheWeatherLink()
{
    BasicMapHomeView view;
    view.setApp(&m_app->app());
    // Connected after setApp(), so a change made while the app is being set does not count as the
    // answer.
    QSignalSpy link(&view, &BasicMapHomeView::weatherLinkChanged);
    view.startupContent().request(QStringLiteral("15001"), QStringLiteral("Sant'Agata de' Goti"));
    QVERIFY(link.wait());
    const QString expected = m_server->baseUrl() + QStringLiteral("/Nodaris/meteo/15001.html");
    QCOMPARE(view.txtLinkPrevisoniMeteo(), expected);
    const HttpRequest sent = m_server->recorded(ViewPath).constFirst();
    QCOMPARE(sent.query.queryItemValue(QStringLiteral("jsonstar"), QUrl::FullyDecoded), QStringLiteral("Sant'Agata de' Goti"));
}

void TestContentClient::fetchOutcomes_data()
{
    QTest::addColumn<ReplayNetwork::Answer>("answer");
    // The status travels as an int, matched by the cast in fetchOutcomes().
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("stored");
    using A = ReplayNetwork::Answer;
    using S = ContentFetch::Status;
    const QString failed = QStringLiteral("Contenuto non disponibile.");
    const QString missing = QStringLiteral("Nessuna informazione trovata");
    QTest::newRow("node") << A::json(R"({"status":"OK","title":"Vento"})") << int(S::Loaded) << "" << true;
    QTest::newRow("node without status") << A::json(R"({"title":"Vento"})") << int(S::Loaded) << "" << true;
    // A missing node is an answer, not a failure: it has a notice of its own and still replaces
    // the stored item, as the null row does. Only the Failed rows leave the store alone.
    QTest::newRow("no such node") << A::json(R"({"status":"KO"})") << int(S::Missing) << missing << true;
    QTest::newRow("null") << A::json("null") << int(S::Missing) << missing << true;
    QTest::newRow("not JSON") << A::json("<html>") << int(S::Failed) << failed << false;
    QTest::newRow("HTTP error") << A::httpError(503) << int(S::Failed) << failed << false;
    QTest::newRow("dropped") << A::dropped() << int(S::Failed) << failed << false;
}

void TestContentClient::fetchOutcomes()
{
    QFETCH(ReplayNetwork::Answer, answer);
    SharedStore &store = *m_replayed->app().sharedStore();
    // The item and the alias it belongs to are set together, because storedItemFor() is asked by
    // alias. After the fetch exactly one of "prima" and "vento_L2" must own the item: for
    // "dropped" it is still "prima", for "node" it is "vento_L2".
    store.setValue(StoreKeys::currentItemDecodedToRest, QJsonObject{{"title", "prima"}});
    store.setValue(ContentClient::ItemAliasKey, QStringLiteral("prima"));
    m_replay->enqueue(ViewPath, answer);
    ContentFetch fetch;
    fetch.setServer(ContentServer::of(m_replayed->app()), &store);
    fetch.callRestService(QStringLiteral("vento_L2"), QStringLiteral("vento_L2"));
    // Must hold before the event loop runs. If busy() were set later, the wait on the next line
    // would pass at once with nothing answered.
    QVERIFY(fetch.busy());
    QTRY_VERIFY(!fetch.busy());
    QTEST(int(fetch.status()), "status");
    QTEST(fetch.notice(), "notice");
    QFETCH(bool, stored);
    // A failure keeps the item before, and says which node that is.
    QCOMPARE(ContentClient::storedItemFor(store, QStringLiteral("vento_L2")).has_value(), stored);
    QCOMPARE(ContentClient::storedItemFor(store, QStringLiteral("prima")).has_value(), !stored);
}

void TestContentClient::onlyTheLatestFetchIsAnswered()
{
    m_replay->enqueue("node_alias=uno", ReplayNetwork::Answer::json(R"({"title":"uno"})").hold());
    // The earlier request gets a good answer and the later one an error, so a stale answer let
    // through could not be mistaken for the right one: it would raise the answers count and fill
    // the store.
    m_replay->enqueue("node_alias=due", ReplayNetwork::Answer::httpError(500).hold());
    SharedStore &store = *m_replayed->app().sharedStore();
    ContentFetch fetch;
    fetch.setServer(ContentServer::of(m_replayed->app()), &store);
    QSignalSpy answers(&fetch, &ContentFetch::popolateInfo);
    QSignalSpy failures(&fetch, &ContentFetch::requestFailed);
    fetch.callRestService(QStringLiteral("uno"), QStringLiteral("uno"));
    fetch.callRestService(QStringLiteral("due"), QStringLiteral("due"));
    QCOMPARE(fetch.alias(), QStringLiteral("due"));
    // The earlier place answers late: dropped, nothing stored, still waiting for the later one.
    QVERIFY(m_replay->release("node_alias=uno"));
    QTRY_COMPARE(m_replay->inFlight("node_alias=uno"), 0);
    // Runs what is still queued after the reply has ended, so the checks for "nothing happened"
    // below do not merely come too early.
    QCoreApplication::processEvents();
    QCOMPARE(answers.size(), 0);
    QVERIFY(fetch.busy());
    QVERIFY(!store.contains(StoreKeys::currentItemDecodedToRest));
    QVERIFY(m_replay->release("node_alias=due"));
    QTRY_COMPARE(failures.size(), 1);
    QVERIFY(fetch.failed());
    QCOMPARE(answers.size(), 0);
}

void TestContentClient::retryAsksTheSameAgain()
{
    // Two answers under one key are used in the order they were queued: the first ask is dropped,
    // the retry gets the JSON.
    m_replay->enqueue(ViewPath, ReplayNetwork::Answer::dropped());
    m_replay->enqueue(ViewPath, ReplayNetwork::Answer::json(R"({"title":"ok"})"));
    ContentFetch fetch;
    // No store is given here; the result is read from the fetch itself through decodedRest().
    fetch.setServer(ContentServer::of(m_replayed->app()));
    fetch.callRestService(QStringLiteral("15001"), QStringLiteral("Sant'Agata de' Goti"));
    QTRY_VERIFY(fetch.failed());
    QCOMPARE(fetch.spoken(), QStringLiteral("Contenuto non disponibile. Riprova"));
    fetch.retry();
    QVERIFY(fetch.busy());
    QTRY_COMPARE(fetch.status(), ContentFetch::Status::Loaded);
    const QList<ReplayNetwork::Sent> sent = m_replay->sent(ViewPath);
    QCOMPARE(sent.size(), 2);
    // Equal URLs show that retry() kept both the alias and the jsonstar value of the failed ask.
    QCOMPARE(sent.at(1).url, sent.at(0).url);
    QCOMPARE(fetch.decodedRest()[QLatin1String("title")].toString(), QStringLiteral("ok"));
}

// Runs on a QCoreApplication without any GUI, so BasicMapHomeView is used here as a plain object
// and has to work without a window.
QTEST_GUILESS_MAIN(TestContentClient)
#include "tst_contentclient.moc"
