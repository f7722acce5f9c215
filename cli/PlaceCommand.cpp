// allodra-check place: the content editor's preview of one place, as the place details show it.
#include "Command.h"

#include "domain/PlaceDetails.h"

#include <QCommandLineParser>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const char *Usage = "place --kind KIND --item FILE [--settings FILE] [--gps yes|no] [--thumb WxH --area W]\n"
                    "  without --thumb and --area: a thumbnail of unknown size in a 480-pixel photo area";

// Stands in for --area when neither it nor --thumb is given.
constexpr qreal DefaultArea = 480;

// Accepts whole numbers only: "640x480" gives 640 by 480, while "640.5x480", "-640x480" and "640x"
// are refused. On refusal size is left as it was.
bool parseThumb(const QString &text, QSizeF *size)
{
    static const QRegularExpression wxh(QStringLiteral("^(\\d+)x(\\d+)$"));
    const QRegularExpressionMatch m = wxh.match(text);
    if (!m.hasMatch())
        return false;
    *size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    return true;
}

// Keeps a missing text apart from an empty one: the first becomes null, the second "".
QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue();
}

// A kind that is not a place state is still previewed: its state is printed as PlaceDetails::Base,
// its photo, text and viewer are null, and noPhoto and busy are false.
QJsonObject preview(const QString &kind, const QJsonValue &item, const QUrl &folder, bool gps, const QSizeF &thumb, qreal area)
{
    const bool place = PlaceDetails::isPlaceState(kind);
    const bool busyOnEntry = PlaceDetails::showsBusyOnEntry(kind);
    // An answer that is not an object fills nothing: the indicator keeps turning.
    PlaceDetails::Shown shown;
    if (item.isObject())
        shown = PlaceDetails::show(kind, item.toObject(), folder, busyOnEntry);
    else
        shown.busyUntilLoaded = busyOnEntry;
    // Controls both "photo" and "viewer", so the viewer's size is never printed without a picture
    // to go in it.
    const bool photo = place && item.isObject() && !shown.noPhoto;
    QJsonObject out{{"state", place ? kind : PlaceDetails::Base},
                    {"title", textOrNull(shown.title)},
                    {"photo", photo ? QJsonValue(shown.photo) : QJsonValue()},
                    {"noPhoto", place && shown.noPhoto},
                    {"busy", place && shown.busyUntilLoaded},
                    {"text", place ? QJsonValue(shown.text) : QJsonValue()},
                    {"routeButton", gps && PlaceDetails::hasRouteButton(kind)}};
    // For kinds without an address or a site the key is left out altogether, unlike title or
    // photo, which are then null.
    if (PlaceDetails::hasAddress(kind))
        out.insert("address", shown.address);
    if (PlaceDetails::hasSite(kind))
        out.insert("site", shown.site);
    const QSizeF box = PlaceDetails::viewerBox(thumb, area);
    out.insert("viewer", photo ? QJsonValue(QJsonObject{{"width", box.width()}, {"height", box.height()}}) : QJsonValue());
    return out;
}

int run(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption kind(QStringLiteral("kind"), QString(), QStringLiteral("kind"));
    const QCommandLineOption item(QStringLiteral("item"), QString(), QStringLiteral("file"));
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    // With "yes" as the parser's default value, leaving out --gps passes the check below and
    // counts as GPS being on.
    const QCommandLineOption gps(QStringLiteral("gps"), QString(), QStringLiteral("yes|no"), QStringLiteral("yes"));
    const QCommandLineOption thumb(QStringLiteral("thumb"), QString(), QStringLiteral("WxH"));
    const QCommandLineOption area(QStringLiteral("area"), QString(), QStringLiteral("W"));
    parser.addOptions({kind, item, settings, gps, thumb, area});
    QString error;
    if (!Command::parseOptionsOnly(parser, QStringLiteral("place"), args, &error))
        return Command::usageError(error, Usage);
    // Only the presence of --kind is checked, not its value; preview() deals with names that are
    // not place states.
    for (const QCommandLineOption &o : {kind, item}) {
        if (!parser.isSet(o))
            return Command::usageError(QStringLiteral("missing --%1").arg(o.names().first()), Usage);
    }
    const QString gpsText = parser.value(gps);
    if (gpsText != QLatin1String("yes") && gpsText != QLatin1String("no"))
        return Command::usageError(QStringLiteral("--gps must be yes or no"), Usage);
    // True when exactly one of the two is given. Past this line, testing --thumb is enough to know
    // that --area is there too.
    if (parser.isSet(thumb) != parser.isSet(area))
        return Command::usageError(QStringLiteral("--thumb and --area go together"), Usage);
    // A default QSizeF is invalid, with both sides -1. That is how viewerBox() receives a
    // thumbnail of unknown size.
    QSizeF thumbSize;
    qreal areaWidth = DefaultArea;
    if (parser.isSet(thumb)) {
        bool ok = false;
        areaWidth = parser.value(area).toDouble(&ok);
        // A width of zero or less is refused, as is text that is not a number.
        if (!parseThumb(parser.value(thumb), &thumbSize) || !ok || areaWidth <= 0)
            return Command::usageError(QStringLiteral("--thumb is WxH and --area a width in pixels"), Usage);
    }

    Settings s;
    QJsonValue decoded;
    // Both calls share error; the second is skipped when the first fails, so the message belongs
    // to the step that went wrong.
    if (!Command::readSettings(parser, settings, &s, &error) || !Command::readJsonItem(parser.value(item), &decoded, &error))
        return Command::jsonError(error);
    Command::printJson(
        preview(parser.value(kind), decoded, s.contentFolderUrl(), gpsText == QLatin1String("yes"), thumbSize, areaWidth));
    return 0;
}

// Hands run() over during static initialisation, before main() starts.
const Command::Registration registration("place", Usage, run);

} // namespace
