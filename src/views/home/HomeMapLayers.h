#pragma once

#include "map/MapModel.h"
#include "views/home/HomePart.h"
#include "domain/FeatureBuild.h"

#include <QHash>
#include <QSet>

// The map and its seven overlay layers, the kinds' queries with their empty-answer rules,
// and the location service.
class HomeMapLayers : public HomePart
{
    Q_OBJECT
public:
    explicit HomeMapLayers(BasicMapHomeView &view);

    // The base map of the settings' map server; called when the view has its services.
    void initialise();
    void registerBusListeners(EventBus &bus) override;
    void checkLocationService();
    // Puts the seven layers on the map in drawing order.
    void addLayers();
    void clearResourceLayers();
    void clearAllGraphic();

    MapModel *map() const { return m_map; }
    GraphicsLayer *layer(FeatureKind kind) const { return m_layers.value(kind); }

    // Queries of the kinds at positions 1 to 6, narrowed to the current municipality.
    void queryFeaturesResource(int position, const QString &kindText);
    void queryFeaturesPuntiCritici(int position);
    void queryFeaturesZoneRiscFrana(int position);
    void queryFeaturesZoneRiscAllagamento(int position);

    // First-query flags of the kinds that have one.
    bool firstQuery(FeatureKind kind) const;
    void setFirstQuery(FeatureKind kind, bool armed);
    // The municipality zoom re-arms both zone kinds.
    void rearmZones();

    // Glow of the resource and risk buttons, by control name.
    bool hasGlow(const QString &button) const { return m_glow.contains(button); }
    void setGlow(const QString &button, bool on);
    void removeAllGlows();

    bool busyIndicatorListVisible() const { return m_busyIndicatorListVisible; }
    void setBusyIndicatorListVisible(bool visible);
    const QList<SearchResultsResources> &resourceResults() const { return m_resourceResults; }
    QString currentResourceSelected() const { return m_currentResourceSelected; }

    static QString defaultResourcePicture(const QString &buttonPicture);

signals:
    void resourceResultsChanged();
    void busyIndicatorListChanged();
    void glowChanged();
    // Taps on resource and critical-point symbols, with the graphic's record.
    void graphicResourceTapped(const SearchResultsResources &record);
    void graphicPuntiCriticiTapped(const SearchResultPuntiCritici &record);

private:
    void runQuery(FeatureKind kind, const QString &defaultPicture);
    void onBuilt(FeatureKind kind, const BuildResult &result);
    void onEmpty(FeatureKind kind, int position, const QString &kindText);
    void dropRiskLayer(FeatureKind kind);
    static QString glowButton(FeatureKind kind);

    MapModel *m_map;
    QHash<FeatureKind, GraphicsLayer *> m_layers;
    QHash<FeatureKind, bool> m_firstQuery;
    QSet<QString> m_glow;
    bool m_busyIndicatorListVisible = false;
    QList<SearchResultsResources> m_resourceResults;
    QString m_currentResourceSelected;
    FeatureKind m_currentResourceKind = FeatureKind::AreaDiAttesa;
};
