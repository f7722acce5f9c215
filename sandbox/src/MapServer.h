#pragma once

#include "HttpServer.h"
#include "MapServerData.h"

#include <QHash>
#include <QObject>

// The sandbox's ArcGIS Server REST map server: layer descriptions, feature queries that
// honour the where-clause and out-fields, the tiled base map with generated tiles, and the
// proxy page that forwards "<proxy>?<target>" to a target on this server. JSON answers need
// f=json (or pjson), as on a real server; without it they come as an HTML page.
class MapServer : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *ServicesPath = "/arcgis/rest/services/Allodra/";
    static constexpr const char *ProxyPath = "/proxy/proxy.ashx";

    // Adds its routes to the server, which owns it.
    explicit MapServer(HttpServer *server);

    const MapServerData &data() const { return m_data; }
    HttpResponse handle(const HttpRequest &request);

    // Features of a layer that satisfy a where-clause of "FIELD op value" terms joined by AND;
    // false with the reason when the clause does not read or names an unknown field.
    static bool select(const MapServerData::Layer &layer, const QString &where, QList<int> *rows, QString *error);

private:
    HttpResponse proxy(const HttpRequest &request);
    HttpResponse resource(const HttpRequest &request);
    HttpResponse query(const MapServerData::Layer &layer, const HttpRequest &request) const;
    HttpResponse tile(int level, int row, int col);

    MapServerData m_data;
    QHash<quint64, QByteArray> m_tiles;
};
