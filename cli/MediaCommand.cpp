// allodra-check media: the content editor's preview of a place's gallery or video list.
#include "Command.h"

#include "domain/MediaGrid.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const char *Usage = "media --view gallery|video --item FILE --height H [--settings FILE]\n"
                    "  H: the height of the grid area in pixels";

QJsonArray galleryCells(const QJsonObject &item, qreal height, const Settings &s)
{
    QJsonArray cells;
    for (const MediaGrid::PhotoCell &c : MediaGrid::photos(item, height, s.contentFolderUrl()))
        cells.append(QJsonObject{{"x", c.x}, {"y", c.y}, {"size", c.size}, {"url", c.url}, {"full", c.full}});
    return cells;
}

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

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption view(QStringLiteral("view"), QString(), QStringLiteral("gallery|video"));
    const QCommandLineOption item(QStringLiteral("item"), QString(), QStringLiteral("file"));
    const QCommandLineOption height(QStringLiteral("height"), QString(), QStringLiteral("H"));
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    parser.addOptions({view, item, height, settings});
    if (!parser.parse(QStringList{QStringLiteral("media")} + args))
        return Command::usageError(parser.errorText(), Usage);
    if (!parser.positionalArguments().isEmpty())
        return Command::usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()), Usage);
    for (const QCommandLineOption &o : {view, item, height}) {
        if (!parser.isSet(o))
            return Command::usageError(QStringLiteral("missing --%1").arg(o.names().first()), Usage);
    }
    const QString which = parser.value(view);
    if (which != QLatin1String("gallery") && which != QLatin1String("video"))
        return Command::usageError(QStringLiteral("--view must be gallery or video"), Usage);
    bool ok = false;
    const qreal h = parser.value(height).toDouble(&ok);
    if (!ok || !(h > 0) || !qIsFinite(h))
        return Command::usageError(QStringLiteral("--height is a height in pixels"), Usage);

    Settings s;
    QJsonValue decoded;
    QString error;
    if (!Command::readSettings(parser, settings, &s, &error) || !Command::readJsonItem(parser.value(item), &decoded, &error))
        return Command::jsonError(error);
    // An answer that is not an object has no media: the grid stays empty, as in the app.
    const QJsonObject object = decoded.toObject();
    const QJsonArray cells = which == QLatin1String("gallery") ? galleryCells(object, h, s) : videoCells(object, h, s);
    Command::printJson(QJsonObject{{QStringLiteral("cells"), cells}});
    return 0;
}

const Command::Registration registration("media", Usage, run);

} // namespace
