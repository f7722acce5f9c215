// The map toolkit's own rules: failed answers, encoded requests, the viewport, the tile
// scheme and tile fetches, triangulation, labels.
#include "support/ReplayNetwork.h"

#include "map/FeatureSet.h"
#include "map/GraphicsLayer.h"
#include "map/MapModel.h"
#include "map/MapServiceLayer.h"
#include "map/PointTree.h"
#include "map/Symbol.h"
#include "map/TilePicture.h"
#include "map/Triangulate.h"
#include "mapview/MapPainter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPolygonF>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <set>

class TestMapToolkit : public QObject
{
    Q_OBJECT

private slots:
    void failedAnswers_data();
    void failedAnswers();
    void valuesAreEncoded();
    void pictureAddresses_data();
    void pictureAddresses();
    void samePictureIsDecodedOnce();
    void viewport();
    void paintedMarginShowsTheSameMap();
    void polygonHoles_data();
    void polygonHoles();
    void starPolygonsAreCoveredExactly();
    void degenerateRingsAreCoveredExactly_data();
    void degenerateRingsAreCoveredExactly();
    void largePolygons();
    void hostileRings();
    void pointIndexFindsEveryLivePoint_data();
    void pointIndexFindsEveryLivePoint();
    void largeAnswersAreTriangulatedOnAWorker();
    void tileSchemeBounds_data();
    void tileSchemeBounds();
    void tileRangeIsChecked();
    void hostileSchemeFailsWithoutFetching();
    void tilesLeavingTheViewAreCancelled();
    void failedTilesAreAskedAgainInView();
    void tileCacheKeepsAboutTwoViews_data();
    void tileCacheKeepsAboutTwoViews();
    void tilesLargerThanTheirSchemeDoNotWidenTheCache();
    void tilesKeepTheirPixelsInLessMemory_data();
    void tilesKeepTheirPixelsInLessMemory();
    void tilesOfEachFormatDecode_data();
    void tilesOfEachFormatDecode();
    void labelsFitAndDoNotOverlap();
    void labelsFollowTheLayer();
};

void TestMapToolkit::failedAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::newRow("features") << QByteArray(R"({"features":[{"attributes":{"A":1},"geometry":{"paths":[[[0,0],[1,1]]]}}]})")
                              << true;
    QTest::newRow("error object") << QByteArray(R"({"error":{"code":400,"message":"Unable","details":["Invalid field"]}})")
                                  << false;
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
    const QByteArray url =
        encodedQueryUrl("http://s/L/MapServer/0/query", {{"where", "A = 'x&f=html' AND B > 0"}, {"f", "json"}});
    QCOMPARE(url, QByteArray("http://s/L/MapServer/0/query?where=A%20%3D%20%27x%26f%3Dhtml%27%20AND%20B%20%3E%200&f=json"));
    QCOMPARE(MapServiceLayer::splitLayerUrl("http://s/a/Risorse/MapServer/3"),
             std::make_pair(QStringLiteral("http://s/a/Risorse/MapServer"), 3));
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
    MapServiceLayer layer(QStringLiteral("http://127.0.0.1:9/arcgis/rest/services/A/Risorse/MapServer/3"), QString(), {},
                          &network);
    QCOMPARE(layer.requestPicture(url) != nullptr, fetched);
}

void TestMapToolkit::samePictureIsDecodedOnce()
{
    QImage dot(4, 4, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    const QJsonObject json{{"type", "esriPMS"}, {"imageData", QString::fromLatin1(png.toBase64())}};
    const Symbol first = Symbol::fromJson(json);
    const Symbol second = Symbol::fromJson(json);
    QCOMPARE(first.image.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(second.image.cacheKey(), first.image.cacheKey());
    const Symbol broken = Symbol::fromJson({{"type", "esriPMS"}, {"imageData", "bm90IGEgcGljdHVyZQ=="}});
    QVERIFY(broken.image.isNull());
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
    // An area's zoom keeps its outline off the screen's edges.
    const QRectF area(5000, 5000, 2000, 1000);
    model.zoomToArea(area);
    const double margin = MapModel::areaMargin(model.viewportSize());
    QVERIFY(margin >= 12);
    const QRectF onScreen(model.toScreen(area.topLeft()), model.toScreen(area.bottomRight()));
    const QRectF inner =
        QRectF(QPointF(0, 0), model.viewportSize()).adjusted(margin - 1e-6, margin - 1e-6, 1e-6 - margin, 1e-6 - margin);
    QVERIFY2(inner.contains(onScreen.normalized()), qPrintable(QStringLiteral("%1 %2").arg(onScreen.left()).arg(onScreen.top())));
    // The margin holds when the viewport gets its real size.
    model.setViewportSize(QSizeF(300, 500));
    const QRectF resized(model.toScreen(area.topLeft()), model.toScreen(area.bottomRight()));
    QVERIFY(resized.normalized().left() >= MapModel::areaMargin(model.viewportSize()) - 1e-6);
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
    // Over a background that lets what is below show, the empty corners stay clear.
    const QImage clear = MapPainter::paintMap(model, QSizeF(120, 80), Qt::transparent, 1);
    QCOMPARE(clear.pixelColor(1, 78).alpha(), 0);
    QVERIFY(clear.pixelColor(60, 40).alpha() > 0);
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

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A full-size tile, as PNG: with an alpha channel unless opaque.
QByteArray tilePng(int size, bool opaque = false)
{
    QImage image(size, size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(QColor(200, 220, 240));
    return png(image);
}

// A picture of `colours` colours in bands, each pixel's colour drawn from them in turn; with
// `alpha`, they go from transparent to opaque.
QImage banded(int colours, bool alpha, int size = 256)
{
    QImage image(size, size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const int c = (y * size + x) / 7 % colours;
            line[x] = qRgba(c % 256, c / 256 * 16 % 256, 128, alpha ? c * 255 / qMax(1, colours - 1) : 255);
        }
    }
    return image;
}

} // namespace

void TestMapToolkit::polygonHoles_data()
{
    QTest::addColumn<QList<Ring>>("rings");
    QTest::addColumn<double>("filled");
    QTest::addColumn<QList<QPointF>>("empty");
    QTest::newRow("outer only") << QList<Ring>{square(0, 0, 10, true)} << 100.0 << QList<QPointF>{};
    QTest::newRow("one hole") << QList<Ring>{square(0, 0, 10, true), square(3, 3, 4, false)} << 84.0 << QList<QPointF>{{5, 5}};
    QTest::newRow("two holes") << QList<Ring>{square(0, 0, 10, true), square(1, 1, 3, false), square(6, 5, 3, false)} << 82.0
                               << QList<QPointF>{{2.5, 2.5}, {7.5, 6.5}};
    QTest::newRow("two parts, hole in the second")
        << QList<Ring>{square(0, 0, 4, true), square(10, 0, 10, true), square(13, 3, 4, false)} << 100.0
        << QList<QPointF>{{15, 5}, {7, 2}};
    QTest::newRow("one orientation throughout")
        << QList<Ring>{square(0, 0, 4, false), square(10, 0, 4, false)} << 32.0 << QList<QPointF>{{7, 2}};
    QTest::newRow("holes of nothing are filled")
        << QList<Ring>{square(0, 0, 4, true), square(10, 0, 4, false), square(20, 0, 4, false)} << 48.0
        << QList<QPointF>{{7, 2}, {17, 2}};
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

namespace {

double ringArea(const Ring &r)
{
    double a = 0;
    for (qsizetype i = 0, j = r.size() - 1; i < r.size(); j = i++)
        a += r[j].x() * r[i].y() - r[i].x() * r[j].y();
    return std::abs(a) / 2;
}

// Radii drawn at random around a centre: a simple ring that a ray from the centre crosses once.
Ring star(QRandomGenerator &random, const QPointF &centre, double minRadius, double maxRadius, int vertices, bool clockwise)
{
    Ring r;
    for (int k = 0; k < vertices; ++k) {
        const double a = (clockwise ? -2 : 2) * M_PI * k / vertices;
        const double radius = minRadius + random.generateDouble() * (maxRadius - minRadius);
        r.append(centre + QPointF(radius * std::cos(a), radius * std::sin(a)));
    }
    r.append(r.first());
    return r;
}

int coverCount(const PolygonTriangles &t, const QPointF &p)
{
    int count = 0;
    for (qsizetype i = 0; i + 2 < t.indices.size(); i += 3) {
        const QPolygonF tri{t.vertices[t.indices[i]], t.vertices[t.indices[i + 1]], t.vertices[t.indices[i + 2]]};
        count += tri.containsPoint(p, Qt::OddEvenFill) ? 1 : 0;
    }
    return count;
}

} // namespace

// Random star-shaped rings with a star-shaped hole: the triangles cover the area between them
// exactly once, measured by area and at sample points.
void TestMapToolkit::starPolygonsAreCoveredExactly()
{
    QRandomGenerator random(20261223);
    for (int n = 0; n < 2000; ++n) {
        // Eight sides or more keep every outer edge 45 from the centre, clear of the hole.
        const int vertices = 8 + int(random.bounded(40));
        const Ring outer = star(random, QPointF(0, 0), 50, 100, vertices, true);
        const Ring hole = star(random, QPointF(random.bounded(10.0), random.bounded(10.0)) - QPointF(5, 5), 10, 30,
                               3 + int(random.bounded(12)), false);
        const PolygonTriangles t = triangulatePolygon({outer, hole});
        const double expected = ringArea(outer) - ringArea(hole);
        QVERIFY2(std::abs(area(t) - expected) < 1e-6 * expected, qPrintable(QStringLiteral("polygon %1").arg(n)));
        const QPolygonF o(outer), h(hole);
        for (int k = 0; k < 20; ++k) {
            const QPointF p(random.bounded(200.0) - 100, random.bounded(200.0) - 100);
            const bool inside = o.containsPoint(p, Qt::OddEvenFill) && !h.containsPoint(p, Qt::OddEvenFill);
            const int covers = coverCount(t, p);
            // Points on a shared edge count for both triangles; they are vanishingly rare here.
            QVERIFY2(covers == (inside ? 1 : 0), qPrintable(QStringLiteral("polygon %1, %2 covers").arg(n).arg(covers)));
        }
    }
}

namespace {

// A closed ring through `corners` with each side cut into `steps` collinear pieces, and every
// `repeat`-th vertex given twice: past 80 vertices, so that the ear test uses its index.
Ring dense(const QList<QPointF> &corners, int steps, int repeat)
{
    Ring r;
    for (qsizetype c = 0; c < corners.size(); ++c) {
        const QPointF a = corners[c], b = corners[(c + 1) % corners.size()];
        for (int k = 0; k < steps; ++k) {
            r.append(a + (b - a) * k / steps);
            if (r.size() % repeat == 0)
                r.append(r.last());
        }
    }
    r.append(r.first());
    return r;
}

} // namespace

void TestMapToolkit::degenerateRingsAreCoveredExactly_data()
{
    QTest::addColumn<QList<Ring>>("rings");
    QTest::addColumn<double>("filled");
    const QList<QPointF> square{{0, 0}, {0, 40}, {40, 40}, {40, 0}};
    QTest::newRow("collinear and repeated vertices, with a hole")
        << QList<Ring>{dense(square, 40, 5), dense({{15, 15}, {25, 15}, {25, 25}, {15, 25}}, 10, 3)} << 1500.0;
    QTest::newRow("a ring that touches itself")
        << QList<Ring>{dense({{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 40}, {20, 40}, {20, 20}, {0, 20}}, 12, 7)} << 800.0;
    QTest::newRow("a hole touching its outer ring")
        << QList<Ring>{dense(square, 40, 9), dense({{10, 10}, {20, 20}, {10, 30}, {0, 20}}, 10, 4)} << 1400.0;
    QTest::newRow("holes touching each other")
        << QList<Ring>{dense(square, 40, 11), dense({{5, 5}, {20, 5}, {20, 20}, {5, 20}}, 10, 6),
                       dense({{20, 20}, {35, 20}, {35, 35}, {20, 35}}, 10, 8)}
        << 1150.0;
}

// Rings with collinear and repeated vertices, or that touch themselves or each other: what
// they enclose is covered exactly once, measured by area and at sample points (inside an odd
// number of the rings).
void TestMapToolkit::degenerateRingsAreCoveredExactly()
{
    QFETCH(QList<Ring>, rings);
    QFETCH(double, filled);
    const PolygonTriangles t = triangulatePolygon(rings);
    QVERIFY2(std::abs(area(t) - filled) < 1e-9, qPrintable(QString::number(area(t))));
    for (double x = -1.37; x < 42; x += 1.13) {
        for (double y = -1.29; y < 42; y += 1.07) {
            const QPointF p(x, y);
            int inside = 0;
            for (const Ring &r : std::as_const(rings))
                inside += QPolygonF(r).containsPoint(p, Qt::OddEvenFill) ? 1 : 0;
            QVERIFY2(coverCount(t, p) == inside % 2, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
}

// The shapes that took seconds before: a 16 000-vertex ring and 400 holes, covered whole.
void TestMapToolkit::largePolygons()
{
    Ring ring;
    for (int v = 0; v < 16000; ++v) {
        const double a = -2 * M_PI * v / 16000;
        const double r = 10000 + 600 * std::sin(v * 0.7);
        ring.append(QPointF(r * std::cos(a), r * std::sin(a)));
    }
    ring.append(ring.first());
    const PolygonTriangles one = triangulatePolygon({ring});
    QCOMPARE(one.indices.size(), qsizetype(3 * (16000 - 2)));
    QVERIFY(std::abs(area(one) - ringArea(ring)) < 1e-6 * ringArea(ring));

    QList<Ring> rings{square(0, 0, 2000, true)};
    double holes = 0;
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 20; ++j) {
            rings.append(square(i * 100 + 30, j * 100 + 30, 40, false));
            holes += 1600;
        }
    }
    const PolygonTriangles many = triangulatePolygon(rings);
    QVERIFY(std::abs(area(many) - (2000.0 * 2000 - holes)) < 1e-3);
    QCOMPARE(coverCount(many, QPointF(150, 150)), 0);
    QCOMPARE(coverCount(many, QPointF(110, 110)), 1);
}

// What an answer may send to freeze the map: a star of thin spikes is still covered whole;
// a ring that visits the same few points again and again (1009 vertices on 196 points took
// half a second, and a 205 KB answer 15 s) is left to its outline.
void TestMapToolkit::hostileRings()
{
    Ring spikes;
    for (int v = 0; v < 8000; ++v) {
        const double a = -2 * M_PI * v / 8000;
        const double r = v % 2 ? 1000 : 10000;
        spikes.append(QPointF(r * std::cos(a), r * std::sin(a)));
    }
    spikes.append(spikes.first());
    const PolygonTriangles star = triangulatePolygon({spikes});
    QCOMPARE(star.indices.size(), qsizetype(3 * (8000 - 2)));
    QVERIFY(std::abs(area(star) - ringArea(spikes)) < 1e-6 * ringArea(spikes));

    Ring repeated;
    quint32 state = 12345;
    for (int v = 0; v < 8072; ++v) {
        state = state * 1664525u + 1013904223u;
        const int cell = int((state >> 8) % 1600);
        repeated.append(QPointF(100.0 * (cell % 40), 100.0 * (cell / 40)));
    }
    repeated.append(repeated.first());
    QVERIFY(triangulatePolygon({repeated}).indices.isEmpty());
}

void TestMapToolkit::pointIndexFindsEveryLivePoint_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QList<QPointF> circle, cloud, clustered;
    QRandomGenerator random(20270102);
    for (int k = 0; k < 3000; ++k) {
        const double a = 2 * M_PI * k / 3000;
        circle.append(QPointF(1000 * std::cos(a), 1000 * std::sin(a)));
        cloud.append(QPointF(random.bounded(2000.0) - 1000, random.bounded(2000.0) - 1000));
        // Few places, many points on each: leaves of one code however long.
        clustered.append(QPointF(100.0 * int(random.bounded(6)), 100.0 * int(random.bounded(6))));
    }
    // A small tree scans its leaves point by point, a large one a block at a time.
    QTest::newRow("on a small circle") << circle.mid(0, 600);
    QTest::newRow("on a circle") << circle;
    QTest::newRow("scattered") << cloud;
    QTest::newRow("repeated places") << clustered;
}

// The index against a plain scan while its points are removed, first in a sweep along the list
// (whole subtrees empty one after another, as ear clipping empties them) and then at random:
// every live point inside a triangle is visited, and only live points in its box are. The
// triangles are small ones, long thin spikes out of the points' box and large ones, asked from
// a point near them as the ear test asks.
void TestMapToolkit::pointIndexFindsEveryLivePoint()
{
    QFETCH(QList<QPointF>, points);
    // Ids with gaps, as the ring's corners are.
    std::vector<int> ids;
    for (qsizetype k = 0; k < points.size(); ++k)
        ids.push_back(int(2 * k));
    const auto place = [&points](int id) -> const QPointF & { return points[id / 2]; };
    PointTree tree(ids, place);
    std::vector<bool> live(points.size(), true);
    QRandomGenerator random(7);
    const auto clearlyInside = [](const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &p) {
        const auto side = [](const QPointF &u, const QPointF &v, const QPointF &w) {
            return (v.x() - u.x()) * (w.y() - u.y()) - (v.y() - u.y()) * (w.x() - u.x());
        };
        const double margin = 1e-6 * std::abs(side(a, b, c));
        const double s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        return (s1 > margin && s2 > margin && s3 > margin) || (s1 < -margin && s2 < -margin && s3 < -margin);
    };
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        const qsizetype removals = points.size() / 80;
        for (qsizetype r = 0; r < removals; ++r) {
            const qsizetype k = round < 40 ? round * removals + r : qsizetype(random.bounded(int(points.size())));
            live[size_t(k)] = false;
            tree.remove(int(2 * k));
        }
        for (int q = 0; q < 40; ++q) {
            const int nearIndex = int(random.bounded(int(points.size())));
            const QPointF at = points[nearIndex];
            const double reach = q % 3 == 0 ? 30 : q % 3 == 1 ? 20000 : 1500;
            const double turn = random.bounded(2 * M_PI), width = q % 3 == 1 ? 0.002 : 0.8;
            const QPointF a = at + QPointF(random.bounded(4.0) - 2, random.bounded(4.0) - 2);
            const QPointF b = at + reach * QPointF(std::cos(turn), std::sin(turn));
            const QPointF c = at + reach * QPointF(std::cos(turn + width), std::sin(turn + width));
            const QRectF box(QPointF(std::min({a.x(), b.x(), c.x()}), std::min({a.y(), b.y(), c.y()})),
                             QPointF(std::max({a.x(), b.x(), c.x()}), std::max({a.y(), b.y(), c.y()})));
            std::set<int> visited;
            long long work = 0;
            tree.anyIn(a, b, c, 2 * nearIndex, -1, work, [&](int id, double, double) {
                visited.insert(id);
                return false;
            });
            for (int id : visited) {
                const QPointF &p = place(id);
                QVERIFY2(live[size_t(id / 2)] && p.x() >= box.left() && p.x() <= box.right() && p.y() >= box.top()
                             && p.y() <= box.bottom(),
                         qPrintable(QStringLiteral("point %1 visited").arg(id)));
            }
            for (qsizetype k = 0; k < points.size(); ++k) {
                if (live[size_t(k)] && clearlyInside(a, b, c, points[k])) {
                    ++checked;
                    QVERIFY2(visited.count(int(2 * k)),
                             qPrintable(QStringLiteral("round %1, triangle %2: point %3 missed").arg(round).arg(q).arg(k)));
                }
            }
        }
    }
    QVERIFY(checked > 1000);
}

// A large answer joins its layer at once with its outlines; its fills follow from the worker,
// and triangles of graphics cleared meanwhile are dropped.
void TestMapToolkit::largeAnswersAreTriangulatedOnAWorker()
{
    Graphic big;
    big.geometry.type = Geometry::Polygon;
    Ring ring;
    for (int v = 0; v < 30000; ++v) {
        const double a = -2 * M_PI * v / 30000;
        ring.append(QPointF(1000 * std::cos(a), 1000 * std::sin(a)));
    }
    big.geometry.parts = {ring};
    Graphic small = big;
    small.geometry.parts = {square(0, 0, 10, true)};

    GraphicsLayer layer(QStringLiteral("zone"), 0.5, true);
    QSignalSpy arrived(&layer, &GraphicsLayer::trianglesArrived);
    layer.add(small);
    QVERIFY(layer.graphics().at(0).triangles);
    layer.add(QList<Graphic>{small, big});
    QCOMPARE(layer.count(), 3);
    QVERIFY(!layer.graphics().at(2).triangles);
    QCOMPARE(layer.pendingTriangulations(), 1);
    QVERIFY(arrived.wait());
    QCOMPARE(layer.pendingTriangulations(), 0);
    QCOMPARE(layer.graphics().at(1).triangles->indices.size(), qsizetype(6));
    QCOMPARE(layer.graphics().at(2).triangles->indices.size(), qsizetype(3 * (30000 - 2)));

    layer.add(big);
    layer.clear();
    layer.add(small);
    QTRY_COMPARE(layer.pendingTriangulations(), 0);
    QCOMPARE(layer.count(), 1);
    QCOMPARE(arrived.size(), 1);
}

namespace {

// A tile-scheme description of square tiles of `size` pixels, the given levels (level,
// resolution) and an extent reaching `reach` metres either side of the origin.
QByteArray schemeJson(int size, const QList<std::pair<double, double>> &lods, double reach)
{
    QJsonArray l;
    for (const auto &[level, resolution] : lods)
        l.append(QJsonObject{{"level", level}, {"resolution", resolution}, {"scale", resolution * 3779.5}});
    const QJsonObject extent{{"xmin", -reach}, {"ymin", -reach}, {"xmax", reach}, {"ymax", reach}};
    return QJsonDocument(QJsonObject{{"tileInfo", QJsonObject{{"rows", size},
                                                              {"cols", size},
                                                              {"origin", QJsonObject{{"x", -reach}, {"y", reach}}},
                                                              {"spatialReference", QJsonObject{{"wkid", 102100}}},
                                                              {"lods", l}}},
                                     {"fullExtent", extent},
                                     {"initialExtent", extent}})
        .toJson(QJsonDocument::Compact);
}

QByteArray saneScheme()
{
    return schemeJson(256, {{0, 1000}, {1, 500}, {2, 250}}, 120000);
}

// Loads `layer` from a server of the sane scheme whose every tile is `png`.
bool loadServingTiles(ReplayNetwork &network, const QByteArray &png, TiledLayer &layer)
{
    network.setResponder([png](const QNetworkRequest &r) {
        if (!r.url().path().contains(QLatin1String("/tile/")))
            return ReplayNetwork::Answer::json(saneScheme());
        return ReplayNetwork::Answer{ReplayNetwork::Answer::Kind::Reply, 200, png, "image/png", false};
    });
    QSignalSpy loaded(&layer, &TiledLayer::loaded);
    layer.load(QUrl(QStringLiteral("http://maps.invalid/BaseMap/MapServer")), &network);
    return loaded.wait(2000);
}

// One transparent pixel, as PNG.
QByteArray pixelPng()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void TestMapToolkit::tileSchemeBounds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::newRow("sane") << saneScheme() << true;
    QTest::newRow("1x1-pixel tiles, 10^6 and 1 m per pixel") << schemeJson(1, {{0, 1e6}, {1, 1}}, 120000) << false;
    QTest::newRow("level 10^6") << schemeJson(256, {{1e6, 1}}, 120000) << false;
    QTest::newRow("no resolution") << schemeJson(256, {{0, 0}}, 120000) << false;
    QTest::newRow("resolution of a micrometre") << schemeJson(256, {{0, 1e-6}}, 120000) << false;
    QTest::newRow("extent beyond any map") << schemeJson(256, {{0, 1000}}, 1e300) << false;
    QList<std::pair<double, double>> many;
    for (int i = 0; i < 40; ++i)
        many.append({i, 1000.0 / (i + 1)});
    QTest::newRow("40 levels") << schemeJson(256, many, 120000) << false;
    QTest::newRow("tiles of 10^5 pixels") << schemeJson(100000, {{0, 1000}}, 120000) << false;
}

// A description outside what a tile scheme can be is refused whole.
void TestMapToolkit::tileSchemeBounds()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    TileScheme scheme;
    QString error;
    QCOMPARE(TileScheme::parse(json, &scheme, &error), ok);
    QCOMPARE(error.isEmpty(), ok);
    if (ok)
        QVERIFY(scheme.lods.first().resolution > scheme.lods.last().resolution);
}

// Tile counts are counted in 64 bits and capped: 1 x 1-pixel tiles at 1 m over 240 km are
// 5.76e10 tiles, which overflowed int into a count that passed the cap.
void TestMapToolkit::tileRangeIsChecked()
{
    TileScheme s;
    s.rows = s.cols = 1;
    s.origin = QPointF(-120000, 120000);
    s.lods = {{0, 1e6, 0}, {1, 1, 0}};
    const TileScheme::Range r = s.cover(QRectF(-120000, -120000, 240000, 240000), 1);
    QCOMPARE(r.count(), qint64(240001) * 240001);
    QVERIFY(!r.isSane());
    // A far-off extent keeps every index within what a tile key holds.
    const TileScheme::Range far = s.cover(QRectF(1e300, -1e300, 1e300, 1e300), 1);
    QVERIFY(far.col1 < (1 << 28) && far.row1 < (1 << 28));
    QVERIFY(!far.isSane());
}

// The hostile description ends in the failure signal: no tile is asked for.
void TestMapToolkit::hostileSchemeFailsWithoutFetching()
{
    ReplayNetwork network;
    network.setResponder([](const QNetworkRequest &) {
        return ReplayNetwork::Answer::json(schemeJson(1, {{0, 1e6}, {1, 1}}, 120000));
    });
    MapModel model;
    QSignalSpy failed(&model, &MapModel::failed);
    model.setBaseMap(QUrl(QStringLiteral("http://maps.invalid/BaseMap/MapServer")), &network);
    QVERIFY(failed.wait(2000));
    QVERIFY(!model.isLoaded());
    model.fetchTiles();
    QCOMPARE(network.sentCount(QStringLiteral("/tile/")), 0);
}

// Tiles go at low priority, never more than four at a time, so that the host's other
// connections stay free for the queries; those that leave the view are cancelled.
void TestMapToolkit::tilesLeavingTheViewAreCancelled()
{
    ReplayNetwork network;
    network.setResponder([](const QNetworkRequest &r) {
        const bool tile = r.url().path().contains(QLatin1String("/tile/"));
        return tile ? ReplayNetwork::Answer().hold() : ReplayNetwork::Answer::json(saneScheme());
    });
    TiledLayer layer;
    QSignalSpy loaded(&layer, &TiledLayer::loaded);
    layer.load(QUrl(QStringLiteral("http://maps.invalid/BaseMap/MapServer")), &network);
    QVERIFY(loaded.wait(2000));
    layer.fetch(QRectF(-120000, 0, 400000, 400000), 250);
    const QString tiles = QStringLiteral("/tile/");
    const int first = network.sentCount(tiles);
    QCOMPARE(first, TiledLayer::MaxTilesInFlight);
    QVERIFY(layer.pendingTiles() > first);
    for (const ReplayNetwork::Sent &s : network.sent(tiles))
        QCOMPARE(s.request.priority(), QNetworkRequest::LowPriority);
    // One answer lets the next waiting tile go.
    QVERIFY(network.release(tiles));
    QTRY_COMPARE(network.sentCount(tiles), first + 1);
    QCOMPARE(layer.tilesInFlight(), TiledLayer::MaxTilesInFlight);
    // The answered tile is decoded off the UI thread first.
    QTRY_COMPARE(layer.decodingTiles(), 0);

    const int before = network.sentCount(tiles);
    layer.fetch(QRectF(100000, -100000, 1000, 1000), 250);
    // Held tiles end only when cancelled: of the first ones, none is still in flight, and
    // none of those still waiting is sent.
    QCOMPARE(network.inFlight(tiles), network.sentCount(tiles) - before);
    QCOMPARE(layer.pendingTiles(), network.sentCount(tiles) - before);
}

void TestMapToolkit::failedTilesAreAskedAgainInView()
{
    ReplayNetwork network;
    bool tilesFail = true;
    network.setResponder([&](const QNetworkRequest &r) {
        if (!r.url().path().contains(QLatin1String("/tile/")))
            return ReplayNetwork::Answer::json(saneScheme());
        return tilesFail ? ReplayNetwork::Answer::httpError(500)
                         : ReplayNetwork::Answer{ReplayNetwork::Answer::Kind::Reply, 200, pixelPng(), "image/png", false};
    });
    TiledLayer layer;
    QSignalSpy loaded(&layer, &TiledLayer::loaded);
    layer.load(QUrl(QStringLiteral("http://maps.invalid/BaseMap/MapServer")), &network);
    QVERIFY(loaded.wait(2000));
    const QRectF here(-120000, 0, 1000, 1000);
    layer.fetch(here, 250);
    const int asked = network.sentCount(QStringLiteral("/tile/"));
    QTRY_COMPARE(layer.pendingTiles(), 0);
    // Still in view: a failed tile is not asked again at every frame.
    layer.fetch(here, 250);
    QCOMPARE(network.sentCount(QStringLiteral("/tile/")), asked);
    tilesFail = false;
    layer.fetch(QRectF(100000, -100000, 1000, 1000), 250);
    const int away = network.sentCount(QStringLiteral("/tile/"));
    layer.fetch(here, 250);
    QCOMPARE(network.sentCount(QStringLiteral("/tile/")), away + asked);
    // The tiles away were cancelled on the way back.
    QTRY_COMPARE(layer.cachedTiles(), asked);
}

// Far moves do not pile tiles up: the cache keeps the view's tiles and a quarter more, whatever
// a tile weighs in memory, and a zoom drops the tiles of the level left.
void TestMapToolkit::tileCacheKeepsAboutTwoViews_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::newRow("opaque tiles") << true;
    QTest::newRow("tiles with alpha") << false;
}

void TestMapToolkit::tileCacheKeepsAboutTwoViews()
{
    QFETCH(bool, opaque);
    ReplayNetwork network;
    TiledLayer layer;
    QVERIFY(loadServingTiles(network, tilePng(256, opaque), layer));
    constexpr double Resolution = 250;
    for (int i = 0; i < 5; ++i) {
        const QRectF view(-120000 + i * 400000.0, -400000, 320000, 320000);
        layer.fetch(view, Resolution);
        QTRY_COMPARE(layer.pendingTiles(), 0);
        const TileScheme::Range r = layer.scheme().cover(view, Resolution);
        QVERIFY(r.count() > 16); // beyond the least the cache keeps (16 tiles)
        QVERIFY2(layer.cachedTiles() <= r.count() + r.count() / 4, qPrintable(QString::number(layer.cachedTiles())));
        for (int row = r.row0; row <= r.row1; ++row) {
            for (int col = r.col0; col <= r.col1; ++col)
                QVERIFY(layer.cachedTile(r.lod.level, row, col));
        }
    }
    const QRectF last(-120000 + 4 * 400000.0, -400000, 320000, 320000);
    const TileScheme::Range before = layer.scheme().cover(last, Resolution);
    layer.fetch(last, 2 * Resolution);
    QTRY_COMPARE(layer.pendingTiles(), 0);
    const TileScheme::Range after = layer.scheme().cover(last, 2 * Resolution);
    QVERIFY(after.lod.level != before.lod.level);
    QCOMPARE(layer.cachedTiles(), int(after.count()));
    QVERIFY(!layer.cachedTile(before.lod.level, before.row0, before.col0));
}

// A server that answers tiles eight times the size its scheme gives (64 times the pixels) gets
// no more memory than tiles of the right size would.
void TestMapToolkit::tilesLargerThanTheirSchemeDoNotWidenTheCache()
{
    ReplayNetwork network;
    TiledLayer layer;
    QVERIFY(loadServingTiles(network, png(banded(4096, false, 2048)), layer));
    for (int i = 0; i < 3; ++i) {
        const QRectF view(-120000 + i * 400000.0, -400000, 200000, 200000);
        layer.fetch(view, 250);
        QTRY_COMPARE_WITH_TIMEOUT(layer.pendingTiles(), 0, 20000);
        const TileScheme::Range r = layer.scheme().cover(view, 250);
        // Room for the view and a quarter more at 256 x 256 x 4 bytes: no 2048-pixel tile fits.
        QVERIFY(r.count() + r.count() / 4 < 2048 * 2048 * 3 / (256 * 256 * 4));
        QCOMPARE(layer.cachedTiles(), 0);
    }
}

// A tile keeps exactly the pixels it came with, at one byte a pixel when it has at most 256
// colours (a palette file or not), else at three bytes opaque and four with alpha.
void TestMapToolkit::tilesKeepTheirPixelsInLessMemory_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("depth");
    QTest::newRow("opaque, few colours") << banded(5, false) << 8;
    QTest::newRow("translucent, few colours") << banded(40, true) << 8;
    QTest::newRow("256 colours") << banded(256, false) << 8;
    QTest::newRow("257 colours") << banded(257, false) << 24;
    QTest::newRow("many translucent colours") << banded(3000, true) << 32;
    QTest::newRow("palette file") << banded(16, false).convertToFormat(QImage::Format_Indexed8) << 8;
    QTest::newRow("one colour") << banded(1, false) << 8;
}

void TestMapToolkit::tilesKeepTheirPixelsInLessMemory()
{
    QFETCH(QImage, picture);
    QFETCH(int, depth);
    const QImage tile = TilePicture::decode(png(picture));
    QCOMPARE(tile.depth(), depth);
    QCOMPARE(tile.size(), picture.size());
    QCOMPARE(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Tiles decode in the formats tile servers send, and in any other the picture plugins read.
void TestMapToolkit::tilesOfEachFormatDecode_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QByteArray("PNG");
    QTest::newRow("JPEG") << QByteArray("JPEG");
    QTest::newRow("BMP") << QByteArray("BMP");
}

void TestMapToolkit::tilesOfEachFormatDecode()
{
    QFETCH(QByteArray, format);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(banded(3000, false, 64).save(&buffer, format.constData()));
    const QImage tile = TilePicture::decode(bytes);
    QCOMPARE(tile.size(), QSize(64, 64));
    QVERIFY(tile.pixelColor(10, 10).isValid());
}

// Labels keep clear of each other, leave out names larger than their area, and put the
// chosen municipality's name first.
void TestMapToolkit::labelsFitAndDoNotOverlap()
{
    using MapLabels::Candidate;
    QList<Candidate> candidates;
    // A row of areas so close that neighbours' names would touch.
    for (int i = 0; i < 12; ++i)
        candidates.append({QStringLiteral("Comune %1").arg(i), QPointF(40 + i * 30, 100), QSizeF(300, 100), i == 7});
    candidates.append({QStringLiteral("Borgo lontano"), QPointF(200, 300), QSizeF(20, 20), false});
    const QList<MapLabels::Placed> placed = MapLabels::place(candidates, QSizeF(480, 400));
    QVERIFY(placed.size() >= 2);
    QCOMPARE(placed.first().text, QStringLiteral("Comune 7"));
    for (qsizetype i = 0; i < placed.size(); ++i) {
        QVERIFY(QRectF(0, 0, 480, 400).contains(placed[i].box));
        QVERIFY(placed[i].text != QStringLiteral("Borgo lontano"));
        for (qsizetype j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i].box.intersects(placed[j].box),
                     qPrintable(placed[i].text + QStringLiteral(" / ") + placed[j].text));
    }
    QVERIFY(!MapLabels::picture(placed.first(), 2).isNull());
}

// A model's labels come from its label layer, at the zoom where the names fit.
void TestMapToolkit::labelsFollowTheLayer()
{
    MapModel model;
    model.setViewportSize(QSizeF(400, 400));
    auto *layer = new GraphicsLayer(QStringLiteral("comuni"), 1, true, &model);
    QList<Graphic> graphics;
    for (int i = 0; i < 4; ++i) {
        Geometry g;
        g.type = Geometry::Polygon;
        g.parts = {square(i * 1000, 0, 1000, true)};
        graphics.append(Graphic{g, Symbol::fill(Qt::transparent, Qt::gray, 2), QStringLiteral("Paese %1").arg(i)});
    }
    layer->add(graphics);
    model.addLayer(layer);
    model.setLabelSource(layer, [](const Graphic &g) { return g.attributes.toString(); });
    model.setChosenMunicipality(layer, 2);
    model.setExtent(QRectF(0, 0, 4000, 1000));
    const QList<MapLabels::Placed> near = model.labels();
    QCOMPARE(near.size(), 4);
    QCOMPARE(near.first().text, QStringLiteral("Paese 2"));
    QVERIFY(near.first().chosen);
    model.setExtent(QRectF(-40000, -40000, 80000, 80000));
    QVERIFY(model.labels().isEmpty()); // too far out for any name to fit
    layer->setVisible(false);
    model.setExtent(QRectF(0, 0, 4000, 1000));
    QVERIFY(model.labels().isEmpty());
}

QTEST_MAIN(TestMapToolkit)
#include "tst_map_toolkit.moc"
