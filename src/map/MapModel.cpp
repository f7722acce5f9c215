/*
 * Keeps the view of the map, a centre and a resolution in map units per pixel, together with the
 * base map and the graphics layers. Screen and map positions convert through toScreen() and
 * toMap(), and gestures, fits and scale changes all end in a bounded resolution and
 * viewportChanged(). Changes of tiles or graphics go out as contentChanged() instead. The model
 * also remembers the last fitted extent and whether the view was moved since, which decides if a
 * resize or a finished load may set the view again.
 */
#include "map/MapModel.h"

#include <QtMath>

namespace {
constexpr double MetresPerInch = 0.0254;
constexpr double Dpi = 96.0;
// Screen pixels added on each side of a marker when it is tapped.
constexpr double TapSlop = 6.0;
} // namespace

MapModel::MapModel(QObject *parent)
    : QObject(parent)
    , m_base(this)
    , m_positionLayer(new GraphicsLayer(QStringLiteral("Posizione"), 1, true, this))
{
    connect(&m_base, &TiledLayer::loaded, this, [this] {
        const TileScheme &s = m_base.scheme();
        // A view that was fitted or moved before the service answered is kept; the service's own
        // start extent is for an untouched map.
        if (m_fittedExtent.isNull() && !m_moved) {
            const QRectF start = s.initialExtent.isValid() ? s.initialExtent : s.fullExtent;
            if (start.isValid())
                setExtent(start);
        }
        emit loadedChanged();
        emit loaded();
    });
    // Connected first, so that listeners connected later find the revision already raised when
    // contentChanged() reaches them.
    connect(this, &MapModel::contentChanged, this, [this] { ++m_contentRevision; });
    connect(&m_base, &TiledLayer::tileArrived, this, &MapModel::contentChanged);
    connect(&m_base, &TiledLayer::failed, this, &MapModel::failed);
    connect(m_positionLayer, &GraphicsLayer::changed, this, &MapModel::contentChanged);
}

// A quarter of the longer side, in pixels: 200 for a viewport of 800 by 600.
double MapModel::tileMargin(const QSizeF &viewport)
{
    return std::max(viewport.width(), viewport.height()) / 4;
}

void MapModel::fetchTiles()
{
    // From pixels to map units, as the extent is in map units: 200 pixels at resolution 10 widen
    // it by 2000 on each side.
    const double margin = tileMargin(m_size) * m_resolution;
    m_base.fetch(extent().adjusted(-margin, -margin, margin, margin), m_resolution);
}

void MapModel::setBaseMap(const QUrl &serviceUrl, QNetworkAccessManager *network)
{
    m_base.load(serviceUrl, network);
}

void MapModel::addLayer(GraphicsLayer *layer)
{
    // A second connection to the same layer would announce each of its changes twice. The order of
    // adding matters too: tap() asks the last layer first.
    if (m_layers.contains(layer))
        return;
    m_layers.append(layer);
    connect(layer, &GraphicsLayer::changed, this, &MapModel::contentChanged);
    emit contentChanged();
}

GraphicsLayer *MapModel::layer(const QString &name) const
{
    for (GraphicsLayer *l : m_layers) {
        if (l->name() == name)
            return l;
    }
    return nullptr;
}

void MapModel::setViewportSize(const QSizeF &size)
{
    if (size.isEmpty() || size == m_size)
        return;
    m_size = size;
    // A fitted area is fitted again to the new size, with the margin worked out anew. Once the
    // user has moved the map, the centre and resolution stay.
    if (!m_fittedExtent.isNull() && !m_moved)
        fit(m_fittedExtent, m_fittedWithMargin ? areaMargin(m_size) : 0);
    emit viewportChanged();
}

// The scale's denominator at 96 pixels per inch: one metre per pixel is about 1:3780.
double MapModel::scale() const
{
    return m_resolution * Dpi / MetresPerInch;
}

int MapModel::level() const
{
    return m_base.isLoaded() ? m_base.scheme().nearest(m_resolution).level : -1;
}

QRectF MapModel::extent() const
{
    const double w = m_size.width() * m_resolution;
    const double h = m_size.height() * m_resolution;
    // Map y grows northwards, so top() of this rectangle is its southern edge.
    return QRectF(m_center.x() - w / 2, m_center.y() - h / 2, w, h);
}

double MapModel::minResolution() const
{
    const QList<TileLod> &lods = m_base.scheme().lods;
    // Allows two doublings beyond the last level. This and maxResolution() count on levels listed
    // from coarse to fine; the fixed numbers serve until there are levels.
    return lods.isEmpty() ? 0.01 : lods.last().resolution / 4;
}

double MapModel::maxResolution() const
{
    const QList<TileLod> &lods = m_base.scheme().lods;
    return lods.isEmpty() ? 1e6 : lods.first().resolution;
}

// fit(), setScale() and zoomBy() all pass here, so the resolution they end with may differ from
// the one asked for.
void MapModel::setResolution(double resolution)
{
    m_resolution = qBound(minResolution(), resolution, maxResolution());
}

void MapModel::setExtent(const QRectF &extent)
{
    m_fittedWithMargin = false;
    fit(extent, 0);
}

double MapModel::areaMargin(const QSizeF &viewport)
{
    // A small share of the shorter side, never less than a finger's edge.
    return qMax(12.0, 0.06 * qMin(viewport.width(), viewport.height()));
}

void MapModel::zoomToArea(const QRectF &extent)
{
    m_fittedWithMargin = true;
    fit(extent, areaMargin(m_size));
}

void MapModel::fit(const QRectF &extent, double marginPixels)
{
    // Only a null rectangle at the origin is ignored. A single point elsewhere has no size either,
    // but it is centred and shown at the finest resolution.
    if (extent.isNull() && extent.topLeft().isNull())
        return;
    const QRectF e = extent.normalized();
    m_center = e.center();
    // The tighter side decides. In 400 by 300 pixels with a margin of 18, an extent of 3640 by
    // 1320 needs 10 across 364 pixels and 5 across 264, so 10 is taken. At least one pixel is
    // assumed, which keeps the division valid before the viewport has a size.
    const double rx = e.width() / qMax(1.0, m_size.width() - 2 * marginPixels);
    const double ry = e.height() / qMax(1.0, m_size.height() - 2 * marginPixels);
    setResolution(qMax(qMax(rx, ry), minResolution()));
    m_fittedExtent = e;
    m_moved = false;
    emit viewportChanged();
}

void MapModel::setLabelSource(const GraphicsLayer *layer, std::function<QString(const Graphic &)> name)
{
    m_labelLayer = layer;
    m_labelName = std::move(name);
    // A value the revision does not reach in practice, so the next labels() rebuilds the anchors
    // even if the new layer has the same revision as the old one.
    m_anchorRevision = ~quint64(0);
    emit contentChanged();
}

QList<MapLabels::Placed> MapModel::labels() const
{
    if (!m_labelLayer || !m_labelName || !m_labelLayer->isVisible() || !m_layers.contains(m_labelLayer))
        return {};
    const QList<Graphic> &graphics = m_labelLayer->graphics();
    // Anchors depend on the shapes alone, so they are kept across pans and zooms and rebuilt when
    // the layer's revision moves. Every graphic gets one, polygon or not, to keep the indexes of
    // both lists equal.
    if (m_anchorRevision != m_labelLayer->revision()) {
        m_anchors.clear();
        for (const Graphic &g : graphics)
            m_anchors.append(MapLabels::anchorOf(g.geometry));
        m_anchorRevision = m_labelLayer->revision();
    }
    const QRectF shown = extent();
    QList<MapLabels::Candidate> candidates;
    for (qsizetype i = 0; i < graphics.size(); ++i) {
        const Graphic &g = graphics.at(i);
        const QRectF area = g.geometry.extent();
        if (g.geometry.type != Geometry::Polygon || !area.intersects(shown))
            continue;
        // Dividing by the resolution gives the area in pixels: 2000 by 1000 at resolution 10 is
        // 200 by 100.
        candidates.append({m_labelName(g), toScreen(m_anchors.at(i)), area.size() / m_resolution, isChosen(m_labelLayer, i)});
    }
    return MapLabels::place(candidates, m_size);
}

void MapModel::setChosenMunicipality(GraphicsLayer *layer, int index)
{
    if (layer == m_chosenLayer && index == m_chosenIndex)
        return;
    // Both fields are set before any refresh, so that whoever redraws in answer to it finds the
    // new choice. A move within one layer refreshes it once, and a null layer takes the mark away.
    GraphicsLayer *before = std::exchange(m_chosenLayer, layer);
    m_chosenIndex = index;
    // The layers redraw their graphics with the mark moved.
    if (before && before != layer)
        before->refresh();
    if (layer)
        layer->refresh();
}

void MapModel::centerAt(const QPointF &mapPoint)
{
    m_center = mapPoint;
    // From now on a resize or a finished load leaves the view alone, until the next fit.
    m_moved = true;
    emit viewportChanged();
}

void MapModel::setScale(double scale)
{
    // The inverse of scale(): 1:10000 is about 2.65 map units per pixel.
    setResolution(scale * MetresPerInch / Dpi);
    m_moved = true;
    emit viewportChanged();
}

void MapModel::zoomIn()
{
    zoomBy(2.0, QPointF(m_size.width() / 2, m_size.height() / 2));
}

void MapModel::zoomOut()
{
    zoomBy(0.5, QPointF(m_size.width() / 2, m_size.height() / 2));
}

void MapModel::panBy(const QPointF &pixels)
{
    // The map follows the finger, so the centre goes the other way. At resolution 2, a drag of 10
    // pixels right and 10 down moves it 20 west and 20 north.
    m_center -= QPointF(pixels.x() * m_resolution, -pixels.y() * m_resolution);
    m_moved = true;
    emit viewportChanged();
}

void MapModel::zoomBy(double factor, const QPointF &anchorPixel)
{
    if (factor <= 0)
        return;
    const QPointF anchor = toMap(anchorPixel);
    // A factor above 1 zooms in. The shift below is measured after the bounds are applied, so at
    // the limit it is zero and the map does not slide. With centre x 0, width 400 and resolution
    // 10, pixel 300 shows 1000; at resolution 5 it would show 500, so the centre moves by 500.
    setResolution(m_resolution / factor);
    // Keep the map point under the anchor where it was on screen.
    const QPointF moved = toMap(anchorPixel);
    m_center += anchor - moved;
    m_moved = true;
    emit viewportChanged();
}

// Screen y grows downwards, hence the swapped difference. With centre (1000,2000), resolution 10
// and a viewport of 400 by 300, the point (1500,2500) lands on (250,100). toMap() is the exact
// inverse, and the two must change together.
QPointF MapModel::toScreen(const QPointF &p) const
{
    return QPointF((p.x() - m_center.x()) / m_resolution + m_size.width() / 2,
                   (m_center.y() - p.y()) / m_resolution + m_size.height() / 2);
}

QPointF MapModel::toMap(const QPointF &s) const
{
    return QPointF(m_center.x() + (s.x() - m_size.width() / 2) * m_resolution,
                   m_center.y() - (s.y() - m_size.height() / 2) * m_resolution);
}

bool MapModel::tap(const QPointF &screenPoint)
{
    // Runs backwards through layers and graphics, so what was added last is asked first, and the
    // first hit ends the search.
    for (qsizetype l = m_layers.size() - 1; l >= 0; --l) {
        GraphicsLayer *layer = m_layers.at(l);
        if (!layer->isVisible() || !layer->isTappable())
            continue;
        const QList<Graphic> &graphics = layer->graphics();
        for (qsizetype i = graphics.size() - 1; i >= 0; --i) {
            const Graphic &g = graphics.at(i);
            const Symbol &s = g.symbol;
            // Pictures use their own width and height, other symbols at least 8 pixels: a size of
            // 4 gives 8 / 2 + 6, so 10 pixels on each side of the vertex.
            const double halfW = (s.type == Symbol::PictureMarker ? s.width : qMax(8.0, s.size)) / 2 + TapSlop;
            const double halfH = (s.type == Symbol::PictureMarker ? s.height : qMax(8.0, s.size)) / 2 + TapSlop;
            for (const QList<QPointF> &part : g.geometry.parts) {
                for (const QPointF &p : part) {
                    const QPointF d = toScreen(p) - screenPoint;
                    if (std::abs(d.x()) <= halfW && std::abs(d.y()) <= halfH) {
                        layer->tap(int(i));
                        return true;
                    }
                }
            }
            if (g.geometry.type == Geometry::Polygon && g.geometry.extent().contains(toMap(screenPoint))) {
                layer->tap(int(i));
                return true;
            }
        }
    }
    return false;
}
