#pragma once

#include "map/MapModel.h"
#include "screens/home/HomePart.h"

#include "domain/FeatureKind.h"
#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QUrl>

class QNetworkAccessManager;

// The map, its base layer and its seven graphics layers in drawing order.
class HomeMapLayers : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    // The base map comes from `mapServerUrl` over `network`; its tile scheme is kept in `dataDir`.
    HomeMapLayers(HomeFrame &frame, const QUrl &mapServerUrl, QNetworkAccessManager *network, const QString &dataDir,
                  QObject *parent);

    // Starts loading the base map, once; called as the view is built or initialised.
    void initialise();
    // Puts the seven layers on the map in drawing order.
    void addLayers();

    MapModel *map() const { return m_map; }
    GraphicsLayer *layer(FeatureKind kind) const { return m_layers.value(kind); }
    // The layers of the given kinds, for the part that draws them.
    QHash<FeatureKind, GraphicsLayer *> layers(std::initializer_list<FeatureKind> kinds) const;

    static const QString TextMapFailed;

private:
    QUrl m_baseMapUrl;
    QNetworkAccessManager *m_network;
    QString m_dataDir;
    MapModel *m_map;
    QHash<FeatureKind, GraphicsLayer *> m_layers;
    bool m_initialised = false;
};
