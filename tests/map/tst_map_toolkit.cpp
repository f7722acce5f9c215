// The map toolkit's own rules: failed answers, encoded requests, the viewport.
#include "map/FeatureSet.h"
#include "map/MapModel.h"
#include "mapview/MapPainter.h"
#include "map/MapServiceLayer.h"
#include "map/Triangulate.h"

#include <QNetworkAccessManager>
#include <QPolygonF>
#include <QTest>

class TestMapToolkit : public QObject
{
    Q_OBJECT

private slots:
    void failedAnswers_data();
    void failedAnswers();
    void valuesAreEncoded();
    void pictureAddresses_data();
    void pictureAddresses();
    void viewport();
    void paintedMarginShowsTheSameMap();
    void polygonHoles_data();
    void polygonHoles();
};

void TestMapToolkit::failedAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::newRow("features") << QByteArray(R"({"features":[{"attributes":{"A":1},"geometry":{"paths":[[[0,0],[1,1]]]}}]})") << true;
    QTest::newRow("error object") << QByteArray(R"({"error":{"code":400,"message":"Unable","details":["Invalid field"]}})") << false;
    QTest::newRow("truncated") << QByteArray(R"({"features":[{"attr)") << false;
    QTest::newRow("not an object") << QByteArray("[1,2]") << false;
}

void TestMapToolkit::failedAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    FeatureSet set;
    QString error;
    QCOMPARE(FeatureSet::parse(body, &set, &error), ok);
    QCOMPARE(error.isEmpty(), ok);
    if (ok)
        QCOMPARE(set.features.first().geometry.type, Geometry::Polyline);
    else if (body.contains("error"))
        QVERIFY(error.contains(QStringLiteral("Invalid field")));
}

void TestMapToolkit::valuesAreEncoded()
{
    const QByteArray url = encodedQueryUrl("http://s/L/MapServer/0/query", {{"where", "A = 'x&f=html' AND B > 0"}, {"f", "json"}});
    QCOMPARE(url, QByteArray("http://s/L/MapServer/0/query?where=A%20%3D%20%27x%26f%3Dhtml%27%20AND%20B%20%3E%200&f=json"));
    QCOMPARE(MapServiceLayer::splitLayerUrl("http://s/a/Risorse/MapServer/3"), std::make_pair(QStringLiteral("http://s/a/Risorse/MapServer"), 3));
}

void TestMapToolkit::pictureAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("relative") << "associazione.png" << true;
    QTest::newRow("web") << "https://example.invalid/p.png" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("resource") << "qrc:/assets/low-res/gps.png" << false;
    QTest::newRow("climbing out") << "../../0/query" << false;
    QTest::newRow("empty") << "" << false;
}

// A symbol's picture address comes from the server: only web addresses and names below the
// layer's images folder are fetched.
void TestMapToolkit::pictureAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, fetched);
    QNetworkAccessManager network;
    MapServiceLayer layer(QStringLiteral("http://127.0.0.1:9/arcgis/rest/services/A/Risorse/MapServer/3"), QString(), {}, &network);
    QCOMPARE(layer.requestPicture(url) != nullptr, fetched);
}

void TestMapToolkit::viewport()
{
    MapModel model;
    model.setViewportSize(QSizeF(400, 200));
    model.setExtent(QRectF(0, 0, 1000, 1000));
    // The extent fits whole: the taller side decides.
    QCOMPARE(model.resolution(), 5.0);
    QVERIFY(model.extent().contains(QRectF(0, 0, 1000, 1000)));
    QCOMPARE(model.toMap(model.toScreen(QPointF(123, 456))), QPointF(123, 456));
    model.setScale(2000);
    QVERIFY(std::abs(model.scale() - 2000) < 1e-6);
    const QPointF anchor(100, 50);
    const QPointF under = model.toMap(anchor);
    model.zoomBy(2, anchor);
    QVERIFY((model.toMap(anchor) - under).manhattanLength() < 1e-6);
    const QPointF centre = model.center();
    model.panBy(QPointF(10, 0));
    QVERIFY(model.center().x() < centre.x());
}


// The picture painted with a margin holds the viewport's picture unchanged at the margin's
// offset, so that moving it by a pan shows the map where it is.
void TestMapToolkit::paintedMarginShowsTheSameMap()
{
    MapModel model;
    model.setViewportSize(QSizeF(120, 80));
    model.setExtent(QRectF(0, 0, 1200, 800));
    auto *layer = new GraphicsLayer(QStringLiteral("boundaries"), 1, true, &model);
    Geometry ring;
    ring.type = Geometry::Polygon;
    ring.parts = {{QPointF(100, 100), QPointF(1100, 150), QPointF(600, 700), QPointF(100, 100)}};
    layer->add(QList<Graphic>{Graphic{ring, Symbol::fill(QColor(0, 0, 255, 80), QColor(255, 106, 0), 3), {}}});
    model.addLayer(layer);
    const QImage plain = MapPainter::paintMap(model, QSizeF(120, 80), Qt::white, 1);
    const QImage wide = MapPainter::paintMap(model, QSizeF(120, 80), Qt::white, 1, 40);
    QCOMPARE(wide.size(), QSize(200, 160));
    QCOMPARE(wide.copy(40, 40, 120, 80), plain);
    QVERIFY(plain.pixelColor(60, 40) != QColor(Qt::white));
}

namespace {

using Ring = QList<QPointF>;

// A closed square ring, clockwise or counter-clockwise (y up).
Ring square(double x0, double y0, double size, bool clockwise)
{
    Ring r{{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
    if (clockwise)
        std::reverse(r.begin(), r.end());
    return r;
}

bool covered(const PolygonTriangles &t, const QPointF &p)
{
    for (qsizetype i = 0; i + 2 < t.indices.size(); i += 3) {
        QPolygonF tri{t.vertices[t.indices[i]], t.vertices[t.indices[i + 1]], t.vertices[t.indices[i + 2]]};
        if (tri.containsPoint(p, Qt::OddEvenFill))
            return true;
    }
    return false;
}

double area(const PolygonTriangles &t)
{
    double sum = 0;
    for (qsizetype i = 0; i + 2 < t.indices.size(); i += 3) {
        const QPointF a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
        sum += std::abs((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x())) / 2;
    }
    return sum;
}

} // namespace

void TestMapToolkit::polygonHoles_data()
{
    QTest::addColumn<QList<Ring>>("rings");
    QTest::addColumn<double>("filled");
    QTest::addColumn<QList<QPointF>>("empty");
    QTest::newRow("outer only") << QList<Ring>{square(0, 0, 10, true)} << 100.0 << QList<QPointF>{};
    QTest::newRow("one hole") << QList<Ring>{square(0, 0, 10, true), square(3, 3, 4, false)} << 84.0
                              << QList<QPointF>{{5, 5}};
    QTest::newRow("two holes") << QList<Ring>{square(0, 0, 10, true), square(1, 1, 3, false), square(6, 5, 3, false)}
                               << 82.0 << QList<QPointF>{{2.5, 2.5}, {7.5, 6.5}};
    QTest::newRow("two parts, hole in the second")
        << QList<Ring>{square(0, 0, 4, true), square(10, 0, 10, true), square(13, 3, 4, false)} << 100.0
        << QList<QPointF>{{15, 5}, {7, 2}};
    QTest::newRow("one orientation throughout") << QList<Ring>{square(0, 0, 4, false), square(10, 0, 4, false)} << 32.0
                                                << QList<QPointF>{{7, 2}};
}

// Holes of a polygon stay uncovered, and what is left is covered exactly once.
void TestMapToolkit::polygonHoles()
{
    QFETCH(QList<Ring>, rings);
    QFETCH(double, filled);
    QFETCH(QList<QPointF>, empty);
    const PolygonTriangles t = triangulatePolygon(rings);
    QVERIFY2(std::abs(area(t) - filled) < 1e-9, qPrintable(QString::number(area(t))));
    for (const QPointF &p : empty)
        QVERIFY(!covered(t, p));
    QVERIFY(covered(t, QPointF(0.5, 0.5)));
}

QTEST_MAIN(TestMapToolkit)
#include "tst_map_toolkit.moc"
