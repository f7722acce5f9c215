/*
 * Grows the drawable land out of the map data, once, in the constructor. Everything is in Web
 * Mercator metres with y growing northward, so the top() of a QRectF is its southern edge. The
 * boundaries come first because their united bounds fix the rectangle that coast, fields and roads
 * spread over. Layer features are then gathered by municipality, and towns, streams and roads
 * start from those points. Irregular forms depend only on integer seeds, so equal data gives equal
 * land, while a change in how the seeds advance reshapes what follows.
 */
#include "MapGeography.h"

#include "MapServerData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QPolygonF>
#include <QtMath>

namespace {

constexpr double Radius = 6378137.0;

// Spherical Web Mercator: longitude scales linearly (12 degrees gives x of about 1335834), while y
// stretches towards the poles, so latitudes must stay well short of 90 degrees either way.
QPointF fromGeographic(double lon, double lat)
{
    return {Radius * qDegreesToRadians(lon), Radius * std::log(std::tan(M_PI / 4 + qDegreesToRadians(lat) / 2))};
}

// Deterministic noise in [-1, 1].
double noise(quint32 a, quint32 b)
{
    // Unsigned overflow wraps by definition, which the mixing relies on; signed integers would not
    // allow it.
    quint32 h = a * 2246822519u + b * 3266489917u + 374761393u;
    h = (h ^ (h >> 15)) * 2654435761u;
    h ^= h >> 13;
    // The remainder runs from 0 to 20000, so the result moves in steps of 0.0001: 0 gives -1,
    // 10000 gives 0, 20000 gives 1.
    return (h % 20001) / 10000.0 - 1.0;
}

// The bounds grow by the width on every side, so they cover the drawn stroke of a line and not
// just its centre points.
MapGeography::Shape shape(const QList<QPointF> &points, double width = 0)
{
    return {points, QPolygonF(points).boundingRect().adjusted(-width, -width, width, width), width};
}

// A rounded blob of about `radius` metres, closed.
QList<QPointF> blob(const QPointF &centre, double radius, quint32 seed, int sides = 18, double stretch = 1)
{
    QList<QPointF> ring;
    for (int k = 0; k < sides; ++k) {
        const double a = 2 * M_PI * k / sides;
        // The factor lies between 0.56 and 1, so `radius` is the furthest reach before stretching:
        // 1300 gives corners 728 to 1300 m out.
        const double r = radius * (0.78 + 0.22 * noise(seed, quint32(k)));
        ring.append(centre + QPointF(std::cos(a) * r * stretch, std::sin(a) * r));
    }
    ring.append(ring.first());
    return ring;
}

// A line from a to b that bends gently, the same every time for the same seed.
QList<QPointF> meander(const QPointF &a, const QPointF &b, quint32 seed, double amplitude, int steps = 24)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // Unit normal to the line; when both ends coincide it stays zero instead of dividing by zero.
    const QPointF n = length > 0 ? QPointF(-d.y(), d.x()) / length : QPointF();
    QList<QPointF> out;
    for (int s = 0; s <= steps; ++s) {
        const double t = double(s) / steps;
        // sin(pi t) vanishes at both ends, so the line still starts at a and ends at b. The
        // weights add up to 0.92, which keeps the bend below the amplitude.
        const double bend =
            std::sin(M_PI * t)
            * (std::sin(t * 9 + seed) * 0.55 + std::sin(t * 23 + seed * 0.7) * 0.25 + noise(seed, quint32(s)) * 0.12);
        out.append(a + d * t + n * bend * amplitude);
    }
    return out;
}

// Only wkid 4326 is converted; coordinates under another wkid are taken as metres already.
QPointF pointOf(const QJsonObject &geometry, int wkid)
{
    const QPointF p(geometry.value(QLatin1String("x")).toDouble(), geometry.value(QLatin1String("y")).toDouble());
    return wkid == 4326 ? fromGeographic(p.x(), p.y()) : p;
}

// The mean of the first ring's vertices, not the centroid of its area. Without a ring the result
// is a null point, which the constructor takes as "no centre".
QPointF centreOf(const QJsonObject &geometry)
{
    const QJsonArray ring = geometry.value(QLatin1String("rings")).toArray().first().toArray();
    QPointF sum;
    for (const QJsonValue &v : ring)
        sum += QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble());
    return ring.isEmpty() ? QPointF() : sum / double(ring.size());
}

} // namespace

// Two waves move the shore by at most 600 m around m_coastY, and a bell-shaped dip pushes it up to
// 500 m further south near x = 1018000.
double MapGeography::coastAt(double x) const
{
    return m_coastY + 380 * std::sin(x / 2500.0) + 220 * std::sin(x / 930.0 + 1.3)
           - 500 * std::exp(-std::pow((x - 1018000) / 2500, 2));
}

MapGeography::MapGeography(const MapServerData &data)
    : m_coastY(data.coastY())
{
    QRectF area;
    for (const QList<QPointF> &ring : data.boundaries()) {
        boundaries.append(shape(ring));
        area = area.united(boundaries.last().bounds);
    }
    const QRectF land = area.adjusted(-60000, -60000, 60000, 60000);

    for (double x = land.left(); x <= land.right(); x += 150)
        coast.append(QPointF(x, coastAt(x)));
    QList<QPointF> sea = coast;
    // Two corners 1000 km south of the land close the coast line into a polygon.
    sea.append(QPointF(land.right(), land.top() - 1e6));
    sea.append(QPointF(land.left(), land.top() - 1e6));
    this->sea.append(shape(sea));

    // Places and zones by municipality: each town sits in the middle of its municipality and
    // reaches the places near it.
    struct Municipality
    {
        QPointF centre;
        QList<QPointF> places, floods;
    };
    // Features may come in any layer order, since the first mention of an ID creates its entry.
    // The map iterates by sorted ID, which keeps the seeds given to the towns stable.
    QMap<QString, Municipality> municipalities;
    QList<QPointF> slides;
    for (const MapServerData::Layer &layer : data.layers()) {
        const bool comuni = layer.service == QLatin1String("Comuni_Multiarea");
        const bool rischi = layer.service == QLatin1String("Rischi");
        for (const QJsonValue &v : layer.features) {
            const QJsonObject f = v.toObject();
            const QString id = f.value(QLatin1String("attributes")).toObject().value(QLatin1String("ID_COMUNE")).toString();
            const QJsonObject geometry = f.value(QLatin1String("geometry")).toObject();
            if (comuni)
                municipalities[id].centre = centreOf(geometry);
            else if (rischi && layer.number == 1)
                slides.append(centreOf(geometry));
            else if (rischi && layer.number == 2)
                municipalities[id].floods.append(centreOf(geometry));
            else if (geometry.contains(QLatin1String("x")) && geometry.value(QLatin1String("x")).isDouble())
                municipalities[id].places.append(pointOf(geometry, layer.wkid));
        }
    }

    quint32 seed = 1;
    for (const QPointF &s : std::as_const(slides))
        woods.append(shape(blob(s, 1300, seed++, 16, 1.2)));
    // Fields and more woods across the land, away from the sea.
    for (int i = 0; i < 320; ++i) {
        // Noise is moved from [-1, 1] to [0, 1] to pick a spot in the land rectangle. Of the spots
        // kept, those with i divisible by 3 become woods, the others fields.
        const QPointF p(land.left() + (noise(900, quint32(i)) + 1) / 2 * land.width(),
                        land.top() + (noise(901, quint32(i)) + 1) / 2 * land.height());
        if (p.y() < coastAt(p.x()) + 600)
            continue;
        (i % 3 ? fields : woods).append(shape(blob(p, 700 + 700 * std::abs(noise(902, quint32(i))), seed++, 10, 1.4)));
    }

    QList<QPointF> toSea = data.river();
    // Carries the river 200 m past the shoreline, so that it ends in the sea.
    if (!toSea.isEmpty())
        toSea.append(QPointF(toSea.last().x() + 300, coastAt(toSea.last().x() + 300) - 200));
    rivers.append(shape(toSea, 60));
    for (const QList<QPointF> &lake : data.water())
        lakes.append(shape(lake));

    QList<QPointF> centres;
    for (auto it = municipalities.cbegin(); it != municipalities.cend(); ++it) {
        // An ID seen only on places or flood zones has no centre, and so gets no town, stream or
        // road.
        if (it->centre.isNull())
            continue;
        centres.append(it->centre);
        addTown(it->centre, it->places, seed++);
        if (!it->floods.isEmpty())
            addStream(it->floods.first(), seed++);
    }
    // Roads between neighbouring towns, and a coast road that leaves the area both ways.
    for (qsizetype a = 0; a < centres.size(); ++a) {
        // Starting at a + 1 visits each pair once and never joins a town to itself.
        for (qsizetype b = a + 1; b < centres.size(); ++b) {
            const QPointF d = centres[b] - centres[a];
            if (std::hypot(d.x(), d.y()) < 11000)
                mainRoads.append(shape(meander(centres[a], centres[b], quint32(a * 31 + b), 900, 32), 16));
        }
    }
    // The shore rises to at most m_coastY + 600, and the road bends by less than 0.92 * 900 = 828
    // m, so it stays on land: 1500 - 828 = 672.
    const double roadY = m_coastY + 1500;
    mainRoads.append(shape(meander(QPointF(land.left(), roadY), QPointF(land.right(), roadY + 400), 7, 900, 120), 20));
    for (const QPointF &c : std::as_const(centres)) {
        if (c.y() < area.center().y())
            mainRoads.append(shape(meander(c, QPointF(c.x() + 800, roadY), quint32(c.x()), 500, 24), 14));
    }
}

void MapGeography::addTown(const QPointF &centre, const QList<QPointF> &places, quint32 seed)
{
    const QList<QPointF> outline = blob(centre, 1300, seed, 22, 1.25);
    towns.append(shape(outline));
    const QPolygonF town(outline);
    // Blocks of houses on a street grid turned a little, some plots left empty.
    const double angle = noise(seed, 99) * 0.5;
    // Two perpendicular unit vectors, the axes of the turned grid.
    const QPointF u(std::cos(angle), std::sin(angle)), v(-u.y(), u.x());
    constexpr double Plot = 170;
    for (int i = -8; i <= 8; ++i) {
        for (int j = -8; j <= 8; ++j) {
            const QPointF c = centre + u * (i * Plot) + v * (j * Plot);
            // Only the middle of a plot is tested against the outline, so a block may stick out a
            // little. Noise above 0.55 empties a bit over a fifth of the plots.
            if (!town.containsPoint(c, Qt::OddEvenFill) || noise(seed + quint32(i * 17), quint32(j + 40)) > 0.55)
                continue;
            // Half the side of a block: 61.2 m, so blocks 122.4 m wide leave 47.6 m between them
            // for streets.
            const double h = Plot * 0.36;
            blocks.append(shape({c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, c - u * h - v * h}));
        }
    }
    for (int k = -1; k <= 1; k += 2) {
        streets.append(shape({centre - u * 1500 * k, centre + u * 1500 * k}, 8));
        streets.append(shape({centre - v * 1400 * k, centre + v * 1400 * k}, 8));
    }
    // The places near the town are reached by a street from its middle.
    quint32 n = 0;
    // At most 14 streets, to places closer than 3.5 km; n counts only those drawn and varies the
    // seed of each.
    for (const QPointF &p : places) {
        const QPointF d = p - centre;
        if (std::hypot(d.x(), d.y()) < 3500 && n < 14)
            streets.append(shape(meander(centre, p, seed * 13 + n++, 160, 6), 8));
    }
}

void MapGeography::addStream(const QPointF &through, quint32 seed)
{
    // From the hills north of the flood zone, through it, down to the sea.
    const QPointF source = through + QPointF(noise(seed, 1) * 1800, 4500);
    QPointF mouth(through.x() + noise(seed, 2) * 1500, 0);
    // The mouth lies 150 m beyond the shore at its own x, so x must be set before y.
    mouth.setY(coastAt(mouth.x()) - 150);
    QList<QPointF> line = meander(source, through, seed, 900, 20);
    // The second stretch starts at `through` as well; dropping the last point avoids a doubled
    // one.
    line.removeLast();
    line.append(meander(through, mouth, seed + 7, 1400, 40));
    rivers.append(shape(line, 22));
}
