#include "core/BusEvents.h"
#include "screens/news/NewsView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"
#include "support/WebTestMain.h"

#include "Shortener.h"
#include "SocialNetwork.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The news's web pages in a real window (scripts/test runs this under Xvfb): the video over
// the news, and a share on the social network through its login page, where the user presses
// "Accedi". Offscreen the pages go to the browser, and that is what is checked.
class TestNewsPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void videoPlaysInTheEmbeddedPage();
    void shareThroughTheLoginPage();
    void tweetOpensTheIntentPage();

private:
    NewsView *news() const
    {
        const QList<NewsView *> all = m_run->window->findChildren<NewsView *>();
        return all.size() == 1 ? all.first() : nullptr;
    }
    QQuickItem *webPage(const QString &name) const { return m_run->item(name); }
    // Runs a script in the page; false when no web view runs it.
    bool run(QQuickItem *page, const QString &script);

    std::unique_ptr<RunningApp> m_run;
    bool m_webView = false;
};

void TestNewsPages::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
    m_run->window->show();
    m_run->mainStack()->push(ScreenId::Comunicazione, QString(), Transition::coverSlide(Transition::Down));
    QTRY_VERIFY_WITH_TIMEOUT(news() && news()->hasVideo(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!news()->busyIndicatorVisible(), 10000);
}

bool TestNewsPages::run(QQuickItem *page, const QString &script)
{
    bool ran = false;
    QMetaObject::invokeMethod(page, "runJavaScript", Q_RETURN_ARG(bool, ran), Q_ARG(QString, script),
                              Q_ARG(QVariant, QVariant()));
    return ran;
}

void TestNewsPages::videoPlaysInTheEmbeddedPage()
{
    news()->imgVideo_clickHandler();
    QTRY_VERIFY(webPage(QStringLiteral("videoWebPage")));
    QQuickItem *page = webPage(QStringLiteral("videoWebPage"));
    m_webView = page->property("available").toBool();
    if (m_webView) {
        QTRY_VERIFY_WITH_TIMEOUT(page->property("title").toString() == QLatin1String("Video incorporato"), 20000);
        QVERIFY(m_run->test->urlOpener.opened.isEmpty());
    } else {
        // Without a web view the browser plays the video's watch page.
        QTRY_COMPARE(m_run->test->urlOpener.opened, QList<QUrl>{news()->urlVideo});
    }
    QVERIFY(m_run->shot(m_webView ? QStringLiteral("news-video-webview.png") : QStringLiteral("news-video-browser.png")));
    news()->imgCloseViewVideo_clickHandler();
    QTRY_VERIFY(!webPage(QStringLiteral("videoWebPage")));
}

void TestNewsPages::shareThroughTheLoginPage()
{
    SocialNetwork &social = *SocialNetwork::of(m_run->server);
    social.setFeedFails(true);
    m_run->test->urlOpener.opened.clear();
    news()->btnFacebookVideo_clickHandler();
    QTRY_VERIFY(webPage(QStringLiteral("loginWebPage")));
    QQuickItem *page = webPage(QStringLiteral("loginWebPage"));
    if (!m_webView) {
        QTRY_COMPARE(m_run->test->urlOpener.opened, QList<QUrl>{news()->loginPageUrl()});
        QVERIFY(m_run->shot(QStringLiteral("news-login-browser.png")));
        m_run->app->dispatchEvent(BusEvents::closeFacebookLogin);
        QTRY_VERIFY(!webPage(QStringLiteral("loginWebPage")));
        QSKIP("no web view on this platform: the login page went to the browser");
    }
    QTRY_VERIFY_WITH_TIMEOUT(page->property("title").toString() == QLatin1String("Accedi"), 20000);
    // The engine draws a while after the title is known: wait for the dialog's own colours.
    const QPoint inPage = page->mapToScene(QPointF(page->width() / 2, 20)).toPoint();
    QTRY_VERIFY_WITH_TIMEOUT(m_run->window->grabWindow().pixelColor(inPage) != QColor(Qt::white), 10000);
    QVERIFY(m_run->shot(QStringLiteral("news-login-page.png")));

    // "Accedi": the dialog redirects to our address with the token; the post fails.
    QVERIFY(run(page, QStringLiteral("document.getElementById('accedi').click()")));
    QTRY_VERIFY_WITH_TIMEOUT(!webPage(QStringLiteral("loginWebPage")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(news()->titleWindow1()->shown(), 10000);
    QCOMPARE(news()->titleWindow1()->text(), QStringLiteral("Errore nella creazione del messaggio!!"));
    QVERIFY(m_run->shot(QStringLiteral("news-login-error.png")));
    news()->titleWindow1()->close();

    social.setFeedFails(false);
    news()->btnFacebookVideo_clickHandler(); // logged in: posted at once
    QTRY_VERIFY_WITH_TIMEOUT(news()->titleWindow1()->shown(), 10000);
    QCOMPARE(news()->titleWindow1()->text(), QStringLiteral("Messaggio creato!!"));
    QVERIFY(m_run->shot(QStringLiteral("news-login-created.png")));
    const SocialNetwork::Post post = social.journal().constLast();
    QVERIFY(post.tokenValid && post.created);
    QCOMPARE(post.parameters.size(), 7);
    QCOMPARE(post.parameters.at(6).second,
             "COMUNICAZIONE DEL SINDACO DI BORGO D'ALLODRA\n\r" + news()->urlVideo.toString(QUrl::FullyEncoded));
    news()->titleWindow1()->close();
    m_run->app->dispatchEvent(BusEvents::closeFacebookLogin);
}

void TestNewsPages::tweetOpensTheIntentPage()
{
    m_run->test->urlOpener.opened.clear();
    news()->btnTwitterVideo_clickHandler();
    QTRY_COMPARE_WITH_TIMEOUT(m_run->test->urlOpener.opened.size(), 1, 10000);
    const QUrl intent = m_run->test->urlOpener.opened.constFirst();
    const Shortener::Call call = Shortener::of(m_run->server)->journal().constLast();
    QCOMPARE(QUrlQuery(intent).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), call.shortUrl);
    QVERIFY(call.keyword.startsWith(QLatin1String("4am4ib")));
    if (!m_webView)
        return;
    // What the browser shows at that address, and where the short link leads.
    QQmlComponent component(&m_run->engine);
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Allodra.Core\nimport Allodra.Ui\n"
                      "Window { id: root; required property Allodra app; required property url address\n"
                      "  width: 480; height: 360; visible: true\n"
                      "  WebPageView { objectName: 'intent'; anchors.fill: parent; app: root.app; url: root.address } }",
                      QUrl(QStringLiteral("qrc:/news-intent.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue(m_run->app)}, {QStringLiteral("address"), intent}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *page = root->findChild<QQuickItem *>(QStringLiteral("intent"));
    QTRY_VERIFY_WITH_TIMEOUT(page->property("title").toString() == QLatin1String("Tweet"), 20000);
    // The engine draws a while after the title is known: wait for the page's own colours.
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT((shot = window->grabWindow()).pixelColor(10, 10) != QColor(Qt::white), 10000);
    const QString shots = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QVERIFY(shot.save(QDir(shots).filePath(QStringLiteral("news-tweet-intent.png"))));
}

ALLODRA_WEB_TEST_MAIN(TestNewsPages)

#include "tst_newspages.moc"
