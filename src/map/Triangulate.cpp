#include "map/Triangulate.h"

namespace {

double cross(const QPointF &a, const QPointF &b, const QPointF &c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

bool inside(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

QList<quint32> triangulateRing(const QList<QPointF> &input)
{
    QList<quint32> out;
    qsizetype n = input.size();
    if (n >= 2 && input.first() == input.last())
        --n; // closed rings repeat their first vertex
    if (n < 3)
        return out;
    double area = 0;
    for (qsizetype i = 0; i < n; ++i)
        area += input[i].x() * input[(i + 1) % n].y() - input[(i + 1) % n].x() * input[i].y();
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
            const quint32 idx = v[k];
            if (idx == v[(i + m - 1) % m] || idx == v[i % m] || idx == v[(i + 1) % m])
                continue;
            if (inside(input[idx], a, b, c))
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
