/*
 * Walks through the news in the application's real window, loaded once for the whole run. The
 * tests depend on their order: newsWithAVideo() opens the view, the Facebook and Twitter tests go
 * on with that same view, and newsWithoutAVideo() changes the town and opens it anew. Controls are
 * looked up by name in the window and tapped where they can be reached; elsewhere the view's
 * handler is called directly. The server's journals and the URL opener's list also last from test
 * to test.
 */
#include "SandboxLogin.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "screens/news/NewsView.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/RunningApp.h"

#include "Shortener.h"
#include "SocialNetwork.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The real window on the sandbox: the mayor's news with and without a video, the video over
// it, a share on the social network through the login page and its boxes, a tweet.
class TestNewsWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newsWithAVideo();
    void facebookShareThroughTheLoginPage();
    void twitterShareOpensTheIntentPage();
    void newsWithoutAVideo();

private:
    // Null when the window holds no news view or more than one, for instance while an old one has
    // not gone yet; openNews() therefore waits for it.
    NewsView *news() const
    {
        const QList<NewsView *> all = m_run->window->findChildren<NewsView *>();
        return all.size() == 1 ? all.first() : nullptr;
    }
    void openNews();
    bool tapButton(const QString &name);

    std::unique_ptr<RunningApp> m_run;
};

void TestNewsWalk::initTestCase()
{
    m_run = std::make_unique<RunningApp>();
    m_run->storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    QVERIFY(m_run->load());
}

// Starts from the first screen whatever the test before left open. A wait that fails here returns
// from this helper only, not from the calling test.
void TestNewsWalk::openNews()
{
    m_run->mainStack()->popToFirst(Transition::slide(Transition::Right));
    // The old news must be off the stack before a new one is pushed.
    QTRY_COMPARE(m_run->mainStack()->depth(), 1);
    m_run->mainStack()->push(ScreenId::Comunicazione, QString(), Transition::coverSlide(Transition::Down));
    QTRY_VERIFY_WITH_TIMEOUT(news(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!news()->descrizione().isEmpty(), 10000);
}

// False when no such item is found, so that the caller's QVERIFY fails instead of a tap on a null
// item.
bool TestNewsWalk::tapButton(const QString &name)
{
    QQuickItem *button = m_run->item(name);
    if (!button)
        return false;
    m_run->tap(button);
    return true;
}

void TestNewsWalk::newsWithAVideo()
{
    openNews();
    QTRY_VERIFY_WITH_TIMEOUT(!news()->busyIndicatorVisible(), 10000); // the thumbnail has loaded
    QVERIFY(m_run->item(QStringLiteral("imgVideo")));
    QVERIFY(m_run->item(QStringLiteral("socialVideo")));
    // A lookup that finds nothing is how these tests check that a control is not on show.
    QVERIFY(!m_run->item(QStringLiteral("txtNoVideo")));
    QVERIFY(m_run->shot(QStringLiteral("news-video.png")));

    QVERIFY(tapButton(QStringLiteral("imgVideo")));
    QTRY_COMPARE(news()->currentState(), QStringLiteral("ViewVideo"));
    QVERIFY(m_run->item(QStringLiteral("groupVideo")));
    QVERIFY(m_run->shot(QStringLiteral("news-video-playing.png")));
    QVERIFY(tapButton(QStringLiteral("imgCloseViewVideo")));
    // The next two tests take over this view, so it must be back in its base state.
    QTRY_COMPARE(news()->currentState(), QStringLiteral("Base"));
}

void TestNewsWalk::facebookShareThroughTheLoginPage()
{
    SocialNetwork &social = *SocialNetwork::of(m_run->server);
    // The refusal comes first, so that one login serves to show both the error box and, later, the
    // success box.
    social.setFeedFails(true);
    NewsView *view = news();
    view->btnFacebookVideo_clickHandler(); // below the fold of the offscreen window
    QTRY_VERIFY(m_run->item(QStringLiteral("loginWebPage")));
    QVERIFY(m_run->shot(QStringLiteral("news-login.png")));
    // The test does the page's work: it fetches the redirect and hands it to the view, which then
    // posts the waiting share.
    view->loginPage_locationChangeHandler(sandboxLoginRedirect(m_run->test->network, view->loginPageUrl()));
    QTRY_VERIFY(!m_run->item(QStringLiteral("loginWebPage")));
    QTRY_VERIFY_WITH_TIMEOUT(view->titleWindow1()->shown(), 10000);
    QCOMPARE(view->titleWindow1()->text(), QStringLiteral("Errore nella creazione del messaggio!!"));
    QVERIFY(m_run->shot(QStringLiteral("news-facebook-error.png")));
    QVERIFY(tapButton(QStringLiteral("messageBoxClose")));
    // The error box must be gone, or the wait for the next box would end at once on this one.
    QTRY_VERIFY(!view->titleWindow1()->shown());

    // Logged in now: the next share posts at once.
    social.setFeedFails(false);
    view->btnFacebookVideo_clickHandler();
    QTRY_VERIFY_WITH_TIMEOUT(view->titleWindow1()->shown(), 10000);
    QCOMPARE(view->titleWindow1()->text(), QStringLiteral("Messaggio creato!!"));
    QVERIFY(m_run->shot(QStringLiteral("news-facebook-created.png")));
    // The refused post is journalled too: one refused and one created make two. No earlier test
    // may post in this run.
    QCOMPARE(social.journal().size(), 2);
    QCOMPARE(social.journal().constLast().parameters.size(), 7);
    QVERIFY(social.journal().constLast().created);
    QVERIFY(tapButton(QStringLiteral("messageBoxClose")));

    // The back button closes the login state the share left.
    m_run->app->dispatchEvent(BusEvents::closeFacebookLogin);
    QVERIFY(!m_run->app->sharedStore()->contains(StoreKeys::previusStateComunicazioni));
}

void TestNewsWalk::twitterShareOpensTheIntentPage()
{
    // The list is shared by the whole run, so it is emptied to let the count of one stand for this
    // tweet alone.
    m_run->test->urlOpener.opened.clear();
    news()->btnTwitterVideo_clickHandler();
    QTRY_COMPARE_WITH_TIMEOUT(m_run->test->urlOpener.opened.size(), 1, 10000);
    const QUrl intent = m_run->test->urlOpener.opened.constFirst();
    // The last call in the journal belongs to this press, so the address opened must carry its
    // short link.
    const QString shortLink = Shortener::of(m_run->server)->journal().constLast().shortUrl;
    QVERIFY(!shortLink.isEmpty());
    QCOMPARE(QUrlQuery(intent).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), shortLink);
    QCOMPARE(intent.path(), QStringLiteral("/tweet/intent/tweet"));
}

void TestNewsWalk::newsWithoutAVideo()
{
    // The application is already loaded: the new choice takes effect because openNews() builds a
    // new view. The name also has a letter outside ASCII.
    m_run->storeChoice(QStringLiteral("A005"), QStringLiteral("Zòcca"), QStringLiteral("ITA3"));
    openNews();
    // With no thumbnail to wait for, the indicator stops as soon as the item is filled in.
    QTRY_VERIFY(!news()->busyIndicatorVisible());
    QVERIFY(m_run->item(QStringLiteral("txtNoVideo")));
    QVERIFY(!m_run->item(QStringLiteral("imgVideo")));
    QVERIFY(!m_run->item(QStringLiteral("socialVideo")));
    // The text can still be shared; only the video's buttons go away.
    QVERIFY(m_run->item(QStringLiteral("btnFacebookDescrizione")));
    QVERIFY(m_run->shot(QStringLiteral("news-no-video.png")));
}

QTEST_MAIN(TestNewsWalk)
#include "tst_newswalk.moc"
