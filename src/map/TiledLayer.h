#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class Request;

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

    // What a description may hold: anything outside these bounds is refused whole.
    static constexpr int MinTileSize = 16, MaxTileSize = 4096;
    static constexpr int MaxLods = 32, MaxLevel = 31;
    static constexpr double MinResolution = 1e-3, MaxResolution = 1e7; // map units per pixel
    static constexpr double MaxCoordinate = 1e9;                       // origin and extents
    // The most tiles one view asks for; more means a resolution far off the scheme's levels.
    static constexpr qint64 MaxTilesPerView = 400;

    bool isValid() const;
    // The level whose resolution is nearest to `resolution` (in ratio).
    TileLod nearest(double resolution) const;

    // The tiles that cover a map extent at the level nearest to a resolution.
    // Rows and columns start at 0: tiles before the origin do not exist.
    struct Range
    {
        TileLod lod;
        int col0 = 0, col1 = -1, row0 = 0, row1 = -1;
        double tileWidth = 0, tileHeight = 0; // map units
        // Too many tiles: none are drawn or fetched.
        bool isSane() const { return count() <= MaxTilesPerView; }
        qint64 count() const;
        QRectF tileRect(const QPointF &origin, int row, int col) const;
    };
    Range cover(const QRectF &extent, double resolution) const;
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
    // After a failed load: the scheme an earlier run kept, so that the map loads without
    // network (tiles are asked for again as the map moves). False when it does not parse.
    bool loadScheme(const QByteArray &json);
    // The scheme's answer as the server sent it, once loaded from the network.
    QByteArray schemeJson() const { return m_schemeJson; }
    bool isLoaded() const { return m_loaded; }
    const TileScheme &scheme() const { return m_scheme; }

    // The cached tile, or null. Never fetches: the scene graph reads the cache from its own
    // thread while the GUI thread waits.
    const QImage *cachedTile(int level, int row, int col) const;
    // Starts the fetch of every tile of the extent that is neither cached nor on its way, and
    // cancels the fetches of tiles outside it. A tile that failed is asked again once it has
    // left the extent and comes back.
    void fetch(const QRectF &extent, double resolution);
    // Tiles on their way: waiting for a tile connection, asked, being decoded, or decoded and
    // waiting for the next frame.
    int pendingTiles() const { return int(m_pending.size() + m_waiting.size()) + decodingTiles(); }
    int tilesInFlight() const { return int(m_pending.size()); }
    // Tiles that arrived and are not in the cache yet.
    int decodingTiles() const { return int(m_decoding.size() + m_decoded.size()); }
    // Tiles never take more of the host's connections than this (Qt opens six per host), so
    // that queries and the bulletin always find one free, however slow the tiles are.
    static constexpr int MaxTilesInFlight = 4;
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
    QByteArray m_schemeJson;
    void fetchTile(int level, int row, int col);
    void sendTile(quint64 k);
    void sendWaiting();
    void decode(quint64 key, const QByteArray &bytes);
    void publishDecoded();

    mutable QCache<quint64, QImage> m_cache;
    // The largest tile held so far (0 before the first): the cache's room is counted in tiles
    // of that weight.
    qint64 m_tileKb = 0;
    QHash<quint64, Request *> m_pending;
    QList<quint64> m_waiting; // in the order asked
    QSet<quint64> m_failedTiles;
    // Tiles decode off the UI thread; those decoded join the cache together, at most once a
    // frame, so that the map is drawn again once for all of them.
    QSet<quint64> m_decoding;
    QHash<quint64, QImage> m_decoded;
    QTimer m_frame;
};
