#pragma once

#include <QPointF>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A static index of numbered points from which points can be removed, asked for the live
// points that may lie in a triangle. The points are sorted along a z-order curve; each subtree
// holds the points of one cell of a halving of the plane, alternately across and along, and
// keeps their box and whether it still holds a live point. Subtrees whose box lies outside the
// triangle, or that hold no live point, are skipped: a thin triangle across empty space costs
// little. A query given points near the triangle starts from the smallest subtree holding them
// and widens outwards until the z-order range of the triangle's box lies within the subtree's
// own, which grows over the neighbours emptied by removals, so a small triangle costs a few
// steps however many points there are. Building is a radix sort and one
// pass over the sorted points, with no comparison sort. A tree rebuilt keeps its memory, so
// that one thread indexing ring after ring does not fault in fresh pages each time.
class PointTree
{
public:
    PointTree() = default;
    // The points `ids` (0 <= id, not necessarily dense), each at `place(id)`.
    template<typename Place> PointTree(const std::vector<int> &ids, Place place) { rebuild(ids, place); }
    // Indexes `ids` instead of the points it held.
    template<typename Place> void rebuild(const std::vector<int> &ids, Place place);
    // The memory held, and giving it all back.
    size_t capacityBytes() const;
    void release();

    void remove(int id);
    bool contains(int id) const { return indexed(id) && m_slots[size_t(m_position[size_t(id)])].id >= 0; }
    // Calls `visit(id, x, y)` for live points in the closed box of the triangle and no farther
    // than the triangle's edges allow, until it returns true; returns whether one did. `near`,
    // `far`: the ids of points given to the tree (removed or not) close to the triangle, or -1;
    // for a triangle with two corners in the tree, those corners. `work` counts the subtrees
    // looked at.
    template<typename Visit>
    bool anyIn(const QPointF &a, const QPointF &b, const QPointF &c, int near, int far, long long &work, Visit visit) const;

private:
    struct Box
    {
        double minX, minY, maxX, maxY;
    };
    // A point as the scan reads it; a removed one's place is not a number, which no box holds.
    struct Point
    {
        double x, y;
    };
    struct Slot
    {
        int id;   // ~id once removed
        int leaf; // the subtree that holds it
    };
    // A subtree, in one cache line: the live and removed points' bounds; its points, [lo, hi)
    // in z-order; its second child (-1 for a leaf; the first child follows its parent); its
    // parent (-1 for the root) and the parent's other child; and the codes [from, to] that no
    // point outside it has, between those of its neighbours in z-order, so that every point
    // whose code lies within them is in it.
    struct alignas(64) Node
    {
        Box box;
        int lo, hi, right, parent, other;
        // A leaf's live points; an inner node's children that hold one, so that a removal
        // climbs only while it empties subtrees.
        int live;
        std::uint32_t from, to;
    };
    // A triangle's edge as a line, oriented so that the triangle lies on its positive side.
    struct Edge
    {
        double px, py, dx, dy, sign;
        bool used; // false for a degenerate triangle, whose edge separates nothing
    };
    bool indexed(int id) const { return id >= 0 && size_t(id) < m_position.size() && m_position[size_t(id)] >= 0; }
    void scaleTo(const Box &all);
    void clear();
    void sortCodes();
    void buildTree(const std::vector<std::uint64_t> &keys);
    int build(const std::vector<std::uint64_t> &keys, int lo, int hi, int parent);
    void link(const std::vector<std::uint64_t> &keys);
    void widen(int emptied);
    std::uint32_t code(double x, double y) const;
    static void edges(const QPointF &a, const QPointF &b, const QPointF &c, Edge out[3]);
    static bool outside(const Box &box, const Edge edges[3]);
    static bool meets(const Box &box, const Box &query)
    {
        return box.maxX >= query.minX && box.minX <= query.maxX && box.maxY >= query.minY && box.minY <= query.maxY;
    }
    int start(int near, int far) const;
    // A leaf's points in the box, visited until one answers true. Which of them lie in it is a
    // pattern a branch predictor learns over the few leaves of a small tree and not over the
    // many of a large one, where a scan without a branch per point wins (from about a thousand
    // points on, measured): `m_blockScan`.
    template<typename Visit> bool scan(const Node &leaf, const Box &query, Visit &visit) const;
    template<typename Visit> bool scanBlocks(const Node &leaf, const Box &query, Visit &visit) const;
    template<typename Visit>
    bool anyInSubtree(int start, const Box &query, const Edge lines[3], long long &work, Visit &visit) const;

    std::vector<Point> m_points; // in z-order
    std::vector<Slot> m_slots;   // beside them
    std::vector<int> m_position; // of each id, -1 when not given
    std::vector<Node> m_nodes;   // the root first, each subtree after its root
    // Sort scratch: each code above its point's place in the ids given.
    std::vector<std::uint64_t> m_keys, m_spare;
    // The map from coordinates to 16-bit cells along each axis.
    double m_originX = 0, m_originY = 0, m_scaleX = 0, m_scaleY = 0;

    bool m_blockScan = false;

    static constexpr int LeafSize = 32;
    static constexpr size_t BlockScanPoints = 1024;
};

template<typename Place> void PointTree::rebuild(const std::vector<int> &ids, Place place)
{
    clear();
    if (ids.empty())
        return;
    Box all{place(ids[0]).x(), place(ids[0]).y(), place(ids[0]).x(), place(ids[0]).y()};
    int maxId = -1;
    for (int id : ids) {
        const QPointF &p = place(id);
        all = Box{std::min(all.minX, p.x()), std::min(all.minY, p.y()), std::max(all.maxX, p.x()), std::max(all.maxY, p.y())};
        maxId = std::max(maxId, id);
    }
    scaleTo(all);
    m_keys.resize(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        const QPointF &p = place(ids[i]);
        m_keys[i] = std::uint64_t(code(p.x(), p.y())) << 32 | i;
    }
    sortCodes();
    m_points.resize(ids.size());
    m_blockScan = ids.size() > BlockScanPoints;
    m_slots.resize(ids.size());
    m_position.assign(size_t(maxId + 1), -1);
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[size_t(m_keys[i] & 0xffffffffu)];
        const QPointF &p = place(id);
        m_points[i] = Point{p.x(), p.y()};
        m_slots[i] = Slot{id, -1};
        m_position[size_t(id)] = int(i);
    }
    buildTree(m_keys);
}

template<typename Visit>
bool PointTree::anyIn(const QPointF &a, const QPointF &b, const QPointF &c, int near, int far, long long &work, Visit visit) const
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
    // Every point in the box has a code between those of the box's corners.
    const std::uint32_t low = code(query.minX, query.minY), high = code(query.maxX, query.maxY);
    // From the leaf of `near` outwards: each step up adds the other child, most often far from
    // the triangle and passed over at once.
    int node = start(near, far);
    if (anyInSubtree(node, query, lines, work, visit))
        return true;
    while (node != 0) {
        const Node &up = m_nodes[size_t(node)];
        if (low >= up.from && high <= up.to)
            break;
        ++work;
        // The other child's codes lie past one of the bounds, after `to` when it follows: when
        // the box's codes stop short of that side, none of its points can be in the box. Most
        // often it lies off the box anyway: passed over without the full search.
        const bool reaches = up.other > node ? high > up.to : low < up.from;
        if (reaches) {
            const Node &other = m_nodes[size_t(up.other)];
            if (other.live != 0 && meets(other.box, query) && anyInSubtree(up.other, query, lines, work, visit))
                return true;
        }
        node = up.parent;
    }
    return false;
}

template<typename Visit>
bool PointTree::anyInSubtree(int start, const Box &query, const Edge lines[3], long long &work, Visit &visit) const
{
    int stack[64];
    int top = 0;
    stack[top++] = start;
    while (top > 0) {
        const int id = stack[--top];
        ++work;
        const Node &node = m_nodes[size_t(id)];
        if (node.live == 0 || !meets(node.box, query) || outside(node.box, lines))
            continue;
        if (node.right >= 0) {
            stack[top++] = node.right;
            stack[top++] = id + 1;
            continue;
        }
        if (m_blockScan ? scanBlocks(node, query, visit) : scan(node, query, visit))
            return true;
    }
    return false;
}

template<typename Visit> bool PointTree::scan(const Node &leaf, const Box &query, Visit &visit) const
{
    for (int i = leaf.lo; i < leaf.hi; ++i) {
        const Point &p = m_points[size_t(i)];
        if (p.x >= query.minX && p.x <= query.maxX && p.y >= query.minY && p.y <= query.maxY
            && visit(m_slots[size_t(i)].id, p.x, p.y))
            return true;
    }
    return false;
}

template<typename Visit> bool PointTree::scanBlocks(const Node &leaf, const Box &query, Visit &visit) const
{
#if defined(__SSE2__)
    // Both coordinates of a point against the box at once; the points in it as bits, visited
    // in their order.
    const __m128d low = _mm_set_pd(query.minY, query.minX), high = _mm_set_pd(query.maxY, query.maxX);
    for (int base = leaf.lo; base < leaf.hi; base += 32) {
        const Point *block = m_points.data() + base;
        std::uint32_t in = 0;
        for (int k = std::min(leaf.hi - base, 32) - 1; k >= 0; --k) {
            const __m128d at = _mm_loadu_pd(&block[k].x);
            in = in * 2 + std::uint32_t(_mm_movemask_pd(_mm_and_pd(_mm_cmpge_pd(at, low), _mm_cmple_pd(at, high))) == 3);
        }
        for (; in != 0; in &= in - 1) {
            const int k = std::countr_zero(in);
            if (visit(m_slots[size_t(base + k)].id, block[k].x, block[k].y))
                return true;
        }
    }
    return false;
#else
    return scan(leaf, query, visit);
#endif
}
