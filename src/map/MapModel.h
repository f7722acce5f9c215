#pragma once

#include "map/GraphicsLayer.h"
#include "map/MapLabels.h"
#include "map/TiledLayer.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What the map shows and where: the tiled base layer, the graphics layers in drawing order,
// the position layer of the layout, and the viewport (centre and resolution in Web Mercator
// metres). Logic drives it without a screen; the MapView item draws it and feeds gestures.
class MapModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)
    Q_PROPERTY(double scale READ scale NOTIFY viewportChanged)
    Q_PROPERTY(int level READ level NOTIFY viewportChanged)
    Q_PROPERTY(QRectF extent READ extent NOTIFY viewportChanged)
    Q_PROPERTY(QPointF center READ center NOTIFY viewportChanged)
public:
    explicit MapModel(QObject *parent = nullptr);

    void setBaseMap(const QUrl &serviceUrl, QNetworkAccessManager *network);
    TiledLayer &baseLayer() { return m_base; }
    bool isLoaded() const { return m_base.isLoaded(); }

    // Graphics layers draw in the order they were added, each above the ones before it; the
    // position layer draws above all of them.
    void addLayer(GraphicsLayer *layer);
    const QList<GraphicsLayer *> &layers() const { return m_layers; }
    GraphicsLayer *layer(const QString &name) const;
    GraphicsLayer *positionLayer() const { return m_positionLayer; }

    QSizeF viewportSize() const { return m_size; }
    void setViewportSize(const QSizeF &size);
    QPointF center() const { return m_center; }
    double resolution() const { return m_resolution; }
    // Fetches the base tiles of the viewport and a ring of `tileMargin` points around it. The
    // view calls it on the GUI thread whenever it shows another part of the map; the scene
    // graph only reads the cache.
    void fetchTiles();
    // The ring around the viewport whose tiles are kept ready for a pan: a quarter of the
    // longer side, so that tiles in memory and the painted picture stay near the view's size.
    static double tileMargin(const QSizeF &viewport);
    // Counts every change of what the map draws (layers, their graphics, arrived tiles).
    quint64 contentRevision() const { return m_contentRevision; }
    // Map scale at 96 dpi, as ArcGIS counts it.
    double scale() const;
    int level() const;
    QRectF extent() const;

    // Fits the extent into the viewport, keeping its centre.
    void setExtent(const QRectF &extent);
    // The same with a margin around the extent, so that an area's outline stays clear of the
    // screen's edges.
    void zoomToArea(const QRectF &extent);
    static double areaMargin(const QSizeF &viewport);

    // Names on the map: one label per polygon of `layer`, named by `name`, drawn while the
    // layer is visible where the name fits.
    void setLabelSource(const GraphicsLayer *layer, std::function<QString(const Graphic &)> name);
    QList<MapLabels::Placed> labels() const;
    // The graphic marked as the chosen municipality; -1 marks none.
    void setChosenMunicipality(GraphicsLayer *layer, int index);
    bool isChosen(const GraphicsLayer *layer, qsizetype index) const { return layer == m_chosenLayer && index == m_chosenIndex; }
    Q_INVOKABLE void centerAt(const QPointF &mapPoint);
    Q_INVOKABLE void setScale(double scale);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // Gestures, in viewport pixels.
    void panBy(const QPointF &pixels);
    void zoomBy(double factor, const QPointF &anchorPixel);

    QPointF toScreen(const QPointF &mapPoint) const;
    QPointF toMap(const QPointF &screenPoint) const;
    // Hands a tap to the topmost tappable graphic under the point; false when none is hit.
    bool tap(const QPointF &screenPoint);

signals:
    void loadedChanged();
    void loaded();
    // The base map's tile scheme could not be loaded.
    void failed(const QString &error);
    void viewportChanged();
    void contentChanged();

private:
    void setResolution(double resolution);
    void fit(const QRectF &extent, double marginPixels);
    double minResolution() const;
    double maxResolution() const;

    TiledLayer m_base;
    QList<GraphicsLayer *> m_layers;
    GraphicsLayer *m_positionLayer;
    QSizeF m_size{480, 700};
    QPointF m_center;
    double m_resolution = 100;
    quint64 m_contentRevision = 0;
    QRectF m_fittedExtent; // refitted when the viewport first gets its real size
    bool m_fittedWithMargin = false;
    const GraphicsLayer *m_labelLayer = nullptr;
    std::function<QString(const Graphic &)> m_labelName;
    mutable quint64 m_anchorRevision = ~quint64(0);
    mutable QList<QPointF> m_anchors; // label points of the label layer's graphics
    GraphicsLayer *m_chosenLayer = nullptr;
    qsizetype m_chosenIndex = -1;
    bool m_moved = false;
};
