#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The busy indicator: a ring of ten dots that fill one after the other and then empty again,
// one step each tenth of a second, as the style's indicator draws them. The picture changes only
// at a step, so the item repaints ten times a second, and only while it is running, shown and in
// a window; the style's indicator draws every frame of the window for as long as it exists.
class BusySpinner : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // True while the dots move: running, visible and in a window.
    Q_PROPERTY(bool turning READ turning NOTIFY turningChanged)
public:
    static constexpr int Steps = 20;
    static constexpr int StepMs = 100;

    explicit BusySpinner(QQuickItem *parent = nullptr);

    bool running() const { return m_running; }
    void setRunning(bool running);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool turning() const { return m_timer.isActive(); }

    void paint(QPainter *painter) override;
    // Draws the ring of `step` (0 to Steps - 1) in a box of `size`, inside its padding.
    static void drawStep(QPainter *painter, QSizeF size, const QColor &color, int step);
    // Dot `dot` (0 at the top, clockwise) of ten is filled at `step`.
    static bool filled(int step, int dot);

signals:
    void runningChanged();
    void colorChanged();
    void turningChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void follow(const QQuickWindow *inWindow);

    QBasicTimer m_timer;
    QColor m_color = QColor(0x35, 0x36, 0x37); // the style's dark colour
    int m_step = 0;
    bool m_running = true;
};
