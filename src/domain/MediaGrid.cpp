/*
 * Turns the numbered fields of one content item into grid cells, three photos or two videos to a
 * row, each with its position, size and addresses. A cell's place follows from how many cells were
 * kept before it, not from its field number. Video addresses join a percent-encoded id to a host
 * the caller gives, while a photo's address is used as it was sent.
 */
#include "domain/MediaGrid.h"

#include "domain/PlaceDetails.h"

#include <cmath>

namespace {

// Positions are whole pixels, cut towards zero as the layout rules have it.
int whole(qreal value)
{
    return int(std::trunc(value));
}

QUrl below(const QUrl &host, const QString &encodedPath)
{
    // Trailing slashes go first because the paths passed in bring their own leading slash, and a
    // host ending in one would give a double slash.
    QString base = host.toString(QUrl::FullyEncoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + encodedPath, QUrl::StrictMode);
}

QString segment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

namespace MediaGrid {

QList<PhotoCell> photos(const QJsonObject &item, qreal height, const QUrl &contentFolder)
{
    const qreal side = 0.2 * height;
    // The gap is cut before it is used and the sum is cut again. With a height of 480 the side is
    // 96 and the gap 19, so the fifth photo (k = 4) lands at 115, 115.
    const int gap = whole(0.04 * height);
    QList<PhotoCell> cells;
    for (int field = 1; field <= PhotoFields; ++field) {
        const QString url = item.value(QStringLiteral("field_fot%1galleria").arg(field)).toString();
        if (!PlaceDetails::hasPhoto(url, contentFolder))
            continue;
        const auto k = int(cells.size());
        cells.append({whole((side + gap) * (k % 3)), whole((side + gap) * (k / 3)), side, url, fullSizeUrl(url)});
    }
    return cells;
}

QString fullSizeUrl(const QString &photoUrl)
{
    // "a.jpg" becomes "a.jpg.crop_display.jpg".
    return photoUrl + QStringLiteral(".crop_display") + photoUrl.right(4);
}

QList<VideoCell> videos(const QJsonObject &item, qreal height, const QUrl &imageHost, const QUrl &webHost)
{
    const qreal width = 0.34 * height;
    const qreal cellHeight = 0.25 * height;
    // With a height of 480 a cell is 163.2 by 120 with gaps of 19 and 48, so the fourth video (k =
    // 3) lands at 182, 168.
    const int across = whole(0.04 * height);
    const int down = whole(0.1 * height);
    QList<VideoCell> cells;
    for (int field = 1; field <= VideoFields; ++field) {
        const QString id = item.value(QStringLiteral("field_video%1").arg(field)).toString().trimmed();
        if (id.isEmpty())
            continue;
        const auto k = int(cells.size());
        cells.append({whole((width + across) * (k % 2)), whole((cellHeight + down) * (k / 2)), width, cellHeight, id,
                      thumbnailUrl(imageHost, id), embedUrl(webHost, id)});
    }
    return cells;
}

QUrl thumbnailUrl(const QUrl &imageHost, const QString &id, const QString &number)
{
    return below(imageHost, QStringLiteral("/vi/") + segment(id) + QLatin1Char('/') + segment(number) + QStringLiteral(".jpg"));
}

QUrl embedUrl(const QUrl &webHost, const QString &id)
{
    return below(webHost, QStringLiteral("/embed/") + segment(id) + QStringLiteral("?autoplay=1"));
}

QUrl watchUrl(const QUrl &webHost, const QString &id)
{
    return below(webHost, QStringLiteral("/watch?v=") + segment(id));
}

} // namespace MediaGrid
