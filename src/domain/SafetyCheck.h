#pragma once

#include "domain/LayerRecord.h"
#include "domain/SearchResults.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>

// A risk zone a point stands in: the zone layer's name in the configuration and the zone's class.
struct SafetyZone
{
    enum class Kind { Landslide, Flood };
    Kind kind = Kind::Flood;
    QString layer;
    QJsonValue zoneClass; // as the layer gives it: "R2", or 2

    // "2", "R2": the class as a person reads it.
    QString classText() const;
};

struct NearestWaitingArea
{
    QString id;
    QString name;
    int distanceMeters = 0;
    double latitude = 0;
    double longitude = 0;
};

// Where one point stands: its municipality (none outside every boundary), the flood and landslide
// zones it lies in, sorted by layer then class, and the nearest waiting area of the service area.
struct SafetyAnswer
{
    QString municipality;
    QString municipalityId;
    QString areaCode;
    QList<SafetyZone> zones;
    std::optional<NearestWaitingArea> nearest;
};

namespace Safety {

// Great-circle distance in metres on the mean Earth sphere.
double groundDistance(double latitude1, double longitude1, double latitude2, double longitude2);

// The nearest of a waiting-area answer's features, by ground distance; equal distances (to the
// metre) go to the name first in order, then the id. Coordinates come from the layer's
// latitude and longitude fields, else from the feature's geometry; features with neither are
// left out.
std::optional<NearestWaitingArea> nearestWaitingArea(const ConfigLayer &layer, const FeatureSet &areas, double latitude,
                                                     double longitude);

// The features of an answer whose polygon holds the point (geographic), tested here: for a map
// server that does not take spatial queries. Within a centimetre of an edge counts as inside.
FeatureSet featuresHolding(const FeatureSet &answer, double latitude, double longitude);

// The municipality and zones read from the answers of the three polygon layers.
void readMunicipality(const ConfigLayer &layer, const FeatureSet &answer, SafetyAnswer *out);
void readZones(SafetyZone::Kind kind, const ConfigLayer &layer, const FeatureSet &answer, SafetyAnswer *out);
void sortZones(QList<SafetyZone> *zones);

// Resource rows nearest first from a geographic point, by ground distance; rows whose place is
// not known keep their order after the others.
void sortNearestFirst(QList<SearchResultsResources> *rows, double latitude, double longitude);

} // namespace Safety

// Asks the map server where one point stands: a spatial query on the municipality layer and on
// the two zone layers, and the waiting areas for the nearest one. A layer whose server refuses
// the spatial query is asked for its polygons, and the point is tested against them here.
// Emits one of its two signals once, then deletes itself later.
class SafetyQuery : public QObject
{
    Q_OBJECT
public:
    // The records by position, as the configuration gives them (0, 1, 5 and 6 are used).
    SafetyQuery(const QList<LayerRecord> &records, double latitude, double longitude, QObject *parent = nullptr);

    void start();

    // The records by position for a configuration: map-service handles (owned by `parent`)
    // only for the four layers a check asks, since each handle fetches its description.
    static QList<LayerRecord> makeRecords(const LayerConfiguration &configuration, QNetworkAccessManager *network,
                                          QObject *parent);

    static constexpr int MunicipalityLayer = 0;
    static constexpr int WaitingAreaLayer = 1;
    static constexpr int LandslideLayer = 5;
    static constexpr int FloodLayer = 6;

signals:
    void finished(const SafetyAnswer &answer);
    void failed(const QString &error);

private:
    void askPolygons(int position);
    void askWaitingAreas();
    void polygonsArrived(int position, const FeatureSet &holding);
    void fail(const RequestError &error);
    void oneDone();

    QList<LayerRecord> m_records;
    double m_latitude;
    double m_longitude;
    SafetyAnswer m_answer;
    int m_pending = 0;
    bool m_failed = false;
};
