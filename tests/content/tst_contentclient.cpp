#include "core/ContentClient.h"
#include "support/TestApp.h"
#include "views/BasicMapHomeView.h"
#include "views/home/HomeStartupContent.h"

#include "Content.h"
#include "SandboxServer.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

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
    void startupContentGivesTheWeatherLink();

private:
    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<TestApp> m_app;
};

void TestContentClient::init()
{
    m_server = std::make_unique<SandboxServer>();
    QVERIFY(m_server->listen(0));
    Settings settings = Settings::defaults(m_server->port());
    // A trailing slash on the base must not double the path separator.
    settings.contentServerUrl = QUrl(m_server->baseUrl() + QStringLiteral("/"));
    m_app = std::make_unique<TestApp>(settings);
}

void TestContentClient::valuesReachTheServerUnchanged_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("jsonstar");
    QTest::newRow("plain") << "vento_L2" << "vento_L2";
    QTest::newRow("spaces and apostrophes") << "15001" << "Sant'Agata de' Goti";
    QTest::newRow("news alias") << "Sant'Agata de' Goti_15001" << "Sant'Agata de' Goti";
    QTest::newRow("characters that would add parameters") << "a&keyapp=other" << "b&jsonstar=c;d=e";
    QTest::newRow("plus, hash, percent, question mark") << "1+1" << "50% #uno? /due";
    QTest::newRow("accents") << "Forlì" << "Città di Castello";
}

void TestContentClient::valuesReachTheServerUnchanged()
{
    QFETCH(QString, alias);
    QFETCH(QString, jsonstar);
    ContentRequest *request = ContentClient::callRestService(m_app->app(), alias, jsonstar, this);
    QSignalSpy done(request, &ContentRequest::httpRequestComplete);
    QVERIFY(done.wait());

    const QList<HttpRequest> received = m_server->recorded(ViewPath);
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().path, ViewPath);
    const QList<std::pair<QString, QString>> items = received.first().query.queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0), std::make_pair(QStringLiteral("node_alias"), alias));
    QCOMPARE(items.at(1), std::make_pair(QStringLiteral("keyapp"), QStringLiteral("allodra")));
    QCOMPARE(items.at(2), std::make_pair(QStringLiteral("jsonstar"), jsonstar));
    // Servers read "+" in a query as a space: it must travel encoded.
    QVERIFY(!received.first().rawTarget.contains('+'));
}

void TestContentClient::answers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<QString>("title");
    QTest::newRow("node") << QByteArray(R"({"status":"OK","title":"Vento"})") << 200 << true << "Vento";
    QTest::newRow("null decodes to no item") << QByteArray("null") << 200 << true << "";
    QTest::newRow("not JSON") << QByteArray("<html>errore</html>") << 200 << false << "";
    QTest::newRow("two values") << QByteArray("{} {}") << 200 << false << "";
    QTest::newRow("empty body") << QByteArray() << 200 << false << "";
    QTest::newRow("HTTP error") << QByteArray(R"({"title":"x"})") << 500 << false << "";
}

void TestContentClient::answers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    m_server->route(QStringLiteral("/fixed"), [body, status](const HttpRequest &) { return HttpResponse::json(body, status); });
    Settings settings = m_app->settings;
    settings.contentServerUrl = QUrl(m_server->baseUrl() + QStringLiteral("/fixed"));
    TestApp app(settings);

    ContentRequest *request = ContentClient::callRestService(app.app(), QStringLiteral("x"), QStringLiteral("x"), this);
    QSignalSpy done(request, &ContentRequest::httpRequestComplete);
    QSignalSpy failed(request, &ContentRequest::httpRequestError);
    QTRY_COMPARE(done.size() + failed.size(), 1);
    QFETCH(bool, completes);
    QCOMPARE(done.size(), completes ? 1 : 0);
    if (completes)
        QTEST(done.first().first().toJsonValue().toObject().value(QLatin1String("title")).toString(), "title");
}

void TestContentClient::startupContentGivesTheWeatherLink()
{
    BasicMapHomeView view;
    view.setApp(&m_app->app());
    QSignalSpy link(&view, &BasicMapHomeView::weatherLinkChanged);
    view.startupContent().request(QStringLiteral("15001"), QStringLiteral("Sant'Agata de' Goti"));
    QVERIFY(link.wait());
    const QString expected = m_server->baseUrl() + QStringLiteral("/Nodaris/meteo/15001.html");
    QCOMPARE(view.txtLinkPrevisoniMeteo(), expected);
    const HttpRequest sent = m_server->recorded(ViewPath).constFirst();
    QCOMPARE(sent.query.queryItemValue(QStringLiteral("jsonstar"), QUrl::FullyDecoded), QStringLiteral("Sant'Agata de' Goti"));
}

QTEST_GUILESS_MAIN(TestContentClient)
#include "tst_contentclient.moc"
