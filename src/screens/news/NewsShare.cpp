/*
 * Sends a news text to the social network, opens a tweet page or fills the clipboard. When the
 * client's init succeeds the post goes out at once; otherwise the login page's address is
 * published and the post waits in m_comune and m_text until loginFinished reports success. The
 * redirect and closeLogin both end in releaseLoginPage, which clears the stored state and the
 * address. Sharing needs setApp first, since m_app is used without a check; copy is static and
 * does not.
 */
#include "screens/news/NewsShare.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/SharedStore.h"
#include "core/SocialNetworkClient.h"
#include "core/UrlShortener.h"
#include "domain/NewsContent.h"
#include "platform/Clock.h"
#include "platform/UrlOpener.h"
#include "screens/shell/MessageBox.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString LoginKey = StoreKeys::previusStateComunicazioni;
const QString LoginFacebook = QStringLiteral("LoginFacebook");

} // namespace

NewsShare::NewsShare(QObject *parent)
    : QObject(parent)
    , m_resultBox(new MessageBox(true, QStringLiteral("Facebook!!"), QString(), this))
{
}

void NewsShare::shareOnFacebook(const QString &comune, const QString &text)
{
    // Kept in members because the post may go out only after the login, when this call has long
    // returned.
    m_comune = comune;
    m_text = text;
    SocialNetworkClient &client = SocialNetworkClient::of(*m_app);
    if (client.init(m_app->settings().socialAppId)) {
        postMessage();
        return;
    }
    // A share repeated during a login would otherwise leave the older connection alive, and a
    // single success would post twice.
    disconnect(m_login);
    m_login = connect(&client, &SocialNetworkClient::loginFinished, this, &NewsShare::loginFinished);
    m_loginPage = client.login(QStringLiteral("publish_stream"));
    emit loginPageChanged();
    m_app->sharedStore()->setValue(LoginKey, LoginFacebook);
}

void NewsShare::loginPageLocation(const QUrl &url)
{
    if (m_loginPage.isEmpty())
        return;
    // Our redirect ends the login page; the other addresses are the dialog's own steps.
    if (SocialNetworkClient::of(*m_app).handleLoginLocation(url))
        releaseLoginPage();
}

void NewsShare::loginFinished(bool success)
{
    // One result ends the wait, so a later loginFinished does not post the same text again.
    disconnect(m_login);
    if (success)
        postMessage();
}

void NewsShare::postMessage()
{
    SocialNetworkClient::of(*m_app).postMessage(QStringLiteral("/me/feed"),
                                                NewsContent::postParameters(m_app->settings(), m_comune, m_text), this,
                                                [this](bool created) { showResult(created); });
}

void NewsShare::showResult(bool created)
{
    m_resultBox->show(QStringLiteral("Facebook!!"),
                      created ? QStringLiteral("Messaggio creato!!") : QStringLiteral("Errore nella creazione del messaggio!!"));
}

void NewsShare::closeLogin()
{
    // A redirect after the page has gone is not trusted.
    if (!m_loginPage.isEmpty())
        SocialNetworkClient::of(*m_app).cancelLogin();
    // This gives up the waiting post: a loginFinished still to come would otherwise send the
    // stored text.
    disconnect(m_login);
    releaseLoginPage();
}

void NewsShare::releaseLoginPage()
{
    // The back key's state goes with the page, also when our redirect ended it.
    m_app->sharedStore()->setValue(LoginKey, QVariant());
    // closeLogin may run with no page open; the stored state is cleared all the same, but
    // loginPageChanged stays silent because the address did not change.
    if (m_loginPage.isEmpty())
        return;
    m_loginPage.clear();
    emit loginPageChanged();
}

void NewsShare::tweet(const QString &title, const QUrl &longUrl, std::function<void(const QString &)> shortened)
{
    const Settings &s = m_app->settings();
    const QString keyword = NewsContent::keyword(m_app->clock().now().toMSecsSinceEpoch());
    // The answer may come after tweet has returned, so the lambda owns its copy of the title and
    // the callback.
    UrlShortener::shorten(m_app->network(), {s.shortenerHost, s.shortenerLogin, s.shortenerApiKey}, longUrl, keyword, this,
                          [this, title, shortened = std::move(shortened)](const QString &link) {
                              if (link.isEmpty())
                                  return;
                              shortened(link);
                              m_app->urlOpener().openUrl(NewsContent::tweetUrl(m_app->settings().tweetIntentHost, title, link));
                          });
}

bool NewsShare::copy(const QString &text)
{
    // The cast gives null both when there is no application object and when it is not a graphical
    // one, so one test covers both.
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return false;
    gui->clipboard()->setText(text);
    return true;
}
