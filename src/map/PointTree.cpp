#include "map/PointTree.h"

#include <algorithm>

PointTree::PointTree(std::vector<Entry> entries)
    : m_entries(std::move(entries))
    , m_boxes(m_entries.size())
    , m_live(m_entries.size())
    , m_parent(m_entries.size())
    , m_removed(m_entries.size(), false)
    , m_leaf(m_entries.size(), false)
{
    int maxId = -1;
    for (const Entry &e : m_entries)
        maxId = std::max(maxId, e.id);
    m_position.assign(size_t(maxId + 1), -1);
    build(0, int(m_entries.size()), 0, -1);
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_position[size_t(m_entries[i].id)] = int(i);
}

// Splits at the median of alternating axes; a balanced tree of n points is about log2(n)
// deep, far within the query's fixed stack.
int PointTree::build(int lo, int hi, int depth, int parent)
{
    if (lo >= hi)
        return 0;
    const int mid = lo + (hi - lo) / 2;
    const auto begin = m_entries.begin();
    if (hi - lo <= LeafSize) {
        Box box{m_entries[size_t(lo)].x, m_entries[size_t(lo)].y, m_entries[size_t(lo)].x, m_entries[size_t(lo)].y};
        for (int i = lo; i < hi; ++i) {
            box.minX = std::min(box.minX, m_entries[size_t(i)].x);
            box.maxX = std::max(box.maxX, m_entries[size_t(i)].x);
            box.minY = std::min(box.minY, m_entries[size_t(i)].y);
            box.maxY = std::max(box.maxY, m_entries[size_t(i)].y);
            m_parent[size_t(i)] = mid;
        }
        m_boxes[size_t(mid)] = box;
        m_parent[size_t(mid)] = parent;
        m_live[size_t(mid)] = hi - lo;
        m_leaf[size_t(mid)] = true;
        return hi - lo;
    }
    if (depth % 2 == 0)
        std::nth_element(begin + lo, begin + mid, begin + hi, [](const Entry &p, const Entry &q) { return p.x < q.x; });
    else
        std::nth_element(begin + lo, begin + mid, begin + hi, [](const Entry &p, const Entry &q) { return p.y < q.y; });
    Box box{m_entries[size_t(mid)].x, m_entries[size_t(mid)].y, m_entries[size_t(mid)].x, m_entries[size_t(mid)].y};
    for (int i = lo; i < hi; ++i) {
        box.minX = std::min(box.minX, m_entries[size_t(i)].x);
        box.maxX = std::max(box.maxX, m_entries[size_t(i)].x);
        box.minY = std::min(box.minY, m_entries[size_t(i)].y);
        box.maxY = std::max(box.maxY, m_entries[size_t(i)].y);
    }
    m_boxes[size_t(mid)] = box;
    m_parent[size_t(mid)] = parent;
    m_live[size_t(mid)] = hi - lo;
    build(lo, mid, depth + 1, mid);
    build(mid + 1, hi, depth + 1, mid);
    return hi - lo;
}

void PointTree::remove(int id)
{
    if (id < 0 || size_t(id) >= m_position.size() || m_position[size_t(id)] < 0)
        return;
    const int pos = m_position[size_t(id)];
    if (m_removed[size_t(pos)])
        return;
    m_removed[size_t(pos)] = true;
    // A leaf's other points count in the leaf's root.
    int p = m_leaf[size_t(pos)] || m_parent[size_t(pos)] < 0 || !m_leaf[size_t(m_parent[size_t(pos)])] ? pos : m_parent[size_t(pos)];
    for (; p >= 0; p = m_parent[size_t(p)])
        --m_live[size_t(p)];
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
