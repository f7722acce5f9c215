// Both renderers draw the same map: the scene-graph nodes (a real window, as on phones; run
// under Xvfb by scripts/test) and the picture painted for the software scene graph.
#include "map/MapModel.h"
#include "map/MapStyle.h"
#include "mapview/MapPainter.h"
#include "mapview/MapView.h"
#include "support/ReplayNetwork.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

// Compares pixels of the map grabbed from a window with those of the picture MapPainter makes from
// the same model, and checks that panning uncovers no bare background. Each test fills a model,
// attaches a MapView to a window, sets the extent and waits for the window to be exposed before
// grabbing. Colours are compared with a small tolerance, since the two paths need not round or
// smooth alike. The pan test works on the window alone, with tiles from a scripted network that
// can be told to fail.
class TestMapRender : public QObject
{
    Q_OBJECT

private slots:
    void bothRenderersAgree_data();
    void bothRenderersAgree();
    void positionMarkTopsTheLabels();
    void panWithinTheRingShowsNoGap();
};

namespace {

using Ring = QList<QPointF>;

// Given to the window, the view and the painter alike, so a spot where nothing is drawn has the
// same colour on both paths.
const QColor Background(0xED, 0xEA, 0xE2);

// The corners run counter-clockwise with y pointing up, and the first is repeated to close the
// ring. Reversing the list changes the direction and keeps it closed. A hole is given the opposite
// direction to its outer ring.
Ring square(double x0, double y0, double size, bool clockwise)
{
    Ring r{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
    if (clockwise)
        std::reverse(r.begin(), r.end());
    return r;
}

// Every channel must be within 10: a red of 237 accepts 227 to 247. Alpha is ignored.
bool near(const QColor &a, const QColor &b)
{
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
    // A polygon without a symbol is still expected to be filled, not left invisible.
    QTest::newRow("no symbol") << Symbol() << false << true;
    Symbol line;
    line.type = Symbol::SimpleLine;
    line.color = QColor(30, 30, 30);
    line.width = 2;
    // A line symbol on a polygon draws no fill, so the inside must keep the background colour.
    QTest::newRow("line symbol") << line << false << false;
    QTest::newRow("picture symbol on a polygon") << Symbol::picture(QStringLiteral("none.png"), 16, 16) << false << true;
    // The symbol's own fill is fully transparent, so the colour expected inside can come only from
    // the municipality being chosen.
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
    auto *layer = new GraphicsLayer(QStringLiteral("areas"), 1, true, &model);
    Geometry g;
    g.type = Geometry::Polygon;
    g.parts = {square(100, 100, 800, true), square(350, 350, 300, false)};
    layer->add(Graphic{g, symbol, {}});
    model.addLayer(layer);
    if (chosen)
        model.setChosenMunicipality(layer, 0);
    MapView view(window.contentItem());
    view.setBackground(Background);
    view.setSize(QSizeF(200, 200));
    view.setModel(&model);
    // 1000 map units over 200 pixels make 5 units a pixel. The polygon, 100 to 900, covers pixels
    // 20 to 180, and its hole, 350 to 650, covers 70 to 130. So (40, 100) falls in the ring, (100,
    // 100) in the hole and (8, 8) outside.
    model.setExtent(QRectF(0, 0, 1000, 1000));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const bool software = window.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    // Only a real X11 window must use the hardware path. On other platforms either renderer is
    // accepted and the colours are still compared.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QVERIFY2(!software, "a real window draws through the scene-graph nodes");
    const QImage onScreen = window.grabWindow();
    const QImage painted = MapPainter::paintMap(model, QSizeF(200, 200), Background, 1);
    QVERIFY(!onScreen.isNull());
    // The grab is in device pixels, the painted picture is made at ratio 1. With a grab 400 pixels
    // wide the ratio is 2, and logical x 40 is read at pixel 80.
    const double dpr = onScreen.width() / 200.0;
    const auto screenAt = [&](int x, int y) { return onScreen.pixelColor(int(x * dpr), int(y * dpr)); };
    // Inside the ring, the hole's middle, outside the polygon.
    for (const QPoint p : {QPoint(40, 100), QPoint(100, 100), QPoint(8, 8)}) {
        QVERIFY2(near(screenAt(p.x(), p.y()), painted.pixelColor(p)),
                 qPrintable(QStringLiteral("(%1,%2): screen %3, picture %4")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(text(screenAt(p.x(), p.y())), text(painted.pixelColor(p)))));
    }
    // Agreement alone would also hold if both paths made the same mistake, so the painted picture
    // is checked against the background as well.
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
    // The label's box is in screen coordinates. Its centre goes back through toMap() below, so
    // that the mark lands in the middle of the name wherever the label was placed.
    const QPointF centre = model.labels().first().box.center();
    Geometry point;
    point.type = Geometry::Point;
    point.parts = {{model.toMap(centre)}};
    model.positionLayer()->add(Graphic{point, MapStyle::positionMark(), {}});
    model.positionLayer()->setVisible(true);

    const QImage painted = MapPainter::paintMap(model, QSizeF(200, 200), Background, 1);
    QImage onScreen;
    // Halfway between the dot's edge and the ring's outer edge, a sample stays clear of the
    // smoothed pixels at either border.
    const double ring = (MapStyle::PositionDotRadius + MapStyle::PositionRingRadius) / 2;
    const auto colourAt = [&](const QImage &image, QPointF p) {
        const double dpr = image.width() / 200.0;
        return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
    };
    // The scene graph may show a frame from before the mark: wait for the mark.
    QTRY_VERIFY(near(colourAt(onScreen = window.grabWindow(), centre), MapStyle::PositionDot));
    // onScreen now holds the grab that ended the wait, so both images include the mark.
    for (const QImage &image : {painted, onScreen}) {
        QVERIFY2(near(colourAt(image, centre), MapStyle::PositionDot), qPrintable(text(colourAt(image, centre))));
        // The samples lie left and right of the centre, along the line of the text, where a name
        // drawn on top would show through the white.
        for (const QPointF &side : {QPointF(ring, 0), QPointF(-ring, 0)})
            QVERIFY2(near(colourAt(image, centre + side), Qt::white), qPrintable(text(colourAt(image, centre + side))));
    }
}

namespace {

QByteArray tilePng(const QColor &colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Pixels of `image` that are not the tiles' colour.
int gaps(const QImage &image, const QColor &tile)
{
    // Each pixel is looked at, so even a seam one pixel wide between two tiles is counted.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += near(image.pixelColor(x, y), tile) ? 0 : 1;
    }
    return count;
}

} // namespace

// Tiles are kept only for a ring around the view; a pan within it shows tiles everywhere at
// every step, even once the server has stopped answering.
void TestMapRender::panWithinTheRingShowsNoGap()
{
    const QColor tile(200, 220, 240);
    const QByteArray png = tilePng(tile);
    // Levels of 1000, 500 and 250 m per pixel over a world far larger than the view.
    const QByteArray scheme = R"({"tileInfo": {"rows": 256, "cols": 256, "origin": {"x": -1024000, "y": 1024000},
        "spatialReference": {"wkid": 102100}, "lods": [{"level": 0, "resolution": 1000, "scale": 3779500},
        {"level": 1, "resolution": 500, "scale": 1889750}, {"level": 2, "resolution": 250, "scale": 944875}]},
        "fullExtent": {"xmin": -1024000, "ymin": -1024000, "xmax": 1024000, "ymax": 1024000}})";
    // The responder captures this by reference: setting it to false later makes further tile
    // requests fail without installing a new responder.
    bool serving = true;
    ReplayNetwork network;
    network.setResponder([&](const QNetworkRequest &r) {
        if (!r.url().path().contains(QLatin1String("/tile/")))
            return ReplayNetwork::Answer::json(scheme);
        return serving ? ReplayNetwork::Answer{ReplayNetwork::Answer::Kind::Reply, 200, png, "image/png", false}
                       : ReplayNetwork::Answer::httpError(500);
    });
    QQuickWindow window;
    window.resize(480, 800);
    MapModel model;
    MapView view(window.contentItem());
    // Magenta differs from the tile colour by 55, 220 and 15, beyond the tolerance in each
    // channel, so uncovered pixels cannot pass for tiles.
    view.setBackground(Qt::magenta);
    view.setSize(QSizeF(480, 800));
    view.setModel(&model);
    model.setBaseMap(QUrl(QStringLiteral("http://maps.invalid/BaseMap/MapServer")), &network);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(model.isLoaded());
    // Tile edges on whole pixels: 250 m per pixel, centred on a tile corner.
    model.setExtent(QRectF(-60000, -100000, 120000, 200000));
    // 120000 / 480 and 200000 / 800 both give 250. A tile then spans 256 * 250 = 64000 m, and the
    // centre (0, 0) is 1024000 / 64000 = 16 whole tiles from the origin, hence on a tile corner.
    QCOMPARE(model.resolution(), 250.0);
    // Tiles outside the view must have arrived too before the server stops answering. The check of
    // the window below cannot see those.
    QTRY_COMPARE(model.baseLayer().pendingTiles(), 0);
    QTRY_COMPARE(gaps(window.grabWindow(), tile), 0);

    serving = false;
    const double ring = MapModel::tileMargin(view.size());
    QVERIFY(ring >= 100);
    constexpr int Steps = 12;
    const QPointF from(240, 400);
    // Stops 8 pixels short of the margin on both axes: a margin of 100 gives a drag of 92 pixels
    // left and up, which uncovers the right and bottom sides together.
    const QPointF by(-(ring - 8), -(ring - 8));
    QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= Steps; ++step) {
        QTest::mouseMove(&window, (from + by * step / Steps).toPoint());
        // Grabbed straight after the move, with no wait for tiles, so a gap that would be filled a
        // moment later still counts.
        const QImage image = window.grabWindow();
        QVERIFY2(gaps(image, tile) == 0,
                 qPrintable(QStringLiteral("step %1: %2 pixels without a tile").arg(step).arg(gaps(image, tile))));
        const QString dir = qEnvironmentVariable("ALLODRA_SCREENSHOTS");
        if (step == Steps && !dir.isEmpty() && QDir().mkpath(dir))
            QVERIFY(image.save(QDir(dir).filePath(QStringLiteral("map-pan-ring-%1.png").arg(QGuiApplication::platformName()))));
    }
    QTest::mouseRelease(&window, Qt::LeftButton, {}, (from + by).toPoint());
}

QTEST_MAIN(TestMapRender)
#include "tst_map_render.moc"
