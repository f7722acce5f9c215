/*
 * Turns an item payload and a content item into what the place screen shows, with the state name
 * deciding which fields are read. The small predicates on the state name are the rules; show()
 * consults them and fills a plain record, so a field the state lacks keeps its default. Nothing
 * here holds state between calls.
 */
#include "domain/PlaceDetails.h"

#include "core/Payload.h"
#include "tools/RichTextPictures.h"
#include "tools/TextCleanup.h"

namespace {

const QString Comune = QStringLiteral("Comune");
const QString AreaDiAttesa = QStringLiteral("AreaDiAttesa");
const QString CentroDiComando = QStringLiteral("CentroDiComando");
const QString Associazioni = QStringLiteral("AssociazioniDiVolontariato");
const QString PuntoCritico = QStringLiteral("PuntoCritico");

} // namespace

std::optional<PlaceItem> PlaceItem::fromPayload(const QString &payload)
{
    const QStringList fields = Payload::split(payload);
    // Fewer than three fields leaves no title, so the payload is refused instead of being filled
    // with blanks.
    if (fields.size() < 3)
        return std::nullopt;
    return PlaceItem{fields.at(0), fields.at(1), fields.at(2)};
}

QString PlaceItem::payload() const
{
    return Payload::item(kind, id, title);
}

namespace PlaceDetails {

const QStringList &placeStates()
{
    static const QStringList states{Comune, AreaDiAttesa, CentroDiComando, Associazioni, PuntoCritico};
    return states;
}

bool isPlaceState(const QString &kind)
{
    return placeStates().contains(kind);
}

bool showsBusyOnEntry(const QString &kind)
{
    return isPlaceState(kind) && kind != Associazioni;
}

bool hasRouteButton(const QString &kind)
{
    return kind == AreaDiAttesa || kind == CentroDiComando;
}

bool setsTitle(const QString &kind)
{
    return kind == Comune || kind == AreaDiAttesa || kind == CentroDiComando;
}

bool hasAddress(const QString &kind)
{
    return hasRouteButton(kind);
}

bool hasSite(const QString &kind)
{
    return kind == Associazioni;
}

bool hasPhoto(const QString &photoUrl, const QUrl &contentFolder)
{
    // The folder is compared both as a URL and as text, so a photo field that equals it in either
    // form counts as no photo.
    return !photoUrl.trimmed().isEmpty() && QUrl(photoUrl) != contentFolder && photoUrl != contentFolder.toString();
}

Shown show(const QString &state, const QJsonObject &item, const QUrl &contentFolder, bool busyOnEntry)
{
    Shown shown;
    // An unknown state gets the defaults: no title set, empty texts, and noPhoto false.
    if (!isPlaceState(state))
        return shown;
    const auto text = [&item](const char *field) { return item.value(QLatin1String(field)).toString(); };
    if (setsTitle(state))
        shown.title = text("title");
    shown.photo = text("field_foto");
    // The folder lies on the content server, whose pictures alone the description may show.
    shown.text = RichTextPictures::keepFromServer(ConvertSpecialString::replace(text("description")), contentFolder);
    // Must come before busyUntilLoaded, which reads it: without a photo no load would ever end the
    // indicator.
    shown.noPhoto = !hasPhoto(shown.photo, contentFolder);
    shown.busyUntilLoaded = busyOnEntry && !shown.noPhoto;
    if (hasAddress(state))
        shown.address = text("field_indirizzo");
    if (hasSite(state))
        shown.site = text("field_sito");
    return shown;
}

QSizeF viewerBox(const QSizeF &thumbnail, qreal areaWidth)
{
    const qreal larger = qMax(thumbnail.width(), thumbnail.height());
    const qreal smaller = qMin(thumbnail.width(), thumbnail.height());
    // A 100 x 200 thumbnail in an area 300 wide gives ratio 2 and a 300 x 150 box, so portrait
    // pictures get a landscape box too. A zero or negative side falls back to 4:3, here 300 x 225,
    // and avoids dividing by zero.
    const qreal ratio = smaller > 0 ? larger / smaller : 4.0 / 3.0;
    return {areaWidth, areaWidth / ratio};
}

bool pinchInBounds(qreal sx, qreal sy)
{
    // The lower bounds are included and the upper ones are not; the vertical limit is the tighter
    // one.
    return sx >= 0.5 && sx < 1.5 && sy >= 0.5 && sy < 1.3;
}

std::optional<QUrl> webSite(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

} // namespace PlaceDetails
