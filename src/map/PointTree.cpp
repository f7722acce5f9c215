#include "map/PointTree.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

PointTree::PointTree(std::vector<Entry> entries)
    : m_entries(std::move(entries))
    , m_nodeOf(m_entries.size())
    , m_removed(m_entries.size(), 0)
{
    int maxId = -1;
    for (const Entry &e : m_entries)
        maxId = std::max(maxId, e.id);
    m_position.assign(size_t(maxId + 1), -1);
    // Fewer nodes than points: each inner node holds one, each leaf at least half a leaf.
    m_nodes.reserve(m_entries.size() / 2 + 1);
    build(0, int(m_entries.size()), 0, -1, Box{-Infinity, -Infinity, Infinity, Infinity});
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_position[size_t(m_entries[i].id)] = int(i);
}

// Splits at the median of alternating axes, so that a tree of n points is about log2(n / 8)
// deep, far within the query's fixed stack. Returns the new node, or -1 for no points.
int PointTree::build(int lo, int hi, int depth, int parent, const Box &cell)
{
    if (lo >= hi)
        return -1;
    const int mid = lo + (hi - lo) / 2;
    const auto begin = m_entries.begin();
    const bool leaf = hi - lo <= LeafSize;
    const bool alongX = depth % 2 == 0;
    if (!leaf) {
        std::nth_element(begin + lo, begin + mid, begin + hi,
                         [alongX](const Entry &p, const Entry &q) { return alongX ? p.x < q.x : p.y < q.y; });
    }
    const int id = int(m_nodes.size());
    Box box{Infinity, Infinity, -Infinity, -Infinity};
    for (int i = lo; i < hi; ++i) {
        box.minX = std::min(box.minX, m_entries[size_t(i)].x);
        box.maxX = std::max(box.maxX, m_entries[size_t(i)].x);
        box.minY = std::min(box.minY, m_entries[size_t(i)].y);
        box.maxY = std::max(box.maxY, m_entries[size_t(i)].y);
        if (leaf)
            m_nodeOf[size_t(i)] = id;
    }
    m_nodes.push_back(Node{box, cell, lo, hi, hi - lo, parent, -1, -1, leaf});
    if (leaf)
        return id;
    m_nodeOf[size_t(mid)] = id;
    const double split = alongX ? m_entries[size_t(mid)].x : m_entries[size_t(mid)].y;
    Box below = cell, above = cell;
    (alongX ? below.maxX : below.maxY) = split;
    (alongX ? above.minX : above.minY) = split;
    const int left = build(lo, mid, depth + 1, id, below);
    const int right = build(mid + 1, hi, depth + 1, id, above);
    m_nodes[size_t(id)].left = left;
    m_nodes[size_t(id)].right = right;
    return id;
}

void PointTree::remove(int id)
{
    if (!contains(id))
        return;
    const int pos = m_position[size_t(id)];
    if (m_removed[size_t(pos)])
        return;
    m_removed[size_t(pos)] = 1;
    for (int p = m_nodeOf[size_t(pos)]; p >= 0; p = m_nodes[size_t(p)].parent)
        --m_nodes[size_t(p)].live;
}

void PointTree::edges(const QPointF &a, const QPointF &b, const QPointF &c, Edge out[3])
{
    const QPointF tri[3] = {a, b, c};
    for (int e = 0; e < 3; ++e) {
        const QPointF &p = tri[e], &q = tri[(e + 1) % 3], &r = tri[(e + 2) % 3];
        const double dx = q.x() - p.x(), dy = q.y() - p.y();
        const double inner = dx * (r.y() - p.y()) - dy * (r.x() - p.x());
        out[e] = Edge{p.x(), p.y(), dx, dy, inner > 0 ? 1.0 : -1.0, inner != 0};
    }
}

// True when the box lies wholly beyond one edge of the triangle, on the side away from the
// third corner. Only the corner deepest on the triangle's side needs testing: the rounded
// side value grows with each coordinate the way the exact one does.
bool PointTree::outside(const Box &box, const Edge edges[3])
{
    for (int e = 0; e < 3; ++e) {
        const Edge &l = edges[e];
        if (!l.used)
            continue;
        const double x = l.sign * l.dy > 0 ? box.minX : box.maxX;
        const double y = l.sign * l.dx > 0 ? box.maxY : box.minY;
        const double side = l.dx * (y - l.py) - l.dy * (x - l.px);
        if (l.sign * side < 0)
            return true;
    }
    return false;
}
