/*
 * Logs in through a dialog page and posts to the graph with the token that comes back. init() sets
 * the application id that login() puts into the dialog's address; handleLoginLocation() then
 * watches the page's addresses and keeps the token and its expiry, which postMessage() uses.
 * m_state marks a login in progress. The redirect, a cancel or a new application id clears it, so
 * a state is accepted once at most.
 */
#include "core/SocialNetworkClient.h"

#include "core/Allodra.h"
#include "net/Request.h"
#include "platform/Clock.h"

#include <QJsonObject>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace {

QString randomState()
{
    // 128 random bits, written as 32 hex digits. Byte order doesn't matter: the text is only
    // compared for equality.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

QUrl withoutQueryAndFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
}

} // namespace

SocialNetworkClient::SocialNetworkClient(QNetworkAccessManager *network, const Endpoints &endpoints, const Clock &clock,
                                         QObject *parent)
    : QObject(parent)
    , m_network(network)
    , m_endpoints(endpoints)
    , m_clock(clock)
{
}

SocialNetworkClient &SocialNetworkClient::of(Allodra &app)
{
    // The client is made as a direct child of the application, which is how later calls find it
    // and what deletes it.
    if (auto *client = app.findChild<SocialNetworkClient *>(QString(), Qt::FindDirectChildrenOnly))
        return *client;
    const Settings &s = app.settings();
    return *new SocialNetworkClient(app.network(), {s.socialLoginHost, s.socialRedirectUri, s.socialGraphHost}, app.clock(),
                                    &app);
}

bool SocialNetworkClient::init(const QString &appId)
{
    // A token belongs to the id it was given for, so a new id drops it and any login in progress.
    // The same id keeps both.
    if (appId != m_appId) {
        m_appId = appId;
        m_token.clear();
        m_state.clear();
    }
    return loggedIn();
}

bool SocialNetworkClient::loggedIn() const
{
    // At the very moment of expiry the login is already over.
    return !m_token.isEmpty() && (m_expires.isNull() || m_clock.now() < m_expires);
}

QUrl SocialNetworkClient::login(const QString &permission)
{
    // Overwriting the state makes a late redirect of an earlier dialog fail. A token already held
    // stays until a new one replaces it.
    m_state = randomState();
    return Net::joinUrl(m_endpoints.loginHost,
                        "/dialog/oauth?"
                            + Net::encodedQuery(
                                {{QStringLiteral("client_id"), m_appId},
                                 {QStringLiteral("redirect_uri"), m_endpoints.redirectUri.toString(QUrl::FullyEncoded)},
                                 {QStringLiteral("scope"), permission},
                                 {QStringLiteral("response_type"), QStringLiteral("token")},
                                 {QStringLiteral("display"), QStringLiteral("touch")},
                                 {QStringLiteral("state"), m_state}}));
}

bool SocialNetworkClient::isOurRedirect(const QUrl &url) const
{
    // An empty address is ruled out first, as it would equal an unset redirect address.
    return url.isValid() && withoutQueryAndFragment(url) == withoutQueryAndFragment(m_endpoints.redirectUri);
}

bool SocialNetworkClient::handleLoginLocation(const QUrl &url)
{
    if (!isOurRedirect(url))
        return false;
    // The token comes in the fragment, which no server sees; errors may come in the query.
    const QUrlQuery answer(url.fragment(QUrl::FullyEncoded));
    const QString token = answer.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded);
    const QString state = answer.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // Without the first test, an answer lacking a state would match when no login is in progress.
    const bool ours = !m_state.isEmpty() && state == m_state;
    // Cleared before the signal, so a slot sees the login ended and may start another.
    m_state.clear();
    if (!ours || token.isEmpty()) {
        emit loginFinished(false);
        return true;
    }
    m_token = token;
    bool numeric = false;
    const qint64 seconds = answer.queryItemValue(QStringLiteral("expires_in")).toLongLong(&numeric);
    // "3600" means one hour from now; a missing, unreadable, zero or negative value means no
    // expiry.
    m_expires = numeric && seconds > 0 ? m_clock.now().addSecs(seconds) : QDateTime();
    emit loginFinished(true);
    return true;
}

void SocialNetworkClient::cancelLogin()
{
    m_state.clear();
}

void SocialNetworkClient::postMessage(const QString &graphPath, const Net::QueryItems &parameters, QObject *context,
                                      const std::function<void(bool)> &done)
{
    // Here `done` runs before postMessage() returns; otherwise it runs when the request finishes.
    if (!loggedIn()) {
        done(false);
        return;
    }
    Net::QueryItems items{{QStringLiteral("access_token"), m_token}};
    items.append(parameters);
    RequestOptions options;
    options.decode = RequestOptions::Decode::Json;
    options.contentType = "application/x-www-form-urlencoded";
    // The slash stays unencoded, so "me/feed" remains two path segments.
    const QUrl url = Net::joinUrl(m_endpoints.graphHost, QUrl::toPercentEncoding(graphPath, "/"));
    Request *request = Request::post(m_network, url, Net::encodedQuery(items), options, context);
    connect(request, &Request::finished, context, [request, done] {
        const QJsonObject answer = request->json().toObject();
        // A successful request is not enough: the answer must be an object with a non-empty text
        // id and no "error".
        done(request->ok() && !answer.value(QLatin1String("id")).toString().isEmpty()
             && !answer.contains(QLatin1String("error")));
    });
}
