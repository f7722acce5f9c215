// Both renderers draw the same map: the scene-graph nodes (a real window, as on phones; run
// under Xvfb by scripts/test) and the picture painted for the software scene graph.
#include "map/MapModel.h"
#include "map/MapStyle.h"
#include "mapview/MapPainter.h"
#include "mapview/MapView.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

// Draws one small model twice, through a MapView in a shown window and through MapPainter into an
// image, and compares colours at chosen pixels. The first test runs a polygon with a hole through
// several symbols, the second puts the position mark on a label. In both, the view gets its size
// and model before the extent is set, and the window must be exposed before it is grabbed. Points
// are given in a 200 by 200 picture and scaled by the image's real width, so a high-density screen
// reads the same places.
class TestMapRender : public QObject
{
    Q_OBJECT

private slots:
    void bothRenderersAgree_data();
    void bothRenderersAgree();
    void positionMarkTopsTheLabels();
};

namespace {

using Ring = QList<QPointF>;

const QColor Background(0xED, 0xEA, 0xE2);

// The ring repeats its first point to close itself. The points as listed run counter-clockwise
// with y up, and reversing them gives the clockwise order used here for outlines, while holes stay
// counter-clockwise.
Ring square(double x0, double y0, double size, bool clockwise)
{
    Ring r{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
    if (clockwise)
        std::reverse(r.begin(), r.end());
    return r;
}

bool near(const QColor &a, const QColor &b)
{
    // Allows for small blending and rounding differences between the two renderers. A background
    // red of 237, for example, matches 227 to 247. Alpha is not compared.
    constexpr int Tolerance = 10;
    return std::abs(a.red() - b.red()) <= Tolerance && std::abs(a.green() - b.green()) <= Tolerance
           && std::abs(a.blue() - b.blue()) <= Tolerance;
}

QString text(const QColor &c)
{
    return c.name();
}

} // namespace

void TestMapRender::bothRenderersAgree_data()
{
    QTest::addColumn<Symbol>("symbol");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("filled"); // the ring between outline and hole differs from the background
    QTest::newRow("simple fill") << Symbol::fill(QColor(20, 60, 200), QColor(0, 0, 0, 0), 0) << false << true;
    // A graphic without a symbol of its own must still show as a filled area.
    QTest::newRow("no symbol") << Symbol() << false << true;
    Symbol line;
    line.type = Symbol::SimpleLine;
    line.color = QColor(30, 30, 30);
    line.width = 2;
    QTest::newRow("line symbol") << line << false << false;
    // The picture itself plays no part: a picture symbol on a polygon still has to leave the area
    // visibly filled.
    QTest::newRow("picture symbol on a polygon") << Symbol::picture(QStringLiteral("none.png"), 16, 16) << false << true;
    // The symbol's own fill is transparent, so any colour found between outline and hole must come
    // from the area being the chosen one.
    QTest::newRow("chosen, transparent fill") << Symbol::fill(QColor(0, 0, 0, 0), QColor(0x5B, 0x67, 0x70), 4) << true << true;
}

// A polygon with a hole: the same colours on both paths inside it, in its hole and outside.
void TestMapRender::bothRenderersAgree()
{
    QFETCH(Symbol, symbol);
    QFETCH(bool, chosen);
    QFETCH(bool, filled);
    QQuickWindow window;
    window.setColor(Background);
    window.resize(200, 200);
    MapModel model;
    // The model is the layer's QObject parent and deletes it, so the test does not.
    auto *layer = new GraphicsLayer(QStringLiteral("areas"), 1, true, &model);
    Geometry g;
    g.type = Geometry::Polygon;
    // The extent of 1000 units across 200 pixels makes 5 units a pixel. The outline then spans
    // pixels 20 to 180 and the hole 70 to 130, so (40, 100) lies in the ring, (100, 100) in the
    // hole and (8, 8) outside.
    g.parts = {square(100, 100, 800, true), square(350, 350, 300, false)};
    layer->add(Graphic{g, symbol, {}});
    model.addLayer(layer);
    if (chosen)
        model.setChosenMunicipality(layer, 0);
    // Declared after the window and the model, so it is destroyed before both.
    MapView view(window.contentItem());
    view.setBackground(Background);
    view.setSize(QSizeF(200, 200));
    view.setModel(&model);
    model.setExtent(QRectF(0, 0, 1000, 1000));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const bool software = window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    // Only xcb insists on hardware drawing. On other platforms either scene graph may be in use,
    // and the comparison holds for both.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QVERIFY2(!software, "a real window draws through the scene-graph nodes");
    const QImage onScreen = window.grabWindow();
    const QImage painted = MapPainter::paintMap(model, QSizeF(200, 200), Background, 1);
    QVERIFY(!onScreen.isNull());
    const double dpr = onScreen.width() / 200.0;
    const auto screenAt = [&](int x, int y) { return onScreen.pixelColor(int(x * dpr), int(y * dpr)); };
    // Inside the ring, the hole's middle, outside the polygon.
    for (const QPoint p : {QPoint(40, 100), QPoint(100, 100), QPoint(8, 8)}) {
        QVERIFY2(near(screenAt(p.x(), p.y()), painted.pixelColor(p)),
                 qPrintable(QStringLiteral("(%1,%2): screen %3, picture %4").arg(p.x()).arg(p.y()).arg(text(screenAt(p.x(), p.y())),
                                                                                                       text(painted.pixelColor(p)))));
    }
    // Agreement alone would also pass if both pictures were wrong in the same way, so the painted
    // one is checked against fixed expectations too.
    QVERIFY(near(painted.pixelColor(100, 100), Background));
    QVERIFY(near(painted.pixelColor(8, 8), Background));
    QCOMPARE(!near(painted.pixelColor(40, 100), Background), filled);
    qInfo("drawn by the %s scene graph", software ? "software" : "hardware");
}

// The position mark right on a municipality's name: on both paths the dot and its white ring
// show over the name.
void TestMapRender::positionMarkTopsTheLabels()
{
    QQuickWindow window;
    window.setColor(Background);
    window.resize(200, 200);
    MapModel model;
    auto *layer = new GraphicsLayer(QStringLiteral("comuni"), 1, true, &model);
    Geometry g;
    g.type = Geometry::Polygon;
    g.parts = {square(100, 100, 800, true)};
    layer->add(Graphic{g, Symbol::fill(QColor(0, 0, 0, 0), QColor(0x5B, 0x67, 0x70), 2), QStringLiteral("Castelvecchio")});
    model.addLayer(layer);
    model.setLabelSource(layer, [](const Graphic &graphic) { return graphic.attributes.toString(); });
    MapView view(window.contentItem());
    view.setBackground(Background);
    view.setSize(QSizeF(200, 200));
    view.setModel(&model);
    model.setExtent(QRectF(0, 0, 1000, 1000));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(model.labels().size(), 1);
    // The label's box is in screen pixels. Converting its centre back with toMap puts the mark
    // exactly on the name.
    const QPointF centre = model.labels().first().box.center();
    Geometry point;
    point.type = Geometry::Point;
    point.parts = {{model.toMap(centre)}};
    model.positionLayer()->add(Graphic{point, MapStyle::positionMark(), {}});
    model.positionLayer()->setVisible(true);

    const QImage painted = MapPainter::paintMap(model, QSizeF(200, 200), Background, 1);
    QImage onScreen;
    // Halfway between the dot's edge and the ring's outer edge, so the probe falls inside the
    // white band and not on a blended border.
    const double ring = (MapStyle::PositionDotRadius + MapStyle::PositionRingRadius) / 2;
    const auto colourAt = [&](const QImage &image, QPointF p) {
        const double dpr = image.width() / 200.0;
        return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
    };
    // The scene graph may show a frame from before the mark: wait for the mark.
    QTRY_VERIFY(near(colourAt(onScreen = window.grabWindow(), centre), MapStyle::PositionDot));
    for (const QImage &image : {painted, onScreen}) {
        QVERIFY2(near(colourAt(image, centre), MapStyle::PositionDot), qPrintable(text(colourAt(image, centre))));
        // The name runs horizontally, so its letters would show to the left and right of the dot
        // if it were drawn on top.
        for (const QPointF &side : {QPointF(ring, 0), QPointF(-ring, 0)})
            QVERIFY2(near(colourAt(image, centre + side), Qt::white), qPrintable(text(colourAt(image, centre + side))));
    }
}

QTEST_MAIN(TestMapRender)
#include "tst_map_render.moc"
