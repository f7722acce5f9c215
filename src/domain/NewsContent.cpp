/*
 * Turns one JSON item from the content server into the values a news page shows, and builds the
 * texts, addresses and parameters for sharing a message. The functions keep no state between
 * calls; show() does the reading and clean-up, while the sharing functions work from the texts
 * they are given.
 */
#include "domain/NewsContent.h"

#include "core/Settings.h"
#include "domain/MediaGrid.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

namespace NewsContent {

QString titolo(const QString &nomeComune)
{
    return QStringLiteral("Comune Di ") + nomeComune;
}

QString idElement(const QString &nomeComune, const QString &idComune)
{
    return nomeComune + QLatin1Char('_') + idComune;
}

Shown show(const QJsonObject &item, const Settings &settings)
{
    // A field that is absent or not a string reads as empty text, so an incomplete item still
    // gives a result.
    const auto text = [&item](const char *field) { return item.value(QLatin1String(field)).toString(); };
    Shown shown;
    shown.idVideo = text("field_video");
    shown.thumbnailNumber = text("field_thumbnail");
    // The default has to be in place before the thumbnail address is built from this number below.
    if (shown.thumbnailNumber.isEmpty())
        shown.thumbnailNumber = DefaultThumbnail;
    // Without a video id the three addresses keep their initial values.
    if (!shown.idVideo.isEmpty()) {
        shown.thumbnail = MediaGrid::thumbnailUrl(settings.videoImageHost, shown.idVideo, shown.thumbnailNumber);
        shown.watch = MediaGrid::watchUrl(settings.videoWebHost, shown.idVideo);
        shown.embed = MediaGrid::embedUrl(settings.videoWebHost, shown.idVideo);
    }
    // The news arrives escaped twice: "&amp;lt;" is "&lt;" after one clean-up and "<" after two.
    const QString cleaned = ConvertSpecialString::replace(ConvertSpecialString::replace(text("description")));
    // Has to follow both clean-ups: until then the tags are still escaped text, not markup in
    // which pictures can be found.
    shown.description = RichTextPictures::keepFromServer(cleaned, settings.contentServerUrl);
    shown.telefono = text("field_telefono");
    shown.sito = text("field_sito");
    shown.email = text("field_email");
    return shown;
}

QString keyword(qint64 msSinceEpoch)
{
    // The number is written in decimal, so 1500 gives the prefix followed by "1500", and two calls
    // with the same millisecond give the same keyword.
    return KeywordPrefix + QString::number(msSinceEpoch);
}

QUrl tweetUrl(const QUrl &intentHost, const QString &titolo, const QString &shortUrl)
{
    return Net::joinUrl(intentHost, "/intent/tweet?"
                                        + Net::encodedQuery({{QStringLiteral("text"), titolo},
                                                             {QStringLiteral("url"), shortUrl},
                                                             {QStringLiteral("hashtags"), QStringLiteral("Allodra")}}));
}

QString message(const QString &nomeComune, const QString &text)
{
    // Only the name is put in capitals; the text follows unchanged after a line feed and a
    // carriage return, in that order.
    return QStringLiteral("COMUNICAZIONE DEL SINDACO DI ") + nomeComune.toUpper() + QStringLiteral("\n\r") + text;
}

Net::QueryItems postParameters(const Settings &settings, const QString &nomeComune, const QString &text)
{
    // The caption carries the municipality's name as given, while the message repeats it in
    // capitals within its heading.
    return {{QStringLiteral("link"), settings.productWebSite.toString(QUrl::FullyEncoded)},
            {QStringLiteral("picture"), settings.productIconUrl.toString(QUrl::FullyEncoded)},
            {QStringLiteral("name"), QStringLiteral("Allodra")},
            {QStringLiteral("caption"), nomeComune},
            {QStringLiteral("description"), QStringLiteral("Comunicazione del Sindaco")},
            {QStringLiteral("message"), message(nomeComune, text)}};
}

} // namespace NewsContent
