/*
 * Turns the state of a MapModel into scene-graph nodes, refreshed in place on each update(). With
 * hardware rendering, control runs through tiles, then layers, then labels; with software
 * rendering it goes to a single painted picture and returns before any layer node is built.
 * Sibling order under the root decides what covers what: background, tiles, layers, labels, then
 * the position layer. Textures sit in caches owned by the root, while the nodes merely point at
 * them, so nodes can be thrown away and rebuilt cheaply. Meshes are gathered on the CPU as offsets
 * from a layer origin and copied into node geometry by upload().
 */
#include "mapview/MapNodes.h"

#include "map/MapModel.h"
#include "map/MapStyle.h"
#include "mapview/MapPainter.h"

#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSGSimpleTextureNode>
#include <QSGVertexColorMaterial>
#include <QtMath>

namespace {

using Vertex = QSGGeometry::ColoredPoint2D;

// A triangle mesh gathered on the CPU. Each index is a position in `vertices`, so several shapes
// can share one mesh if each offsets its indices by the vertex count found before it was added.
struct Mesh
{
    QList<Vertex> vertices;
    QList<quint32> indices;

    void add(float x, float y, const QColor &c)
    {
        // Vertex colours must be premultiplied for the blending the scene graph uses. Red 200 at
        // alpha 128 is stored as 200 * 128 / 255, cut to 100, with alpha kept at 128.
        const float a = float(c.alphaF());
        Vertex v;
        v.set(x, y, uchar(c.red() * a), uchar(c.green() * a), uchar(c.blue() * a), uchar(c.alpha()));
        vertices.append(v);
    }
};

// Returns an empty mesh node that upload() fills later. Geometry and material are flagged as
// owned, so deleting the node frees both.
QSGGeometryNode *newMeshNode()
{
    auto *node = new QSGGeometryNode;
    // The index type must stay 32-bit: upload() copies quint32 values straight into the buffer,
    // and a long outline can need more than the 65536 vertices that 16-bit indices reach.
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedIntType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    auto *material = new QSGVertexColorMaterial;
    // Unmerged, so a pan moves the matrix in the shader instead of every vertex on the CPU.
    material->setFlag(QSGMaterial::RequiresFullMatrix);
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

// Replaces whatever the node held before. An empty mesh leaves zero vertices and indices, so the
// node draws nothing, and the copies are skipped because there is no data to point at.
void upload(QSGGeometryNode *node, const Mesh &mesh)
{
    QSGGeometry *g = node->geometry();
    g->allocate(int(mesh.vertices.size()), int(mesh.indices.size()));
    if (!mesh.vertices.isEmpty())
        memcpy(g->vertexDataAsColoredPoint2D(), mesh.vertices.constData(), size_t(mesh.vertices.size()) * sizeof(Vertex));
    if (!mesh.indices.isEmpty())
        memcpy(g->indexDataAsUInt(), mesh.indices.constData(), size_t(mesh.indices.size()) * sizeof(quint32));
    // The buffer was written behind the node's back, so the renderer has to be told to read it
    // again.
    node->markDirty(QSGNode::DirtyGeometry);
}

// A band of `halfWidth` metres along each segment, with square ends that close the joints.
// Vertices closer than `minStep` metres to the last one kept are dropped: below a pixel they
// only cost triangles.
void addPath(Mesh &mesh, const QList<QPointF> &path, const QPointF &origin, double halfWidth, double minStep,
             const QColor &colour)
{
    // Index of the last vertex kept, which is where the next band starts. It moves on only when a
    // band is added, so a dropped vertex leaves no gap.
    qsizetype last = 0;
    for (qsizetype i = 1; i < path.size(); ++i) {
        // The origin is subtracted in double precision before the casts to float below. Web
        // Mercator values reach about 20 million metres, where neighbouring floats lie 2 metres
        // apart, enough to make shapes jitter.
        const QPointF a = path[last] - origin;
        const QPointF b = path[i] - origin;
        QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        // Zero length is skipped to avoid dividing by zero. The final vertex is kept however close
        // it is, so the path reaches its end: with a step of 2 and vertices at 0, 1, 3 and 3.5,
        // the one at 1 goes and 3.5 stays.
        if (length <= 0 || (length < minStep && i + 1 < path.size()))
            continue;
        last = i;
        d /= length;
        // `n` points sideways and `e` along the segment, both half a width long. From (0, 0) to
        // (10, 0) with half width 1 the corners are (-1, 1), (-1, -1), (11, 1) and (11, -1).
        const QPointF n(-d.y() * halfWidth, d.x() * halfWidth);
        const QPointF e = d * halfWidth;
        const quint32 base = quint32(mesh.vertices.size());
        mesh.add(float(a.x() - e.x() + n.x()), float(a.y() - e.y() + n.y()), colour);
        mesh.add(float(a.x() - e.x() - n.x()), float(a.y() - e.y() - n.y()), colour);
        mesh.add(float(b.x() + e.x() + n.x()), float(b.y() + e.y() + n.y()), colour);
        mesh.add(float(b.x() + e.x() - n.x()), float(b.y() + e.y() - n.y()), colour);
        // Two triangles that share the diagonal between the second and third corner.
        mesh.indices << base << base + 1 << base + 2 << base + 1 << base + 3 << base + 2;
    }
}

// Appends one triangulated polygon. Its indices count from its own first vertex, so they are
// shifted by `base`: with 100 vertices already in the mesh, index 2 becomes 102.
void addFill(Mesh &mesh, const PolygonTriangles &triangles, const QPointF &origin, const QColor &colour)
{
    const quint32 base = quint32(mesh.vertices.size());
    for (const QPointF &p : triangles.vertices)
        mesh.add(float(p.x() - origin.x()), float(p.y() - origin.y()), colour);
    for (quint32 t : triangles.indices)
        mesh.indices.append(base + t);
}

// Appends a twelve-sided disc as a fan of triangles around its centre: 13 vertices and 36 indices.
// Centre and radius are in viewport points, unlike the paths and fills, which are in metres.
void addMarkerShape(Mesh &mesh, const QPointF &centre, double radius, const QColor &colour)
{
    const quint32 base = quint32(mesh.vertices.size());
    mesh.add(float(centre.x()), float(centre.y()), colour);
    constexpr int Sides = 12;
    for (int i = 0; i < Sides; ++i) {
        const double a = 2 * M_PI * i / Sides;
        mesh.add(float(centre.x() + radius * std::cos(a)), float(centre.y() + radius * std::sin(a)), colour);
    }
    // The modulo closes the fan: for i = 11 the triangle runs from the last rim vertex, base + 12,
    // back to the first, base + 1.
    for (int i = 0; i < Sides; ++i)
        mesh.indices << base << base + 1 + quint32(i) << base + 1 + quint32((i + 1) % Sides);
}

// Asks for the first child again on each pass, since removing a child changes the list. Texture
// nodes do not own their texture by default, so the cached textures outlive the nodes deleted
// here.
void deleteChildren(QSGNode *node)
{
    while (QSGNode *child = node->firstChild()) {
        node->removeChildNode(child);
        delete child;
    }
}

} // namespace

MapRootNode::MapRootNode()
    : m_background(new QSGSimpleRectNode)
{
    // Added first so that it lies beneath everything else; updateTiles() also uses it as the
    // anchor after which the first tile node is inserted.
    appendChildNode(m_background);
}

// The base destructor deletes the child nodes but knows nothing of the textures, which are not
// nodes and have to be released here.
MapRootNode::~MapRootNode()
{
    qDeleteAll(m_tileTextures);
    delete m_paintedTexture;
    qDeleteAll(m_pictures);
    qDeleteAll(m_labelTextures);
}

// Brings the tree in line with the model for one frame. It has to run while the scene graph is
// being synchronised, as it both reads the model and changes nodes.
void MapRootNode::update(MapModel &model, QQuickWindow *window, const QSizeF &size, const QColor &background, bool software,
                         bool zooming)
{
    auto *bg = static_cast<QSGSimpleRectNode *>(m_background);
    bg->setRect(QRectF(QPointF(0, 0), size));
    bg->setColor(background);
    if (software) {
        updatePainted(model, window, size, background, zooming);
        return;
    }
    updateTiles(model, window);

    // The position layer goes last, so its nodes end up on top.
    QList<const GraphicsLayer *> order;
    for (const GraphicsLayer *l : model.layers())
        order.append(l);
    order.append(model.positionLayer());
    // A layer added, removed or moved rebuilds the nodes of all layers. New LayerNodes start with
    // an impossible-looking revision of all ones, which makes updateLayer() build their meshes on
    // its first visible pass.
    if (order != m_order) {
        for (auto it = m_layers.begin(); it != m_layers.end(); ++it) {
            removeChildNode(it->opacity);
            // Deleting the opacity node takes the layer's transform, meshes and markers with it,
            // as they are all its descendants.
            delete it->opacity;
        }
        m_layers.clear();
        for (const GraphicsLayer *l : order) {
            LayerNodes nodes;
            nodes.opacity = new QSGOpacityNode;
            nodes.transform = new QSGTransformNode;
            nodes.fills = newMeshNode();
            nodes.lines = newMeshNode();
            nodes.markers = new QSGNode;
            // Fills come before lines so that outlines are drawn over them.
            nodes.transform->appendChildNode(nodes.fills);
            nodes.transform->appendChildNode(nodes.lines);
            nodes.opacity->appendChildNode(nodes.transform);
            // Markers hang beside the transform, not below it: their coordinates are already
            // viewport points and would otherwise be scaled with the map.
            nodes.opacity->appendChildNode(nodes.markers);
            appendChildNode(nodes.opacity);
            m_layers.insert(l, nodes);
        }
        m_order = order;
    }
    for (const GraphicsLayer *l : std::as_const(m_order))
        updateLayer(m_layers[l], *l, model, window);
    updateLabels(model, window);
}

// Runs after the layer nodes exist, because it needs the position layer's node as its anchor.
// Label nodes are rebuilt on each call, but their textures come from the cache.
void MapRootNode::updateLabels(MapModel &model, QQuickWindow *window)
{
    // Above every layer but the position's, so a name never hides the position mark.
    QSGNode *position = m_layers.value(model.positionLayer()).opacity;
    if (!m_labels) {
        m_labels = new QSGNode;
        insertChildNodeBefore(m_labels, position);
    } else if (m_labels->nextSibling() != position) {
        // After a rebuild, the new layer nodes were appended behind the old label node, as in
        // labels, A, position. Moving it restores A, labels, position.
        removeChildNode(m_labels);
        insertChildNodeBefore(m_labels, position);
    }
    deleteChildren(m_labels);
    const qreal dpr = window->effectiveDevicePixelRatio();
    for (const MapLabels::Placed &label : model.labels()) {
        // The key holds all that tells two cached pictures apart here: at a pixel ratio of 2,
        // "Harbour" gives "Harbour*2" when chosen and "Harbour 2" when not.
        const QString key = label.text + QLatin1Char(label.chosen ? '*' : ' ') + QString::number(dpr);
        // A reference to the hash slot: a new key starts as null, and the assignment below stores
        // the texture in the cache itself.
        QSGTexture *&texture = m_labelTextures[key];
        if (!texture)
            texture = window->createTextureFromImage(MapLabels::picture(label, dpr));
        auto *node = new QSGSimpleTextureNode;
        node->setTexture(texture);
        node->setFiltering(QSGTexture::Linear);
        node->setRect(label.box);
        m_labels->appendChildNode(node);
    }
}

// Shows the map as one picture and avoids painting where it can: during a zoom the old picture is
// stretched, during a pan it is moved, and otherwise MapPainter paints a new one.
void MapRootNode::updatePainted(MapModel &model, QQuickWindow *window, const QSizeF &size, const QColor &background, bool zooming)
{
    if (!m_painted) {
        m_painted = new QSGSimpleTextureNode;
        appendChildNode(m_painted);
    }
    auto *node = static_cast<QSGSimpleTextureNode *>(m_painted);
    const qreal dpr = window->effectiveDevicePixelRatio();
    // Resolution is left out on purpose, as a picture that differs in zoom alone can still be
    // stretched.
    const bool sameContent =
        m_paintedTexture && m_paintedRevision == model.contentRevision() && m_paintedViewport == size && m_paintedDpr == dpr;
    const bool sameResolution = qFuzzyCompare(m_paintedResolution, model.resolution());
    // Where the old picture belongs at the current zoom. Painted 600 points wide at 10 metres a
    // point, it spans 600 * 10 / 5 = 1200 points once the resolution is 5.
    const QRectF stretched(model.toScreen(m_paintedOrigin), m_paintedPoints * (m_paintedResolution / model.resolution()));
    // Zooming out shrinks the picture; as soon as it no longer covers the viewport it is painted
    // again, even in mid-zoom, so no bare edge shows.
    if (sameContent && zooming && !sameResolution && stretched.contains(QRectF(QPointF(0, 0), size))) {
        node->setRect(stretched);
        return;
    }
    const bool same = sameContent && sameResolution;
    QRectF placed(model.toScreen(m_paintedOrigin), m_paintedPoints);
    // A pan within the margin only moves the picture; anything else paints it again.
    if (!same || !placed.contains(QRectF(QPointF(0, 0), size))) {
        // The tiles fetched around the view are the ones the margin shows. The old picture goes
        // before the new one is painted, so that two are never held at once; the texture
        // shares the new picture's pixels.
        const double margin = MapModel::tileMargin(size);
        delete std::exchange(m_paintedTexture, nullptr);
        m_paintedTexture = window->createTextureFromImage(MapPainter::paintMap(model, size, background, dpr, margin));
        node->setTexture(m_paintedTexture);
        node->markDirty(QSGNode::DirtyMaterial);
        // These fields must describe the picture just painted, since the next call compares
        // against them. With a 400 by 300 viewport and a margin of 100, the picture covers 600 by
        // 500 points and its corner is the map point under (-100, -100).
        m_paintedOrigin = model.toMap(QPointF(-margin, -margin));
        m_paintedPoints = size + QSizeF(2 * margin, 2 * margin);
        m_paintedResolution = model.resolution();
        m_paintedRevision = model.contentRevision();
        m_paintedViewport = size;
        m_paintedDpr = dpr;
        placed = QRectF(QPointF(-margin, -margin), m_paintedPoints);
    }
    node->setRect(placed);
}

void MapRootNode::updateTiles(MapModel &model, QQuickWindow *window)
{
    // Tile nodes are kept and reused: nodes added anew below the root each frame are drawn
    // out of place by the software renderer.
    qsizetype used = 0;
    // Hands out tile nodes in order, `used` being the count taken this frame. Texture and
    // rectangle are set only on a change, so a still map does not dirty its nodes.
    const auto place = [&](QSGTexture *texture, const QRectF &rect) {
        QSGSimpleTextureNode *node = nullptr;
        if (used < m_tileNodes.size()) {
            node = m_tileNodes.at(used);
        } else {
            node = new QSGSimpleTextureNode;
            node->setFiltering(QSGTexture::Linear);
            // Inserted behind the last tile node, or the background for the first, which keeps
            // tiles below the layers whenever they arrive.
            insertChildNodeAfter(node, m_tileNodes.isEmpty() ? m_background : m_tileNodes.last());
            m_tileNodes.append(node);
        }
        ++used;
        if (node->texture() != texture)
            node->setTexture(texture);
        if (node->rect() != rect)
            node->setRect(rect);
    };
    QSet<quint64> shown;
    TiledLayer &base = model.baseLayer();
    if (base.isLoaded()) {
        const TileScheme &s = base.scheme();
        const TileScheme::Range r = s.cover(model.extent(), model.resolution());
        // Rows and columns before the grid's start are clamped to 0, and a range that is not sane
        // ends the loop before its first pass.
        for (int row = qMax(0, r.row0); r.isSane() && row <= r.row1; ++row) {
            for (int col = qMax(0, r.col0); col <= r.col1; ++col) {
                const quint64 key = TiledLayer::key(r.lod.level, row, col);
                QSGTexture *texture = m_tileTextures.value(key);
                if (!texture) {
                    // A tile not in the cache leaves a gap and takes no node; it is looked up
                    // again on the next update.
                    const QImage *image = base.cachedTile(r.lod.level, row, col);
                    if (!image)
                        continue;
                    texture = window->createTextureFromImage(*image);
                    m_tileTextures.insert(key, texture);
                }
                shown.insert(key);
                const QRectF tile = r.tileRect(s.origin, row, col);
                // Map y grows upwards and screen y downwards, so the tile's bottom() edge, its
                // larger y, gives the upper corner on screen.
                place(texture, QRectF(model.toScreen(QPointF(tile.left(), tile.bottom())),
                                      model.toScreen(QPointF(tile.right(), tile.top()))));
            }
        }
    }
    // Spare nodes stay in the tree, drawn empty and off screen.
    for (qsizetype i = used; i < m_tileNodes.size(); ++i)
        m_tileNodes.at(i)->setRect(QRectF(-10, -10, 0, 0));
    // Textures of tiles off screen are dropped once a few have gathered: where the scene graph
    // keeps textures in the process's memory, each one weighs as much as its tile.
    if (m_tileTextures.size() > shown.size() + 8) {
        // Only spare nodes may still point at such a texture, and a texture node cannot be
        // left without one: the spare nodes go first.
        while (m_tileNodes.size() > used) {
            QSGSimpleTextureNode *spare = m_tileNodes.takeLast();
            removeChildNode(spare);
            delete spare;
        }
        // Nodes still in the list point at shown textures by now, so the others can go. With 20
        // tiles shown, this starts at 29 textures.
        for (auto it = m_tileTextures.begin(); it != m_tileTextures.end();) {
            if (shown.contains(it.key())) {
                ++it;
                continue;
            }
            delete it.value();
            it = m_tileTextures.erase(it);
        }
    }
}

// Keyed by the image's cache key, which copies sharing the same pixels have in common, so markers
// with one picture share one texture.
QSGTexture *MapRootNode::pictureTexture(const QImage &image, QQuickWindow *window)
{
    QSGTexture *&texture = m_pictures[image.cacheKey()];
    if (!texture)
        texture = window->createTextureFromImage(image);
    return texture;
}

// Redoes no more than a change demands: fills when the revision changes, outlines also when the
// resolution does, and matrix and markers on each call.
void MapRootNode::updateLayer(LayerNodes &nodes, const GraphicsLayer &layer, MapModel &model, QQuickWindow *window)
{
    nodes.opacity->setOpacity(layer.isVisible() ? layer.opacity() : 0.0);
    deleteChildren(nodes.markers);
    // Returns before the revision is recorded, so changes made while the layer is hidden are
    // caught when it is shown again.
    if (!layer.isVisible())
        return;
    const double res = model.resolution();
    const bool contentChanged = nodes.revision != layer.revision();
    if (contentChanged) {
        const QRectF all = [&] {
            QRectF r;
            for (const Graphic &g : layer.graphics())
                r = r.united(g.geometry.extent());
            return r;
        }();
        // Both meshes are offsets from this origin and share one matrix. It may change only here,
        // where the same flag forces fills and lines to be rebuilt together.
        nodes.origin = all.center();
        Mesh fills;
        const QList<Graphic> &graphics = layer.graphics();
        for (qsizetype i : MapPainter::drawingOrder(model, layer)) {
            const Graphic &g = graphics.at(i);
            const GraphicStyle style = MapStyle::of(g, model.isChosen(&layer, i));
            if (g.geometry.type == Geometry::Polygon && g.triangles && style.hasFill())
                addFill(fills, *g.triangles, nodes.origin, style.fill);
        }
        upload(nodes.fills, fills);
    }
    // Outline widths are in points but the mesh is in metres, so a zoom changes the geometry. A
    // 3-point outline at 10 metres a point needs a half width of 3 * 10 / 2 = 15 metres.
    if (contentChanged || !qFuzzyCompare(nodes.lineResolution, res)) {
        Mesh lines;
        const QList<Graphic> &graphics = layer.graphics();
        for (qsizetype i : MapPainter::drawingOrder(model, layer)) {
            const Graphic &g = graphics.at(i);
            if (g.geometry.type != Geometry::Polygon && g.geometry.type != Geometry::Polyline)
                continue;
            const GraphicStyle style = MapStyle::of(g, model.isChosen(&layer, i));
            if (!style.hasOutline())
                continue;
            for (const QList<QPointF> &part : g.geometry.parts) {
                // addPath() does not close a ring, so one whose ends differ gets its first vertex
                // appended to a copy.
                if (g.geometry.type == Geometry::Polygon && part.size() > 1 && part.first() != part.last())
                    addPath(lines, QList<QPointF>(part) << part.first(), nodes.origin, style.outlineWidth * res / 2, res,
                            style.outline);
                else
                    addPath(lines, part, nodes.origin, style.outlineWidth * res / 2, res, style.outline);
            }
        }
        upload(nodes.lines, lines);
        nodes.lineResolution = res;
    }
    nodes.revision = layer.revision();

    QMatrix4x4 m;
    const QSizeF size = model.viewportSize();
    // Offsets are worked out in double before the cast. At 10 metres a point in a 400 by 300
    // viewport, an origin 500 metres east and 200 north of the centre lands at (250, 130).
    m.translate(float(size.width() / 2 + (nodes.origin.x() - model.center().x()) / res),
                float(size.height() / 2 - (nodes.origin.y() - model.center().y()) / res));
    // Applied to vertices before the translation; the negative y factor turns the map's upward
    // axis into the screen's downward one.
    m.scale(float(1 / res), float(-1 / res));
    nodes.transform->setMatrix(m);

    Mesh shapes;
    // Markers are culled by their centre, so 64 points of slack on each side keep those that reach
    // in from just outside.
    const QRectF visible = QRectF(QPointF(-64, -64), size + QSizeF(128, 128));
    const QList<Graphic> &graphics = layer.graphics();
    for (qsizetype i = 0; i < graphics.size(); ++i) {
        const Graphic &g = graphics.at(i);
        if (g.geometry.type != Geometry::Point && g.geometry.type != Geometry::Multipoint)
            continue;
        const GraphicStyle style = MapStyle::of(g, model.isChosen(&layer, i));
        for (const QPointF &p : g.geometry.parts.value(0)) {
            const QPointF s = model.toScreen(p);
            if (!visible.contains(s))
                continue;
            if (style.picture) {
                auto *node = new QSGSimpleTextureNode;
                node->setTexture(pictureTexture(*style.picture, window));
                node->setFiltering(QSGTexture::Linear);
                const QSizeF ps = style.pictureSize;
                node->setRect(QRectF(s - QPointF(ps.width() / 2, ps.height() / 2), ps));
                nodes.markers->appendChildNode(node);
                continue;
            }
            // The outline is a larger disc laid under the marker: radius 6 and width 2 give discs
            // of 8 and 6, leaving a ring of 2.
            if (style.hasOutline())
                addMarkerShape(shapes, s, style.markerRadius + style.outlineWidth, style.outline);
            addMarkerShape(shapes, s, style.markerRadius, style.markerColor);
        }
    }
    // Plain shapes of the layer share one mesh, appended after the picture nodes and so drawn
    // above them.
    if (!shapes.vertices.isEmpty()) {
        QSGGeometryNode *node = newMeshNode();
        upload(node, shapes);
        nodes.markers->appendChildNode(node);
    }
}
