#pragma once

#include <QPointF>

#include <algorithm>
#include <limits>
#include <vector>

// A static 2-d tree of numbered points from which points can be removed, asked for the live
// points that may lie in a triangle. Subtrees whose box lies outside the triangle, or that
// hold no live point, are skipped: a thin triangle across empty space costs little. A query
// given a point near the triangle starts from that point's leaf and widens outwards until a
// subtree's cell holds the whole triangle, so a small triangle costs a few steps however many
// points there are.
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
    struct Node
    {
        Box box;                 // the points' own bounds
        Box cell;                // the region the splits above give the subtree
        int lo, hi;              // its points, [lo, hi) of the entries; an inner node's own point is the middle
        int live;                // live points in the subtree
        int parent, left, right; // -1 where there is none
        bool leaf;               // no children: the whole range is scanned
    };
    // A triangle's edge as a line, oriented so that the triangle lies on its positive side.
    struct Edge
    {
        double px, py, dx, dy, sign;
        bool used; // false for a degenerate triangle, whose edge separates nothing
    };
    int build(int lo, int hi, int depth, int parent, const Box &cell);
    static void edges(const QPointF &a, const QPointF &b, const QPointF &c, Edge out[3]);
    static bool outside(const Box &box, const Edge edges[3]);
    // Whether the cell holds the box strictly inside: points outside the cell, or on its
    // border, cannot be in the box.
    static bool holds(const Box &cell, const Box &box)
    {
        return box.minX > cell.minX && box.maxX < cell.maxX && box.minY > cell.minY && box.maxY < cell.maxY;
    }
    template<typename Visit> bool hit(int i, const Box &query, Visit &visit) const;
    template<typename Visit>
    bool anyInSubtree(int start, const Box &query, const Edge lines[3], long long &work, Visit &visit) const;

    std::vector<Entry> m_entries; // in tree order: a subtree's points are one range
    std::vector<Node> m_nodes;    // the root first
    std::vector<int> m_nodeOf;    // per entry, the leaf that holds it or the inner node it splits
    std::vector<int> m_position;  // of each id, -1 when absent
    std::vector<char> m_removed;  // per entry

    static constexpr int LeafSize = 8;
};

template<typename Visit>
bool PointTree::anyIn(const QPointF &a, const QPointF &b, const QPointF &c, int near, long long &work, Visit visit) const
{
    if (m_nodes.empty() || m_nodes[0].live == 0)
        return false;
    // Only the part of the triangle's box where points lie matters.
    const Box &all = m_nodes[0].box;
    const Box query{std::max(all.minX, std::min({a.x(), b.x(), c.x()})), std::max(all.minY, std::min({a.y(), b.y(), c.y()})),
                    std::min(all.maxX, std::max({a.x(), b.x(), c.x()})), std::min(all.maxY, std::max({a.y(), b.y(), c.y()}))};
    if (query.minX > query.maxX || query.minY > query.maxY)
        return false;
    Edge lines[3];
    edges(a, b, c, lines);
    // From the subtree around `near` outwards: each step up adds the parent's own point and the
    // other child, most often far from the triangle and passed over at once. Once a subtree's
    // cell holds the query box, nothing outside it can be in the triangle.
    int node = contains(near) ? m_nodeOf[size_t(m_position[size_t(near)])] : 0;
    if (anyInSubtree(node, query, lines, work, visit))
        return true;
    while (node != 0 && !holds(m_nodes[size_t(node)].cell, query)) {
        ++work;
        const int parent = m_nodes[size_t(node)].parent;
        const Node &up = m_nodes[size_t(parent)];
        if (hit(up.lo + (up.hi - up.lo) / 2, query, visit))
            return true;
        const int other = up.left == node ? up.right : up.left;
        if (other >= 0 && anyInSubtree(other, query, lines, work, visit))
            return true;
        node = parent;
    }
    return false;
}

template<typename Visit> bool PointTree::hit(int i, const Box &query, Visit &visit) const
{
    const Entry &e = m_entries[size_t(i)];
    return !m_removed[size_t(i)] && e.x >= query.minX && e.x <= query.maxX && e.y >= query.minY && e.y <= query.maxY
           && visit(e.id);
}

template<typename Visit>
bool PointTree::anyInSubtree(int start, const Box &query, const Edge lines[3], long long &work, Visit &visit) const
{
    int stack[64];
    int top = 0;
    stack[top++] = start;
    while (top > 0) {
        const Node &node = m_nodes[size_t(stack[--top])];
        ++work;
        const Box &box = node.box;
        if (node.live == 0 || box.maxX < query.minX || box.minX > query.maxX || box.maxY < query.minY || box.minY > query.maxY
            || outside(box, lines))
            continue;
        if (node.leaf) {
            for (int i = node.lo; i < node.hi; ++i) {
                if (hit(i, query, visit))
                    return true;
            }
            continue;
        }
        if (hit(node.lo + (node.hi - node.lo) / 2, query, visit))
            return true;
        if (node.right >= 0)
            stack[top++] = node.right;
        if (node.left >= 0)
            stack[top++] = node.left;
    }
    return false;
}
