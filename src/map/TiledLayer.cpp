#include "map/TiledLayer.h"

#include "map/ServiceError.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtMath>

namespace {

QRectF readExtent(const QJsonObject &o)
{
    if (!o.contains(QLatin1String("xmin")))
        return {};
    return QRectF(QPointF(o.value(QLatin1String("xmin")).toDouble(), o.value(QLatin1String("ymin")).toDouble()),
                  QPointF(o.value(QLatin1String("xmax")).toDouble(), o.value(QLatin1String("ymax")).toDouble()));
}

} // namespace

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
    if (r.tileWidth <= 0 || r.tileHeight <= 0)
        return r;
    r.col0 = int(std::floor((e.left() - origin.x()) / r.tileWidth));
    r.col1 = int(std::floor((e.right() - origin.x()) / r.tileWidth));
    r.row0 = int(std::floor((origin.y() - e.bottom()) / r.tileHeight));
    r.row1 = int(std::floor((origin.y() - e.top()) / r.tileHeight));
    return r;
}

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
    s.rows = info.value(QLatin1String("rows")).toInt();
    s.cols = info.value(QLatin1String("cols")).toInt();
    const QJsonObject origin = info.value(QLatin1String("origin")).toObject();
    s.origin = QPointF(origin.value(QLatin1String("x")).toDouble(), origin.value(QLatin1String("y")).toDouble());
    s.wkid = info.value(QLatin1String("spatialReference")).toObject().value(QLatin1String("wkid")).toInt();
    for (const QJsonValue &v : info.value(QLatin1String("lods")).toArray()) {
        const QJsonObject l = v.toObject();
        const double resolution = l.value(QLatin1String("resolution")).toDouble();
        if (resolution > 0)
            s.lods.append({l.value(QLatin1String("level")).toInt(), resolution, l.value(QLatin1String("scale")).toDouble()});
    }
    s.fullExtent = readExtent(json.value(QLatin1String("fullExtent")).toObject());
    s.initialExtent = readExtent(json.value(QLatin1String("initialExtent")).toObject());
    if (!s.isValid()) {
        if (error)
            *error = QStringLiteral("tileInfo mancante");
        return false;
    }
    *out = s;
    return true;
}

TiledLayer::TiledLayer(QObject *parent)
    : QObject(parent)
{
    m_cache.setMaxCost(96 * 1024); // kilobytes
}

void TiledLayer::load(const QUrl &serviceUrl, QNetworkAccessManager *network)
{
    m_url = serviceUrl;
    m_network = network;
    QUrl url = serviceUrl;
    url.setQuery(QStringLiteral("f=json"));
    QNetworkReply *reply = network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        QString error = reply->errorString();
        if (reply->error() == QNetworkReply::NoError && TileScheme::parse(reply->readAll(), &m_scheme, &error)) {
            m_loaded = true;
            emit loaded();
        } else {
            emit failed(error);
        }
    });
}

quint64 TiledLayer::key(int level, int row, int col)
{
    return (quint64(quint8(level)) << 56) | (quint64(quint32(row) & 0xFFFFFFF) << 28) | quint64(quint32(col) & 0xFFFFFFF);
}

const QImage *TiledLayer::cachedTile(int level, int row, int col) const
{
    return m_cache.object(key(level, row, col));
}

void TiledLayer::fetch(const QRectF &extent, double resolution)
{
    if (!m_loaded || !m_network)
        return;
    const TileScheme::Range r = m_scheme.cover(extent, resolution);
    if (!r.isSane())
        return;
    for (int row = qMax(0, r.row0); row <= r.row1; ++row) {
        for (int col = qMax(0, r.col0); col <= r.col1; ++col)
            fetchTile(r.lod.level, row, col);
    }
}

void TiledLayer::fetchTile(int level, int row, int col)
{
    const quint64 k = key(level, row, col);
    if (m_cache.contains(k) || m_pending.contains(k) || m_failedTiles.contains(k))
        return;
    m_pending.insert(k);
    QUrl url = m_url;
    url.setPath(url.path() + QStringLiteral("/tile/%1/%2/%3").arg(level).arg(row).arg(col));
    QNetworkReply *reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, k] {
        reply->deleteLater();
        m_pending.remove(k);
        auto *image = new QImage;
        if (reply->error() != QNetworkReply::NoError || !image->loadFromData(reply->readAll())) {
            delete image;
            m_failedTiles.insert(k);
            return;
        }
        *image = image->convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        m_cache.insert(k, image, qMax<qsizetype>(1, image->sizeInBytes() / 1024));
        emit tileArrived();
    });
}
