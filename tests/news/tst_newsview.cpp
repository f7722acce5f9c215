/*
 * Runs NewsView without a window against a sandbox server, and checks it through its own getters,
 * the bus events, the server's journals and the addresses given to the URL opener. Each test gets
 * a new server, app, view stack and event log from init() and then builds its view with make().
 * Some tests wait for the item the sandbox answers with, others hand one to popolateInfo()
 * themselves. The login tests play the web page's part: they fetch the redirect for loginPageUrl()
 * and pass it to the view.
 */
#include "SandboxLogin.h"
#include "core/BusEvents.h"
#include "core/SocialNetworkClient.h"
#include "core/StoreKeys.h"
#include "screens/news/NewsView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/EventLog.h"
#include "support/TestApp.h"

#include "Content.h"
#include "SandboxServer.h"
#include "Shortener.h"
#include "SocialNetwork.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// The events given to each test's log. The video tests compare the whole list that take() returns,
// so a name added here can change what they must expect.
const QStringList Events = {BusEvents::hideBtnReturnHome, BusEvents::showBtnReturnHome, BusEvents::hideBtnMappa,
                            BusEvents::hideBtnRicerca,    BusEvents::showBtnMappa,      BusEvents::showBtnRicerca,
                            BusEvents::closeYouTubePlayer};
// In the shared store from the press on a share until the login ends, by our redirect or by
// closeFacebookLogin.
const QString LoginKey = StoreKeys::previusStateComunicazioni;

} // namespace

// The mayor's news on the sandbox: what it asks for and shows, its video, and its shares.
class TestNewsView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void requestsAndShowsTheNews();
    void controlsByItem_data();
    void controlsByItem();
    void videoPlaysOverTheNews();
    void videoOnAndroidPushesThePlayer();
    void videoShareAfterAFreshLoginPostsTheWatchLink();
    void failedPostShowsTheErrorBox_data();
    void failedPostShowsTheErrorBox();
    void failedOrCancelledLoginPostsNothing();
    void closeFacebookLoginClosesTheLoginPage();
    void twoTwitterPressesAskForTwoKeywords();
    void failingShortenerOpensNothing_data();
    void failingShortenerOpensNothing();
    void linksOpenTheirProgram_data();
    void linksOpenTheirProgram();
    void copyLinkPutsTheLinkAndTextOnTheClipboard();

private:
    std::unique_ptr<NewsView> make(const QString &name = QStringLiteral("Borgo d'Allodra"),
                                   const QString &id = QStringLiteral("A001"));
    void logIn(NewsView &view);
    QList<SocialNetwork::Post> posts() const { return SocialNetwork::of(*m_server)->journal(); }
    SharedStore &store() { return *m_app->app().sharedStore(); }

    std::unique_ptr<SandboxServer> m_server;
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<ViewStack> m_tab;
    std::unique_ptr<EventLog> m_events;
};

// Qt Test calls this before each test and each data row, so faults, logins and journals do not
// carry over.
void TestNewsView::init()
{
    m_server = std::make_unique<SandboxServer>();
    // Port 0 lets the system choose a free port. It is known only after listen(), so the settings
    // are built afterwards.
    QVERIFY(m_server->listen(0));
    m_app = std::make_unique<TestApp>(Settings::defaults(m_server->port()));
    // The clock must move only when a test advances it: the Twitter test expects keywords exact to
    // the millisecond.
    m_app->driveClock();
    m_tab = std::make_unique<ViewStack>(ScreenId::NewsView);
    m_events = std::make_unique<EventLog>(m_app->app().bus(), Events);
}

// Returns a started view whose request is already on its way. The view is handed plain pointers to
// the fixture's app and stack, so a test keeps it as a local, gone before the next init() replaces
// them.
std::unique_ptr<NewsView> TestNewsView::make(const QString &name, const QString &id)
{
    // Stored before start(), because the title, idElement and the request are built from the name
    // and the id: "Borgo d'Allodra" and "A001" give the alias "Borgo d'Allodra_A001".
    m_app->app().encryptedStore().setTexts({{StoreKeys::nomeComuneSelezionato, name}, {StoreKeys::idComuneSelezionato, id}});
    auto view = std::make_unique<NewsView>();
    view->setApp(&m_app->app());
    view->setNavigator(m_tab.get());
    view->start();
    return view;
}

// Needs an open login page, so press a share button first. A failed QVERIFY returns from this
// helper only; the calling test runs on.
void TestNewsView::logIn(NewsView &view)
{
    const QUrl redirect = sandboxLoginRedirect(m_app->network, view.loginPageUrl());
    QVERIFY(redirect.isValid());
    view.loginPage_locationChangeHandler(redirect);
}

void TestNewsView::requestsAndShowsTheNews()
{
    // Put there so that the check below proves the view removes it.
    store().setValue(StoreKeys::previusStateGuida, "Guida");
    auto view = make();
    QCOMPARE(view->_titolo, QStringLiteral("Comune Di Borgo d'Allodra"));
    QCOMPARE(view->idElement, QStringLiteral("Borgo d'Allodra_A001"));
    QVERIFY(!m_tab->actionBarVisible());
    QVERIFY(!store().contains(StoreKeys::previusStateGuida));
    QVERIFY(view->busyIndicatorVisible());

    // The answer arrives while this wait spins the event loop; a filled description shows that the
    // item has been taken in.
    QTRY_VERIFY_WITH_TIMEOUT(!view->descrizione().isEmpty(), 5000);
    const HttpRequest asked = m_server->recorded(QString::fromLatin1(Content::ViewPath)).constLast();
    QCOMPARE(asked.query.queryItemValue("node_alias", QUrl::FullyDecoded), QStringLiteral("Borgo d'Allodra_A001"));
    QCOMPARE(asked.query.queryItemValue("jsonstar", QUrl::FullyDecoded), QStringLiteral("Borgo d'Allodra"));
    // Only the path is compared, since the port differs from run to run.
    QCOMPARE(view->thumbnail().path(), QStringLiteral("/video-img/vi/aLd0rA-bor1/2.jpg"));
    QCOMPARE(view->telefono(), QStringLiteral("+39 0824 410100"));
    QVERIFY(store().value(StoreKeys::currentItemDecodedToRest).toJsonObject().contains("field_video"));
    // The indicator turns until the thumbnail has loaded.
    QVERIFY(view->busyIndicatorVisible());
    // No scene loads the image here, so the test reports the loaded thumbnail itself.
    view->imgVideo_completeHandler();
    QVERIFY(!view->busyIndicatorVisible());
}

void TestNewsView::controlsByItem_data()
{
    QTest::addColumn<QJsonValue>("item");
    QTest::addColumn<bool>("noVideo");
    QTest::addColumn<bool>("shareButtons");
    QTest::addColumn<bool>("busy");

    // With a video the indicator is still on after filling, because the thumbnail is still to
    // come; the next row has nothing to load and stops it.
    QTest::newRow("video") << QJsonValue(QJsonObject{{"field_video", "v1"}}) << false << true << true;
    QTest::newRow("no video") << QJsonValue(QJsonObject{{"description", "x"}}) << true << false << false;
    // No object: nothing is filled and the indicator stops; the notice says nothing was found.
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << false << false;
}

void TestNewsView::controlsByItem()
{
    QFETCH(QJsonValue, item);
    QFETCH(bool, noVideo);
    QFETCH(bool, shareButtons);
    QFETCH(bool, busy);
    // make() also sends a request. The server gets the same item, so that a late answer cannot
    // fill in a different one; for null, toObject() gives an empty object.
    Content::of(*m_server)->setNode("Borgo d'Allodra_A001", item.toObject());
    auto view = make();
    view->popolateInfo(item);
    QCOMPARE(view->txtNoVideoVisible(), noVideo);
    QCOMPARE(view->socialVideoVisible(), shareButtons);
    QCOMPARE(view->busyIndicatorVisible(), busy);
    // A tap on the missing video does nothing.
    view->imgVideo_clickHandler();
    // The share buttons show only in the row with a video, so the same flag tells whether the tap
    // may open the player.
    QCOMPARE(view->currentState(), shareButtons ? QStringLiteral("ViewVideo") : QStringLiteral("Base"));
}

void TestNewsView::videoPlaysOverTheNews()
{
    auto view = make();
    view->popolateInfo(QJsonObject{{"field_video", "v1"}});
    // Drops what building and filling the view has logged, so that the next take() holds the tap's
    // events alone.
    m_events->take();
    // d = 1.5, a 300 x 400 view on a 700-pixel stage, a 40-pixel close button.
    view->imgVideo_clickHandler();
    QCOMPARE(view->currentState(), QStringLiteral("ViewVideo"));
    QCOMPARE(view->pageUrl(), view->_urlVideo);
    QVERIFY(view->pageUrl().toString().endsWith("/video/embed/v1?autoplay=1"));
    QVERIFY(!view->busyIndicatorVisible());
    // Order and number both count: the return button is hidden first and then once more at the
    // end.
    QCOMPARE(m_events->take(), (QStringList{"hideBtnReturnHome:", "hideBtnMappa:", "hideBtnRicerca:", "hideBtnReturnHome:"}));
    // The width depends on whether a video was opened before in this view. 300 x 1.5 is 450: the
    // first page stays 47 below that at 403, the later one 45 below at 405.
    QCOMPARE(view->videoPageRect(700, 1.5, 300, 400, 40), QRectF(10, 70, 403, 510));

    view->imgCloseViewVideo_clickHandler();
    QCOMPARE(view->currentState(), QStringLiteral("Base"));
    QVERIFY(view->pageUrl().isEmpty());
    QCOMPARE(m_events->take(), (QStringList{BusEvents::showBtnMappa, BusEvents::showBtnRicerca, BusEvents::showBtnReturnHome}));

    // A later video gets a new page, with the narrower margin; leaving the view closes it.
    view->imgVideo_clickHandler();
    QCOMPARE(view->videoPageRect(700, 1.5, 300, 400, 40).width(), 405.0);
    m_events->take();
    // Leaving clears the page as the close button does, but none of the three show events is sent.
    view->viewHidden();
    QVERIFY(view->pageUrl().isEmpty());
    QCOMPARE(m_events->take(), QStringList{BusEvents::closeYouTubePlayer});
}

void TestNewsView::videoOnAndroidPushesThePlayer()
{
    // Set before the tap, which chooses by device between the page over the news and a separate
    // view on the stack.
    m_app->device.current.makerText = QStringLiteral("Android Allodra Phone");
    auto view = make();
    view->popolateInfo(QJsonObject{{"field_video", "v1"}});
    m_events->take();
    view->imgVideo_clickHandler();
    QCOMPARE(m_tab->currentView(), QStringLiteral("YouTubePlayer"));
    QCOMPARE(m_tab->currentPayload(), QStringLiteral("v1"));
    // The player is a view of its own that gets the video's id as payload, so the news stays in
    // its base state and only the return button is hidden.
    QCOMPARE(view->currentState(), QStringLiteral("Base"));
    QVERIFY(!view->busyIndicatorVisible());
    QCOMPARE(m_events->take(), QStringList{"hideBtnReturnHome:"});
}

void TestNewsView::videoShareAfterAFreshLoginPostsTheWatchLink()
{
    auto view = make();
    // Waits for the sandbox's own item: the link expected below holds its video id.
    QTRY_VERIFY_WITH_TIMEOUT(view->hasVideo(), 5000);
    view->btnFacebookVideo_clickHandler();
    // The two flags keep which share was asked for while the login page is open, so the right one
    // can be posted after the redirect.
    QVERIFY(view->_shareVideo && !view->_shareDescrizione);
    const QUrlQuery asked(view->loginPageUrl());
    QCOMPARE(asked.queryItemValue("scope"), QStringLiteral("publish_stream"));
    QCOMPARE(asked.queryItemValue("client_id"), m_app->app().settings().socialAppId);
    QCOMPARE(store().text(LoginKey), QStringLiteral("LoginFacebook"));
    QVERIFY(posts().isEmpty());

    // The redirect alone sends the waiting share; no second press is needed.
    logIn(*view);
    QVERIFY(view->loginPageUrl().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(view->titleWindow1()->shown(), 5000);
    QCOMPARE(view->titleWindow1()->title(), QStringLiteral("Facebook!!"));
    QCOMPARE(view->titleWindow1()->text(), QStringLiteral("Messaggio creato!!"));
    QCOMPARE(posts().size(), 1);
    const SocialNetwork::Post post = posts().constFirst();
    QVERIFY(post.tokenValid);
    const QString base = m_server->baseUrl();
    // The list is compared in order, and the text's share below reads the message at index 6. The
    // journal keeps the token as an empty text, so tokenValid is what tells that it was good.
    QCOMPARE(post.parameters, (QList<std::pair<QString, QString>>{{"access_token", ""},
                                                                  {"link", base + "/allodra"},
                                                                  {"picture", base + "/allodra/icon76.png"},
                                                                  {"name", "Allodra"},
                                                                  {"caption", "Borgo d'Allodra"},
                                                                  {"description", "Comunicazione del Sindaco"},
                                                                  {"message", "COMUNICAZIONE DEL SINDACO DI BORGO D'ALLODRA\n\r"
                                                                                  + base + "/video/watch?v=aLd0rA-bor1"}}));
    // The key went with the login page that our redirect ended: the back key is free again.
    QVERIFY(!store().contains(LoginKey));

    // The login holds: the text's share posts at once, its characters without the formatting.
    view->titleWindow1()->close();
    view->btnFacebookDescrizione_clickHandler();
    QVERIFY(view->loginPageUrl().isEmpty());
    // Two posts in all: the video's from above and this one.
    QTRY_COMPARE_WITH_TIMEOUT(posts().size(), 2, 5000);
    const QString message = posts().constLast().parameters.value(6).second;
    QVERIFY2(message.startsWith("COMUNICAZIONE DEL SINDACO DI BORGO D'ALLODRA\n\rCare concittadine"), qPrintable(message));
    QVERIFY(!message.contains('<'));
    QVERIFY(message.contains("per l'allerta arancione di domani"));
}

void TestNewsView::failedPostShowsTheErrorBox_data()
{
    // An empty fault makes the social network itself refuse the post; the others are faults the
    // server applies to the /graph path.
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("the graph refuses") << QByteArray();
    QTest::newRow("HTTP 500") << QByteArray(R"({"path":"/graph","kind":"error"})");
    QTest::newRow("dropped") << QByteArray(R"({"path":"/graph","kind":"drop"})");
}

void TestNewsView::failedPostShowsTheErrorBox()
{
    QFETCH(QByteArray, fault);
    auto view = make();
    view->popolateInfo(QJsonObject{{"field_video", "v1"}, {"description", "Testo"}});
    // The first share logs in and must succeed, so that the failure below meets a post and not the
    // login.
    view->btnFacebookDescrizione_clickHandler();
    logIn(*view);
    QTRY_VERIFY_WITH_TIMEOUT(view->titleWindow1()->shown(), 5000);
    // Without this the next wait for shown() would be satisfied at once by the box of the first
    // post.
    view->titleWindow1()->close();

    if (fault.isEmpty())
        SocialNetwork::of(*m_server)->setFeedFails(true);
    else
        QVERIFY(m_server->setFaultFromJson(fault));
    view->btnFacebookVideo_clickHandler();
    QTRY_VERIFY_WITH_TIMEOUT(view->titleWindow1()->shown(), 5000);
    QCOMPARE(view->titleWindow1()->text(), QStringLiteral("Errore nella creazione del messaggio!!"));
}

void TestNewsView::failedOrCancelledLoginPostsNothing()
{
    auto view = make();
    view->popolateInfo(QJsonObject{{"description", "Testo"}});
    view->btnFacebookDescrizione_clickHandler();
    // First round: the user cancels in the dialog, which is the false at the end. Second round:
    // the user confirms, but the server fails the login.
    view->loginPage_locationChangeHandler(sandboxLoginRedirect(m_app->network, view->loginPageUrl(), false));
    QVERIFY(view->loginPageUrl().isEmpty());
    SocialNetwork::of(*m_server)->setLoginFails(true);
    // The cancelled attempt left no login, so this press opens the login page again.
    view->btnFacebookDescrizione_clickHandler();
    view->loginPage_locationChangeHandler(sandboxLoginRedirect(m_app->network, view->loginPageUrl(), true));
    // Looks at the requests the server received, not at the posts it journalled, so even a refused
    // post would show up.
    QVERIFY(m_server->recorded("/graph").isEmpty());
    QVERIFY(!view->titleWindow1()->shown());
}

void TestNewsView::closeFacebookLoginClosesTheLoginPage()
{
    auto view = make();
    view->popolateInfo(QJsonObject{{"description", "Testo"}});
    view->btnFacebookDescrizione_clickHandler();
    // Kept because closing empties loginPageUrl(), and the late redirect below is fetched from
    // this address.
    const QUrl dialog = view->loginPageUrl();
    QVERIFY(!dialog.isEmpty());
    // The dialog's own steps leave the page open.
    view->loginPage_locationChangeHandler(QUrl(m_server->baseUrl() + "/social/dialog/oauth/confirm"));
    QCOMPARE(view->loginPageUrl(), dialog);

    m_app->app().dispatchEvent(BusEvents::closeFacebookLogin);
    QVERIFY(view->loginPageUrl().isEmpty());
    QVERIFY(!store().contains(LoginKey));
    // A redirect of the closed login is not trusted.
    const QUrl redirect = sandboxLoginRedirect(m_app->network, dialog);
    view->loginPage_locationChangeHandler(redirect);
    SocialNetworkClient &client = SocialNetworkClient::of(m_app->app());
    // True means the client recognises the address as its redirect; it still takes no login from
    // it, as the next line checks.
    QVERIFY(client.handleLoginLocation(redirect));
    QVERIFY(!client.loggedIn());
    QVERIFY(m_server->recorded("/graph").isEmpty());
}

void TestNewsView::twoTwitterPressesAskForTwoKeywords()
{
    auto view = make();
    QTRY_VERIFY_WITH_TIMEOUT(view->hasVideo(), 5000);
    // Read before the first press, because the keyword ends in the clock's milliseconds: a first
    // press at 1000 gives 4am4ib1000, and the second, 1250 later, 4am4ib2250.
    const qint64 first = m_app->clock.now().toMSecsSinceEpoch();
    view->btnTwitterVideo_clickHandler();
    m_app->clock.advance(1250);
    view->btnTwitterVideo_clickHandler();
    QTRY_COMPARE_WITH_TIMEOUT(m_app->urlOpener.opened.size(), 2, 5000);

    const QList<Shortener::Call> calls = Shortener::of(*m_server)->journal();
    QCOMPARE(calls.size(), 2);
    // The two requests may reach the service in either order.
    QSet<QString> keywords;
    for (const Shortener::Call &call : calls) {
        keywords.insert(call.keyword);
        QCOMPARE(call.longUrl, view->_urlVideo.toString(QUrl::FullyEncoded));
    }
    QCOMPARE(keywords, (QSet<QString>{"4am4ib" + QString::number(first), "4am4ib" + QString::number(first + 1250)}));
    // The tweet shortens the embed address, while the Facebook share posts the watch link.
    QVERIFY(calls.at(0).longUrl.endsWith("/video/embed/aLd0rA-bor1?autoplay=1"));
    QSet<QString> shortLinks;
    for (const QUrl &opened : std::as_const(m_app->urlOpener.opened)) {
        QCOMPARE(opened.path(), QStringLiteral("/tweet/intent/tweet"));
        const QUrlQuery q(opened);
        QCOMPARE(q.queryItemValue("text", QUrl::FullyDecoded), QStringLiteral("Comune Di Borgo d'Allodra"));
        QCOMPARE(q.queryItemValue("hashtags"), QStringLiteral("Allodra"));
        shortLinks.insert(q.queryItemValue("url", QUrl::FullyDecoded));
    }
    QCOMPARE(shortLinks, (QSet<QString>{calls.at(0).shortUrl, calls.at(1).shortUrl}));
    // shortURL holds one link only, and which of the two depends on the order of the answers.
    QVERIFY(shortLinks.contains(view->shortURL));
}

void TestNewsView::failingShortenerOpensNothing_data()
{
    QTest::addColumn<QString>("failure");
    // A row uses either a failure reported by the shortener itself or a fault that the server
    // applies to its path.
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("v3 failure") << "RATE_LIMIT_EXCEEDED" << QByteArray();
    QTest::newRow("HTTP 500") << "" << QByteArray(R"({"path":"/shortener","kind":"error"})");
    QTest::newRow("invalid body") << "" << QByteArray(R"({"path":"/shortener","kind":"invalid"})");
    QTest::newRow("truncated") << "" << QByteArray(R"({"path":"/shortener","kind":"truncate"})");
}

void TestNewsView::failingShortenerOpensNothing()
{
    QFETCH(QString, failure);
    QFETCH(QByteArray, fault);
    auto view = make();
    QTRY_VERIFY_WITH_TIMEOUT(view->hasVideo(), 5000);
    Shortener::of(*m_server)->setFailure(failure);
    if (!fault.isEmpty())
        QVERIFY(m_server->setFaultFromJson(fault));
    // Made after the news has arrived, so that its answer is not the one caught, and before the
    // press, so that the shortener's is not missed.
    QSignalSpy answered(&m_app->network, &QNetworkAccessManager::finished);
    view->btnTwitterVideo_clickHandler();
    // Before the answer nothing would have opened in any case, so the checks below mean something
    // only after it.
    QVERIFY(answered.wait(5000));
    QCoreApplication::processEvents();
    QVERIFY(m_app->urlOpener.opened.isEmpty());
    QVERIFY(view->shortURL.isEmpty());
    QVERIFY(!view->titleWindow1()->shown());
}

void TestNewsView::linksOpenTheirProgram_data()
{
    QTest::addColumn<QJsonObject>("item");
    QTest::addColumn<QString>("opened"); // empty: nothing opens

    // The spaces are dropped and the plus sign stays.
    QTest::newRow("telephone") << QJsonObject{{"field_telefono", "+39 0824 410100"}} << "tel:+390824410100";
    QTest::newRow("web site") << QJsonObject{{"field_sito", "https://comune.example.it/"}} << "https://comune.example.it/";
    QTest::newRow("no web page") << QJsonObject{{"field_sito", "javascript:alert(1)"}} << "";
    // The question mark and the equals sign are escaped, so "cc=boss" stays part of the address
    // and does not become a mail header.
    QTest::newRow("e-mail with a query") << QJsonObject{{"field_email", "pc@comune.example.it?cc=boss"}}
                                         << "mailto:pc@comune.example.it%3Fcc%3Dboss";
}

void TestNewsView::linksOpenTheirProgram()
{
    QFETCH(QJsonObject, item);
    QFETCH(QString, opened);
    auto view = make();
    view->popolateInfo(item);
    // Each row fills one field but all three links are tapped, so the count below also shows that
    // the empty ones open nothing.
    view->txtTelefono_clickHandler();
    view->txtSitoInternet_clickHandler();
    view->txtEmail_clickHandler();
    QCOMPARE(m_app->urlOpener.opened.size(), opened.isEmpty() ? 0 : 1);
    if (!opened.isEmpty())
        QCOMPARE(m_app->urlOpener.opened.constFirst().toString(QUrl::FullyEncoded), opened);
}

void TestNewsView::copyLinkPutsTheLinkAndTextOnTheClipboard()
{
    auto view = make();
    // The markup arrives as entities: &lt;b&gt; first becomes <b> and is then removed, which
    // leaves "Scuole chiuse".
    view->popolateInfo(
        QJsonObject{{"field_video", "v1"}, {"description", "&lt;p&gt;Scuole &lt;b&gt;chiuse&lt;/b&gt;&lt;/p&gt;"}});
    view->btnCopiaLink_clickHandler();
    QCOMPARE(QGuiApplication::clipboard()->text(), "Comune Di Borgo d'Allodra - Comunicazione del Sindaco\nScuole chiuse\n"
                                                       + m_server->baseUrl() + "/video/watch?v=v1");
}

// The clipboard needs a QGuiApplication, so the guiless main would not do here.
QTEST_MAIN(TestNewsView)
#include "tst_newsview.moc"
