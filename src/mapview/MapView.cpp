/*
 * Connects a MapModel to the screen and to the user's fingers, mouse and wheel. Input handlers
 * change the model, never the nodes; the model's signals then request a repaint, and
 * updatePaintNode() passes its state to a MapRootNode. Mouse and single-finger input share
 * press(), move() and release(), whose flags tell a tap, a drag and a long press apart. Two
 * settings steer the rest: without interaction new input is ignored, and while the zoom timer runs
 * the root node is told that a zoom is going on.
 */
#include "mapview/MapView.h"

#include "map/WebMercator.h"
#include "mapview/MapNodes.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTouchEvent>
#include <QWheelEvent>

namespace {
// Compared with the sum of both axes, which must exceed it: a move of (4, 4) is still a press, (5,
// 4) is a drag.
constexpr double DragSlop = 8.0;
constexpr int HoldMs = 700;
} // namespace

MapView::MapView(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // Edge tiles and the picture's margin reach beyond the item and would be drawn over its
    // neighbours.
    setClip(true);
    // A child, so that a test can see the map is still settling after a zoom.
    m_zoomSettle.setParent(this);
    m_zoomSettle.setSingleShot(true);
    m_zoomSettle.setInterval(150);
    // By the time this update is drawn the timer is no longer active, so a stretched picture is
    // replaced by a sharp one.
    connect(&m_zoomSettle, &QTimer::timeout, this, &QQuickItem::update);
    m_hold.setParent(this);
    m_hold.setSingleShot(true);
    m_hold.setInterval(HoldMs);
    connect(&m_hold, &QTimer::timeout, this, &MapView::holdReached);
}

// A pan leaves the resolution alone and does not touch the timer; each zoom step restarts it, so
// it fires 150 ms after the last one.
void MapView::onViewportChanged()
{
    m_model->fetchTiles();
    if (!qFuzzyCompare(m_lastResolution, m_model->resolution())) {
        m_lastResolution = m_model->resolution();
        m_zoomSettle.start();
    }
    update();
}

void MapView::setModel(MapModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &MapModel::viewportChanged, this, &MapView::onViewportChanged);
        connect(m_model, &MapModel::contentChanged, this, &QQuickItem::update);
        connect(m_model, &MapModel::loaded, this, &MapView::loaded);
        connect(m_model, &MapModel::loaded, m_model, &MapModel::fetchTiles);
        // Before layout the item has no size yet; geometryChange() passes it on later.
        if (width() > 0 && height() > 0)
            m_model->setViewportSize(size());
        m_model->fetchTiles();
        // A model that loaded earlier will not signal again for this view. The call is queued so
        // that it arrives after setModel() has returned and handlers had a chance to connect.
        if (m_model->isLoaded())
            QMetaObject::invokeMethod(this, &MapView::loaded, Qt::QueuedConnection);
    }
    emit modelChanged();
    update();
}

void MapView::setInteractive(bool interactive)
{
    if (m_interactive == interactive)
        return;
    m_interactive = interactive;
    // Drops a press in progress, so that move(), release() and the hold timer have nothing left to
    // act on.
    m_pressed = false;
    m_hold.stop();
    emit interactiveChanged();
}

void MapView::setBackground(const QColor &colour)
{
    if (m_background == colour)
        return;
    m_background = colour;
    emit backgroundChanged();
    update();
}

void MapView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_model)
        m_model->setViewportSize(newGeometry.size());
    update();
}

// Runs on the render thread while the GUI thread waits, which is what makes reading the model here
// possible.
QSGNode *MapView::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!m_model) {
        // Deleting the root releases its child nodes and textures; null tells the scene graph that
        // the item draws nothing.
        delete old;
        return nullptr;
    }
    auto *root = static_cast<MapRootNode *>(old);
    if (!root)
        root = new MapRootNode;
    const bool software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    root->update(*m_model, window(), size(), m_background, software, m_zoomSettle.isActive());
    return root;
}

void MapView::press(const QPointF &p)
{
    m_pressed = true;
    m_dragged = false;
    m_held = false;
    m_pressPos = m_lastPos = p;
    m_hold.start();
}

// Marks the press as held so that release() does not also report a tap. A pinch sets m_dragged, so
// a timer still running from its first finger ends here without effect.
void MapView::holdReached()
{
    if (!m_pressed || m_dragged || !m_model)
        return;
    m_held = true;
    const QPointF geographic = WebMercator::toGeographic(m_model->toMap(m_pressPos));
    // The point holds longitude in x and latitude in y, while the signal takes latitude first.
    emit longPressed(geographic.y(), geographic.x());
}

void MapView::move(const QPointF &p)
{
    if (!m_pressed || !m_model)
        return;
    if (!m_dragged && (p - m_pressPos).manhattanLength() > DragSlop) {
        m_dragged = true;
        m_hold.stop();
    }
    // Pans by the last step, not from the press, so the map does not jump when the threshold is
    // passed: moves to 5 and then 9 points pan by 4.
    if (m_dragged)
        m_model->panBy(p - m_lastPos);
    m_lastPos = p;
}

void MapView::release(const QPointF &p)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_hold.stop();
    if (!m_dragged && !m_held && m_model)
        m_model->tap(p);
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    if (!m_interactive) {
        // An ignored press goes on to the items beneath.
        event->ignore();
        return;
    }
    press(event->position());
    event->accept();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    move(event->position());
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    release(event->position());
}

void MapView::touchEvent(QTouchEvent *event)
{
    if (!m_interactive || !m_model) {
        event->ignore();
        return;
    }
    const QList<QEventPoint> &points = event->points();
    QList<QEventPoint> down;
    for (const QEventPoint &p : points) {
        if (p.state() != QEventPoint::Released)
            down.append(p);
    }
    if (down.size() >= 2) {
        const QPointF a = down[0].position();
        const QPointF b = down[1].position();
        const double distance = std::hypot(a.x() - b.x(), a.y() - b.y());
        const QPointF centre = (a + b) / 2;
        // A stored distance of 0 means no pinch yet, so the first event with two fingers just
        // records its values. Later ones zoom by the ratio: from 100 to 150 points apart is a
        // factor of 1.5.
        if (m_pinchDistance > 0 && distance > 0) {
            // Panning first brings the map point under the old centre to the new one, about which
            // the zoom is then made.
            m_model->panBy(centre - m_pinchCentre);
            m_model->zoomBy(distance / m_pinchDistance, centre);
        }
        m_pinchDistance = distance;
        m_pinchCentre = centre;
        m_dragged = true; // a pinch never ends in a tap
        m_lastPos = centre;
    } else if (down.size() == 1) {
        const QPointF p = down[0].position();
        if (m_pinchDistance > 0) {
            m_pinchDistance = 0;
            m_lastPos = p; // the remaining finger carries on the pan from here
        } else if (!m_pressed) {
            press(p);
        } else {
            move(p);
        }
    } else {
        // The last finger is up: this ends a pinch and a press alike. Without any point to read,
        // the last known position stands in.
        m_pinchDistance = 0;
        release(points.isEmpty() ? m_lastPos : points.first().position());
    }
    event->accept();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    if (!m_interactive || !m_model) {
        event->ignore();
        return;
    }
    // A usual wheel notch reports 120, giving a factor of 2^0.5, about 1.41, so two notches double
    // the scale; negative values zoom out.
    m_model->zoomBy(std::pow(2.0, event->angleDelta().y() / 240.0), event->position());
    event->accept();
}
