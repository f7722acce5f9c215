#pragma once

#include "screens/home/HomePart.h"

#include "domain/FeatureBuild.h"
#include "domain/FeatureKind.h"
#include "domain/KindQuery.h"
#include "domain/LayerRecord.h"
#include <QtQml/qqmlregistration.h>

#include <QHash>

#include <optional>

class SharedStore;

// Critical points and the two kinds of risk zone: their queries, their layers and what an
// empty answer does to each.
class HomeRisks : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_PROPERTY(bool groupRischiOpen READ groupRischiOpen NOTIFY groupRischiChanged)
    Q_PROPERTY(double groupRischiWidth READ groupRischiWidth NOTIFY groupRischiChanged)
    Q_PROPERTY(double groupRischiHeight READ groupRischiHeight NOTIFY groupRischiChanged)
    // While a risk query runs: what is being loaded; empty otherwise.
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY queryStateChanged)
    // The failed risk query's sentence, empty when nothing failed; "Riprova" asks again.
    Q_PROPERTY(QString queryFailure READ queryFailure NOTIFY queryStateChanged)
public:
    // `layers` holds the critical-point layer and the two zone layers; a tapped point is written
    // to `store` for its details.
    HomeRisks(HomeFrame &frame, SharedStore &store, const QHash<FeatureKind, GraphicsLayer *> &layers, QObject *parent);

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

    // The risk-menu picture and the menu's close button: a menu at full width closes, any
    // other opens (the layout animates the scale over 500 ms).
    Q_INVOKABLE void openRischi(double currentScale);
    Q_INVOKABLE void btnCloseGroupRischi_clickHandler(double currentScale) { openRischi(currentScale); }
    // The three buttons side by side, with room for the close button.
    Q_INVOKABLE void groupRischi_creationCompleteHandler(double width1, double width2, double width3, double puntiCriticiHeight);
    bool groupRischiOpen() const { return m_groupRischiOpen; }
    double groupRischiWidth() const { return m_groupRischiWidth; }
    double groupRischiHeight() const { return m_groupRischiHeight; }

    Q_INVOKABLE void btnPuntiCritici_clickHandler();
    Q_INVOKABLE void btnZoneRisAllagamento_clickHandler();
    Q_INVOKABLE void btnZoneRisFrana_clickHandler();
    void graphicPuntiCriticiClick(const SearchResultPuntiCritici &record);
    Q_INVOKABLE void riprova();
    Q_INVOKABLE void dismissFailure();

    QString loadingText() const;
    QString queryFailure() const;
    bool running(FeatureKind kind) const { return m_latest.contains(kind); }

    static constexpr int MenuAnimationMs = 500;

signals:
    // A button glows from the tap that shows its layer until its layer goes.
    void glowWanted(const QString &button, bool on);
    void groupRischiChanged();
    void queryStateChanged();

private:
    void runQuery(FeatureKind kind, const QString &defaultPicture);
    void onBuilt(FeatureKind kind, const BuildResult &result);
    void onEmpty(FeatureKind kind);
    void onFailed(FeatureKind kind);
    // Only the latest query of a kind counts, and only for the municipality still chosen.
    bool takeAnswer(const KindQuery::Ask &ask, quint64 serial);
    // Graphics drawn for another municipality count as none.
    bool holdsChosen(FeatureKind kind);
    void dropRiskLayer(FeatureKind kind);
    void zoneClick(FeatureKind kind, const QString &topic);
    void query(FeatureKind kind);
    void clearAllGraphic();
    static QString glowButton(FeatureKind kind);

    SharedStore &m_store;
    QHash<FeatureKind, GraphicsLayer *> m_layers;
    QList<LayerRecord> m_records;
    QHash<FeatureKind, bool> m_firstQuery;
    bool m_groupRischiOpen = false;
    double m_groupRischiWidth = 0;
    double m_groupRischiHeight = 0;
    quint64 m_serial = 0;
    QHash<FeatureKind, quint64> m_latest;   // the query of each kind whose answer is awaited
    QHash<FeatureKind, QString> m_drawnFor; // the municipality each layer's graphics are of
    std::optional<FeatureKind> m_failed;
};
