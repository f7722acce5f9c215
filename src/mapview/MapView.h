#pragma once

#include "map/MapModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The map on screen: draws a MapModel through the scene graph (tile textures, one geometry
// node per layer for fills and one for outlines under a transform, so a pan only changes a
// matrix) and turns one-finger drags, pinches and the wheel into pans and zooms. Rotation
// is never applied. A press released without moving is a tap.
class MapView : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MapModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
public:
    explicit MapView(QQuickItem *parent = nullptr);

    MapModel *model() const { return m_model; }
    void setModel(MapModel *model);
    bool interactive() const { return m_interactive; }
    void setInteractive(bool interactive);
    QColor background() const { return m_background; }
    void setBackground(const QColor &colour);

signals:
    void modelChanged();
    void interactiveChanged();
    void backgroundChanged();
    // The base layer has answered.
    void loaded();
    // A finger held still on the map: the geographic point under it.
    void longPressed(double latitude, double longitude);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void touchEvent(QTouchEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void press(const QPointF &p);
    void move(const QPointF &p);
    void release(const QPointF &p);
    void holdReached();

    void onViewportChanged();

    QPointer<MapModel> m_model;
    // Runs while a zoom is going on; a picture-drawn map scales its last picture until then.
    QTimer m_zoomSettle;
    QTimer m_hold; // a press held this long without a drag is a long press
    bool m_held = false;
    double m_lastResolution = 0;
    bool m_interactive = true;
    QColor m_background{0xED, 0xEA, 0xE2};
    QPointF m_pressPos;
    QPointF m_lastPos;
    bool m_pressed = false;
    bool m_dragged = false;
    double m_pinchDistance = 0;
    QPointF m_pinchCentre;
};
