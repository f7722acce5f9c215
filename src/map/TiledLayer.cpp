/*
 * Reads the tile scheme of an ArcGIS map service, works out which tiles cover a view, then
 * downloads, decodes and caches them. A scheme must be in place, through load or loadScheme,
 * before fetch does anything. From there a tile, named by one 64-bit key, moves through m_waiting,
 * m_pending, m_decoding and m_decoded into m_cache, or ends in m_failedTiles. Only the decoding
 * runs on a worker thread; the bookkeeping stays with the layer's own thread and needs no lock.
 */
#include "map/TiledLayer.h"

#include "map/ServiceError.h"
#include "map/TilePicture.h"
#include "net/Request.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>

#include <algorithm>

namespace {

bool coordinate(double v)
{
    return std::isfinite(v) && std::abs(v) <= TileScheme::MaxCoordinate;
}

// False for an extent whose corners are not sane numbers; a missing extent reads as null.
bool readExtent(const QJsonObject &o, QRectF *out)
{
    *out = {};
    if (!o.contains(QLatin1String("xmin")))
        return true;
    const double x0 = o.value(QLatin1String("xmin")).toDouble(), y0 = o.value(QLatin1String("ymin")).toDouble();
    const double x1 = o.value(QLatin1String("xmax")).toDouble(), y1 = o.value(QLatin1String("ymax")).toDouble();
    if (!coordinate(x0) || !coordinate(y0) || !coordinate(x1) || !coordinate(y1))
        return false;
    *out = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return true;
}

// floor(v) as a tile index, kept within what a key holds so that no conversion overflows.
int tileIndex(double v)
{
    // 2^27 - 1 fits the 28 bits a key gives to a row or column. The lower limit of -1 marks a
    // place before the first tile, which lets cover produce an empty range.
    constexpr double Max = double((1 << 27) - 1);
    if (!std::isfinite(v))
        return v > 0 ? int(Max) : -1;
    return int(std::clamp(std::floor(v), -1.0, Max));
}

// Pictures decoded within this many milliseconds of the first are published together, under one
// tileArrived.
constexpr int FrameMs = 16;
constexpr qint64 MinCacheTiles = 16;

} // namespace

bool TileScheme::isValid() const
{
    if (lods.isEmpty() || lods.size() > MaxLods || rows < MinTileSize || rows > MaxTileSize || cols < MinTileSize
        || cols > MaxTileSize || !coordinate(origin.x()) || !coordinate(origin.y()))
        return false;
    // A NaN resolution fails too, as its comparisons are false. Positive resolutions matter
    // further on: nearest takes their logarithm and cover divides by the tile size.
    return std::all_of(lods.cbegin(), lods.cend(), [](const TileLod &l) {
        return l.level >= 0 && l.level <= MaxLevel && l.resolution >= MinResolution && l.resolution <= MaxResolution;
    });
}

// Both ends are inclusive: columns 3 to 5 on the single row 2 make 3 tiles.
qint64 TileScheme::Range::count() const
{
    if (col1 < col0 || row1 < row0)
        return 0;
    // Both factors stay below 2^28, so the product fits.
    return (qint64(col1) - col0 + 1) * (qint64(row1) - row0 + 1);
}

// Distance is measured by ratio: for 3 between levels of 4 and 2, ln(4/3) = 0.29 beats ln(3/2) =
// 0.41, so 4 is chosen. A zero or negative resolution never improves on the start value and yields
// the first, coarsest level.
TileLod TileScheme::nearest(double resolution) const
{
    TileLod best = lods.value(0);
    double bestDistance = std::numeric_limits<double>::max();
    for (const TileLod &lod : lods) {
        const double d = std::abs(std::log(lod.resolution / resolution));
        if (d < bestDistance) {
            bestDistance = d;
            best = lod;
        }
    }
    return best;
}

TileScheme::Range TileScheme::cover(const QRectF &e, double resolution) const
{
    Range r;
    r.lod = nearest(resolution);
    r.tileWidth = cols * r.lod.resolution;
    r.tileHeight = rows * r.lod.resolution;
    if (!(r.tileWidth > 0) || !(r.tileHeight > 0) || !e.isValid())
        return r;
    // With tiles 2560 wide and the origin at 0, an extent from 3000 to 7700 covers columns 1 to 3.
    // Only the first index is raised to 0: an extent wholly left of the origin gives col1 = -1 and
    // so a count of 0.
    r.col0 = qMax(0, tileIndex((e.left() - origin.x()) / r.tileWidth));
    r.col1 = tileIndex((e.right() - origin.x()) / r.tileWidth);
    // readExtent puts ymin at top() and ymax at bottom(), so bottom() is the northern edge and
    // gives the first row.
    r.row0 = qMax(0, tileIndex((origin.y() - e.bottom()) / r.tileHeight));
    r.row1 = tileIndex((origin.y() - e.top()) / r.tileHeight);
    return r;
}

// With the origin at y = 1000 and tiles 100 high, row 0 spans 900 to 1000; the rectangle starts at
// the lower y, hence row + 1.
QRectF TileScheme::Range::tileRect(const QPointF &origin, int row, int col) const
{
    // Map rectangle of the tile: rows count downwards from the origin.
    return QRectF(QPointF(origin.x() + col * tileWidth, origin.y() - (row + 1) * tileHeight), QSizeF(tileWidth, tileHeight));
}

bool TileScheme::parse(const QByteArray &bytes, TileScheme *out, QString *error)
{
    QJsonObject json;
    if (!ServiceError::readObject(bytes, &json, error))
        return false;
    const QJsonObject info = json.value(QLatin1String("tileInfo")).toObject();
    TileScheme s;
    // Out-of-range numbers read as 0 and fail the bounds below.
    s.rows = info.value(QLatin1String("rows")).toInt();
    s.cols = info.value(QLatin1String("cols")).toInt();
    const QJsonObject origin = info.value(QLatin1String("origin")).toObject();
    s.origin = QPointF(origin.value(QLatin1String("x")).toDouble(), origin.value(QLatin1String("y")).toDouble());
    s.wkid = info.value(QLatin1String("spatialReference")).toObject().value(QLatin1String("wkid")).toInt();
    const QJsonArray lods = info.value(QLatin1String("lods")).toArray();
    // A list that is too long is not read at all; the empty lods then fail isValid.
    if (lods.size() <= MaxLods) {
        for (const QJsonValue &v : lods) {
            const QJsonObject l = v.toObject();
            // A missing level reads as -1, which isValid refuses, because 0 is a legitimate level.
            s.lods.append({l.value(QLatin1String("level")).toInt(-1), l.value(QLatin1String("resolution")).toDouble(),
                           l.value(QLatin1String("scale")).toDouble()});
        }
    }
    // Coarsest first: the zoom limits read the ends.
    std::sort(s.lods.begin(), s.lods.end(), [](const TileLod &a, const TileLod &b) { return a.resolution > b.resolution; });
    const bool extents = readExtent(json.value(QLatin1String("fullExtent")).toObject(), &s.fullExtent)
                         && readExtent(json.value(QLatin1String("initialExtent")).toObject(), &s.initialExtent);
    if (!extents || !s.isValid()) {
        if (error)
            *error = QStringLiteral("tileInfo mancante o non valida");
        return false;
    }
    *out = s;
    return true;
}

TiledLayer::TiledLayer(QObject *parent)
    : QObject(parent)
{
    m_cache.setMaxCost(96 * 1024); // kilobytes
    m_frame.setSingleShot(true);
    m_frame.setInterval(FrameMs);
    connect(&m_frame, &QTimer::timeout, this, &TiledLayer::publishDecoded);
}

void TiledLayer::load(const QUrl &serviceUrl, QNetworkAccessManager *network)
{
    m_url = serviceUrl;
    m_network = network;
    QUrl url = serviceUrl;
    // Only the copy gets this query; m_url keeps its own, which sendTile passes on to the tile
    // addresses.
    url.setQuery(QStringLiteral("f=json"));
    Request *request = Request::get(network, url, RequestOptions(), this);
    connect(request, &Request::finished, this, [this, request] {
        QString error = request->error().text;
        // parse writes m_scheme only on success, so a bad answer leaves a scheme set earlier by
        // loadScheme in use, though failed is still emitted.
        if (request->ok() && TileScheme::parse(request->body(), &m_scheme, &error)) {
            m_schemeJson = request->body();
            m_loaded = true;
            emit loaded();
        } else {
            emit failed(error);
        }
    });
}

// Sets only the scheme: fetch also needs the address and network that load stores. Once a scheme
// is loaded, this returns false and changes nothing.
bool TiledLayer::loadScheme(const QByteArray &json)
{
    QString error;
    if (m_loaded || !TileScheme::parse(json, &m_scheme, &error))
        return false;
    m_loaded = true;
    emit loaded();
    return true;
}

// Level takes the top 8 bits, row the next 28 and column the last 28; sendTile and fetch unpack
// the same layout, so they must change together.
quint64 TiledLayer::key(int level, int row, int col)
{
    return (quint64(quint8(level)) << 56) | (quint64(quint32(row) & 0xFFFFFFF) << 28) | quint64(quint32(col) & 0xFFFFFFF);
}

// The cache owns the image, so the pointer holds only until an insertion, removal or smaller limit
// drops it. The lookup also marks the tile as recently used.
const QImage *TiledLayer::cachedTile(int level, int row, int col) const
{
    return m_cache.object(key(level, row, col));
}

void TiledLayer::fetch(const QRectF &extent, double resolution)
{
    if (!m_loaded || !m_network)
        return;
    const TileScheme::Range r = m_scheme.cover(extent, resolution);
    // Stays empty when the range is not sane, which drops all waiting and pending tiles below but
    // leaves the cache alone.
    QSet<quint64> wanted;
    if (r.isSane()) {
        for (int row = r.row0; row <= r.row1; ++row) {
            for (int col = r.col0; col <= r.col1; ++col)
                wanted.insert(key(r.lod.level, row, col));
        }
    }
    // Tiles that left the view: their transfers stop, and failures are forgotten so that
    // they are asked again when they come back.
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        Request *request = it.value();
        it = m_pending.erase(it);
        request->cancel();
    }
    m_waiting.removeIf([&wanted](quint64 k) { return !wanted.contains(k); });
    for (auto it = m_failedTiles.begin(); it != m_failedTiles.end();)
        it = wanted.contains(*it) ? std::next(it) : m_failedTiles.erase(it);
    if (r.isSane()) {
        // What the view asks for and a quarter more, about two screens: the least recently
        // drawn go first, and what the view shows was drawn last and stays.
        // Counted in tiles of the weight seen so far, never more than a four-byte tile of the
        // scheme's size: a tile far larger than its scheme says never widens the room.
        const qint64 schemeKb = qMax<qint64>(1, qint64(m_scheme.rows) * m_scheme.cols * 4 / 1024);
        const qint64 tileKb = m_tileKb > 0 ? qMin(m_tileKb, schemeKb) : schemeKb;
        // A view of 24 tiles at 64 KB gets room for 24 + 6 = 30 tiles, or 1920 KB. Lowering the
        // limit evicts at once.
        m_cache.setMaxCost(qMax<qint64>(MinCacheTiles, r.count() + r.count() / 4) * tileKb);
        // Tiles of other levels are never drawn at this one.
        const QList<quint64> cached = m_cache.keys();
        for (quint64 k : cached) {
            if (int(k >> 56) != r.lod.level)
                m_cache.remove(k);
        }
        for (int row = r.row0; row <= r.row1; ++row) {
            for (int col = r.col0; col <= r.col1; ++col)
                fetchTile(r.lod.level, row, col);
        }
    }
    // Runs even when nothing was added, since cancelled transfers may have freed places for tiles
    // still waiting.
    sendWaiting();
}

void TiledLayer::fetchTile(int level, int row, int col)
{
    const quint64 k = key(level, row, col);
    // A tile already in one of the stages is not queued twice, and a failed one is not asked again
    // while it stays in view.
    if (m_cache.contains(k) || m_pending.contains(k) || m_failedTiles.contains(k) || m_waiting.contains(k)
        || m_decoding.contains(k) || m_decoded.contains(k))
        return;
    m_waiting.append(k);
}

void TiledLayer::sendWaiting()
{
    while (m_pending.size() < MaxTilesInFlight && !m_waiting.isEmpty())
        sendTile(m_waiting.takeFirst());
}

void TiledLayer::sendTile(quint64 k)
{
    const int level = int(k >> 56), row = int((k >> 28) & 0xFFFFFFF), col = int(k & 0xFFFFFFF);
    QUrl url = m_url;
    url.setPath(url.path() + QStringLiteral("/tile/%1/%2/%3").arg(level).arg(row).arg(col));
    RequestOptions options;
    // Queries, the bulletin and content go first; a slow tile server only delays tiles.
    options.priority = QNetworkRequest::LowPriority;
    Request *request = Request::get(m_network, url, options, this);
    m_pending.insert(k, request);
    connect(request, &Request::finished, this, [this, request, k] {
        // The place must be freed before sendWaiting counts the transfers, or the next tile would
        // not start.
        m_pending.remove(k);
        sendWaiting();
        if (!request->ok()) {
            m_failedTiles.insert(k);
            return;
        }
        decode(k, request->body());
    });
}

void TiledLayer::decode(quint64 k, const QByteArray &bytes)
{
    m_decoding.insert(k);
    auto *watcher = new QFutureWatcher<QImage>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, k] {
        watcher->deleteLater();
        m_decoding.remove(k);
        const QImage image = watcher->result();
        if (image.isNull()) {
            m_failedTiles.insert(k);
            return;
        }
        m_decoded.insert(k, image);
        // A running timer is not restarted, so a steady stream of tiles cannot keep postponing
        // publication.
        if (!m_frame.isActive())
            m_frame.start();
    });
    // Set after connecting, so that a decode that ends quickly cannot finish unnoticed.
    watcher->setFuture(QtConcurrent::run(TilePicture::decode, bytes));
}

void TiledLayer::publishDecoded()
{
    if (m_decoded.isEmpty())
        return;
    for (auto it = m_decoded.cbegin(); it != m_decoded.cend(); ++it) {
        // At least 1, so that even a tiny picture counts against the cache limit.
        const qint64 kb = qMax<qint64>(1, it.value().sizeInBytes() / 1024);
        m_tileKb = qMax(m_tileKb, kb);
        m_cache.insert(it.key(), new QImage(it.value()), kb);
    }
    // Cleared before the signal, so a slot that calls fetch finds these tiles in the cache and no
    // longer in m_decoded.
    m_decoded.clear();
    emit tileArrived();
}
