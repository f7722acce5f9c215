// Triangulation time of large polygons: one ring of 16 000 vertices, and a polygon with 400 holes.
#include "map/Triangulate.h"

#include <QElapsedTimer>
#include <QtMath>

#include <cstdio>

namespace {

using Ring = QList<QPointF>;

// A wavy clockwise ring, as a municipality boundary comes.
Ring wavyRing(int vertices)
{
    Ring ring;
    for (int v = 0; v < vertices; ++v) {
        const double a = -2 * M_PI * v / vertices;
        // The radius stays between 9100 and 10900 while the angle runs one way, so the ring cannot
        // cross itself.
        const double r = 10000 + 600 * std::sin(v * 0.7) + 300 * std::sin(a * 13);
        ring.append(QPointF(r * std::cos(a), r * std::sin(a)));
    }
    ring.append(ring.first());
    return ring;
}

// A square of 20 x 20 cells, each with a hole of 16 sides.
QList<Ring> holes(int perSide)
{
    // A hole of radius 30 in the middle of a cell of 100 leaves 40 units to the next hole and 20
    // to the outer edge, so no rings touch. The outer ring runs clockwise and the holes the other
    // way.
    const double cell = 100;
    const double size = perSide * cell;
    QList<Ring> rings{{{0, 0}, {0, size}, {size, size}, {size, 0}, {0, 0}}};
    for (int i = 0; i < perSide; ++i) {
        for (int j = 0; j < perSide; ++j) {
            Ring hole;
            for (int k = 0; k < 16; ++k) {
                const double a = 2 * M_PI * k / 16;
                hole.append(QPointF((i + 0.5) * cell + 30 * std::cos(a), (j + 0.5) * cell + 30 * std::sin(a)));
            }
            hole.append(hole.first());
            rings.append(hole);
        }
    }
    return rings;
}

// Mean time of one triangulation; `triangles` gets the count of the last repeat, three indices to
// a triangle.
double timeMs(const QList<Ring> &rings, int repeats, qsizetype *triangles)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repeats; ++i)
        *triangles = triangulatePolygon(rings).indices.size() / 3;
    return double(t.nsecsElapsed()) / 1e6 / repeats;
}

} // namespace

int main()
{
    qsizetype n = 0;
    const double ring = timeMs({wavyRing(16000)}, 5, &n);
    std::printf("ring of 16000 vertices: %.2f ms (%lld triangles)\n", ring, qlonglong(n));
    const double many = timeMs(holes(20), 5, &n);
    // 6404 is 4 corners plus 400 holes of 16 vertices, closing points not counted. A full
    // triangulation of V vertices and h holes has V + 2h - 2 triangles, here 7202.
    std::printf("square with 400 holes (6404 vertices): %.2f ms (%lld triangles)\n", many, qlonglong(n));
    const double small = timeMs({wavyRing(1000)}, 200, &n);
    std::printf("ring of 1000 vertices: %.3f ms\n", small);
    return 0;
}
