#pragma once

#include "net/UrlJoin.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

struct Settings;

// What the mayor's news shows for one content item, and the texts and addresses of its shares.
// Without a screen, so the operators' tool previews the news with the same rules as the app.
namespace NewsContent {

inline const QString KeywordPrefix = QStringLiteral("4am4ib");
inline const QString DefaultThumbnail = QStringLiteral("1");

// "Comune Di <name>"
QString titolo(const QString &nomeComune);
// The content alias: "<name>_<id>".
QString idElement(const QString &nomeComune, const QString &idComune);

struct Shown
{
    QString idVideo;         // empty: the item has no video
    QString thumbnailNumber; // "1" when the item names none
    QUrl thumbnail;          // the rest are empty without a video
    QUrl watch;              // urlVideo
    QUrl embed;              // _urlVideo
    QString description;     // cleaned twice, for the formatted-text control
    QString telefono;
    QString sito;
    QString email;
};

Shown show(const QJsonObject &item, const Settings &settings);

// The shortening keyword: the prefix, then the time in milliseconds since the Unix epoch.
QString keyword(qint64 msSinceEpoch);

// "<host>/intent/tweet?text=<titolo>&url=<short>&hashtags=Allodra", each value percent-encoded.
QUrl tweetUrl(const QUrl &intentHost, const QString &titolo, const QString &shortUrl);

// "COMUNICAZIONE DEL SINDACO DI <NAME>", a line feed, a carriage return, then the shared text.
QString message(const QString &nomeComune, const QString &text);

// The post's parameters but the access token, which the client adds itself.
Net::QueryItems postParameters(const Settings &settings, const QString &nomeComune, const QString &text);

} // namespace NewsContent
