#pragma once

#include <QPointF>

#include <algorithm>
#include <limits>
#include <vector>

// A static 2-d tree of numbered points from which points can be removed, asked for the live
// points that may lie in a triangle. Subtrees whose box lies outside the triangle, or that
// hold no live point, are skipped: a thin triangle across empty space costs little. A query
// given a point near the triangle starts from the smallest subtree around it whose cell holds
// the whole triangle, so a small triangle costs a few steps however many points there are.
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
    bool contains(int id) const { return id >= 0 && size_t(id) < m_position.size() && m_position[size_t(id)] >= 0; }
    // Calls `visit(id)` for live points in the closed box of the triangle and no farther than
    // the triangle's edges allow, until it returns true; returns whether one did. `near`: the
    // id of a point of the tree close to the triangle, or -1. `work` counts the subtrees looked at.
    template<typename Visit>
    bool anyIn(const QPointF &a, const QPointF &b, const QPointF &c, int near, long long &work, Visit visit) const;

private:
    struct Box
    {
        double minX, minY, maxX, maxY;
    };
    void build(int lo, int hi, int depth, int parent, const Box &cell);
    bool outside(const Box &box, const QPointF &a, const QPointF &b, const QPointF &c) const;
    int startFor(const Box &query, int near, long long &work) const;

    std::vector<Entry> m_entries; // in tree order: each range [lo, hi) has its root at the middle
    std::vector<Box> m_boxes;     // the points' own bounds, per subtree root
    std::vector<Box> m_cells;     // the region the splits give the subtree, per subtree root
    std::vector<std::pair<int, int>> m_ranges;
    std::vector<int> m_live;      // live points in the subtree
    std::vector<int> m_parent;    // the subtree root above; a leaf's points point to the leaf
    std::vector<int> m_position;  // of each id, -1 when absent
    std::vector<bool> m_removed;
    std::vector<bool> m_leaf;     // the whole range is scanned

    static constexpr int LeafSize = 8;
};

template<typename Visit>
bool PointTree::anyIn(const QPointF &a, const QPointF &b, const QPointF &c, int near, long long &work, Visit visit) const
{
    if (m_entries.empty())
        return false;
    // Only the part of the triangle's box where points lie matters.
    const Box &all = m_boxes[m_entries.size() / 2];
    const Box query{std::max(all.minX, std::min({a.x(), b.x(), c.x()})), std::max(all.minY, std::min({a.y(), b.y(), c.y()})),
                    std::min(all.maxX, std::max({a.x(), b.x(), c.x()})), std::min(all.maxY, std::max({a.y(), b.y(), c.y()}))};
    if (query.minX > query.maxX || query.minY > query.maxY)
        return false;
    std::pair<int, int> stack[64];
    int top = 0;
    stack[top++] = m_ranges[size_t(startFor(query, near, work))];
    while (top > 0) {
        const auto [lo, hi] = stack[--top];
        const int mid = lo + (hi - lo) / 2;
        ++work;
        const Box &box = m_boxes[size_t(mid)];
        if (m_live[size_t(mid)] == 0 || box.maxX < query.minX || box.minX > query.maxX || box.maxY < query.minY
            || box.minY > query.maxY || outside(box, a, b, c))
            continue;
        const int first = m_leaf[size_t(mid)] ? lo : mid, last = m_leaf[size_t(mid)] ? hi : mid + 1;
        for (int i = first; i < last; ++i) {
            const Entry &e = m_entries[size_t(i)];
            if (!m_removed[size_t(i)] && e.x >= query.minX && e.x <= query.maxX && e.y >= query.minY && e.y <= query.maxY
                && visit(e.id))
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
