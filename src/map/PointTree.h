#pragma once

#include <QPointF>

#include <algorithm>
#include <vector>

// A static 2-d tree of numbered points from which points can be removed, asked for the live
// points that may lie in a triangle. Subtrees whose box lies outside the triangle, or that
// hold no live point, are skipped: a thin triangle across empty space costs little.
class PointTree
{
public:
    struct Entry
    {
        double x, y;
        int id; // 0 <= id, not necessarily dense
    };

    explicit PointTree(std::vector<Entry> entries);

    void remove(int id);
    // Calls `visit(id)` for live points in the closed box of the triangle and no farther than
    // the triangle's edges allow, until it returns true; returns whether one did. `work` counts
    // the subtrees looked at.
    template<typename Visit>
    bool anyIn(const QPointF &a, const QPointF &b, const QPointF &c, long long &work, Visit visit) const;

private:
    struct Box
    {
        double minX, minY, maxX, maxY;
    };
    int build(int lo, int hi, int depth, int parent);
    bool outside(const Box &box, const QPointF &a, const QPointF &b, const QPointF &c) const;

    std::vector<Entry> m_entries; // in tree order: each range [lo, hi) has its root at the middle
    std::vector<Box> m_boxes;
    std::vector<int> m_live;      // live points in the subtree
    std::vector<int> m_parent;
    std::vector<int> m_position;  // of each id, -1 when absent
    std::vector<bool> m_removed;
    std::vector<bool> m_leaf;     // the whole range is scanned

    static constexpr int LeafSize = 8;
};

template<typename Visit>
bool PointTree::anyIn(const QPointF &a, const QPointF &b, const QPointF &c, long long &work, Visit visit) const
{
    if (m_entries.empty())
        return false;
    const double minX = std::min({a.x(), b.x(), c.x()}), maxX = std::max({a.x(), b.x(), c.x()});
    const double minY = std::min({a.y(), b.y(), c.y()}), maxY = std::max({a.y(), b.y(), c.y()});
    std::pair<int, int> stack[64];
    int top = 0;
    stack[top++] = {0, int(m_entries.size())};
    while (top > 0) {
        const auto [lo, hi] = stack[--top];
        const int mid = lo + (hi - lo) / 2;
        ++work;
        const Box &box = m_boxes[size_t(mid)];
        if (m_live[size_t(mid)] == 0 || box.maxX < minX || box.minX > maxX || box.maxY < minY || box.minY > maxY
            || outside(box, a, b, c))
            continue;
        const int first = m_leaf[size_t(mid)] ? lo : mid, last = m_leaf[size_t(mid)] ? hi : mid + 1;
        for (int i = first; i < last; ++i) {
            const Entry &e = m_entries[size_t(i)];
            if (!m_removed[size_t(i)] && e.x >= minX && e.x <= maxX && e.y >= minY && e.y <= maxY && visit(e.id))
                return true;
        }
        if (m_leaf[size_t(mid)])
            continue;
        if (mid + 1 < hi)
            stack[top++] = {mid + 1, hi};
        if (lo < mid)
            stack[top++] = {lo, mid};
    }
    return false;
}
