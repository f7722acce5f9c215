// The addresses the social network's login page goes to: a login succeeds only for our own
// redirect carrying the state of our login, and a token comes from nowhere else. "{STATE}" in
// the input stands for the state of the login in progress.
#include "Harness.h"

#include "core/SocialNetworkClient.h"
#include "platform/fakes/FakeClock.h"

#include <QNetworkAccessManager>
#include <QUrlQuery>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietQt();
    static QNetworkAccessManager network;
    static FakeClock clock;
    const QUrl redirect(QStringLiteral("http://127.0.0.1:18080/social/connect/login_success.html"));
    SocialNetworkClient client(&network,
                               {QUrl(QStringLiteral("http://127.0.0.1:18080/social")), redirect,
                                QUrl(QStringLiteral("http://127.0.0.1:18080/graph"))},
                               clock);
    client.init(QStringLiteral("123456789012345"));
    const QUrl dialog = client.login(QStringLiteral("publish_actions"));
    const QString state = QUrlQuery(dialog).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    if (state.isEmpty())
        std::abort();
    const QUrl location(QString::fromUtf8(fuzzBytes(data, size)).replace(QStringLiteral("{STATE}"), state));
    bool succeeded = false;
    QObject::connect(&client, &SocialNetworkClient::loginFinished, [&succeeded](bool ok) { succeeded = ok; });
    const bool ended = client.handleLoginLocation(location);
    // Our redirect is its scheme, host, port and path; "//" and "/./" in the path name the same page.
    const auto bare = [](const QUrl &u) {
        return u.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
    };
    const QUrlQuery answer(location.fragment(QUrl::FullyEncoded));
    if (succeeded
        && (!ended || bare(location) != bare(redirect)
            || answer.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != state
            || answer.queryItemValue(QStringLiteral("access_token")).isEmpty()))
        std::abort();
    if (client.loggedIn() != succeeded)
        std::abort();
    // The login is over: the same address again is not trusted.
    succeeded = false;
    client.handleLoginLocation(location);
    if (succeeded)
        std::abort();
    return 0;
}
