/*
 * Draws 256-pixel base-map tiles and returns them as PNG. MapServer::tile checks the tile address
 * and answers from the m_tiles cache where it can. Otherwise it paints the shared MapGeography
 * through a TilePainter, which turns Web Mercator metres into pixels and skips filled and stroked
 * shapes that lie well outside the tile. Painting runs from the ground up, so the order of the
 * calls decides what covers what.
 */
#include "MapGeography.h"
#include "MapServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double Origin = 20037508.342787;
// Metres per pixel at level 0, where one tile spans the whole world: 2 * Origin / 256. It halves
// with each level, giving about 152.87 at level 10.
constexpr double Resolution0 = 156543.03392800014;
constexpr int TileSize = 256;

const QColor Land(0xF1, 0xEE, 0xE4);
const QColor Field(0xEA, 0xE9, 0xCF);
const QColor Wood(0xCD, 0xE2, 0xBC);
const QColor Water(0xA9, 0xCF, 0xE3);
const QColor Sand(0xF3, 0xE6, 0xC2);
const QColor Town(0xE9, 0xDD, 0xD6);
const QColor Block(0xD8, 0xC7, 0xBE);
const QColor RoadCasing(0xC9, 0xB0, 0x8C);
const QColor Road(0xFF, 0xF4, 0xD6);
const QColor Street(0xFF, 0xFF, 0xFF);

// The geography comes from the built-in data, the same for every server.
const MapGeography &geography(const MapServerData &data)
{
    // Built on the first call, from the data passed then; later calls ignore their argument.
    static const MapGeography g(data);
    return g;
}

// Draws one tile: map metres to tile pixels, only the shapes that reach the tile.
class TilePainter
{
public:
    // (x0, y0) is the tile's top left corner. Metres grow northwards, so the rectangle starts 64
    // pixels below the bottom edge, at y0 - 320 * res, and its height of 384 * res ends 64 pixels
    // above the top.
    TilePainter(QPainter &p, double x0, double y0, double res)
        : m_p(p)
        , m_x0(x0)
        , m_y0(y0)
        , m_res(res)
        , m_tile(QPointF(x0 - 64 * res, y0 - (TileSize + 64) * res), QSizeF((TileSize + 128) * res, (TileSize + 128) * res))
    {
    }

    QPointF px(const QPointF &m) const { return QPointF((m.x() - m_x0) / m_res, (m_y0 - m.y()) / m_res); }
    double pixels(double metres) const { return metres / m_res; }

    QPainterPath path(const QList<QPointF> &points) const
    {
        QPainterPath p;
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i == 0)
                p.moveTo(px(points[i]));
            else
                p.lineTo(px(points[i]));
        }
        return p;
    }

    void fill(const QList<MapGeography::Shape> &shapes, const QColor &colour)
    {
        for (const MapGeography::Shape &s : shapes) {
            if (s.bounds.intersects(m_tile))
                m_p.fillPath(path(s.points), colour);
        }
    }

    // Lines `minPixels` wide at least, else their width in metres.
    void stroke(const QList<MapGeography::Shape> &shapes, const QColor &colour, double minPixels, double extra = 0)
    {
        m_p.setBrush(Qt::NoBrush);
        for (const MapGeography::Shape &s : shapes) {
            if (!s.bounds.intersects(m_tile))
                continue;
            m_p.setPen(QPen(colour, qMax(minPixels, pixels(s.width)) + extra, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            m_p.drawPath(path(s.points));
        }
    }

private:
    QPainter &m_p;
    double m_x0, m_y0, m_res;
    QRectF m_tile; // with a margin, for lines that reach in from outside
};

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Land with fields and woods, the sea, rivers and lakes, the towns with their blocks and
// streets, the roads between them and faint municipal boundaries; more detail closer in.
HttpResponse MapServer::tile(int level, int row, int col)
{
    if (level < 0 || level > 18 || row < 0 || col < 0 || row >= (1 << level) || col >= (1 << level))
        return HttpResponse::notFound();
    // Row and column are below 2^18 here, so each fits its 24 bits and two tiles cannot share a
    // key.
    const quint64 key = (quint64(level) << 48) | (quint64(row) << 24) | quint64(col);
    const auto cached = m_tiles.constFind(key);
    if (cached != m_tiles.cend())
        return HttpResponse::png(cached.value());

    const MapGeography &g = geography(m_data);
    const double res = Resolution0 / double(1 << level);
    QImage image(TileSize, TileSize, QImage::Format_RGB32);
    image.fill(Land);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    TilePainter t(p, -Origin + col * TileSize * res, Origin - row * TileSize * res, res);

    t.fill(g.fields, Field);
    t.fill(g.woods, Wood);
    // The coast is a bare line, so it gets a Shape made on the spot, 90 m wide. The 200 m margin
    // also keeps its bounds from being empty, which QRectF::intersects would never match. The sea
    // is painted afterwards and covers the sand it overlaps.
    t.stroke({{g.coast, QPolygonF(g.coast).boundingRect().adjusted(-200, -200, 200, 200), 90}}, Sand, 2);
    t.fill(g.sea, Water);
    t.fill(g.lakes, Water);
    t.stroke(g.rivers, Water, level >= 11 ? 2 : 1);
    t.fill(g.towns, Town);
    if (level >= 13)
        t.fill(g.blocks, Block);
    if (level >= 12) {
        // The casing is 1.5 pixels wider than the street drawn over it, which leaves a rim of 0.75
        // pixels on each side.
        t.stroke(g.streets, RoadCasing, 1.5, 1.5);
        t.stroke(g.streets, Street, 1.5);
    }
    p.setPen(QPen(QColor(0xB4, 0xA8, 0x9C), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    for (const MapGeography::Shape &b : g.boundaries)
        p.drawPath(t.path(b.points));
    if (level >= 10) {
        const double width = level >= 12 ? 3 : 2;
        t.stroke(g.mainRoads, RoadCasing, width, 2);
        t.stroke(g.mainRoads, Road, width);
    }
    p.end();

    const QByteArray bytes = png(image);
    // The cache is emptied as a whole, not tile by tile, so it holds at most 4001 tiles.
    if (m_tiles.size() > 4000)
        m_tiles.clear();
    m_tiles.insert(key, bytes);
    return HttpResponse::png(bytes);
}
