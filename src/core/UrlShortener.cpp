/*
 * Posts one form-encoded request to the shortening service and reduces its JSON answer to a link.
 * A failed request and an unusable answer both end as an empty string, so the caller has a single
 * case to check.
 */
#include "core/UrlShortener.h"

#include "net/Request.h"
#include "net/UrlJoin.h"

#include <QJsonObject>

namespace UrlShortener {

void shorten(QNetworkAccessManager *network, const Account &account, const QUrl &longUrl, const QString &keyword,
             QObject *context, const std::function<void(const QString &)> &done)
{
    RequestOptions options;
    options.decode = RequestOptions::Decode::Json;
    options.contentType = "application/x-www-form-urlencoded";
    const QByteArray body = Net::encodedQuery({{QStringLiteral("login"), account.login},
                                               {QStringLiteral("apiKey"), account.apiKey},
                                               {QStringLiteral("longUrl"), longUrl.toString(QUrl::FullyEncoded)},
                                               {QStringLiteral("keyword"), keyword},
                                               {QStringLiteral("format"), QStringLiteral("json")}});
    Request *request = Request::post(network, Net::joinUrl(account.host, "/v3/shorten"), body, options, context);
    QObject::connect(request, &Request::finished, context,
                     [request, done] { done(request->ok() ? shortUrlOf(request->json()) : QString()); });
}

QString shortUrlOf(const QJsonValue &answer)
{
    const QJsonObject o = answer.toObject();
    // The service reports its own status inside the body, apart from the HTTP one. A missing or
    // non-numeric code reads as 0 and is refused.
    if (o.value(QLatin1String("status_code")).toInt() != 200)
        return QString();
    const QString link = o.value(QLatin1String("data")).toObject().value(QLatin1String("url")).toString();
    const QUrl url(link, QUrl::StrictMode);
    // The host is tested separately because a URL can be valid without one.
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QString();
    // The link is returned exactly as received, not as QUrl would rewrite it.
    return link;
}

} // namespace UrlShortener
