#pragma once

#include "map/GraphicsLayer.h"

#include <QHash>
#include <QPointF>
#include <QSGNode>

class MapModel;
class QQuickWindow;
class QSGGeometryNode;
class QSGOpacityNode;
class QSGSimpleTextureNode;
class QSGTexture;
class QSGTransformNode;

// The scene-graph nodes of one graphics layer. Fills and outlines are built in metres
// relative to `origin` and placed by the transform; markers stay screen-sized.
struct LayerNodes
{
    QSGOpacityNode *opacity = nullptr;
    QSGTransformNode *transform = nullptr;
    QSGGeometryNode *fills = nullptr;
    QSGGeometryNode *lines = nullptr;
    QSGNode *markers = nullptr;
    quint64 revision = ~quint64(0);
    double lineResolution = 0;
    QPointF origin;
};

// The map's root node: background, tiles, one LayerNodes per layer and the textures they
// use, released with the node.
class MapRootNode : public QSGNode
{
public:
    MapRootNode();
    ~MapRootNode() override;

    // `software`: the scene graph draws no custom geometry; the layers come as one picture,
    // which `zooming` lets stretch instead of painting again until the zoom settles.
    void update(MapModel &model, QQuickWindow *window, const QSizeF &size, const QColor &background, bool software,
                bool zooming = false);

private:
    void updateTiles(MapModel &model, QQuickWindow *window);
    void updateLayer(LayerNodes &nodes, const GraphicsLayer &layer, MapModel &model, QQuickWindow *window);
    void updateLabels(MapModel &model, QQuickWindow *window);
    QSGTexture *pictureTexture(const QImage &image, QQuickWindow *window);

    QSGNode *m_background;
    QList<QSGSimpleTextureNode *> m_tileNodes;
    void updatePainted(MapModel &model, QQuickWindow *window, const QSizeF &size, const QColor &background, bool zooming);

    QSGNode *m_painted = nullptr;
    QSGTexture *m_paintedTexture = nullptr;
    // What the painted picture shows: the map point at its top-left corner, its size in
    // points, and the state it was painted for.
    QPointF m_paintedOrigin;
    QSizeF m_paintedPoints;
    double m_paintedResolution = 0;
    quint64 m_paintedRevision = 0;
    QSizeF m_paintedViewport;
    qreal m_paintedDpr = 0;
    QHash<const GraphicsLayer *, LayerNodes> m_layers;
    QList<const GraphicsLayer *> m_order;
    QHash<quint64, QSGTexture *> m_tileTextures;
    QHash<qint64, QSGTexture *> m_pictures;
    QSGNode *m_labels = nullptr;
    QHash<QString, QSGTexture *> m_labelTextures;
};
