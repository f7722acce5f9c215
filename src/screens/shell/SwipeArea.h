#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// One-finger swipes over a whole view: the area sees every press, move and release of the
// items inside it before they do, and takes the drag from them once it is clearly a swipe in
// one of its directions. Taps, and vertical drags that a list inside can still scroll, stay
// with the items. Where areas nest, the innermost one under the finger decides alone.
class SwipeArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Directions directions READ directions WRITE setDirections NOTIFY directionsChanged)
    // Off, an area that swipes keeps the gestures over it from the areas around it but swipes
    // nothing: a viewer inside takes its own drags.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // How far the finger must travel, in pixels, for a swipe.
    Q_PROPERTY(qreal threshold READ threshold WRITE setThreshold NOTIFY thresholdChanged)
public:
    // None: the area swipes nothing and lets every gesture through, as if it were not there.
    enum Direction { None = 0x0, Left = 0x1, Right = 0x2, Up = 0x4, Down = 0x8, Horizontal = Left | Right };
    Q_DECLARE_FLAGS(Directions, Direction)
    Q_FLAG(Directions)

    explicit SwipeArea(QQuickItem *parent = nullptr);

    Directions directions() const { return m_directions; }
    void setDirections(Directions directions);
    bool active() const { return m_active; }
    void setActive(bool active);
    qreal threshold() const { return m_threshold; }
    void setThreshold(qreal threshold);

signals:
    // dx and dy are -1, 0 or +1 (right and down positive); one of them is 0.
    void swiped(int dx, int dy);
    void directionsChanged();
    void activeChanged();
    void thresholdChanged();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent *event) override;
    void touchUngrabEvent() override;

private:
    enum class Phase { Idle, Tracking, Claimed, Declined };
    enum class Verdict { Undecided, Claim, Decline };

    void begin(QPointerEvent *event, QQuickItem *target);
    Verdict judge(QPointF scenePosition) const;
    // Moves of a gesture the area holds itself (pressed on the area, or claimed).
    void follow(QPointerEvent *event);
    void finish(QPointF scenePosition);
    void reset();
    bool insideInnerArea(QQuickItem *item) const;
    // Whether a list between `from` and the area can still scroll the finger's way.
    bool listScrolls(QQuickItem *from, Direction direction) const;

    bool swipes() const { return m_directions != None; }

    Directions m_directions = None;
    bool m_active = true;
    qreal m_threshold = 60;
    Phase m_phase = Phase::Idle;
    QPointF m_start;
    quint64 m_pressTime = 0;
    QPointer<QQuickItem> m_target;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SwipeArea::Directions)
