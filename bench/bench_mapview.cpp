// Frame time of the MapView with 300 boundaries (300 000 vertices) drawn, while panning and
// zooming; and, pair by pair, beside its bare-Qt floor: with the OpenGL scene graph, the pan
// against one QSGGeometryNode of the same lines moved each frame; with the software one, the
// long drag against a QQuickPaintedItem that paints the same lines with QPainter every frame.
// Usage: bench_mapview [pairs]      (default 7; the platform comes from QT_QPA_PLATFORM)
#include "BenchData.h"
#include "BenchStats.h"

#include "map/FeatureSet.h"
#include "map/MapModel.h"
#include "mapview/MapView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGRendererInterface>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

using Rings = QList<QPolygonF>;

// The boundaries' rings in the pixels of a `size` view showing `extent` (y up on the map).
Rings ringsIn(const QList<Graphic> &graphics, const QRectF &extent, QSizeF size)
{
    Rings rings;
    const double sx = size.width() / extent.width(), sy = size.height() / extent.height();
    for (const Graphic &g : graphics) {
        for (const QList<QPointF> &part : g.geometry.parts) {
            QPolygonF ring;
            ring.reserve(part.size());
            for (const QPointF &p : part)
                ring << QPointF((p.x() - extent.left()) * sx, (extent.bottom() - p.y()) * sy);
            rings << ring;
        }
    }
    return rings;
}

// The OpenGL floor: every ring's edges as lines of one geometry node, built once.
class GeometryFloor : public QQuickItem
{
public:
    GeometryFloor(Rings rings, QQuickItem *parent)
        : QQuickItem(parent)
        , m_rings(std::move(rings))
    {
        setFlag(ItemHasContents);
    }

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override
    {
        if (old)
            return old;
        int lines = 0;
        for (const QPolygonF &r : m_rings)
            lines += int(r.size()) - 1;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), lines * 2);
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        QSGGeometry::Point2D *v = geometry->vertexDataAsPoint2D();
        for (const QPolygonF &r : m_rings) {
            for (qsizetype i = 1; i < r.size(); ++i) {
                (v++)->set(float(r.at(i - 1).x()), float(r.at(i - 1).y()));
                (v++)->set(float(r.at(i).x()), float(r.at(i).y()));
            }
        }
        auto *material = new QSGFlatColorMaterial;
        material->setColor(QColor(255, 106, 0));
        auto *node = new QSGGeometryNode;
        node->setGeometry(geometry);
        node->setMaterial(material);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
        return node;
    }

private:
    Rings m_rings;
};

// The software floor: every ring painted anew at each frame, shifted by the drag.
class PainterFloor : public QQuickPaintedItem
{
public:
    PainterFloor(Rings rings, QQuickItem *parent)
        : QQuickPaintedItem(parent)
        , m_rings(std::move(rings))
    {
    }
    void shift(QPointF by)
    {
        m_offset += by;
        update();
    }
    void paint(QPainter *painter) override
    {
        painter->translate(m_offset);
        painter->setPen(QPen(QColor(255, 106, 0), 4));
        for (const QPolygonF &r : m_rings)
            painter->drawPolyline(r);
    }

private:
    Rings m_rings;
    QPointF m_offset;
};

// Milliseconds per frame of `frames` frames, `step(i)` before each.
double perFrame(QQuickWindow &window, int frames, const std::function<void(int)> &step)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < frames; ++i) {
        step(i);
        window.grabWindow();
    }
    return double(t.nsecsElapsed()) / 1e6 / frames;
}

QPointF panStep(int i)
{
    return QPointF(i % 2 ? -7 : 7, 3);
}
QPointF dragStep(int i)
{
    return QPointF((i / 15) % 2 ? -40 : 40, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    QQuickWindow window;
    window.resize(480, 800);
    MapModel model;
    auto *layer = new GraphicsLayer(QStringLiteral("Search Results Comuni"), 1, true, &model);
    FeatureSet set;
    QString error;
    FeatureSet::parse(municipalityAnswer(300, 1000), &set, &error);
    QList<Graphic> graphics;
    for (const Feature &f : set.features)
        graphics.append(Graphic{f.geometry, Symbol::fill(QColor(255, 106, 0, 0), QColor(255, 106, 0), 4), {}});
    if (!qEnvironmentVariableIsSet("BENCH_EMPTY"))
        layer->add(graphics);
    model.addLayer(layer);
    MapView view(window.contentItem());
    view.setSize(QSizeF(480, 800));
    view.setModel(&model);
    QRectF all;
    for (const Graphic &g : graphics)
        all = all.united(g.geometry.extent());
    model.setExtent(all);
    window.show();
    window.grabWindow(); // first frame builds the geometry

    constexpr int Frames = 60;
    const double pan = perFrame(window, Frames, [&](int i) { model.panBy(panStep(i)); });
    // A long drag back and forth across the area leaves the painted margin now and then.
    model.setExtent(all);
    const double sweep = perFrame(window, Frames, [&](int i) { model.panBy(dragStep(i)); });
    model.setExtent(all);
    const double zoom = perFrame(window, Frames / 2, [&](int i) { model.zoomBy(i % 2 ? 0.9 : 1.1, QPointF(240, 400)); });
    // Once the zoom settles the picture is painted anew at the new scale, inside this wait.
    QElapsedTimer t;
    t.start();
    QTest::qWait(300);
    const double settle = double(t.nsecsElapsed()) / 1e6 - 300;
    const bool software = window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("MapView 480x800, 300 boundaries, 300000 vertices, %s scene graph:\n"
                "  pan frame  %.2f ms (render + read back)\n  long drag  %.2f ms per frame of 40 px\n"
                "  zoom frame %.2f ms\n  repaint once the zoom settles %.2f ms\n",
                software ? "software" : "hardware", pan, sweep, zoom, settle);

    // The app's view and its floor take turns in the same window, each hidden in the other's turn.
    const Rings rings = ringsIn(graphics, all, view.size());
    QQuickItem *floor = software ? static_cast<QQuickItem *>(new PainterFloor(rings, window.contentItem()))
                                 : new GeometryFloor(rings, window.contentItem());
    floor->setSize(view.size());
    const auto step = software ? dragStep : panStep;
    Pairs frames;
    for (int i = 0; i < pairs; ++i) {
        view.setVisible(true);
        floor->setVisible(false);
        model.setExtent(all);
        window.grabWindow();
        // Fewer frames for the painted floor: each repaints 300 000 vertices.
        const int n = software ? Frames / 2 : Frames;
        const double now = perFrame(window, n, [&](int f) { model.panBy(step(f)); });
        view.setVisible(false);
        floor->setVisible(true);
        floor->setPosition(QPointF(0, 0));
        window.grabWindow();
        const double bare = perFrame(window, n, [&](int f) {
            if (software)
                static_cast<PainterFloor *>(floor)->shift(step(f));
            else
                floor->setPosition(floor->position() + step(f));
        });
        frames.add(bare, now);
        std::printf("pair %d: map %.2f ms, floor %.2f ms per frame\n", i + 1, now, bare);
    }
    frames.print(software ? "map-drag-software" : "map-pan-opengl", "ms");
    return 0;
}
