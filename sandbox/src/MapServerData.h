#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QString>

// The demo service area, generated deterministically from data/map/comuni.json: layer
// descriptions and features of the seven layers, and what the base-map tiles draw.
class MapServerData
{
public:
    struct Layer
    {
        QString service; // "Comuni_Multiarea", "Risorse", "Rischi"
        int number = 0;
        QJsonObject description; // the layer's REST description, drawing information included
        QJsonArray features;     // ArcGIS features, every attribute
        int wkid = 102100;
    };

    MapServerData();

    const Layer *layer(const QString &service, int number) const;
    const QList<Layer> &layers() const { return m_layers; }
    QJsonObject baseMapDescription() const;
    // PNG bytes of a picture that a symbol names by address; empty when unknown.
    QByteArray picture(const QString &name) const { return m_pictures.value(name); }

    // Base-map drawing, in Web Mercator metres.
    QList<QList<QPointF>> boundaries() const { return m_boundaries; }
    QList<QList<QPointF>> roads() const { return m_roads; }
    QList<QList<QPointF>> water() const { return m_water; }
    QList<QPointF> river() const { return m_river; }
    double coastY() const { return m_coastY; }

private:
    void build();

    QList<Layer> m_layers;
    QHash<QString, QByteArray> m_pictures;
    QList<QList<QPointF>> m_boundaries;
    QList<QList<QPointF>> m_roads;
    QList<QList<QPointF>> m_water;
    QList<QPointF> m_river;
    double m_coastY = 0;
};
