#include "BusySpinner.h"

#include <QPainter>
#include <QTimerEvent>
#include <QtMath>

namespace {

constexpr int Dots = 10;
constexpr qreal Padding = 6;

} // namespace

BusySpinner::BusySpinner(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setImplicitSize(48 + 2 * Padding, 48 + 2 * Padding);
    setAntialiasing(true);
}

void BusySpinner::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    update();
    follow(window());
    emit runningChanged();
}

void BusySpinner::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

bool BusySpinner::filled(int step, int dot)
{
    // The first half fills the dots from the top, the second empties them in the same order.
    return step < Dots ? dot <= step : dot > step - Dots;
}

void BusySpinner::drawStep(QPainter *painter, QSizeF size, const QColor &color, int step)
{
    // A box too small for the style's padding (a spinner beside a line of text) drops the padding
    // and keeps its dots at least two pixels wide, so it never draws nothing while busy.
    const bool small = int((qMin(size.width(), size.height()) - 2 * Padding) / 12) <= 0;
    const qreal padding = small ? 0 : Padding;
    const qreal w = size.width() - 2 * padding;
    const qreal h = size.height() - 2 * padding;
    const qreal side = qMin(w, h);
    const int radius = small ? qMax(int(side / 12), 2) : int(side / 12);
    if (side < 4 * radius)
        return;
    const QPointF corner(padding + (w - side) / 2 + side / 2 - radius, padding + (h - side) / 2 + side / 2 - radius);
    const qreal distance = side / 2 - radius;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 1));
    for (int dot = 0; dot < Dots; ++dot) {
        const qreal angle = qDegreesToRadians(360.0 / Dots * dot);
        // On whole pixels, as the scene graph places a rectangle, so the outlines stay crisp.
        const QPointF exact = corner + QPointF(distance * qSin(angle), -distance * qCos(angle));
        const QPointF at(qRound(exact.x()), qRound(exact.y()));
        painter->setBrush(filled(step, dot) ? QBrush(color) : QBrush(Qt::NoBrush));
        // The outline inside the dot's box, as a bordered rectangle draws it.
        painter->drawEllipse(QRectF(at + QPointF(0.5, 0.5), QSizeF(2 * radius - 1, 2 * radius - 1)));
    }
}

void BusySpinner::paint(QPainter *painter)
{
    if (m_running)
        drawStep(painter, size(), m_color, m_step);
}

void BusySpinner::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange)
        follow(data.window);
    else if (change == ItemVisibleHasChanged)
        follow(window());
}

void BusySpinner::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QQuickPaintedItem::timerEvent(event);
        return;
    }
    m_step = (m_step + 1) % Steps;
    update();
}

void BusySpinner::follow(const QQuickWindow *inWindow)
{
    const bool turn = m_running && isVisible() && inWindow;
    if (turn == m_timer.isActive())
        return;
    if (turn)
        m_timer.start(StepMs, this);
    else
        m_timer.stop();
    emit turningChanged();
}
