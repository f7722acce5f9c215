/*
 * Keeps the state behind one open photo: its zoom, its drag flag and its loading progress. Box
 * sizes are worked out at each read from the thumbnail size and the area width. A gesture first
 * stores the span between two fingers; each move is then turned into factors against the last span
 * and handed to the zoom step, which ends a drag before it checks its bounds.
 */
#include "screens/places/PhotoViewer.h"

#include "domain/PlaceDetails.h"

#include <QtMath>

namespace {

// Fingers closer than this along an axis say nothing about the zoom along it.
constexpr qreal MinSpan = 12;

qreal factor(qreal now, qreal before)
{
    // Spans of 50 then 75 give 1.5. Absolute values keep the factor positive when the fingers swap
    // sides.
    return (qAbs(now) < MinSpan || qAbs(before) < MinSpan) ? 1.0 : qAbs(now) / qAbs(before);
}

} // namespace

PhotoViewer::PhotoViewer(const QUrl &source, const QSizeF &thumbnail, QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_thumbnail(thumbnail)
{
}

void PhotoViewer::setAreaWidth(qreal width)
{
    if (qFuzzyCompare(m_areaWidth, width))
        return;
    m_areaWidth = width;
    emit boxChanged();
}

qreal PhotoViewer::boxWidth() const
{
    return PlaceDetails::viewerBox(m_thumbnail, m_areaWidth).width();
}

qreal PhotoViewer::boxHeight() const
{
    return PlaceDetails::viewerBox(m_thumbnail, m_areaWidth).height();
}

bool PhotoViewer::pinch(qreal sx, qreal sy)
{
    setDragging(false);
    if (!PlaceDetails::pinchInBounds(sx, sy))
        return false;
    // Both axes take the same product, so the photo keeps its proportions: factors 1.1 and 1.2
    // multiply each scale by 1.32.
    const qreal product = sx * sy;
    m_scaleX *= product;
    m_scaleY *= product;
    emit scaleChanged();
    return true;
}

void PhotoViewer::pinchStarted(const QPointF &p1, const QPointF &p2)
{
    setDragging(false);
    m_span = p2 - p1;
}

void PhotoViewer::pinchUpdated(const QPointF &p1, const QPointF &p2)
{
    const QPointF span = p2 - p1;
    const qreal sx = factor(span.x(), m_span.x());
    const qreal sy = factor(span.y(), m_span.y());
    m_span = span;
    if (!qFuzzyCompare(sx, 1.0) || !qFuzzyCompare(sy, 1.0))
        pinch(sx, sy);
}

void PhotoViewer::pressed()
{
    // A new press drops the drag in progress and starts another from where the photo is.
    setDragging(false);
    setDragging(true);
}

void PhotoViewer::released()
{
    setDragging(false);
}

void PhotoViewer::loaded()
{
    if (!m_busy)
        return;
    m_busy = false;
    emit busyChanged();
}

void PhotoViewer::loadFailed()
{
    // Only the first outcome counts: a failure reported after a successful load changes nothing.
    if (!m_busy)
        return;
    m_busy = false;
    m_failed = true;
    emit busyChanged();
}

void PhotoViewer::setDragging(bool dragging)
{
    if (m_dragging == dragging)
        return;
    m_dragging = dragging;
    emit draggingChanged();
}
