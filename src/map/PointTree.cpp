#include "map/PointTree.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double Cells = 65535; // the last cell along an axis

// The bits of a 16-bit value spread to the even bits of 32.
std::uint32_t spread(std::uint32_t v)
{
    v = (v | (v << 8)) & 0x00ff00ffu;
    v = (v | (v << 4)) & 0x0f0f0f0fu;
    v = (v | (v << 2)) & 0x33333333u;
    v = (v | (v << 1)) & 0x55555555u;
    return v;
}

// Rises with x, never falls: the codes keep the order of the coordinates along each axis.
std::uint32_t cell(double x, double origin, double scale)
{
    const double c = (x - origin) * scale;
    return c <= 0 ? 0u : c >= Cells ? std::uint32_t(Cells) : std::uint32_t(c);
}

double scaleOf(double min, double max)
{
    const double extent = max - min;
    return std::isfinite(extent) && extent > 0 ? Cells / extent : 0;
}

} // namespace

void PointTree::scaleTo(const Box &all)
{
    m_originX = all.minX;
    m_originY = all.minY;
    m_scaleX = scaleOf(all.minX, all.maxX);
    m_scaleY = scaleOf(all.minY, all.maxY);
}

void PointTree::clear()
{
    m_points.clear();
    m_slots.clear();
    m_position.clear();
    m_nodes.clear();
}

size_t PointTree::capacityBytes() const
{
    return m_points.capacity() * sizeof(Point) + m_slots.capacity() * sizeof(Slot) + m_position.capacity() * sizeof(int)
           + m_nodes.capacity() * sizeof(Node) + (m_keys.capacity() + m_spare.capacity()) * sizeof(std::uint64_t);
}

void PointTree::release()
{
    *this = PointTree();
}

void PointTree::buildTree(const std::vector<std::uint64_t> &keys)
{
    // Fewer subtrees than points: each leaf holds at least one, each inner node two subtrees.
    m_nodes.reserve(2 * (m_points.size() / LeafSize) + 64);
    build(keys, 0, int(m_points.size()), -1);
    link(keys);
}

std::uint32_t PointTree::code(double x, double y) const
{
    return spread(cell(x, m_originX, m_scaleX)) | spread(cell(y, m_originY, m_scaleY)) << 1;
}

// A least-significant-digit radix sort of the codes in the keys' upper halves, a byte at a
// time: stable, and in time proportional to the points.
void PointTree::sortCodes()
{
    std::vector<std::uint64_t> &keys = m_keys, &spare = m_spare;
    const size_t n = keys.size();
    spare.resize(n);
    for (int shift = 32; shift < 64; shift += 8) {
        size_t start[257] = {};
        for (std::uint64_t k : keys)
            ++start[((k >> shift) & 0xff) + 1];
        if (start[((keys[0] >> shift) & 0xff) + 1] == n)
            continue; // one digit throughout
        for (int d = 0; d < 256; ++d)
            start[d + 1] += start[d];
        for (std::uint64_t k : keys)
            spare[start[(k >> shift) & 0xff]++] = k;
        keys.swap(spare);
    }
}

// Splits at the highest bit in which the range's codes differ: the halving of the cell that
// first parts its points. A range of one code throughout is a leaf however long. Each split
// uses a bit, so the tree is at most 32 deep. Returns the new subtree.
int PointTree::build(const std::vector<std::uint64_t> &keys, int lo, int hi, int parent)
{
    const int id = int(m_nodes.size());
    m_nodes.push_back(Node{{Infinity, Infinity, -Infinity, -Infinity}, lo, hi, -1, parent, -1, hi - lo, 0, 0xffffffffu});
    const std::uint64_t differ = (keys[size_t(lo)] ^ keys[size_t(hi - 1)]) >> 32;
    Box box = m_nodes.back().box;
    if (hi - lo <= LeafSize || differ == 0) {
        for (int i = lo; i < hi; ++i) {
            const Point &p = m_points[size_t(i)];
            box = Box{std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x), std::max(box.maxY, p.y)};
            m_slots[size_t(i)].leaf = id;
        }
    } else {
        const std::uint64_t bit = std::uint64_t(1) << (32 + std::bit_width(differ) - 1);
        // The codes agree above `bit` and are sorted: those with it set come last.
        const int mid =
            int(std::partition_point(keys.begin() + lo, keys.begin() + hi, [bit](std::uint64_t k) { return !(k & bit); })
                - keys.begin());
        build(keys, lo, mid, id);
        const int right = build(keys, mid, hi, id);
        const Box &l = m_nodes[size_t(id + 1)].box, &r = m_nodes[size_t(right)].box;
        box = Box{std::min(l.minX, r.minX), std::min(l.minY, r.minY), std::max(l.maxX, r.maxX), std::max(l.maxY, r.maxY)};
        m_nodes[size_t(id)].right = right;
        m_nodes[size_t(id)].live = 2;
    }
    m_nodes[size_t(id)].box = box;
    return id;
}

// Each subtree's sibling and the codes between its neighbours in z-order, for queries that
// widen from it. A subtree never parts equal codes, so its neighbours' codes differ from its
// own and the bounds do not overflow.
void PointTree::link(const std::vector<std::uint64_t> &keys)
{
    for (size_t k = 1; k < m_nodes.size(); ++k) {
        Node &node = m_nodes[k];
        const Node &parent = m_nodes[size_t(node.parent)];
        node.other = parent.right == int(k) ? node.parent + 1 : parent.right;
        if (node.lo > 0)
            node.from = std::uint32_t(keys[size_t(node.lo - 1)] >> 32) + 1;
        if (size_t(node.hi) < keys.size())
            node.to = std::uint32_t(keys[size_t(node.hi)] >> 32) - 1;
    }
}

// Searching the subtree that holds both points at once spares the climb from one of them to
// the other's leaf and the descent back.
int PointTree::start(int near, int far) const
{
    if (!indexed(near))
        std::swap(near, far);
    if (!indexed(near))
        return 0;
    int node = m_slots[size_t(m_position[size_t(near)])].leaf;
    if (!indexed(far))
        return node;
    const int other = m_position[size_t(far)];
    while (node != 0 && (other < m_nodes[size_t(node)].lo || other >= m_nodes[size_t(node)].hi))
        node = m_nodes[size_t(node)].parent;
    return node;
}

void PointTree::remove(int id)
{
    if (!contains(id))
        return;
    const size_t i = size_t(m_position[size_t(id)]);
    Slot &p = m_slots[i];
    p.id = ~p.id;
    m_points[i].x = std::numeric_limits<double>::quiet_NaN();
    int emptied = -1;
    for (int k = p.leaf; k >= 0 && --m_nodes[size_t(k)].live == 0; k = m_nodes[size_t(k)].parent)
        emptied = k;
    if (emptied > 0)
        widen(emptied);
}

// An emptied subtree's codes hold no live point: its sibling, and the sibling's subtrees on the
// emptied side, take them into their bounds, so that a climb ends sooner beside the points a
// sweep of ears has already removed.
void PointTree::widen(int emptied)
{
    const Node &gone = m_nodes[size_t(emptied)];
    const int other = gone.other;
    if (emptied < other) {
        for (int k = other;; ++k) {
            m_nodes[size_t(k)].from = std::min(m_nodes[size_t(k)].from, gone.from);
            if (m_nodes[size_t(k)].right < 0)
                break;
        }
    } else {
        for (int k = other;; k = m_nodes[size_t(k)].right) {
            m_nodes[size_t(k)].to = std::max(m_nodes[size_t(k)].to, gone.to);
            if (m_nodes[size_t(k)].right < 0)
                break;
        }
    }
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
