/*
 * Holds the graphics of one map layer and makes sure that polygons get their fill triangles. Small
 * batches are triangulated inside add(); larger ones are shown at once and completed later, when
 * the worker's answer reaches takeTriangles(). Two counters tie this together: the revision tells
 * the map that the graphics need rebuilding, and the generation tells a late answer that its
 * graphics were cleared. Answers find their graphics by index, so graphics may be appended while a
 * batch is pending, but removing or reordering them requires a new generation.
 */
#include "map/GraphicsLayer.h"

#include <QPointer>
#include <QThreadPool>

namespace {

bool wantsTriangles(const Graphic &g)
{
    return g.geometry.type == Geometry::Polygon && !g.triangles;
}

// Triangles a graphic already carries are kept, and copies of the graphic share them.
Graphic withTriangles(Graphic g)
{
    if (wantsTriangles(g))
        g.triangles = std::make_shared<const PolygonTriangles>(triangulatePolygon(g.geometry.parts));
    return g;
}

// Counts the vertices still to be triangulated; polygons that bring their triangles cost nothing
// here.
qsizetype polygonVertices(const QList<Graphic> &graphics)
{
    qsizetype count = 0;
    for (const Graphic &g : graphics) {
        if (wantsTriangles(g)) {
            for (const QList<QPointF> &ring : g.geometry.parts)
                count += ring.size();
        }
    }
    return count;
}

} // namespace

GraphicsLayer::GraphicsLayer(const QString &name, double opacity, bool visible, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_opacity(opacity)
    , m_visible(visible)
{
}

void GraphicsLayer::setOpacity(double opacity)
{
    // Against 0 this counts every other value as a change, however small. Opacity and visibility
    // emit changed() without a new revision, because the graphics stay the same.
    if (qFuzzyCompare(m_opacity, opacity))
        return;
    m_opacity = opacity;
    emit changed();
}

void GraphicsLayer::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit changed();
}

void GraphicsLayer::touch()
{
    // Raised before the signal, so that listeners comparing revision() already see the new number.
    ++m_revision;
    emit changed();
}

void GraphicsLayer::add(const Graphic &graphic)
{
    add(QList<Graphic>{graphic});
}

void GraphicsLayer::add(const QList<Graphic> &graphics)
{
    const qsizetype first = m_graphics.size();
    // Exactly 20000 vertices are still done here; 20001 go to the worker.
    if (polygonVertices(graphics) <= WorkerVertices) {
        m_graphics.reserve(first + graphics.size());
        for (const Graphic &g : graphics)
            m_graphics.append(withTriangles(g));
        touch();
        return;
    }
    QList<Geometry> polygons;
    polygons.reserve(graphics.size());
    // An empty geometry holds the place of each graphic that needs no triangles, so that position
    // i in the answer stays graphic first + i.
    for (const Graphic &g : graphics)
        polygons.append(wantsTriangles(g) ? g.geometry : Geometry());
    m_graphics.append(graphics);
    touch();
    triangulateOnWorker(first, std::move(polygons));
}

// The worker gets its own copy of the geometries; the answer comes back through the event
// loop, to a layer that may be gone or cleared by then.
void GraphicsLayer::triangulateOnWorker(qsizetype first, QList<Geometry> polygons)
{
    ++m_pendingBatches;
    QPointer<GraphicsLayer> layer(this);
    const quint64 generation = m_generation;
    QThreadPool::globalInstance()->start([layer, generation, first, polygons = std::move(polygons)] {
        QList<std::shared_ptr<const PolygonTriangles>> triangles;
        triangles.reserve(polygons.size());
        for (const Geometry &g : polygons) {
            triangles.append(g.type == Geometry::Polygon ? std::make_shared<const PolygonTriangles>(triangulatePolygon(g.parts))
                                                         : nullptr);
        }
        QMetaObject::invokeMethod(
            layer,
            [layer, generation, first, triangles] {
                if (layer)
                    layer->takeTriangles(generation, first, triangles);
            },
            Qt::QueuedConnection);
    });
}

void GraphicsLayer::takeTriangles(quint64 generation, qsizetype first,
                                  const QList<std::shared_ptr<const PolygonTriangles>> &triangles)
{
    // Counted down before the generation check, as a dropped batch is finished too.
    --m_pendingBatches;
    if (generation != m_generation)
        return;
    // With first at 3, answer 2 belongs to graphic 5. Null entries leave their graphic as it was.
    for (qsizetype i = 0; i < triangles.size() && first + i < m_graphics.size(); ++i) {
        if (triangles[i])
            m_graphics[first + i].triangles = triangles[i];
    }
    touch();
    emit trianglesArrived();
}

void GraphicsLayer::clear()
{
    // Must change whenever graphics are removed, or a late answer would put its triangles on
    // whatever was added at the same indexes afterwards.
    ++m_generation;
    if (m_graphics.isEmpty())
        return;
    m_graphics.clear();
    touch();
}

// Raises the revision although no graphic changed, since the map would otherwise keep what it
// built; MapModel::setChosenMunicipality() uses this to move its mark.
void GraphicsLayer::refresh()
{
    touch();
}

void GraphicsLayer::tap(int index) const
{
    if (m_tapHandler && index >= 0 && index < m_graphics.size())
        m_tapHandler(m_graphics.at(index));
}
