#pragma once

#include <QCache>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QUrl>

class QNetworkAccessManager;

// One level of detail of an ArcGIS tile scheme.
struct TileLod
{
    int level = 0;
    double resolution = 0; // map units per pixel
    double scale = 0;
};

// The "tileInfo" of a cached map service.
struct TileScheme
{
    int rows = 256;
    int cols = 256;
    QPointF origin;
    int wkid = 0;
    QList<TileLod> lods;
    QRectF fullExtent;
    QRectF initialExtent;

    bool isValid() const { return !lods.isEmpty() && rows > 0 && cols > 0; }
    // The level whose resolution is nearest to `resolution` (in ratio).
    TileLod nearest(double resolution) const;
    static bool parse(const QByteArray &bytes, TileScheme *out, QString *error);
};

// A tiled base layer: reads the tile scheme from "<service>?f=json", then fetches tiles from
// "<service>/tile/{level}/{row}/{col}" on demand and keeps them in a memory cache.
class TiledLayer : public QObject
{
    Q_OBJECT
public:
    explicit TiledLayer(QObject *parent = nullptr);

    void load(const QUrl &serviceUrl, QNetworkAccessManager *network);
    bool isLoaded() const { return m_loaded; }
    const TileScheme &scheme() const { return m_scheme; }

    // The cached tile, or null while it is being fetched (the fetch is started).
    const QImage *tile(int level, int row, int col);
    static quint64 key(int level, int row, int col);
    int cachedTiles() const { return int(m_cache.count()); }

signals:
    void loaded();
    void failed(const QString &error);
    void tileArrived();

private:
    QUrl m_url;
    QNetworkAccessManager *m_network = nullptr;
    TileScheme m_scheme;
    bool m_loaded = false;
    QCache<quint64, QImage> m_cache;
    QSet<quint64> m_pending;
    QSet<quint64> m_failedTiles;
};
