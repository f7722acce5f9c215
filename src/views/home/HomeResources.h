#pragma once

#include "views/home/HomePart.h"

#include <QtQml/qqmlregistration.h>
#include "domain/FeatureBuild.h"
#include "domain/FeatureKind.h"
#include "domain/LayerRecord.h"

#include <QHash>
#include <QSet>

// The emergency resources of the chosen municipality: the queries of the three resource kinds,
// their results and layers, and the glow of the resource and risk buttons.
class HomeResources : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    // `layers` holds the three resource layers.
    HomeResources(HomeFrame &frame, const QHash<FeatureKind, GraphicsLayer *> &layers, QObject *parent);

    void registerBusListeners(EventBus &bus) override;
    void setRecords(const QList<LayerRecord> &records) { m_records = records; }

    // Queries of the kinds at positions 1 to 3, narrowed to the current municipality.
    void queryFeaturesResource(int position, const QString &kindText);
    void clearResourceLayers();
    // The municipality zoom hides the waiting areas and command centres and every glow.
    void onMunicipalityZoomed();

    // The first-query flag the three kinds share.
    bool firstQuery() const { return m_firstQuery; }
    void setFirstQuery(bool armed) { m_firstQuery = armed; }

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
    // A tap on a resource symbol, with the graphic's record.
    void graphicResourceTapped(const SearchResultsResources &record);

private:
    void runQuery(FeatureKind kind, const QString &defaultPicture);
    void onBuilt(const BuildResult &result);
    void onEmpty(int position, const QString &kindText);
    void clearAllGraphic();

    QHash<FeatureKind, GraphicsLayer *> m_layers;
    QList<LayerRecord> m_records;
    bool m_firstQuery = true;
    QSet<QString> m_glow;
    bool m_busyIndicatorListVisible = false;
    QList<SearchResultsResources> m_resourceResults;
    QString m_currentResourceSelected;
    FeatureKind m_currentResourceKind = FeatureKind::AreaDiAttesa;
};
