/*
 * Holds the graphics of one layer and announces what happens to them. Changes to the graphics go
 * through touch(), which raises the revision before it emits changed(), so a listener already
 * reads the new number. Opacity and visibility emit the same signal but leave the revision alone,
 * as the graphics themselves stay valid.
 */
#include "map/GraphicsLayer.h"

namespace {

Graphic withTriangles(Graphic g)
{
    // Triangles that came with the graphic are kept, so one that was in a layer before is not
    // triangulated again. Copies of the graphic share the same constant result.
    if (g.geometry.type == Geometry::Polygon && !g.triangles)
        g.triangles = std::make_shared<const PolygonTriangles>(triangulatePolygon(g.geometry.parts));
    return g;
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
    ++m_revision;
    emit changed();
}

void GraphicsLayer::add(const Graphic &graphic)
{
    m_graphics.append(withTriangles(graphic));
    touch();
}

void GraphicsLayer::add(const QList<Graphic> &graphics)
{
    m_graphics.reserve(m_graphics.size() + graphics.size());
    for (const Graphic &g : graphics)
        m_graphics.append(withTriangles(g));
    // One signal for the whole batch, so that adding a thousand graphics causes one redraw request
    // instead of a thousand.
    touch();
}

void GraphicsLayer::clear()
{
    if (m_graphics.isEmpty())
        return;
    m_graphics.clear();
    touch();
}

void GraphicsLayer::refresh()
{
    touch();
}

void GraphicsLayer::tap(int index) const
{
    // The index is checked because it must refer to the current list. Without a handler, or out of
    // range, the tap is dropped silently.
    if (m_tapHandler && index >= 0 && index < m_graphics.size())
        m_tapHandler(m_graphics.at(index));
}
