#include "MapServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double Origin = 20037508.342787;
constexpr double Resolution0 = 156543.03392800014;
constexpr int TileSize = 256;

} // namespace

// Land, sea below the coast, a lake, a river, roads and faint municipal boundaries.
HttpResponse MapServer::tile(int level, int row, int col)
{
    if (level < 0 || level > 18 || row < 0 || col < 0)
        return HttpResponse::notFound();
    const quint64 key = (quint64(level) << 48) | (quint64(row) << 24) | quint64(col);
    const auto cached = m_tiles.constFind(key);
    if (cached != m_tiles.cend())
        return HttpResponse::png(cached.value());

    const double res = Resolution0 / double(1 << level);
    const double x0 = -Origin + col * TileSize * res;
    const double y0 = Origin - row * TileSize * res;
    const auto px = [&](const QPointF &m) { return QPointF((m.x() - x0) / res, (y0 - m.y()) / res); };
    const auto path = [&](const QList<QPointF> &points) {
        QPainterPath p;
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (i == 0)
                p.moveTo(px(points[i]));
            else
                p.lineTo(px(points[i]));
        }
        return p;
    };
    const double metre = 1.0 / res;

    QImage image(TileSize, TileSize, QImage::Format_RGB32);
    image.fill(QColor(0xEE, 0xEA, 0xDE));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor water(0xA9, 0xCF, 0xE3);

    // Woods: a soft pattern of green patches at closer levels.
    if (level >= 11) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xD5, 0xE5, 0xC4));
        for (const QList<QPointF> &ring : m_data.boundaries()) {
            const QRectF e = path(ring).boundingRect();
            p.drawEllipse(QRectF(e.left() + e.width() * 0.1, e.top() + e.height() * 0.55, e.width() * 0.35, e.height() * 0.3));
        }
    }
    const double coast = (y0 - m_data.coastY()) / res;
    if (coast < TileSize) {
        QPainterPath sea;
        sea.moveTo(-1, coast);
        for (int x = 0; x <= TileSize; x += 8) {
            const double mx = x0 + x * res;
            sea.lineTo(x, coast + std::sin(mx / 2500.0) * 400 * metre);
        }
        sea.lineTo(TileSize + 1, TileSize + 1);
        sea.lineTo(-1, TileSize + 1);
        sea.closeSubpath();
        p.fillPath(sea, water);
    }
    for (const QList<QPointF> &lake : m_data.water())
        p.fillPath(path(lake), water);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(water, qMax(1.5, 60 * metre), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path(m_data.river()));

    p.setPen(QPen(QColor(0xB4, 0xA8, 0x9C), 1, Qt::DashLine));
    for (const QList<QPointF> &ring : m_data.boundaries())
        p.drawPath(path(ring));

    const double roadWidth = qMax(1.5, 22 * metre);
    p.setPen(QPen(QColor(0xC9, 0xB9, 0x9A), roadWidth + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QList<QPointF> &road : m_data.roads())
        p.drawPath(path(road));
    p.setPen(QPen(QColor(0xFF, 0xF8, 0xE6), roadWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QList<QPointF> &road : m_data.roads())
        p.drawPath(path(road));
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    if (m_tiles.size() > 4000)
        m_tiles.clear();
    m_tiles.insert(key, bytes);
    return HttpResponse::png(bytes);
}
