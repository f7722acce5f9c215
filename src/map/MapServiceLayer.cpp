/*
 * Sends requests to a map service layer and turns their answers into results the caller can read.
 * A layer handle asks for its own description on construction and keeps the outcome, so callers
 * arriving early wait on its signals and late ones are answered from the stored state. Queries,
 * pictures and other layers' descriptions pass through one private get(), which applies the proxy
 * form and makes the handle the request's parent. Each request copies the transport's outcome into
 * itself, announces it and schedules its own deletion, so results must be read while finished() is
 * being handled.
 */
#include "map/MapServiceLayer.h"

#include "map/ServiceError.h"

#include "net/Request.h"
#include "net/UrlJoin.h"

ServiceRequest::ServiceRequest(QNetworkAccessManager *network, const QUrl &url, QObject *parent, Body body)
    : QObject(parent)
    , m_bodyKind(body)
{
    RequestOptions options;
    options.decode = body == Body::Json ? RequestOptions::Decode::Json : RequestOptions::Decode::None;
    Request *request = Request::get(network, url, options, this);
    connect(request, &Request::finished, this, [this, request] { onFinished(*request); });
}

void ServiceRequest::onFinished(const Request &request)
{
    m_body = request.body();
    m_httpStatus = request.httpStatus();
    m_error = request.error();
    if (request.ok() && m_bodyKind == Body::Json) {
        // An answer that arrived intact can still be refused here, for instance when it carries a
        // service error; the text then comes from the check, and the kind is set below.
        m_ok = ServiceError::checkObject(request.json(), &m_json, &m_error.text);
        if (!m_ok)
            m_error.kind = RequestError::Kind::Undecodable;
    } else {
        m_ok = request.ok();
    }
    // All results are in place before the signal. Deletion waits for the event loop, so slots
    // called directly can still read them, but a pointer kept for later dangles.
    emit finished();
    deleteLater();
}

bool ServiceRequest::features(FeatureSet *out, RequestError *error) const
{
    *error = m_error;
    if (!m_ok)
        return false;
    // For a raw request, ok() speaks only of the transfer, so a service error in the body first
    // shows here.
    if (FeatureSet::parse(m_body, out, &error->text))
        return true;
    error->kind = RequestError::Kind::Undecodable;
    error->httpStatus = m_httpStatus;
    return false;
}

QByteArray encodedQueryUrl(const QString &base, const Net::QueryItems &items)
{
    return Net::withQuery(QUrl(base).toEncoded(), items);
}

MapServiceLayer::MapServiceLayer(const QString &url, const QString &proxyUrl, const QStringList &outFields,
                                 QNetworkAccessManager *network, QObject *parent)
    : QObject(parent)
    , m_url(url)
    , m_proxyUrl(proxyUrl)
    , m_outFields(outFields)
    , m_network(network)
{
    startLoad();
}

QUrl MapServiceLayer::requestUrl(const QByteArray &encodedTarget) const
{
    if (m_proxyUrl.isEmpty())
        return QUrl::fromEncoded(encodedTarget, QUrl::StrictMode);
    // The target follows the question mark as it stands, its own query included: proxy P and
    // target S/3?f=json give P?S/3?f=json. It is already encoded, and encoding it again would turn
    // %20 into %2520.
    return QUrl::fromEncoded(QUrl(m_proxyUrl).toEncoded() + '?' + encodedTarget, QUrl::StrictMode);
}

ServiceRequest *MapServiceLayer::get(const QByteArray &encodedTarget, ServiceRequest::Body body) const
{
    // The cast only serves to make this handle the parent: destroying it drops requests still
    // under way, and their finished() never comes.
    return new ServiceRequest(m_network, requestUrl(encodedTarget), const_cast<MapServiceLayer *>(this), body);
}

ServiceRequest *MapServiceLayer::requestPicture(const QString &url) const
{
    const QUrl given(url);
    const QString scheme = given.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return get(given.toEncoded(), ServiceRequest::Body::Raw);
    // Callers must check for null: it also answers an empty text and one with two dots in a row
    // anywhere, which could climb out of the images folder.
    if (!scheme.isEmpty() || url.isEmpty() || url.contains(QLatin1String("..")))
        return nullptr;
    // Slashes stay, so subfolders work; a space becomes %20, and a question mark or hash cannot
    // start a query or fragment.
    const QByteArray name = QUrl::toPercentEncoding(url, "/");
    return get(QUrl(m_url).toEncoded() + "/images/" + name, ServiceRequest::Body::Raw);
}

void MapServiceLayer::startLoad()
{
    // No signal is sent, as nobody can be connected during construction; whenLoaded() finds the
    // stored error instead.
    if (!m_network) {
        m_loadError = QStringLiteral("nessuna rete");
        return;
    }
    ServiceRequest *request = get(encodedQueryUrl(m_url, {{QStringLiteral("f"), QStringLiteral("json")}}));
    connect(request, &ServiceRequest::finished, this, [this, request] {
        if (!request->ok()) {
            // The fallback text matters: loadFailed() tests the error for null, so a failure
            // without text could pass for a download still running.
            m_loadError = request->errorText().isEmpty() ? QStringLiteral("errore") : request->errorText();
            emit loadFailedSignal(m_loadError);
            return;
        }
        m_description = LayerDescription::fromJson(request->json());
        m_loaded = true;
        emit loaded();
    });
}

void MapServiceLayer::whenLoaded(QObject *context, std::function<void()> then, std::function<void(const QString &)> failed)
{
    // With the outcome known, the callback runs before this call returns, so the caller's state
    // must be ready beforehand.
    if (m_loaded) {
        then();
        return;
    }
    if (loadFailed()) {
        if (failed)
            failed(m_loadError);
        return;
    }
    // Both connections share this flag, so at most one of the two callbacks runs, and only once.
    auto done = std::make_shared<bool>(false);
    connect(this, &MapServiceLayer::loaded, context, [done, then] {
        if (std::exchange(*done, true))
            return;
        then();
    });
    connect(this, &MapServiceLayer::loadFailedSignal, context, [done, failed](const QString &error) {
        if (std::exchange(*done, true))
            return;
        if (failed)
            failed(error);
    });
}

ServiceRequest *MapServiceLayer::query(const QString &where, bool returnGeometry, ServiceRequest::Body body) const
{
    const QByteArray target =
        encodedQueryUrl(m_url + QStringLiteral("/query"),
                        {{QStringLiteral("where"), where},
                         {QStringLiteral("outFields"), m_outFields.join(QLatin1Char(','))},
                         {QStringLiteral("returnGeometry"), returnGeometry ? QStringLiteral("true") : QStringLiteral("false")},
                         {QStringLiteral("f"), QStringLiteral("json")}});
    return get(target, body);
}

ServiceRequest *MapServiceLayer::pointQuery(const QString &where, const QPointF &lonLat, bool returnGeometry,
                                            ServiceRequest::Body body) const
{
    // Longitude is x and latitude y. Fixed notation with eight decimals avoids exponents: 9.19 and
    // 45.4642 become 9.19000000 and 45.46420000.
    const QString point = QStringLiteral("{\"x\":%1,\"y\":%2,\"spatialReference\":{\"wkid\":4326}}")
                              .arg(lonLat.x(), 0, 'f', 8)
                              .arg(lonLat.y(), 0, 'f', 8);
    const QByteArray target =
        encodedQueryUrl(m_url + QStringLiteral("/query"),
                        {{QStringLiteral("where"), where},
                         {QStringLiteral("geometry"), point},
                         {QStringLiteral("geometryType"), QStringLiteral("esriGeometryPoint")},
                         {QStringLiteral("inSR"), QStringLiteral("4326")},
                         {QStringLiteral("spatialRel"), QStringLiteral("esriSpatialRelIntersects")},
                         {QStringLiteral("outFields"), m_outFields.join(QLatin1Char(','))},
                         {QStringLiteral("returnGeometry"), returnGeometry ? QStringLiteral("true") : QStringLiteral("false")},
                         {QStringLiteral("f"), QStringLiteral("json")}});
    return get(target, body);
}

ServiceRequest *MapServiceLayer::requestLayerDescription(const QString &serviceUrl, int layerNumber) const
{
    return get(encodedQueryUrl(serviceUrl + QLatin1Char('/') + QString::number(layerNumber),
                               {{QStringLiteral("f"), QStringLiteral("json")}}));
}

std::pair<QString, int> MapServiceLayer::splitLayerUrl(const QString &url)
{
    QStringList segments = url.split(QLatin1Char('/'));
    bool ok = false;
    const int number = segments.isEmpty() ? -1 : segments.last().toInt(&ok);
    if (!segments.isEmpty())
        segments.removeLast();
    // The last segment is dropped even when it is no number: S/MapServer/3 gives S/MapServer and
    // 3, while S/MapServer/ gives S/MapServer and -1.
    return {segments.join(QLatin1Char('/')), ok ? number : -1};
}
