/*
 * Works out where a point stands, from map-server answers to a single result. The Safety functions
 * do the geometry and the reading of features without any network, while SafetyQuery sends the
 * requests and hands them the replies. Its four lines of inquiry run side by side, fill the shared
 * m_answer in whatever order they come back, and each report to oneDone(), whose countdown decides
 * when the result is sorted and emitted. The first failure ends the whole check, and later replies
 * are then ignored.
 */
#include "domain/SafetyCheck.h"

#include "map/WebMercator.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double MeanEarthRadius = 6371008.8;
// Used as the tolerance in Web Mercator units, which stretch with latitude: at 45 degrees it is
// about 7 mm on the ground.
constexpr double OnEdgeMetres = 0.01;

QString text(const FeatureAttributes &attributes, const QString &field)
{
    const QJsonValue v = attributes.value(field);
    // A field may arrive as a number or as text. Fifteen digits keep an id such as 1234567 whole,
    // where the default six would give "1.23457e+06". A null or missing field becomes an empty
    // text.
    return v.isDouble() ? QString::number(v.toDouble(), 'g', 15) : v.toString();
}

// Latitude and longitude of a waiting area, from its fields or its geometry.
std::optional<QPointF> placeOf(const ConfigLayer &layer, const Feature &feature)
{
    bool okLat = false, okLon = false;
    const double latitude = text(feature.attributes, layer.lat).toDouble(&okLat);
    const double longitude = text(feature.attributes, layer.longitude).toDouble(&okLon);
    // Both fields must parse; one alone is dropped in favour of the geometry. The returned point
    // has longitude in x and latitude in y.
    if (okLat && okLon)
        return QPointF(longitude, latitude);
    if (feature.geometry.type != Geometry::Point)
        return std::nullopt;
    // Coordinates in any other spatial reference are passed on unchanged and are taken as degrees
    // by the callers.
    if (Geometry::isWebMercator(feature.geometry.wkid))
        return WebMercator::toGeographic(feature.geometry.point());
    return feature.geometry.point();
}

} // namespace

QString SafetyZone::classText() const
{
    return zoneClass.isDouble() ? QString::number(zoneClass.toDouble()) : zoneClass.toString();
}

namespace Safety {

double groundDistance(double latitude1, double longitude1, double latitude2, double longitude2)
{
    const double phi1 = qDegreesToRadians(latitude1), phi2 = qDegreesToRadians(latitude2);
    const double dPhi = phi2 - phi1, dLambda = qDegreesToRadians(longitude2 - longitude1);
    // The haversine formula, which stays accurate for points close together. One degree of
    // latitude comes out at about 111195 m.
    const double h = std::pow(std::sin(dPhi / 2), 2) + std::cos(phi1) * std::cos(phi2) * std::pow(std::sin(dLambda / 2), 2);
    // Rounding can push the root slightly above 1 for opposite points, and asin would then return
    // NaN.
    return 2 * MeanEarthRadius * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<NearestWaitingArea> nearestWaitingArea(const ConfigLayer &layer, const FeatureSet &areas, double latitude,
                                                     double longitude)
{
    std::optional<NearestWaitingArea> best;
    for (const Feature &feature : areas.features) {
        const std::optional<QPointF> place = placeOf(layer, feature);
        if (!place)
            continue;
        NearestWaitingArea candidate{text(feature.attributes, layer.id), text(feature.attributes, layer.title),
                                     int(std::lround(groundDistance(latitude, longitude, place->y(), place->x()))), place->y(),
                                     place->x()};
        // Distances are already rounded when compared, so 349.6 m and 350.4 m are both 350 and the
        // name decides. This keeps the choice independent of the server's feature order. The tuple
        // refers to the fields of its argument, which must outlive the comparison.
        const auto key = [](const NearestWaitingArea &a) { return std::tie(a.distanceMeters, a.name, a.id); };
        if (!best || key(candidate) < key(*best))
            best = candidate;
    }
    return best;
}

FeatureSet featuresHolding(const FeatureSet &answer, double latitude, double longitude)
{
    // Copying the whole answer keeps its other members; then just the features are filtered.
    FeatureSet holding = answer;
    holding.features.clear();
    const QPointF mercator = WebMercator::fromGeographic(longitude, latitude);
    for (const Feature &feature : answer.features) {
        // The shape is brought to the same projection as the point, so that both and the tolerance
        // share one unit.
        const Geometry shape = feature.geometry.toWebMercator();
        if (shape.containsPoint(mercator, OnEdgeMetres))
            holding.features.append(feature);
    }
    return holding;
}

void readMunicipality(const ConfigLayer &layer, const FeatureSet &answer, SafetyAnswer *out)
{
    // On the edge two municipalities share, the point lies in both: the first by name is taken.
    const Feature *first = nullptr;
    for (const Feature &feature : answer.features) {
        if (!first || text(feature.attributes, layer.title) < text(first->attributes, layer.title))
            first = &feature;
    }
    // With no municipality the three fields stay as they were; an empty areaCode later makes
    // SafetyTexts::homeLineFor() skip the place.
    if (!first)
        return;
    out->municipality = text(first->attributes, layer.title);
    out->municipalityId = text(first->attributes, layer.id);
    out->areaCode = text(first->attributes, layer.codArea);
}

void readZones(SafetyZone::Kind kind, const ConfigLayer &layer, const FeatureSet &answer, SafetyAnswer *out)
{
    for (const Feature &feature : answer.features) {
        const SafetyZone zone{kind, layer.name, feature.attributes.value(layer.type)};
        // Several polygons of one layer and class around the point give one entry. Classes are
        // compared as JSON values, so the number 2 and the text "2" count as different.
        const bool known = std::any_of(out->zones.cbegin(), out->zones.cend(), [&](const SafetyZone &z) {
            return z.layer == zone.layer && z.zoneClass == zone.zoneClass;
        });
        if (!known)
            out->zones.append(zone);
    }
}

void sortZones(QList<SafetyZone> *zones)
{
    // Replies arrive in no fixed order, so the list is sorted before it is shown. Classes compare
    // as text, which puts "10" before "2".
    std::sort(zones->begin(), zones->end(), [](const SafetyZone &a, const SafetyZone &b) {
        return std::make_pair(a.layer, a.classText()) < std::make_pair(b.layer, b.classText());
    });
}

void sortNearestFirst(QList<SearchResultsResources> *rows, double latitude, double longitude)
{
    const auto distance = [&](const SearchResultsResources &r) {
        bool okLat = false, okLon = false;
        const double lat = r.lat.toDouble(&okLat), lon = r.longitude.toDouble(&okLon);
        if (okLat && okLon)
            return groundDistance(latitude, longitude, lat, lon);
        if (r.geometry.type == Geometry::Point) {
            // Row geometries are already in Web Mercator, so unlike placeOf() there is no check of
            // the spatial reference.
            const QPointF g = WebMercator::toGeographic(r.geometry.point());
            return groundDistance(latitude, longitude, g.y(), g.x());
        }
        // Infinity sorts behind every known distance.
        return std::numeric_limits<double>::infinity();
    };
    // Each distance is computed once here, not again at every comparison of the sort.
    QList<std::pair<double, SearchResultsResources>> keyed;
    keyed.reserve(rows->size());
    for (const SearchResultsResources &r : std::as_const(*rows))
        keyed.append({distance(r), r});
    // Stability matters: rows with equal distances, including those with no known place, keep the
    // order they came in.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        (*rows)[i] = keyed.at(i).second;
}

} // namespace Safety

SafetyQuery::SafetyQuery(const QList<LayerRecord> &records, double latitude, double longitude, QObject *parent)
    : QObject(parent)
    , m_records(records)
    , m_latitude(latitude)
    , m_longitude(longitude)
{
}

QList<LayerRecord> SafetyQuery::makeRecords(const LayerConfiguration &configuration, QNetworkAccessManager *network,
                                            QObject *parent)
{
    QList<LayerRecord> records;
    for (int i = 0; i < configuration.layers.size(); ++i) {
        LayerRecord record;
        record.config = configuration.layers.at(i);
        // The other layers are still appended, without a handle, because the records are looked up
        // by their position in the configuration.
        if (i == MunicipalityLayer || i == WaitingAreaLayer || i == LandslideLayer || i == FloodLayer)
            record.layer =
                new MapServiceLayer(record.config.url, record.config.proxy, record.config.outFields(), network, parent);
        records.append(record);
    }
    return records;
}

void SafetyQuery::start()
{
    // Position 6 is the highest one used, so at least seven records are needed. This failure is
    // emitted before start() returns: connect to the signals first.
    if (m_records.size() <= FloodLayer) {
        emit failed(QStringLiteral("La configurazione non ha i livelli dei comuni e delle zone a rischio"));
        deleteLater();
        return;
    }
    // One count for each of the three polygon layers and one for the waiting areas, set before any
    // request goes out.
    m_pending = 4;
    for (int position : {MunicipalityLayer, LandslideLayer, FloodLayer})
        askPolygons(position);
    askWaitingAreas();
}

void SafetyQuery::askPolygons(int position)
{
    const LayerRecord &record = m_records.at(position);
    ServiceRequest *request =
        record.layer->pointQuery(record.config.expression, {m_longitude, m_latitude}, false, ServiceRequest::Body::Raw);
    // With this object as context, the connection ends when the query is deleted, and a late reply
    // cannot reach it.
    connect(request, &ServiceRequest::finished, this, [this, request, position] {
        FeatureSet holding;
        RequestError error;
        if (request->features(&holding, &error)) {
            polygonsArrived(position, holding);
            return;
        }
        // Other kinds of error end the check at once, since asking again for the polygons is meant
        // for a server that did answer.
        if (error.kind != RequestError::Kind::Undecodable) {
            fail(error);
            return;
        }
        // The server answered but refused the spatial query: test its polygons here.
        const LayerRecord &record = m_records.at(position);
        // This second request takes the place of the first in the count: m_pending is left alone,
        // and the position still reports once.
        ServiceRequest *all = record.layer->query(record.config.expression, true, ServiceRequest::Body::Raw);
        connect(all, &ServiceRequest::finished, this, [this, all, position] {
            FeatureSet polygons;
            RequestError error;
            if (!all->features(&polygons, &error))
                fail(error);
            else
                polygonsArrived(position, Safety::featuresHolding(polygons, m_latitude, m_longitude));
        });
    });
}

void SafetyQuery::askWaitingAreas()
{
    const LayerRecord &record = m_records.at(WaitingAreaLayer);
    ServiceRequest *request = record.layer->query(record.config.expression, true, ServiceRequest::Body::Raw);
    connect(request, &ServiceRequest::finished, this, [this, request] {
        FeatureSet areas;
        RequestError error;
        if (!request->features(&areas, &error)) {
            fail(error);
            return;
        }
        // Finding no usable waiting area is not a failure; nearest is then unset and the check
        // goes on.
        m_answer.nearest = Safety::nearestWaitingArea(m_records.at(WaitingAreaLayer).config, areas, m_latitude, m_longitude);
        oneDone();
    });
}

void SafetyQuery::polygonsArrived(int position, const FeatureSet &holding)
{
    const ConfigLayer &layer = m_records.at(position).config;
    if (position == MunicipalityLayer)
        Safety::readMunicipality(layer, holding, &m_answer);
    else
        Safety::readZones(position == FloodLayer ? SafetyZone::Kind::Flood : SafetyZone::Kind::Landslide, layer, holding,
                          &m_answer);
    oneDone();
}

void SafetyQuery::fail(const RequestError &error)
{
    // Several requests can fail, and deleteLater() lets more replies in before the object goes.
    // The flag keeps the signal to a single emission.
    if (m_failed)
        return;
    m_failed = true;
    emit failed(QStringLiteral("Server delle mappe non raggiungibile: ") + error.text);
    deleteLater();
}

void SafetyQuery::oneDone()
{
    // After a failure nothing is counted or emitted. Otherwise the calls take the count from 4 to
    // 3, 2, 1 and 0, and just the fourth goes past this line.
    if (m_failed || --m_pending > 0)
        return;
    Safety::sortZones(&m_answer.zones);
    emit finished(m_answer);
    deleteLater();
}
