// Triangulation time of large polygons: one ring of 16 000 vertices, a polygon with 400 holes,
// and how the time grows with rings that hostile answers send: a ring that visits the same
// few points again and again, and star rings. Each growth line prints the ratio per ×8
// vertices, which must stay within ×10. Each figure is the median of five batches.
#include "BenchStats.h"
#include "map/Triangulate.h"

#include <QElapsedTimer>
#include <QtMath>

#include <cstdio>
#include <functional>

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

// About five visits to each point of a square grid, in a fixed pseudo-random order: 1009
// vertices on 196 points is the answer that froze the map.
Ring repeatedVertexRing(int vertices)
{
    const int side = std::max(2, int(std::lround(std::sqrt(vertices / 5.15))));
    quint32 state = 12345;
    Ring ring;
    for (int v = 0; v < vertices; ++v) {
        state = state * 1664525u + 1013904223u;
        const int cell = int((state >> 8) % quint32(side * side));
        ring.append(QPointF(100.0 * (cell % side), 100.0 * (cell / side)));
    }
    ring.append(ring.first());
    return ring;
}

// A star of vertices / 2 thin spikes, clockwise.
Ring starRing(int vertices)
{
    Ring ring;
    for (int v = 0; v < vertices; ++v) {
        const double a = -2 * M_PI * v / vertices;
        const double r = v % 2 ? 1000 : 10000;
        ring.append(QPointF(r * std::cos(a), r * std::sin(a)));
    }
    ring.append(ring.first());
    return ring;
}

// Milliseconds per run, the median of five batches of `repeats` runs: a batch slowed by the
// machine, or by memory faulted in for the first time, does not decide a ratio. A single run
// swung the star ring's ratio by more than the margin to its limit.
double timeMs(const QList<Ring> &rings, int repeats, qsizetype *triangles)
{
    QList<double> batches;
    for (int b = 0; b < 5; ++b)
        batches << msPer(repeats, [&] { *triangles = triangulatePolygon(rings).indices.size() / 3; });
    return Pairs::median(batches);
}

// Times rings of n, 8n and 64n vertices; returns the worst ratio per ×8.
double growth(const char *name, const std::function<Ring(int)> &make, int n)
{
    double worst = 0;
    double previous = 0;
    for (int size = n, step = 0; step < 3; ++step, size *= 8) {
        qsizetype triangles = 0;
        const int repeats = std::max(1, 64 / (1 << (3 * step)));
        const double ms = timeMs({make(size)}, repeats, &triangles);
        std::printf("%s, %6d vertices: %9.3f ms (%lld triangles)", name, size, ms, qlonglong(triangles));
        if (previous > 0) {
            const double ratio = ms / previous;
            worst = std::max(worst, ratio);
            std::printf("  x%.1f", ratio);
        }
        std::printf("\n");
        previous = ms;
    }
    return worst;
}

} // namespace

int main()
{
    qsizetype n = 0;
    const double ring = timeMs({wavyRing(16000)}, 5, &n);
    std::printf("ring of 16000 vertices: %.2f ms (%lld triangles)\n", ring, qlonglong(n));
    const double many = timeMs(holes(20), 5, &n);
    std::printf("square with 400 holes (6404 vertices): %.2f ms (%lld triangles)\n", many, qlonglong(n));
    const double small = timeMs({wavyRing(1000)}, 200, &n);
    std::printf("ring of 1000 vertices: %.3f ms\n", small);

    const double repeated = growth("repeated-vertex ring", repeatedVertexRing, 1009);
    const double star = growth("star ring", starRing, 1000);
    std::printf("worst ratio per x8 vertices: repeated %.1f, star %.1f (limit 10)\n", repeated, star);
    return repeated <= 10 && star <= 10 ? 0 : 1;
}
