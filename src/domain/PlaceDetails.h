#pragma once

#include <QJsonObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The first three fields of an item payload: what the place details show.
struct PlaceItem
{
    QString kind; // the view state to enter
    QString id;   // the node alias
    QString title;

    // Null when the payload has fewer than three fields; further fields are dropped.
    static std::optional<PlaceItem> fromPayload(const QString &payload);
    QString payload() const;
};

// What the place details show for one content item, by the kind of place. Without a screen, so
// the operators' tool previews a place with the same rules as the app.
namespace PlaceDetails {

inline const QString Base = QStringLiteral("Base");
inline const QString ViewPhoto = QStringLiteral("ViewPhoto");
const QStringList &placeStates();

bool isPlaceState(const QString &kind);
// Entering the state switches its photo's busy indicator on (until the first "showInfo").
bool showsBusyOnEntry(const QString &kind);
bool hasRouteButton(const QString &kind);
bool setsTitle(const QString &kind);
bool hasAddress(const QString &kind);
bool hasSite(const QString &kind);

// The server sends the content folder URL, and a node may leave the field out, when a place has
// no photo.
bool hasPhoto(const QString &photoUrl, const QUrl &contentFolder);

struct Shown
{
    std::optional<QString> title; // unset: the view title stays as it was
    QString photo;
    bool noPhoto = false;
    bool busyUntilLoaded = false; // the busy indicator that entering switched on keeps turning
    QString text;                 // cleaned description
    QString address;
    QString site;
};

// What the controls of the state show once the item has arrived; busyOnEntry is whether
// entering the state switched its indicator on.
Shown show(const QString &state, const QJsonObject &item, const QUrl &contentFolder, bool busyOnEntry);

// The viewer's box: the photo area's width, and that width divided by the ratio of the larger
// to the smaller side of the thumbnail; a 4:3 box while the thumbnail has no size yet.
QSizeF viewerBox(const QSizeF &thumbnail, qreal areaWidth);

// A zoom gesture is applied only inside these bounds; both scales are multiplied by sx * sy.
bool pinchInBounds(qreal sx, qreal sy);

// A web-site text from server content, as a URL the browser may open: http or https only.
std::optional<QUrl> webSite(const QString &text);

} // namespace PlaceDetails
