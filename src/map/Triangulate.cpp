#include "map/Triangulate.h"

#include <algorithm>

namespace {

double cross(const QPointF &a, const QPointF &b, const QPointF &c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

bool inside(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Without the closing vertex that repeats the first.
QList<QPointF> openRing(const QList<QPointF> &ring)
{
    QList<QPointF> r = ring;
    if (r.size() >= 2 && r.first() == r.last())
        r.removeLast();
    return r;
}

// Twice the signed area: positive for counter-clockwise rings (y up).
double signedArea(const QList<QPointF> &r)
{
    double area = 0;
    for (qsizetype i = 0; i < r.size(); ++i)
        area += r[i].x() * r[(i + 1) % r.size()].y() - r[(i + 1) % r.size()].x() * r[i].y();
    return area;
}

bool contains(const QList<QPointF> &ring, const QPointF &p)
{
    bool in = false;
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const QPointF &a = ring[i];
        const QPointF &b = ring[j];
        if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            in = !in;
    }
    return in;
}

// The vertex of the ring that a hole's rightmost vertex `m` can be joined to without the
// bridge crossing an edge: where a ray to the right first meets the ring, refined to the
// visible vertex nearest in angle (Eberly's construction).
qsizetype bridgeVertex(const QList<QPointF> &ring, const QPointF &m)
{
    qsizetype best = -1;
    double nearestX = std::numeric_limits<double>::max();
    QPointF hit;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF &a = ring[i];
        const QPointF &b = ring[(i + 1) % ring.size()];
        if ((a.y() > m.y()) == (b.y() > m.y()) && a.y() != m.y())
            continue;
        if (a.y() == b.y())
            continue;
        const double x = a.x() + (m.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        if (x < m.x() || x >= nearestX)
            continue;
        nearestX = x;
        hit = QPointF(x, m.y());
        best = a.x() > b.x() ? i : (i + 1) % ring.size();
    }
    if (best < 0)
        return -1;
    const QPointF p = ring[best];
    // A vertex inside the triangle (m, hit, p) would hide p: take the one closest in angle.
    double bestAngle = std::numeric_limits<double>::max();
    qsizetype chosen = best;
    const QPointF t1 = m, t2 = hit.y() < p.y() ? hit : p, t3 = hit.y() < p.y() ? p : hit;
    for (qsizetype i = 0; i < ring.size(); ++i) {
        const QPointF &v = ring[i];
        if (i == best || v.x() < m.x())
            continue;
        if (!(inside(v, t1, t2, t3) || inside(v, t1, t3, t2)))
            continue;
        const double angle = std::abs(std::atan2(v.y() - m.y(), v.x() - m.x()));
        if (angle < bestAngle) {
            bestAngle = angle;
            chosen = i;
        }
    }
    return chosen;
}

// Ear clipping of a ring that may touch itself at bridge vertices: a vertex at the same
// place as a corner of the ear does not block it.
QList<quint32> clip(const QList<QPointF> &input)
{
    QList<quint32> out;
    const qsizetype n = input.size();
    if (n < 3)
        return out;
    const double area = signedArea(input);
    QList<quint32> v;
    v.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        v.append(quint32(area > 0 ? i : n - 1 - i)); // counter-clockwise order
    out.reserve((n - 2) * 3);
    qsizetype guard = 0;
    qsizetype i = 0;
    while (v.size() > 3 && guard < v.size() * 2) {
        const qsizetype m = v.size();
        const QPointF &a = input[v[(i + m - 1) % m]];
        const QPointF &b = input[v[i % m]];
        const QPointF &c = input[v[(i + 1) % m]];
        bool ear = cross(a, b, c) > 0;
        for (qsizetype k = 0; ear && k < m; ++k) {
            const QPointF &p = input[v[k]];
            if (p == a || p == b || p == c)
                continue;
            if (inside(p, a, b, c))
                ear = false;
        }
        if (ear) {
            out << v[(i + m - 1) % m] << v[i % m] << v[(i + 1) % m];
            v.removeAt(i % m);
            guard = 0;
        } else {
            ++i;
            ++guard;
        }
        if (i >= v.size())
            i = 0;
    }
    if (v.size() == 3)
        out << v[0] << v[1] << v[2];
    return out;
}

// Splices each hole into the outer ring (both counter-clockwise and clockwise as needed).
QList<QPointF> joinHoles(QList<QPointF> outer, QList<QList<QPointF>> holes)
{
    if (signedArea(outer) < 0)
        std::reverse(outer.begin(), outer.end());
    for (QList<QPointF> &h : holes) {
        if (signedArea(h) > 0)
            std::reverse(h.begin(), h.end());
    }
    const auto rightmost = [](const QList<QPointF> &r) {
        return qsizetype(std::max_element(r.cbegin(), r.cend(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); })
                         - r.cbegin());
    };
    std::sort(holes.begin(), holes.end(), [&](const QList<QPointF> &a, const QList<QPointF> &b) {
        return a[rightmost(a)].x() > b[rightmost(b)].x();
    });
    for (const QList<QPointF> &hole : std::as_const(holes)) {
        const qsizetype mi = rightmost(hole);
        const qsizetype pi = bridgeVertex(outer, hole[mi]);
        if (pi < 0)
            continue;
        QList<QPointF> joined;
        joined.reserve(outer.size() + hole.size() + 2);
        joined.append(outer.mid(0, pi + 1));
        for (qsizetype k = 0; k <= hole.size(); ++k)
            joined.append(hole[(mi + k) % hole.size()]);
        joined.append(outer[pi]);
        joined.append(outer.mid(pi + 1));
        outer = joined;
    }
    return outer;
}

void append(PolygonTriangles &out, const QList<QPointF> &ring)
{
    const QList<quint32> triangles = clip(ring);
    if (triangles.isEmpty())
        return;
    const quint32 base = quint32(out.vertices.size());
    out.vertices.append(ring);
    for (quint32 t : triangles)
        out.indices.append(base + t);
}

} // namespace

QList<quint32> triangulateRing(const QList<QPointF> &ring)
{
    return clip(openRing(ring));
}

PolygonTriangles triangulatePolygon(const QList<QList<QPointF>> &rings)
{
    QList<QList<QPointF>> outers, holes;
    for (const QList<QPointF> &ring : rings) {
        const QList<QPointF> r = openRing(ring);
        if (r.size() < 3)
            continue;
        (signedArea(r) < 0 ? outers : holes).append(r);
    }
    if (outers.isEmpty())
        std::swap(outers, holes); // one orientation throughout: every ring is filled
    using Rings = QList<QList<QPointF>>;
    QList<Rings> holesOf(outers.size());
    for (const QList<QPointF> &hole : std::as_const(holes)) {
        qsizetype owner = -1;
        for (qsizetype i = 0; i < outers.size() && owner < 0; ++i) {
            if (contains(outers[i], hole.first()))
                owner = i;
        }
        if (owner >= 0) {
            holesOf[owner].append(hole);
        } else {
            // A hole of nothing is filled like a ring.
            outers.append(hole);
            holesOf.append(Rings());
        }
    }
    PolygonTriangles out;
    for (qsizetype i = 0; i < outers.size(); ++i)
        append(out, holesOf[i].isEmpty() ? outers[i] : joinHoles(outers[i], holesOf[i]));
    return out;
}
