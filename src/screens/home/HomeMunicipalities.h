#pragma once

#include "domain/LayerRecord.h"
#include "map/FeatureSet.h"
#include "map/LayerDescription.h"
#include "screens/home/HomePart.h"
#include "screens/shared/ComuniModel.h"

#include <QRectF>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class GraphicsLayer;
class MapModel;
class SharedStore;

// The municipality boundaries, the list to choose from and the zoom to the chosen one.
class HomeMunicipalities : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_PROPERTY(ComuniModel *arrComuni READ comuniModel CONSTANT)
public:
    // The list to choose from is shared through `store`; the last boundaries are kept in `dataDir`.
    HomeMunicipalities(HomeFrame &frame, SharedStore &store, const QString &dataDir, MapModel *map, GraphicsLayer *comuni,
                       QObject *parent);

    void registerBusListeners(EventBus &bus) override;
    // The configuration has been read ahead of the view: the municipality query leaves, its
    // answer waits for onLayersRead.
    void onLayersPrepared(const QList<LayerRecord> &records);
    // The configuration has been read: the municipality query starts, unless it already has.
    void onLayersRead(const QList<LayerRecord> &records);
    // The map has loaded: an answer that came before is handled now, later ones at once.
    void onMapLoaded();

    // The municipality query; false with the reason when there is no layer at position 0.
    bool queryFeaturesComuni(QString *error = nullptr);
    // Builds boundaries and list; false with the reason when a feature cannot be built.
    bool createSearchComuniResults(const FeatureSet &answer, QString *error);
    // Title "ALLODRA - " and the stored name; the map moves to the last boundary of that name.
    void zoomComune();
    void currentZoomComune();
    // Takes the list from the shared store, when it holds one, as the drop-down is created.
    Q_INVOKABLE void ddListSelectComnune_creationCompleteHandler();
    Q_INVOKABLE void ddListSelectComnune_valueCommitHandler(int index);

    QVariantList arrComuni() const { return m_arrComuni; }
    ComuniModel *comuniModel() const { return m_model; }
    QRectF municipalityExtent() const { return m_municipalityExtent; }
    bool firstSearchComuni() const { return _firstSearchComuni; }
    int emptyRetries() const { return m_emptyRetries; }
    bool retryPending() const { return m_retryTimer.isActive(); }
    // Sorts by `desc` as an Italian dictionary does: accents and case next to their letters.
    static void sortComuni(QVariantList &list);

    // New queries after empty answers, and the pause before each.
    static constexpr int MaxEmptyRetries = 3;
    static constexpr int RetryPauseMs = 1000;
    static const QString TextQueryFailed;
    static const QString TextBuildFailed;

signals:
    void arrComuniChanged();
    // The map has moved to the stored municipality (or to none): its layers start again.
    void municipalityZoomed();
    // A new choice: the next registration is an update, then push authorisation runs.
    void registrationUpdateWanted();

private:
    struct Query;
    void sendQuery(bool held);
    void finishQuery(Query &query);
    void onAnswer(const FeatureSet &answer);
    void onQueryFailed();

    SharedStore &m_store;
    QString m_dataDir;
    MapModel *m_map;
    GraphicsLayer *m_comuni;
    QList<LayerRecord> m_records;
    QVariantList m_arrComuni;
    ComuniModel *m_model;
    QRectF m_municipalityExtent;
    bool _firstSearchComuni = true;
    int m_emptyRetries = 0;
    QTimer m_retryTimer;
    bool m_mapLoaded = false;
    std::shared_ptr<Query> m_query;                      // the last query sent
    std::optional<FeatureSet> m_pending;                 // an answer that came before the map had loaded
    std::optional<LayerDescription> m_storedDescription; // of the kept answer, once drawn from it
};
