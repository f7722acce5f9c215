#include "map/PointTree.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

} // namespace

PointTree::PointTree(std::vector<Entry> entries)
    : m_entries(std::move(entries))
    , m_boxes(m_entries.size())
    , m_cells(m_entries.size())
    , m_ranges(m_entries.size())
    , m_live(m_entries.size())
    , m_parent(m_entries.size())
    , m_removed(m_entries.size(), false)
    , m_leaf(m_entries.size(), false)
{
    int maxId = -1;
    for (const Entry &e : m_entries)
        maxId = std::max(maxId, e.id);
    m_position.assign(size_t(maxId + 1), -1);
    build(0, int(m_entries.size()), 0, -1, Box{-Infinity, -Infinity, Infinity, Infinity});
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_position[size_t(m_entries[i].id)] = int(i);
}

// Splits at the median of alternating axes, so that a tree of n points is about log2(n / 8)
// deep, far within the query's fixed stack.
void PointTree::build(int lo, int hi, int depth, int parent, const Box &cell)
{
    if (lo >= hi)
        return;
    const int mid = lo + (hi - lo) / 2;
    const auto begin = m_entries.begin();
    const bool leaf = hi - lo <= LeafSize;
    const bool alongX = depth % 2 == 0;
    if (!leaf) {
        std::nth_element(begin + lo, begin + mid, begin + hi,
                         [alongX](const Entry &p, const Entry &q) { return alongX ? p.x < q.x : p.y < q.y; });
    }
    Box box{Infinity, Infinity, -Infinity, -Infinity};
    for (int i = lo; i < hi; ++i) {
        box.minX = std::min(box.minX, m_entries[size_t(i)].x);
        box.maxX = std::max(box.maxX, m_entries[size_t(i)].x);
        box.minY = std::min(box.minY, m_entries[size_t(i)].y);
        box.maxY = std::max(box.maxY, m_entries[size_t(i)].y);
        if (leaf)
            m_parent[size_t(i)] = mid;
    }
    m_boxes[size_t(mid)] = box;
    m_cells[size_t(mid)] = cell;
    m_ranges[size_t(mid)] = {lo, hi};
    m_parent[size_t(mid)] = parent;
    m_live[size_t(mid)] = hi - lo;
    m_leaf[size_t(mid)] = leaf;
    if (leaf)
        return;
    const double split = alongX ? m_entries[size_t(mid)].x : m_entries[size_t(mid)].y;
    Box below = cell, above = cell;
    (alongX ? below.maxX : below.maxY) = split;
    (alongX ? above.minX : above.minY) = split;
    build(lo, mid, depth + 1, mid, below);
    build(mid + 1, hi, depth + 1, mid, above);
}

void PointTree::remove(int id)
{
    if (!contains(id))
        return;
    const int pos = m_position[size_t(id)];
    if (m_removed[size_t(pos)])
        return;
    m_removed[size_t(pos)] = true;
    // A leaf's other points count in the leaf's root.
    const int parent = m_parent[size_t(pos)];
    int p = !m_leaf[size_t(pos)] && parent >= 0 && m_leaf[size_t(parent)] ? parent : pos;
    for (; p >= 0; p = m_parent[size_t(p)])
        --m_live[size_t(p)];
}

// The lowest subtree around `near` whose cell holds the query box strictly inside: points
// outside that subtree lie outside its cell or on its border, so none can be in the box.
int PointTree::startFor(const Box &query, int near, long long &work) const
{
    const int root = int(m_entries.size()) / 2;
    if (!contains(near))
        return root;
    int node = m_position[size_t(near)];
    if (!m_leaf[size_t(node)] && m_parent[size_t(node)] >= 0 && m_leaf[size_t(m_parent[size_t(node)])])
        node = m_parent[size_t(node)];
    for (; node != root; node = m_parent[size_t(node)]) {
        ++work;
        const Box &cell = m_cells[size_t(node)];
        if (query.minX > cell.minX && query.maxX < cell.maxX && query.minY > cell.minY && query.maxY < cell.maxY)
            return node;
    }
    return root;
}

// True when the box lies wholly beyond one edge of the triangle, on the side away from the
// third corner.
bool PointTree::outside(const Box &box, const QPointF &a, const QPointF &b, const QPointF &c) const
{
    const QPointF corners[4] = {{box.minX, box.minY}, {box.maxX, box.minY}, {box.minX, box.maxY}, {box.maxX, box.maxY}};
    const QPointF tri[3] = {a, b, c};
    for (int e = 0; e < 3; ++e) {
        const QPointF &p = tri[e], &q = tri[(e + 1) % 3], &r = tri[(e + 2) % 3];
        const auto side = [&](const QPointF &s) { return (q.x() - p.x()) * (s.y() - p.y()) - (q.y() - p.y()) * (s.x() - p.x()); };
        const double inner = side(r);
        if (inner == 0)
            continue;
        bool allOut = true;
        for (const QPointF &corner : corners) {
            const double s = side(corner);
            if ((inner > 0 && s >= 0) || (inner < 0 && s <= 0)) {
                allOut = false;
                break;
            }
        }
        if (allOut)
            return true;
    }
    return false;
}
