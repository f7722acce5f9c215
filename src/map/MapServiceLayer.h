#pragma once

#include "map/FeatureSet.h"
#include "map/LayerDescription.h"
#include "net/RequestError.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class Request;

// One request to a map service; emits finished() once, then deletes itself later.
class ServiceRequest : public QObject
{
    Q_OBJECT
public:
    // A JSON request fails on an answer that is not a JSON object or carries an ArcGIS error;
    // a raw one (pictures) only on a transport or HTTP error.
    enum class Body { Json, Raw };
    ServiceRequest(QNetworkAccessManager *network, const QUrl &url, QObject *parent, Body body = Body::Json);

    bool ok() const { return m_ok; }
    QString errorText() const { return m_error.text; }
    const RequestError &error() const { return m_error; }
    QByteArray body() const { return m_body; }
    QJsonObject json() const { return m_json; }
    // A raw feature query's answer, read in one pass; false with the error a JSON request
    // would have given: an answer that does not decode or carries an ArcGIS error is Undecodable.
    bool features(FeatureSet *out, RequestError *error) const;

signals:
    void finished();

private:
    void onFinished(const Request &request);

    Body m_bodyKind;
    bool m_ok = false;
    int m_httpStatus = 0;
    RequestError m_error;
    QByteArray m_body;
    QJsonObject m_json;
};

// A handle on one layer of an ArcGIS Server map service ("<service>/MapServer/<n>"). Creating
// it starts the download of the layer's description; queries are sent once it has arrived.
// With a proxy page set, every request goes to "<proxy>?<target URL>".
class MapServiceLayer : public QObject
{
    Q_OBJECT
public:
    MapServiceLayer(const QString &url, const QString &proxyUrl, const QStringList &outFields, QNetworkAccessManager *network,
                    QObject *parent = nullptr);

    QString url() const { return m_url; }
    QString proxyUrl() const { return m_proxyUrl; }
    QStringList outFields() const { return m_outFields; }

    bool isLoaded() const { return m_loaded; }
    bool loadFailed() const { return !m_loadError.isNull(); }
    QString loadError() const { return m_loadError; }
    const LayerDescription &description() const { return m_description; }

    // Runs `then` once the description has arrived (at once when it has); `failed` when its
    // download fails. Both belong to `context` and are dropped with it.
    void whenLoaded(QObject *context, std::function<void()> then, std::function<void(const QString &)> failed = {});

    // A feature query: where-clause, the handle's out-fields, geometry returned, f=json. A raw
    // one leaves the answer's bytes to features(), which reads them in one pass.
    ServiceRequest *query(const QString &where, bool returnGeometry = true,
                          ServiceRequest::Body body = ServiceRequest::Body::Json) const;
    // The same, narrowed to the features that a geographic point (longitude, latitude in
    // WGS 84) intersects: the ArcGIS point geometry with esriSpatialRelIntersects.
    ServiceRequest *pointQuery(const QString &where, const QPointF &lonLat, bool returnGeometry,
                               ServiceRequest::Body body = ServiceRequest::Body::Json) const;
    // The description of another layer of the same service, through this handle's proxy:
    // the source of the drawing information.
    ServiceRequest *requestLayerDescription(const QString &serviceUrl, int layerNumber) const;

    // A picture of a picture-marker symbol of this layer: an http(s) address as it is, any
    // other text relative to the layer's "images/" folder, as the map service serves them.
    // Null for an address of another scheme, which is never fetched.
    ServiceRequest *requestPicture(const QString &url) const;

    // The address actually requested for a target: the target itself, or the proxied form.
    QUrl requestUrl(const QByteArray &encodedTarget) const;
    // Splits "<service>/<n>" into the service address and the layer number (-1 when not a number).
    static std::pair<QString, int> splitLayerUrl(const QString &url);

    QNetworkAccessManager *network() const { return m_network; }

signals:
    void loaded();
    void loadFailedSignal(const QString &error);

private:
    ServiceRequest *get(const QByteArray &encodedTarget, ServiceRequest::Body body = ServiceRequest::Body::Json) const;
    void startLoad();

    QString m_url;
    QString m_proxyUrl;
    QStringList m_outFields;
    QNetworkAccessManager *m_network;
    bool m_loaded = false;
    QString m_loadError;
    LayerDescription m_description;
};

// Builds "<base>?k=v&..." with every value percent-encoded.
QByteArray encodedQueryUrl(const QString &base, const QList<std::pair<QString, QString>> &items);
