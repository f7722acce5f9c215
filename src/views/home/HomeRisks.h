#pragma once

#include "views/home/HomePart.h"

#include <QtQml/qqmlregistration.h>
#include "domain/FeatureBuild.h"
#include "domain/FeatureKind.h"
#include "domain/LayerRecord.h"

#include <QHash>

// Critical points and the two kinds of risk zone: their queries, their layers and what an
// empty answer does to each.
class HomeRisks : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
public:
    // `layers` holds the critical-point layer and the two zone layers.
    HomeRisks(HomeFrame &frame, const QHash<FeatureKind, GraphicsLayer *> &layers, QObject *parent);

    void registerBusListeners(EventBus &bus) override;
    void setRecords(const QList<LayerRecord> &records) { m_records = records; }

    // Queries of the kinds at positions 4 to 6, narrowed to the current municipality.
    void queryFeaturesPuntiCritici(int position);
    void queryFeaturesZoneRiscFrana(int position);
    void queryFeaturesZoneRiscAllagamento(int position);

    bool firstQuery(FeatureKind kind) const { return m_firstQuery.value(kind); }
    void setFirstQuery(FeatureKind kind, bool armed) { m_firstQuery.insert(kind, armed); }
    // The municipality zoom re-arms both zone kinds.
    void rearmZones();

signals:
    // The kind's button stops glowing once its layer is dropped.
    void glowOff(const QString &button);
    // A tap on a critical-point symbol, with the graphic's record.
    void graphicPuntiCriticiTapped(const SearchResultPuntiCritici &record);

private:
    void runQuery(FeatureKind kind, const QString &defaultPicture);
    void onBuilt(FeatureKind kind, const BuildResult &result);
    void onEmpty(FeatureKind kind);
    void dropRiskLayer(FeatureKind kind);
    void clearAllGraphic();
    static QString glowButton(FeatureKind kind);

    QHash<FeatureKind, GraphicsLayer *> m_layers;
    QList<LayerRecord> m_records;
    QHash<FeatureKind, bool> m_firstQuery;
};
