#pragma once

#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QObject;

// The URL-shortening service's client (a Bitly v3-style API): one long URL and a custom keyword
// in, the short link out.
namespace UrlShortener {

struct Account
{
    QUrl host;
    QString login;
    QString apiKey; // secret: sent in the request body, never in an address
};

// POSTs "<host>/v3/shorten"; done(short link), or done("") when the request fails or its answer
// holds no http(s) short link. The answer goes with context.
void shorten(QNetworkAccessManager *network, const Account &account, const QUrl &longUrl, const QString &keyword,
             QObject *context, const std::function<void(const QString &)> &done);

// The short link of a v3 answer: {"status_code": 200, "data": {"url": ...}}; empty otherwise.
QString shortUrlOf(const QJsonValue &answer);

} // namespace UrlShortener
