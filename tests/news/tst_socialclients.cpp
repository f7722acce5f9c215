/*
 * Runs the login, posting and link shortening code against a server that the test itself starts,
 * then reads back what that server received. A new server and a new social client are made for
 * each test and data row, so logins, journals and faults don't carry over; the network manager and
 * the fake clock are shared. A login goes through init(), login() for the dialog's address and
 * handleLoginLocation() for the redirect, and a post comes after that. The shortener needs no
 * object: its callback brings the link, or an empty string on failure.
 */
#include "SandboxLogin.h"

#include "core/SocialNetworkClient.h"
#include "core/UrlShortener.h"
#include "platform/fakes/FakeClock.h"

#include "SandboxServer.h"
#include "Shortener.h"
#include "SocialNetwork.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// The social network's and the shortener's clients on the sandbox: whose redirect ends a login,
// what a post carries, and which answers hold a short link.
class TestSocialClients : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loginOnTheDialogThenPost();
    void onlyOurRedirectEndsALogin_data();
    void onlyOurRedirectEndsALogin();
    void tokenExpires();
    void shortenOnTheSandbox_data();
    void shortenOnTheSandbox();
    void shortUrlOf_data();
    void shortUrlOf();

private:
    QString base() const { return m_server->baseUrl(); }
    std::optional<bool> post(const Net::QueryItems &parameters);

    std::unique_ptr<SandboxServer> m_server;
    QNetworkAccessManager m_network;
    FakeClock m_clock;
    std::unique_ptr<SocialNetworkClient> m_client;
};

void TestSocialClients::init()
{
    m_server = std::make_unique<SandboxServer>();
    // Port 0 lets the system pick a free port, so base() is known only from here on and the
    // endpoints below must be built after it.
    QVERIFY(m_server->listen(0));
    m_client =
        std::make_unique<SocialNetworkClient>(&m_network,
                                              SocialNetworkClient::Endpoints{QUrl(base() + "/social"),
                                                                             QUrl(base() + "/social/connect/login_success.html"),
                                                                             QUrl(base() + "/graph")},
                                              m_clock);
}

// Turns the callback into a return value by running the event loop for up to 5 seconds. No answer
// gives nullopt, which differs from a refused post's false, so a hanging request can't pass for a
// refusal.
std::optional<bool> TestSocialClients::post(const Net::QueryItems &parameters)
{
    std::optional<bool> result;
    m_client->postMessage("/me/feed", parameters, this, [&result](bool created) { result = created; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 5000))
        return std::nullopt;
    return result;
}

void TestSocialClients::loginOnTheDialogThenPost()
{
    QVERIFY(!m_client->init("123456789012345"));
    // No login: nothing is sent.
    QCOMPARE(post({{"message", "x"}}), std::optional<bool>(false));
    QVERIFY(m_server->recorded("/graph").isEmpty());

    const QUrl dialog = m_client->login("publish_stream");
    const QUrlQuery asked(dialog);
    QCOMPARE(dialog.path(), QStringLiteral("/social/dialog/oauth"));
    QCOMPARE(asked.queryItemValue("client_id"), QStringLiteral("123456789012345"));
    QCOMPARE(asked.queryItemValue("scope"), QStringLiteral("publish_stream"));
    QCOMPARE(asked.queryItemValue("response_type"), QStringLiteral("token"));
    QCOMPARE(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded), base() + "/social/connect/login_success.html");

    const QUrl redirect = sandboxLoginRedirect(m_network, dialog);
    QVERIFY(redirect.fragment().contains("access_token="));
    // The spy must exist before the redirect is handed over: the signal comes during that call,
    // and the count is read without waiting.
    QSignalSpy finished(m_client.get(), &SocialNetworkClient::loginFinished);
    QVERIFY(m_client->handleLoginLocation(redirect));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QVERIFY(m_client->init("123456789012345"));

    // The token travels in the body, with the parameters as given.
    QCOMPARE(post({{"name", "Allodra"}, {"message", "riga\n\rdue & tre"}}), std::optional<bool>(true));
    const QList<SocialNetwork::Post> journal = SocialNetwork::of(*m_server)->journal();
    QCOMPARE(journal.size(), 1);
    QVERIFY(journal.at(0).tokenValid);
    // The message was the second parameter given and is the third one received, so the body holds
    // one more ahead of it. Line breaks and the ampersand must arrive unchanged.
    QCOMPARE(journal.at(0).parameters.value(2), (std::pair<QString, QString>{"message", "riga\n\rdue & tre"}));
    const HttpRequest sent = m_server->recorded("/graph/me/feed").constLast();
    QVERIFY(!sent.rawTarget.contains("access_token"));

    // The graph refusing the post is a failure.
    SocialNetwork::of(*m_server)->setFeedFails(true);
    QCOMPARE(post({{"message", "x"}}), std::optional<bool>(false));

    // Another application id is another login.
    QVERIFY(!m_client->init("999999999999999"));
}

// Qt Test calls this before init() starts the server for the rows, and the state exists only after
// login(). The rows therefore hold placeholders that the test fills in.
void TestSocialClients::onlyOurRedirectEndsALogin_data()
{
    QTest::addColumn<QString>("location"); // {base}, {state} and {token} are filled in
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("loggedIn");

    const QString ours = QStringLiteral("{base}/social/connect/login_success.html");
    QTest::newRow("ours, with the token") << ours + "#access_token={token}&expires_in=60&state={state}" << true << true;
    // Our address ends the login in any case; it succeeds only with this login's state and a token
    // that isn't empty.
    QTest::newRow("ours, another login's state") << ours + "#access_token={token}&state=0000" << true << false;
    QTest::newRow("ours, no state") << ours + "#access_token={token}" << true << false;
    QTest::newRow("ours, refused") << ours + "?error=access_denied&error_reason=user_denied&state={state}" << true << false;
    QTest::newRow("ours, empty token") << ours + "#access_token=&state={state}" << true << false;
    QTest::newRow("another host") << "http://evil.example/social/connect/login_success.html#access_token={token}&state={state}"
                                  << false << false;
    QTest::newRow("another port") << "http://127.0.0.1:1/social/connect/login_success.html#access_token={token}&state={state}"
                                  << false << false;
    QTest::newRow("a longer path") << ours + ".evil#access_token={token}&state={state}" << false << false;
    QTest::newRow("the dialog's own page") << "{base}/social/dialog/oauth?client_id=1" << false << false;
}

void TestSocialClients::onlyOurRedirectEndsALogin()
{
    QFETCH(QString, location);
    QFETCH(bool, ends);
    QFETCH(bool, loggedIn);
    m_client->init("123456789012345");
    const QString state = QUrlQuery(m_client->login("publish_stream")).queryItemValue("state");
    QVERIFY(!state.isEmpty());
    location.replace("{base}", base()).replace("{state}", state).replace("{token}", "EAABtoken");
    QSignalSpy finished(m_client.get(), &SocialNetworkClient::loginFinished);
    // The result says that the location was our redirect, not that the login worked: a refusal
    // gives true here and false from loggedIn().
    QCOMPARE(m_client->handleLoginLocation(QUrl(location)), ends);
    QCOMPARE(finished.size(), ends ? 1 : 0);
    QCOMPARE(m_client->loggedIn(), loggedIn);
    QCOMPARE(m_client->loginInProgress(), !ends);
    // Once a login has ended, the same redirect again is no login.
    if (ends) {
        // Going to another id and back drops the login, so the replay starts logged out. The state
        // has been used up, and the old token must not be taken again.
        m_client->init("999999999999999");
        m_client->init("123456789012345");
        QVERIFY(m_client->handleLoginLocation(QUrl(location)));
        QVERIFY(!m_client->loggedIn());
    }
}

void TestSocialClients::tokenExpires()
{
    m_client->init("123456789012345");
    const QString state = QUrlQuery(m_client->login("publish_stream")).queryItemValue("state");
    QVERIFY(m_client->handleLoginLocation(
        QUrl(base() + "/social/connect/login_success.html#access_token=t&expires_in=60&state=" + state)));
    QVERIFY(m_client->init("123456789012345"));
    // The token lasts 60 seconds. After 59000 ms it still counts; 2000 ms more make 61000 ms, past
    // its end, and init() reports no login again.
    m_clock.advance(59000);
    QVERIFY(m_client->loggedIn());
    m_clock.advance(2000);
    QVERIFY(!m_client->init("123456789012345"));
}

// There are two ways to fail: the failure column makes the sandbox's shortener answer with an
// error of its own, and the fault column breaks the route's answer as a whole. Each of them must
// end in an empty link.
void TestSocialClients::shortenOnTheSandbox_data()
{
    QTest::addColumn<QString>("failure"); // a v3 failure the sandbox answers
    QTest::addColumn<QString>("fault");   // a fault kind on the route
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<bool>("shortened");

    const QString key = QStringLiteral("R_0123456789abcdef0123456789abcdef");
    QTest::newRow("shortened") << ""
                               << "" << key << true;
    QTest::newRow("v3 failure") << "RATE_LIMIT_EXCEEDED"
                                << "" << key << false;
    QTest::newRow("wrong key") << ""
                               << ""
                               << "R_nope" << false;
    QTest::newRow("HTTP 500") << ""
                              << "error" << key << false;
    QTest::newRow("invalid body") << ""
                                  << "invalid" << key << false;
    QTest::newRow("dropped") << ""
                             << "drop" << key << false;
}

void TestSocialClients::shortenOnTheSandbox()
{
    QFETCH(QString, failure);
    QFETCH(QString, fault);
    QFETCH(QString, apiKey);
    QFETCH(bool, shortened);
    Shortener::of(*m_server)->setFailure(failure);
    if (!fault.isEmpty())
        QVERIFY(m_server->setFaultFromJson(QStringLiteral(R"({"path":"/shortener","kind":"%1"})").arg(fault).toUtf8()));
    std::optional<QString> link;
    // The %20 and the query show whether the address is escaped exactly once: decoded it would
    // hold a space, escaped again it would hold %2520.
    const QUrl longUrl("http://127.0.0.1/video/embed/v%201?autoplay=1");
    UrlShortener::shorten(&m_network, {QUrl(base() + "/shortener"), "allodra", apiKey}, longUrl, "4am4ib42", this,
                          [&link](const QString &l) { link = l; });
    QTRY_VERIFY_WITH_TIMEOUT(link.has_value(), 5000);
    QCOMPARE(*link, shortened ? base() + "/s/4am4ib42" : QString());
    const HttpRequest sent = m_server->recorded("/shortener").constLast();
    QVERIFY(!sent.rawTarget.contains("apiKey"));
    // The journal is read only without a fault. Calls turned down for a wrong key or a set failure
    // must still be in it.
    if (fault.isEmpty()) {
        const Shortener::Call call = Shortener::of(*m_server)->journal().constLast();
        QCOMPARE(call.longUrl, longUrl.toString(QUrl::FullyEncoded));
        QCOMPARE(call.keyword, QStringLiteral("4am4ib42"));
    }
}

void TestSocialClients::shortUrlOf_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("link");
    QTest::newRow("v3 answer") << QByteArray(R"({"status_code":200,"data":{"url":"https://bit.example/x"}})")
                               << "https://bit.example/x";
    // The status inside the body decides, not the one of HTTP. Here data is also an array, where a
    // good answer has an object.
    QTest::newRow("failure with status 200 over HTTP")
        << QByteArray(R"({"status_code":500,"status_txt":"INVALID_APIKEY","data":[]})") << "";
    QTest::newRow("no link") << QByteArray(R"({"status_code":200,"data":{}})") << "";
    // The raw string needs the delimiter j, because the bracket and quote that close the script's
    // address would end a plain one.
    QTest::newRow("not a web link") << QByteArray(R"j({"status_code":200,"data":{"url":"javascript:alert(1)"}})j") << "";
    QTest::newRow("null") << QByteArray("null") << "";
}

void TestSocialClients::shortUrlOf()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, link);
    // QJsonDocument takes only an object or an array at the top, so the brackets let a bare null
    // through as the first element.
    QCOMPARE(UrlShortener::shortUrlOf(QJsonDocument::fromJson("[" + answer + "]").array().at(0)), link);
}

QTEST_GUILESS_MAIN(TestSocialClients)
#include "tst_socialclients.moc"
