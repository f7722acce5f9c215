// Frame time of the MapView with 300 boundaries (300 000 vertices) drawn, while panning.
#include "BenchData.h"

#include "map/FeatureSet.h"
#include "map/MapModel.h"
#include "mapview/MapView.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

#include <cstdio>

// Prints the mean milliseconds per frame for three kinds of movement over the same layer.
// grabWindow renders the window and copies the picture back before it returns, so the clock covers
// the whole frame and no running event loop is needed.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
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
    // With BENCH_EMPTY set the layer stays empty, which gives the base cost of a frame to compare
    // with. The extent below is still taken from `graphics`, so both cases look at the same area.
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
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < Frames; ++i) {
        // The 7 px steps right and left cancel out in pairs, while y gains 3 px a frame, 180 px
        // over the 60 frames.
        model.panBy(QPointF(i % 2 ? -7 : 7, 3));
        window.grabWindow();
    }
    const double pan = double(t.nsecsElapsed()) / 1e6 / Frames;
    // A long drag back and forth across the area leaves the painted margin now and then.
    model.setExtent(all);
    t.restart();
    for (int i = 0; i < Frames; ++i) {
        // The direction turns after 15 frames: 600 px one way, more than the window's width of
        // 480, then 600 px back.
        model.panBy(QPointF((i / 15) % 2 ? -40 : 40, 0));
        window.grabWindow();
    }
    const double sweep = double(t.nsecsElapsed()) / 1e6 / Frames;
    model.setExtent(all);
    t.restart();
    for (int i = 0; i < Frames / 2; ++i) {
        // The two factors multiply to 0.99 a pair, so 30 frames about the window's centre end near
        // 0.86 of the starting scale.
        model.zoomBy(i % 2 ? 0.9 : 1.1, QPointF(240, 400));
        window.grabWindow();
    }
    const double zoom = double(t.nsecsElapsed()) / 1e6 / (Frames / 2);
    // Once the zoom settles the picture is painted anew at the new scale, inside this wait.
    t.restart();
    QTest::qWait(300);
    const double settle = double(t.nsecsElapsed()) / 1e6 - 300;
    const bool software = window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    std::printf("MapView 480x800, 300 boundaries, 300000 vertices, %s scene graph:\n"
                "  pan frame  %.2f ms (render + read back)\n  long drag  %.2f ms per frame of 40 px\n"
                "  zoom frame %.2f ms\n  repaint once the zoom settles %.2f ms\n",
                software ? "software" : "hardware", pan, sweep, zoom, settle);
    return 0;
}
