// allodra-check media: the content editor's preview of a place's gallery or video list, or of
// the mayor's news and its shares.
#include "Command.h"

#include "domain/MediaGrid.h"
#include "domain/NewsContent.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace {

const char *Usage = "media --view gallery|video|news --item FILE --height H [--settings FILE]\n"
                    "      [--comune NAME --id ID --short URL --now MS]\n"
                    "  H: the height of the grid area in pixels\n"
                    "  news: NAME and ID the municipality's, URL the short link the tweet carries, MS the\n"
                    "  time of the Twitter press in milliseconds since the Unix epoch";

// The layout is worked out by MediaGrid::photos() alone; this only turns its cells into JSON, in
// the order they come. The content folder from the settings goes along for the picture addresses.
QJsonArray galleryCells(const QJsonObject &item, qreal height, const Settings &s)
{
    QJsonArray cells;
    for (const MediaGrid::PhotoCell &c : MediaGrid::photos(item, height, s.contentFolderUrl()))
        cells.append(QJsonObject{{"x", c.x}, {"y", c.y}, {"size", c.size}, {"url", c.url}, {"full", c.full}});
    return cells;
}

// The two hosts come from the settings, so another settings file changes the thumbnail and embed
// addresses. Both are written fully encoded, which keeps the output plain ASCII and ready to paste
// into a browser.
QJsonArray videoCells(const QJsonObject &item, qreal height, const Settings &s)
{
    QJsonArray cells;
    for (const MediaGrid::VideoCell &c : MediaGrid::videos(item, height, s.videoImageHost, s.videoWebHost))
        cells.append(QJsonObject{{"x", c.x},
                                 {"y", c.y},
                                 {"width", c.width},
                                 {"height", c.height},
                                 {"id", c.id},
                                 {"thumbnail", c.thumbnail.toString(QUrl::FullyEncoded)},
                                 {"embed", c.embed.toString(QUrl::FullyEncoded)}});
    return cells;
}

// Gives JSON null for an empty address, so that a reader of the output can tell "no address" from
// a text.
QJsonValue urlOrNull(const QUrl &url)
{
    return url.isEmpty() ? QJsonValue() : QJsonValue(url.toString(QUrl::FullyEncoded));
}

struct NewsArguments
{
    QString comune;
    QString id;
    // Optional, because leaving out --short and passing an empty text are different things: only
    // the first leaves the value unset.
    std::optional<QString> shortUrl;
    // Unset without --now. Zero is a valid time, the epoch itself, so it could not serve as the
    // mark for "not given".
    std::optional<qint64> now;
};

// Whether there is a video is decided by idVideo alone, and the "video" and "tweet" entries follow
// from it. The keyword depends only on the time given, so it appears for news without a video too.
QJsonObject news(const QJsonObject &item, const NewsArguments &a, const Settings &s)
{
    const NewsContent::Shown shown = NewsContent::show(item, s);
    const bool video = !shown.idVideo.isEmpty();
    QJsonValue tweet;
    // A tweet needs both a video and a short link. If either is lacking, tweet keeps its default
    // value, which is JSON null.
    if (a.shortUrl && video)
        tweet = NewsContent::tweetUrl(s.tweetIntentHost, NewsContent::titolo(a.comune), *a.shortUrl).toString(QUrl::FullyEncoded);
    return QJsonObject{{"video", video ? QJsonValue(shown.idVideo) : QJsonValue()},
                       {"thumbnail", urlOrNull(shown.thumbnail)},
                       {"watch", urlOrNull(shown.watch)},
                       {"embed", urlOrNull(shown.embed)},
                       {"description", shown.description},
                       {"telefono", shown.telefono},
                       {"sito", shown.sito},
                       {"email", shown.email},
                       {"keyword", a.now ? QJsonValue(NewsContent::keyword(*a.now)) : QJsonValue()},
                       {"tweet", tweet}};
}

// All arguments are checked before a file is opened, so a mistake in the command line is reported
// as a usage error even when the files are unreadable as well.
int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption view(QStringLiteral("view"), QString(), QStringLiteral("gallery|video"));
    const QCommandLineOption item(QStringLiteral("item"), QString(), QStringLiteral("file"));
    const QCommandLineOption height(QStringLiteral("height"), QString(), QStringLiteral("H"));
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    const QCommandLineOption comune(QStringLiteral("comune"), QString(), QStringLiteral("name"));
    const QCommandLineOption id(QStringLiteral("id"), QString(), QStringLiteral("id"));
    const QCommandLineOption shortUrl(QStringLiteral("short"), QString(), QStringLiteral("url"));
    const QCommandLineOption now(QStringLiteral("now"), QString(), QStringLiteral("ms"));
    parser.addOptions({view, item, height, settings, comune, id, shortUrl, now});
    QString error;
    if (!Command::parseOptionsOnly(parser, QStringLiteral("media"), args, &error))
        return Command::usageError(error, Usage);
    // These three are required for every view, news included.
    for (const QCommandLineOption &o : {view, item, height}) {
        if (!parser.isSet(o))
            return Command::usageError(QStringLiteral("missing --%1").arg(o.names().first()), Usage);
    }
    const QString which = parser.value(view);
    const bool isNews = which == QLatin1String("news");
    if (which != QLatin1String("gallery") && which != QLatin1String("video") && !isNews)
        return Command::usageError(QStringLiteral("--view must be gallery, video or news"), Usage);
    // With gallery or video these options would have no effect, so they are refused instead of
    // being dropped silently.
    for (const QCommandLineOption &o : {comune, id, shortUrl, now}) {
        if (!isNews && parser.isSet(o))
            return Command::usageError(QStringLiteral("--%1 is for --view news").arg(o.names().first()), Usage);
    }
    NewsArguments newsArguments{parser.value(comune), parser.value(id), std::nullopt, std::nullopt};
    if (parser.isSet(shortUrl))
        newsArguments.shortUrl = parser.value(shortUrl);
    if (parser.isSet(now)) {
        bool digits = false;
        const qint64 ms = parser.value(now).toLongLong(&digits);
        // toLongLong() clears the flag for text that is not a whole number and for one too large
        // for 64 bits. So "12.5" and "-1" are refused, while "0" passes.
        if (!digits || ms < 0)
            return Command::usageError(QStringLiteral("--now is a time in milliseconds since the Unix epoch"), Usage);
        newsArguments.now = ms;
    }
    bool ok = false;
    const qreal h = parser.value(height).toDouble(&ok);
    if (!ok || !(h > 0) || !qIsFinite(h))
        return Command::usageError(QStringLiteral("--height is a height in pixels"), Usage);

    Settings s;
    QJsonValue decoded;
    // The item is read only once the settings have been, so error holds the message of the first
    // step that failed.
    if (!Command::readSettings(parser, settings, &s, &error) || !Command::readJsonItem(parser.value(item), &decoded, &error))
        return Command::jsonError(error);
    // An answer that is not an object has no media: the grid stays empty, as in the app.
    const QJsonObject object = decoded.toObject();
    if (isNews) {
        Command::printJson(news(object, newsArguments, s));
        return 0;
    }
    // Only gallery and video are left at this point: other names were refused above and news has
    // returned.
    const QJsonArray cells = which == QLatin1String("gallery") ? galleryCells(object, h, s) : videoCells(object, h, s);
    Command::printJson(QJsonObject{{QStringLiteral("cells"), cells}});
    return 0;
}

// The constructor receives the name, the usage text and the function together, so a renamed
// command needs its new name here and in Usage.
const Command::Registration registration("media", Usage, run);

} // namespace
