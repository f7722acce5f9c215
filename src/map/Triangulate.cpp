#include "map/Triangulate.h"

#include "map/PointTree.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace {

// A ring's corner, with its vertex's place: the cut reads it with the links, and a large ring's
// points and nodes do not fit the cache together.
struct RingNode
{
    QPointF p;
    int i; // vertex index
    int prev = -1, next = -1;
    bool steiner = false;
    bool indexed = false; // among the reflex corners of the latest index, and not yet removed
};

// The triangulation thread's working memory, kept from one polygon to the next: a layer's
// polygons come in a row, and fresh pages for each cost more than the larger cuts themselves.
// After a polygon that needed more than `RetainedBytes` (a ring of some 15 000) it is given back,
// so that one huge polygon does not hold memory for ever.
struct Scratch
{
    std::vector<RingNode> nodes;
    std::vector<int> near, reflex;
    PointTree tree;

    static constexpr size_t RetainedBytes = size_t(1) << 20;
    size_t capacityBytes() const
    {
        return nodes.capacity() * sizeof(RingNode) + (near.capacity() + reflex.capacity()) * sizeof(int) + tree.capacityBytes();
    }
    void trim()
    {
        if (capacityBytes() <= RetainedBytes)
            return;
        nodes = {};
        near = {};
        reflex = {};
        tree.release();
    }
};

Scratch &scratch()
{
    thread_local Scratch memory;
    return memory;
}

// Ear clipping over a doubly linked ring with holes bridged in (the method of the earcut
// library), with an index of the reflex corners (PointTree) so that the ear test only looks at
// corners near the ear, and a budget of work in proportion to the vertices: a ring that would
// cost more (many visits of the same points, crossing edges) is left unfilled instead of
// freezing the map.
class EarCutter
{
public:
    // Writes the triangles into `out`, which it empties first.
    EarCutter(const QPointF *points, qsizetype count, QList<quint32> &out)
        : m_points(points)
        , m_count(count)
        , m_out(out)
        , m_nodes(std::move(scratch().nodes))
        , m_near(std::move(scratch().near))
        , m_tree(std::move(scratch().tree))
    {
        m_nodes.clear();
        m_near.clear();
        // A bridge or a split adds two nodes, and each node makes at most one triangle.
        const qsizetype nodes = count + 64;
        m_nodes.reserve(size_t(nodes));
        m_out.resize(3 * nodes);
        m_outData = m_out.data();
    }
    // Owned while cutting: the hot loops reach them without a further indirection.
    ~EarCutter()
    {
        Scratch &memory = scratch();
        memory.nodes = std::move(m_nodes);
        memory.near = std::move(m_near);
        memory.tree = std::move(m_tree);
        memory.trim();
    }
    EarCutter(const EarCutter &) = delete;
    EarCutter &operator=(const EarCutter &) = delete;

    // `rings[0]` is the outer ring; the others are holes. Each is [begin, end) in `points`.
    // False when the budget ran out; the triangles are then incomplete.
    bool run(const std::vector<std::pair<int, int>> &rings);

    static constexpr qint64 WorkPerVertex = 400;
    // Each hole's bridge looks at the whole outer ring once.
    static constexpr qint64 MaxBridgedHoles = 1000;

private:
    using Node = RingNode;
    Node &n(int k) { return m_nodes[size_t(k)]; }
    void cut(const std::vector<std::pair<int, int>> &rings);
    int insert(int i, int last);
    void remove(int p);
    int linkedList(int begin, int end, bool outer);
    int filterPoints(int start, int end = -1);
    void earcutLinked(int ear, int pass);
    bool isEar(int ear);
    bool isEarIndexed(int ear);
    int cureLocalIntersections(int start);
    void splitEarcut(int start);
    int eliminateHoles(const std::vector<std::pair<int, int>> &rings, int outer);
    int findHoleBridge(int hole, int outer);
    int split(int a, int b);
    void indexCurve(int start);
    // Counts one step of work; false once the budget is spent.
    bool spend(qint64 steps = 1)
    {
        m_work += steps;
        return m_work <= m_budget;
    }
    bool spent() const { return m_work > m_budget; }
    // Most removed corners were never reflex: the flag spares them the index's look-up.
    void unindex(int p)
    {
        if (!n(p).indexed)
            return;
        n(p).indexed = false;
        m_tree.remove(p);
    }
    bool isValidDiagonal(int a, int b);
    bool intersectsPolygon(int a, int b);
    bool locallyInside(int a, int b);
    bool middleInside(int a, int b);
    const QPointF &at(int k) const { return m_nodes[size_t(k)].p; }
    double area(int p, int q, int r) const { return area(at(p), at(q), at(r)); }
    static double area(const QPointF &p, const QPointF &q, const QPointF &r)
    {
        return (q.y() - p.y()) * (r.x() - q.x()) - (q.x() - p.x()) * (r.y() - q.y());
    }
    bool equals(int a, int b) const { return at(a).x() == at(b).x() && at(a).y() == at(b).y(); }
    bool intersects(int p1, int q1, int p2, int q2);
    void addTriangle(int a, int b, int c);
    bool blocks(int p, double x, double y, int a, int c, const QPointF &ta, const QPointF &tb, const QPointF &tc);

    const QPointF *m_points;
    qsizetype m_count;
    QList<quint32> &m_out;
    quint32 *m_outData = nullptr; // m_out's own, kept to spare the list's checks on each triangle
    qsizetype m_outSize = 0;
    std::vector<Node> m_nodes;
    bool m_indexed = false;
    std::vector<int> m_near; // per node, a reflex corner close along the ring, where queries start
    PointTree m_tree;
    bool m_treeBuilt = false;
    qint64 m_budget = 0;
    long long m_work = 0;
};

double signedArea(const QPointF *pts, int begin, int end)
{
    double sum = 0;
    for (int i = begin, j = end - 1; i < end; j = i++)
        sum += (pts[j].x() - pts[i].x()) * (pts[i].y() + pts[j].y());
    return sum;
}

// Takes the corners counter-clockwise (y up); given clockwise, an interior point fails. Points on
// an edge or corner count as inside.
bool pointInTriangle(double ax, double ay, double bx, double by, double cx, double cy, double px, double py)
{
    return (cx - px) * (ay - py) >= (ax - px) * (cy - py) && (ax - px) * (by - py) >= (bx - px) * (ay - py)
           && (bx - px) * (cy - py) >= (cx - px) * (by - py);
}

int sign(double v)
{
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

int EarCutter::insert(int i, int last)
{
    m_nodes.push_back(Node{m_points[i], i});
    const int p = int(m_nodes.size()) - 1;
    if (last < 0) {
        n(p).prev = n(p).next = p;
    } else {
        n(p).next = n(last).next;
        n(p).prev = last;
        n(n(last).next).prev = p;
        n(last).next = p;
    }
    return p;
}

void EarCutter::addTriangle(int a, int b, int c)
{
    if (m_outSize + 3 > m_out.size()) {
        m_out.resize(2 * m_out.size() + 3);
        m_outData = m_out.data();
    }
    quint32 *t = m_outData + m_outSize;
    t[0] = quint32(n(a).i);
    t[1] = quint32(n(b).i);
    t[2] = quint32(n(c).i);
    m_outSize += 3;
}

void EarCutter::remove(int p)
{
    Node &node = n(p);
    n(node.next).prev = node.prev;
    n(node.prev).next = node.next;
    unindex(p);
}

// Links a ring so that outer rings run one way and holes the other.
int EarCutter::linkedList(int begin, int end, bool outer)
{
    int last = -1;
    if (outer == (signedArea(m_points, begin, end) > 0)) {
        for (int i = begin; i < end; ++i)
            last = insert(i, last);
    } else {
        for (int i = end - 1; i >= begin; --i)
            last = insert(i, last);
    }
    // A last vertex that repeats the first would leave an edge of no length.
    if (last >= 0 && equals(last, n(last).next)) {
        const int next = n(last).next;
        remove(last);
        last = next;
    }
    return last;
}

// Drops repeated and collinear vertices.
int EarCutter::filterPoints(int start, int end)
{
    if (start < 0)
        return start;
    if (end < 0)
        end = start;
    int p = start;
    bool again;
    do {
        if (!spend())
            return end;
        again = false;
        if (!n(p).steiner && (equals(p, n(p).next) || area(n(p).prev, p, n(p).next) == 0)) {
            remove(p);
            p = end = n(p).prev;
            if (p == n(p).next)
                break;
            again = true;
        } else {
            p = n(p).next;
        }
    } while (again || p != end);
    return end;
}

void EarCutter::earcutLinked(int ear, int pass)
{
    if (ear < 0 || spent())
        return;
    // Curing self-intersections joins vertices anew, which can make a corner reflex.
    if ((pass == 0 || pass == 2) && m_indexed)
        indexCurve(ear);
    int stop = ear;
    while (n(ear).prev != n(ear).next) {
        if (!spend())
            return;
        const int prev = n(ear).prev;
        const int next = n(ear).next;
        if (m_treeBuilt ? isEarIndexed(ear) : isEar(ear)) {
            addTriangle(prev, ear, next);
            remove(ear);
            // A corner the ear made convex can block no ear any more.
            if (m_treeBuilt) {
                for (int v : {prev, next}) {
                    if (n(v).indexed && area(n(v).prev, v, n(v).next) < 0)
                        unindex(v);
                }
            }
            ear = stop = n(next).next;
            continue;
        }
        ear = next;
        if (ear == stop) {
            // No ear left: drop degenerate vertices, then cure small self-intersections,
            // then split the ring in two along a valid diagonal.
            if (pass == 0)
                earcutLinked(filterPoints(ear), 1);
            else if (pass == 1)
                earcutLinked(cureLocalIntersections(filterPoints(ear)), 2);
            else
                splitEarcut(ear);
            break;
        }
    }
}

// Whether the vertex p at (x, y), within the ear's box, lies in the ear (prev a, corners ta tb tc).
bool EarCutter::blocks(int p, double x, double y, int a, int c, const QPointF &ta, const QPointF &tb, const QPointF &tc)
{
    // A vertex at the ear's first corner (a bridge's copy) does not block it.
    return p != a && p != c && !(x == ta.x() && y == ta.y())
           && pointInTriangle(ta.x(), ta.y(), tb.x(), tb.y(), tc.x(), tc.y(), x, y) && area(n(p).prev, p, n(p).next) >= 0;
}

bool EarCutter::isEar(int ear)
{
    const int a = n(ear).prev, c = n(ear).next;
    const QPointF &ta = at(a), &tb = at(ear), &tc = at(c);
    if (area(ta, tb, tc) >= 0)
        return false; // reflex
    const double minX = std::min({ta.x(), tb.x(), tc.x()}), minY = std::min({ta.y(), tb.y(), tc.y()});
    const double maxX = std::max({ta.x(), tb.x(), tc.x()}), maxY = std::max({ta.y(), tb.y(), tc.y()});
    for (int p = n(c).next; p != a; p = n(p).next) {
        const QPointF &v = at(p);
        if (!spend()
            || (v.x() >= minX && v.x() <= maxX && v.y() >= minY && v.y() <= maxY && blocks(p, v.x(), v.y(), a, c, ta, tb, tc)))
            return false;
    }
    return true;
}

bool EarCutter::isEarIndexed(int ear)
{
    const int a = n(ear).prev, c = n(ear).next;
    const QPointF &ta = at(a), &tb = at(ear), &tc = at(c);
    if (area(ta, tb, tc) >= 0)
        return false;
    long long work = 0;
    const int near = size_t(ear) < m_near.size() ? m_near[size_t(ear)] : -1;
    // The tree gives only points within the ear's box.
    const bool blocked = m_tree.anyIn(ta, tb, tc, near, c, work,
                                      [&](int p, double x, double y) { return p != ear && blocks(p, x, y, a, c, ta, tb, tc); });
    // A spent budget counts as blocked, so that the cutter stops.
    return spend(work) && !blocked;
}

int EarCutter::cureLocalIntersections(int start)
{
    int p = start;
    do {
        if (!spend())
            return start;
        const int a = n(p).prev, b = n(n(p).next).next;
        if (!equals(a, b) && intersects(a, p, n(p).next, b) && locallyInside(a, b) && locallyInside(b, a)) {
            addTriangle(a, p, b);
            const int pn = n(p).next;
            remove(p);
            remove(pn);
            p = start = b;
        }
        p = n(p).next;
    } while (p != start);
    return filterPoints(p);
}

void EarCutter::splitEarcut(int start)
{
    int a = start;
    do {
        for (int b = n(n(a).next).next; b != n(a).prev; b = n(b).next) {
            if (!spend())
                return;
            if (n(a).i != n(b).i && isValidDiagonal(a, b)) {
                int c = split(a, b);
                a = filterPoints(a, n(a).next);
                c = filterPoints(c, n(c).next);
                earcutLinked(a, 0);
                earcutLinked(c, 0);
                return;
            }
        }
        a = n(a).next;
    } while (a != start);
}

int EarCutter::eliminateHoles(const std::vector<std::pair<int, int>> &rings, int outer)
{
    std::vector<int> queue;
    for (size_t r = 1; r < rings.size(); ++r) {
        const int list = linkedList(rings[r].first, rings[r].second, false);
        if (list < 0)
            continue;
        if (list == n(list).next)
            n(list).steiner = true;
        int leftmost = list;
        for (int p = n(list).next; p != list; p = n(p).next) {
            if (at(p).x() < at(leftmost).x() || (at(p).x() == at(leftmost).x() && at(p).y() < at(leftmost).y()))
                leftmost = p;
        }
        queue.push_back(leftmost);
    }
    std::sort(queue.begin(), queue.end(), [this](int a, int b) { return at(a).x() < at(b).x(); });
    for (int hole : queue) {
        const int bridge = findHoleBridge(hole, outer);
        if (bridge < 0)
            continue;
        const int reverse = split(bridge, hole);
        filterPoints(reverse, n(reverse).next);
        outer = filterPoints(bridge, n(bridge).next);
    }
    return outer;
}

// The outer vertex that a hole's leftmost vertex can be joined to without the bridge
// crossing an edge (Eberly's construction).
int EarCutter::findHoleBridge(int hole, int outer)
{
    const double hx = at(hole).x(), hy = at(hole).y();
    double qx = -std::numeric_limits<double>::infinity();
    int m = -1;
    int p = outer;
    do {
        if (!spend())
            return -1;
        const int next = n(p).next;
        const QPointF &a = at(p), &b = at(next);
        if (hy <= a.y() && hy >= b.y() && b.y() != a.y()) {
            const double x = a.x() + (hy - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (x <= hx && x > qx) {
                qx = x;
                m = a.x() < b.x() ? p : next;
                if (x == hx)
                    return m;
            }
        }
        p = next;
    } while (p != outer);
    if (m < 0)
        return -1;
    const int stop = m;
    const double mx = at(m).x(), my = at(m).y();
    double tanMin = std::numeric_limits<double>::infinity();
    p = m;
    do {
        if (!spend())
            return -1;
        const Node &node = n(p);
        const QPointF &v = at(p);
        if (hx >= v.x() && v.x() >= mx && hx != v.x()
            && pointInTriangle(hy < my ? hx : qx, hy, mx, my, hy < my ? qx : hx, hy, v.x(), v.y())) {
            const double tan = std::abs(hy - v.y()) / (hx - v.x());
            const bool sectorInside = area(n(m).prev, m, node.prev) < 0 && area(node.next, m, n(m).next) < 0;
            if (locallyInside(p, hole)
                && (tan < tanMin || (tan == tanMin && (v.x() > at(m).x() || (v.x() == at(m).x() && sectorInside))))) {
                m = p;
                tanMin = tan;
            }
        }
        p = node.next;
    } while (p != stop);
    return m;
}

// Joins a and b by a diagonal: the ring splits in two, or a hole joins its outer ring.
int EarCutter::split(int a, int b)
{
    m_nodes.push_back(Node{n(a).p, n(a).i});
    const int a2 = int(m_nodes.size()) - 1;
    m_nodes.push_back(Node{n(b).p, n(b).i});
    const int b2 = int(m_nodes.size()) - 1;
    const int an = n(a).next, bp = n(b).prev;
    n(a).next = b;
    n(b).prev = a;
    n(a2).next = an;
    n(an).prev = a2;
    n(b2).next = a2;
    n(a2).prev = b2;
    n(bp).next = b2;
    n(b2).prev = bp;
    return b2;
}

void EarCutter::indexCurve(int start)
{
    m_treeBuilt = false;
    // Only a reflex corner can lie inside an ear, and clipping ears never makes one. With
    // them, the last reflex corner before each node along the ring.
    std::vector<int> &reflex = scratch().reflex;
    reflex.clear();
    m_near.assign(m_nodes.size(), -1);
    int last = -1;
    int p = start;
    qint64 count = 0;
    do {
        n(p).indexed = area(n(p).prev, p, n(p).next) >= 0;
        if (n(p).indexed) {
            reflex.push_back(p);
            last = p;
        }
        m_near[size_t(p)] = last;
        p = n(p).next;
        ++count;
    } while (p != start);
    spend(count);
    // Those before the first take the ring's last.
    for (p = start; m_near[size_t(p)] < 0 && last >= 0; p = n(p).next)
        m_near[size_t(p)] = last;
    m_tree.rebuild(reflex, [this](int k) -> const QPointF & { return at(k); });
    m_treeBuilt = true;
}

bool EarCutter::isValidDiagonal(int a, int b)
{
    const Node &na = n(a), &nb = n(b);
    if (n(na.next).i == nb.i || n(na.prev).i == nb.i || intersectsPolygon(a, b))
        return false;
    // The area terms refuse a diagonal that lies on one line with the vertices before a and b.
    const bool inside = locallyInside(a, b) && locallyInside(b, a) && middleInside(a, b)
                        && (area(na.prev, a, nb.prev) != 0 || area(a, nb.prev, b) != 0);
    // A diagonal of no length may join two reflex corners at the same spot, which parts a ring
    // that touches itself.
    const bool touching = equals(a, b) && area(na.prev, a, na.next) > 0 && area(nb.prev, b, nb.next) > 0;
    return inside || touching;
}

bool EarCutter::intersects(int p1, int q1, int p2, int q2)
{
    const auto onSegment = [this](int p, int q, int r) {
        const QPointF &pp = at(p), &qq = at(q), &rr = at(r);
        return qq.x() <= std::max(pp.x(), rr.x()) && qq.x() >= std::min(pp.x(), rr.x()) && qq.y() <= std::max(pp.y(), rr.y())
               && qq.y() >= std::min(pp.y(), rr.y());
    };
    const int o1 = sign(area(p1, q1, p2)), o2 = sign(area(p1, q1, q2));
    const int o3 = sign(area(p2, q2, p1)), o4 = sign(area(p2, q2, q1));
    if (o1 != o2 && o3 != o4)
        return true;
    return (o1 == 0 && onSegment(p1, p2, q1)) || (o2 == 0 && onSegment(p1, q2, q1)) || (o3 == 0 && onSegment(p2, p1, q2))
           || (o4 == 0 && onSegment(p2, q1, q2));
}

bool EarCutter::intersectsPolygon(int a, int b)
{
    int p = a;
    do {
        if (!spend())
            return true;
        const int next = n(p).next;
        if (n(p).i != n(a).i && n(next).i != n(a).i && n(p).i != n(b).i && n(next).i != n(b).i && intersects(p, next, a, b))
            return true;
        p = next;
    } while (p != a);
    return false;
}

// Tells whether the line to b sets off into the ring at a. At a convex corner b must lie on the
// inner side of both edges; at a reflex one, of either.
bool EarCutter::locallyInside(int a, int b)
{
    const Node &na = n(a);
    return area(na.prev, a, na.next) < 0 ? area(a, b, na.next) >= 0 && area(a, na.prev, b) >= 0
                                         : area(a, b, na.prev) < 0 || area(a, na.next, b) < 0;
}

bool EarCutter::middleInside(int a, int b)
{
    bool inside = false;
    const double px = (at(a).x() + at(b).x()) / 2, py = (at(a).y() + at(b).y()) / 2;
    int p = a;
    do {
        if (!spend())
            return false;
        const int next = n(p).next;
        const QPointF &v = at(p), &w = at(next);
        if ((v.y() > py) != (w.y() > py) && w.y() != v.y() && px < (w.x() - v.x()) * (py - v.y()) / (w.y() - v.y()) + v.x())
            inside = !inside;
        p = next;
    } while (p != a);
    return inside;
}

bool EarCutter::run(const std::vector<std::pair<int, int>> &rings)
{
    cut(rings);
    m_out.resize(m_outSize);
    return !spent();
}

void EarCutter::cut(const std::vector<std::pair<int, int>> &rings)
{
    const qint64 vertices = qint64(m_count);
    m_budget = WorkPerVertex * vertices + 100000 + std::min(qint64(rings.size()) - 1, MaxBridgedHoles) * vertices;
    int outer = linkedList(rings[0].first, rings[0].second, true);
    if (outer < 0 || n(outer).next == n(outer).prev)
        return;
    if (rings.size() > 1)
        outer = eliminateHoles(rings, outer);
    // Small rings are cheaper without the index.
    m_indexed = m_count > 80;
    earcutLinked(outer, 0);
}

// A ring's vertices in the caller's list.
using RingView = std::span<const QPointF>;

// Without the closing vertex that repeats the first.
RingView openRing(const QList<QPointF> &ring)
{
    qsizetype size = ring.size();
    if (size >= 2 && ring.first() == ring.last())
        --size;
    return RingView(ring.constData(), size_t(size));
}

// Twice the signed area: positive for counter-clockwise rings (y up).
double ringArea(RingView r)
{
    double area = 0;
    for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
        area += r[j].x() * r[i].y() - r[i].x() * r[j].y();
    return area;
}

bool contains(RingView ring, const QPointF &p)
{
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const QPointF &a = ring[i];
        const QPointF &b = ring[j];
        if ((a.y() > p.y()) != (b.y() > p.y()) && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            in = !in;
    }
    return in;
}

bool finite(RingView ring)
{
    return std::all_of(ring.begin(), ring.end(), [](const QPointF &p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

QRectF bounds(RingView ring)
{
    double minX = ring[0].x(), maxX = minX, minY = ring[0].y(), maxY = minY;
    for (const QPointF &p : ring) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// A polygon's first ring without holes, cut where it lies: the triangles share the caller's
// list as their vertices instead of a copy, its closing vertex left unused.
bool shareFirst(PolygonTriangles &out, RingView outer, const QList<QPointF> &whole)
{
    QList<quint32> indices;
    if (!EarCutter(outer.data(), qsizetype(outer.size()), indices).run({{0, int(outer.size())}}) || indices.isEmpty())
        return false;
    out.vertices = whole;
    out.indices = std::move(indices);
    return true;
}

// One outer ring with its holes, appended to `out`.
void append(PolygonTriangles &out, RingView outer, const QList<RingView> &holes)
{
    size_t total = outer.size();
    for (RingView h : holes)
        total += h.size();
    QList<QPointF> points;
    points.reserve(qsizetype(total));
    const auto appendRing = [&points](RingView r) {
        using It = QList<QPointF>::const_iterator;
        points.append(It(r.data()), It(r.data() + r.size()));
    };
    appendRing(outer);
    std::vector<std::pair<int, int>> rings{{0, int(outer.size())}};
    for (RingView h : holes) {
        const int begin = int(points.size());
        appendRing(h);
        rings.emplace_back(begin, int(points.size()));
    }
    QList<quint32> indices;
    // A ring past the budget is drawn by its outline alone.
    if (!EarCutter(points.constData(), points.size(), indices).run(rings) || indices.isEmpty())
        return;
    if (out.vertices.isEmpty() && out.indices.isEmpty()) {
        out.vertices = std::move(points);
        out.indices = std::move(indices);
        return;
    }
    const quint32 base = quint32(out.vertices.size());
    out.vertices.append(points);
    out.indices.reserve(out.indices.size() + indices.size());
    for (quint32 t : std::as_const(indices))
        out.indices.append(base + t);
}

} // namespace

QList<quint32> triangulateRing(const QList<QPointF> &ring)
{
    const RingView r = openRing(ring);
    if (r.size() < 3 || !finite(r))
        return {};
    QList<quint32> indices;
    if (!EarCutter(r.data(), qsizetype(r.size()), indices).run({{0, int(r.size())}}))
        return {};
    return indices;
}

PolygonTriangles triangulatePolygon(const QList<QList<QPointF>> &rings)
{
    QList<RingView> outers, holes;
    for (const QList<QPointF> &ring : rings) {
        const RingView r = openRing(ring);
        if (r.size() < 3 || !finite(r))
            continue;
        (ringArea(r) < 0 ? outers : holes).append(r);
    }
    if (outers.isEmpty())
        std::swap(outers, holes); // one orientation throughout: every ring is filled
    QList<QList<RingView>> holesOf(outers.size());
    QList<QRectF> boxes;
    if (!holes.isEmpty()) {
        for (RingView o : std::as_const(outers))
            boxes.append(bounds(o));
    }
    for (RingView hole : std::as_const(holes)) {
        qsizetype owner = -1;
        for (qsizetype i = 0; i < outers.size() && owner < 0; ++i) {
            const QPointF &p = hole.front();
            const QRectF &b = boxes[i];
            if (p.x() >= b.left() && p.x() <= b.right() && p.y() >= b.top() && p.y() <= b.bottom() && contains(outers[i], p))
                owner = i;
        }
        if (owner >= 0) {
            holesOf[owner].append(hole);
        } else {
            // A hole of nothing is filled like a ring.
            outers.append(hole);
            boxes.append(bounds(hole));
            holesOf.append(QList<RingView>());
        }
    }
    PolygonTriangles out;
    for (qsizetype i = 0; i < outers.size(); ++i) {
        const auto whole = out.vertices.isEmpty() && holesOf[i].isEmpty()
                               ? std::find_if(rings.begin(), rings.end(),
                                              [&](const QList<QPointF> &ring) { return ring.constData() == outers[i].data(); })
                               : rings.end();
        if (whole != rings.end())
            shareFirst(out, outers[i], *whole);
        else
            append(out, outers[i], holesOf[i]);
    }
    return out;
}
