#pragma once

#include "map/MapModel.h"
#include "screens/home/HomePart.h"

#include <QtQml/qqmlregistration.h>
#include "domain/FeatureKind.h"

#include <QHash>

// The map, its base layer and its seven graphics layers in drawing order.
class HomeMapLayers : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    HomeMapLayers(HomeFrame &frame, QObject *parent);

    // The base map of the settings' map server; called when the view has its services.
    void initialise();
    // Puts the seven layers on the map in drawing order.
    void addLayers();

    MapModel *map() const { return m_map; }
    GraphicsLayer *layer(FeatureKind kind) const { return m_layers.value(kind); }
    // The layers of the given kinds, for the part that draws them.
    QHash<FeatureKind, GraphicsLayer *> layers(std::initializer_list<FeatureKind> kinds) const;

    static const QString TextMapFailed;

private:
    QString baseMapUrl() const;

    MapModel *m_map;
    QHash<FeatureKind, GraphicsLayer *> m_layers;
};
