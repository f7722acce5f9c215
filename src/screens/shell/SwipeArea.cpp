/*
 * Follows a single press through one phase variable, from Idle to Tracking and then Claimed or
 * Declined. Events aimed at items inside arrive through childMouseEventFilter, which grabs the
 * pointer on a claim; from then on, as for a press on the area itself, the mouse and touch
 * handlers carry the gesture through follow and finish. Both routes share begin, judge and reset,
 * so the start point and target mean the same in each. The swipe is emitted only by finish, when
 * the finger lifts.
 */
#include "screens/shell/SwipeArea.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {

bool isPress(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
}

bool isMove(const QEvent *event)
{
    return event->type() == QEvent::MouseMove || event->type() == QEvent::TouchUpdate;
}

bool isRelease(const QEvent *event)
{
    return event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::TouchEnd;
}

} // namespace

SwipeArea::SwipeArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
}

void SwipeArea::setDirections(Directions directions)
{
    if (m_directions == directions)
        return;
    m_directions = directions;
    emit directionsChanged();
}

void SwipeArea::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Dropping the phase here means a drag already claimed cannot end in a swipe after the switch.
    reset();
    emit activeChanged();
}

void SwipeArea::setThreshold(qreal threshold)
{
    if (qFuzzyCompare(m_threshold, threshold))
        return;
    m_threshold = threshold;
    emit thresholdChanged();
}

bool SwipeArea::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    if (!swipes() || !m_active || !isEnabled() || !event->isPointerEvent())
        return false;
    auto *pointer = static_cast<QPointerEvent *>(event);
    if (event->type() == QEvent::TouchCancel) {
        reset();
        return false;
    }
    if (pointer->pointCount() != 1) {
        // A second finger is a pinch, not a swipe.
        m_phase = Phase::Declined;
        return false;
    }
    if (isPress(event)) {
        begin(pointer, item);
        // The same press may have reached this filter for an item of an inner area before or
        // after: that area has it, whatever the order.
        if (insideInnerArea(item))
            m_phase = Phase::Declined;
        return false;
    }
    if (isRelease(event)) {
        // A claimed gesture is left alone, because finish still needs its phase and start point to
        // emit the swipe.
        if (m_phase != Phase::Claimed)
            reset();
        return false;
    }
    if (!isMove(event) || m_phase != Phase::Tracking)
        return false;
    const QEventPoint &point = pointer->point(0);
    switch (judge(point.scenePosition())) {
    case Verdict::Undecided:
        return false;
    case Verdict::Decline:
        m_phase = Phase::Declined;
        return false;
    case Verdict::Claim:
        break;
    }
    // From here on the drag is the area's: the item that held it is told it lost it.
    m_phase = Phase::Claimed;
    pointer->setExclusiveGrabber(point, this);
    // The keep flags ask outer items that filter events, such as a flickable, not to take the grab
    // in turn.
    setKeepMouseGrab(true);
    setKeepTouchGrab(true);
    return true;
}

void SwipeArea::mousePressEvent(QMouseEvent *event)
{
    if (!swipes() || !m_active) {
        event->ignore();
        return;
    }
    // With the area itself as target, listScrolls has nothing to walk, so a vertical drag begun
    // here is not left to a list.
    begin(event, this);
}

void SwipeArea::mouseMoveEvent(QMouseEvent *event)
{
    follow(event);
}

void SwipeArea::mouseReleaseEvent(QMouseEvent *event)
{
    finish(event->scenePosition());
}

void SwipeArea::mouseUngrabEvent()
{
    reset();
}

void SwipeArea::touchEvent(QTouchEvent *event)
{
    if (!swipes() || !m_active || event->pointCount() != 1) {
        event->ignore();
        return;
    }
    if (event->type() == QEvent::TouchBegin)
        begin(event, this);
    else if (event->type() == QEvent::TouchUpdate)
        follow(event);
    else if (event->type() == QEvent::TouchEnd)
        finish(event->point(0).scenePosition());
    else
        reset();
}

void SwipeArea::touchUngrabEvent()
{
    reset();
}

void SwipeArea::begin(QPointerEvent *event, QQuickItem *target)
{
    // One press reaches the area once for every item it is offered to: the first, topmost
    // item is the one the finger is on.
    const QPointF position = event->point(0).scenePosition();
    // Repeats are told by equal time and position; returning early keeps the first target, and
    // also a Declined set for an inner area.
    if (m_phase != Phase::Idle && event->timestamp() == m_pressTime && position == m_start)
        return;
    m_phase = Phase::Tracking;
    m_start = position;
    m_pressTime = event->timestamp();
    m_target = target;
}

// Picks the axis first, then the direction. With a start drag distance of 10, a move of (8, -9) is
// undecided; (14, 5) is horizontal and claimed only if Right is set; (12, 12) counts as vertical,
// since a tie falls through to Down.
SwipeArea::Verdict SwipeArea::judge(QPointF scenePosition) const
{
    const QPointF d = scenePosition - m_start;
    const int slop = QGuiApplication::styleHints()->startDragDistance();
    if (qAbs(d.x()) <= slop && qAbs(d.y()) <= slop)
        return Verdict::Undecided;
    if (qAbs(d.x()) > qAbs(d.y()))
        return m_directions.testFlag(d.x() > 0 ? Right : Left) ? Verdict::Claim : Verdict::Decline;
    const Direction vertical = d.y() > 0 ? Down : Up;
    if (!m_directions.testFlag(vertical) || listScrolls(m_target, vertical))
        return Verdict::Decline;
    return Verdict::Claim;
}

void SwipeArea::follow(QPointerEvent *event)
{
    if (m_phase != Phase::Tracking)
        return;
    const Verdict verdict = judge(event->point(0).scenePosition());
    if (verdict == Verdict::Undecided)
        return;
    m_phase = verdict == Verdict::Claim ? Phase::Claimed : Phase::Declined;
    setKeepMouseGrab(m_phase == Phase::Claimed);
    setKeepTouchGrab(m_phase == Phase::Claimed);
}

void SwipeArea::finish(QPointF scenePosition)
{
    // Read before reset, which clears the phase. With the threshold at 60, an end offset of (70,
    // -20) emits swiped(1, 0) if Right is set, while (50, 0) emits nothing.
    const bool claimed = m_phase == Phase::Claimed;
    const QPointF d = scenePosition - m_start;
    reset();
    if (!claimed)
        return;
    // The direction is the one that dominates at release, as far as the finger went.
    const bool horizontal = qAbs(d.x()) > qAbs(d.y());
    const qreal along = horizontal ? d.x() : d.y();
    if (qAbs(along) < m_threshold)
        return;
    const int sign = along > 0 ? 1 : -1;
    const Direction direction = horizontal ? (sign > 0 ? Right : Left) : (sign > 0 ? Down : Up);
    if (!m_directions.testFlag(direction))
        return;
    if (horizontal)
        emit swiped(sign, 0);
    else
        emit swiped(0, sign);
}

void SwipeArea::reset()
{
    m_phase = Phase::Idle;
    m_target = nullptr;
    setKeepMouseGrab(false);
    setKeepTouchGrab(false);
}

// Tests swipes() and not active(), so an inner area switched off still keeps the outer one out,
// while one without directions is passed over.
bool SwipeArea::insideInnerArea(QQuickItem *item) const
{
    for (QQuickItem *i = item; i && i != this; i = i->parentItem()) {
        if (auto *area = qobject_cast<SwipeArea *>(i); area && area->swipes())
            return true;
    }
    return false;
}

// Goes on past a list already at its bound, so an outer list that can still move also keeps the
// drag. Flickables are matched by class name and read by property name.
bool SwipeArea::listScrolls(QQuickItem *from, Direction direction) const
{
    for (QQuickItem *i = from; i && i != this; i = i->parentItem()) {
        if (!i->inherits("QQuickFlickable") || !i->property("interactive").toBool())
            continue;
        // A finger moving up scrolls the content towards its end.
        const char *bound = direction == Up ? "atYEnd" : "atYBeginning";
        if (!i->property(bound).toBool())
            return true;
    }
    return false;
}
