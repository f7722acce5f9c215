#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The full-size photo of the place details and the gallery: its letterboxed box, the zoom
// gesture inside fixed bounds, and the free drag. Made anew each time a photo is opened.
class PhotoViewer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that opens a photo")
    Q_PROPERTY(QUrl source READ source CONSTANT)
    Q_PROPERTY(qreal areaWidth READ areaWidth WRITE setAreaWidth NOTIFY boxChanged)
    Q_PROPERTY(qreal boxWidth READ boxWidth NOTIFY boxChanged)
    Q_PROPERTY(qreal boxHeight READ boxHeight NOTIFY boxChanged)
    Q_PROPERTY(qreal scaleX READ scaleX NOTIFY scaleChanged)
    Q_PROPERTY(qreal scaleY READ scaleY NOTIFY scaleChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY busyChanged)
public:
    // thumbnail: the natural size of the thumbnail the photo was opened from (empty when unknown).
    PhotoViewer(const QUrl &source, const QSizeF &thumbnail, QObject *parent = nullptr);

    QUrl source() const { return m_source; }
    QSizeF thumbnail() const { return m_thumbnail; }
    qreal areaWidth() const { return m_areaWidth; }
    void setAreaWidth(qreal width);
    qreal boxWidth() const;
    qreal boxHeight() const;
    qreal scaleX() const { return m_scaleX; }
    qreal scaleY() const { return m_scaleY; }
    bool dragging() const { return m_dragging; }
    bool busy() const { return m_busy; }
    bool failed() const { return m_failed; }

    // One zoom step with its horizontal and vertical factors; false when outside the bounds.
    Q_INVOKABLE bool pinch(qreal sx, qreal sy);
    // The two touch points of a zoom gesture: each update zooms by the change of their spans
    // since the last one.
    Q_INVOKABLE void pinchStarted(const QPointF &p1, const QPointF &p2);
    Q_INVOKABLE void pinchUpdated(const QPointF &p1, const QPointF &p2);
    Q_INVOKABLE void pressed();
    Q_INVOKABLE void released();
    Q_INVOKABLE void loaded();
    // The photo did not load: the indicator stops and the viewer says so.
    Q_INVOKABLE void loadFailed();

signals:
    void boxChanged();
    void scaleChanged();
    void draggingChanged();
    void busyChanged();

private:
    void setDragging(bool dragging);

    QUrl m_source;
    QSizeF m_thumbnail;
    qreal m_areaWidth = 0;
    qreal m_scaleX = 1;
    qreal m_scaleY = 1;
    bool m_dragging = false;
    bool m_busy = true;
    bool m_failed = false;
    QPointF m_span;
};
