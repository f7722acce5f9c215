#pragma once

#include "screens/home/HomePart.h"

#include "domain/FeatureBuild.h"
#include "domain/FeatureKind.h"
#include "domain/KindQuery.h"
#include "domain/LayerRecord.h"
#include "screens/home/ButtonGlows.h"
#include "screens/home/ResourceListModel.h"
#include <QtQml/qqmlregistration.h>

#include <QHash>

#include <optional>

class MapModel;
class SharedStore;

// The emergency resources of the chosen municipality: the resource menu and result panel,
// the queries of the three resource kinds, their layers and list, and the glow of the
// resource and risk buttons.
class HomeResources : public HomePart
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home view")
    Q_PROPERTY(ButtonGlows glows READ glows NOTIFY glowChanged)
    Q_PROPERTY(bool busyIndicatorList READ busyIndicatorListVisible NOTIFY busyIndicatorListChanged)
    Q_PROPERTY(QString iconResourceSelected READ iconResourceSelected NOTIFY panelChanged)
    Q_PROPERTY(QString lblResource READ lblResource NOTIFY panelChanged)
    Q_PROPERTY(ResourceListModel *searchResultDGResource READ searchResultDGResource CONSTANT)
    // The failed query's sentence for the panel, empty when nothing failed; "Riprova" asks again.
    Q_PROPERTY(QString queryFailure READ queryFailure NOTIFY queryFailureChanged)
public:
    // `layers` holds the three resource layers; `map` is where a row tap centres. A place's details
    // are announced on `bus`; the position and the place opened are read and written in `store`.
    HomeResources(HomeFrame &frame, SharedStore &store, EventBus &bus, const QHash<FeatureKind, GraphicsLayer *> &layers,
                  MapModel *map, QObject *parent);

    void registerBusListeners(EventBus &bus) override;
    void setRecords(const QList<LayerRecord> &records) { m_records = records; }

    Q_INVOKABLE void btnResource1_clickHandler();
    Q_INVOKABLE void btnResource2_clickHandler();
    Q_INVOKABLE void btnAssocDiVolontariato_clickHandler();
    Q_INVOKABLE void btnResource3_clickHandler();
    Q_INVOKABLE void closeSearchResourceGroup_clickHandler();
    // A tap on a row of the list.
    Q_INVOKABLE void clickSearchResourceResult(int row);
    // The info button of a row: the details open, and the tap counts as a tap on the row.
    Q_INVOKABLE void infoSearchResourceResult(int row);
    // The panel's "Riprova": the failed kind is asked for again.
    Q_INVOKABLE void riprova();
    void graphicResourceClick(const SearchResultsResources &record);
    // "id%title%lat%long%kind", the payload of the bus event.
    void showResourceInfo(const QString &payload);

    // Queries of the kinds at positions 1 to 3, narrowed to the current municipality.
    void queryFeaturesResource(int position, const QString &kindText);
    // Empties the three layers; an answer still on its way is dropped.
    void clearResourceLayers();
    // The municipality zoom hides the waiting areas and command centres and every glow.
    void onMunicipalityZoomed();

    // The first-query flag the three kinds share.
    bool firstQuery() const { return m_firstQuery; }
    void setFirstQuery(bool armed) { m_firstQuery = armed; }

    // Glow of the resource and risk buttons, by control name.
    bool hasGlow(const QString &button) const { return m_glows.on.contains(button); }
    void setGlow(const QString &button, bool on);
    void removeAllGlows();
    ButtonGlows glows() const { return m_glows; }

    bool busyIndicatorListVisible() const { return m_busyIndicatorListVisible; }
    void setBusyIndicatorListVisible(bool visible);
    const QList<SearchResultsResources> &resourceResults() const { return m_list->records(); }
    ResourceListModel *searchResultDGResource() const { return m_list; }
    QString currentResourceSelected() const { return m_currentResourceSelected; }
    QString iconResourceSelected() const { return m_iconResourceSelected; }
    QString lblResource() const { return m_lblResource; }
    QString queryFailure() const { return m_queryFailure; }
    // The query whose answer the panel and layers wait for, if any.
    const std::optional<KindQuery::Ask> &wanted() const { return m_wanted; }

    static QString defaultResourcePicture(const QString &buttonPicture);
    static constexpr double RowScale = 2000;

signals:
    void resourceResultsChanged();
    void busyIndicatorListChanged();
    void glowChanged();
    void panelChanged();
    void queryFailureChanged();
    // The reset button: the map goes back to the municipality's extent.
    void municipalityExtentWanted();

private:
    void pointResource(int row, bool openAssociation);
    void openPanel(const QString &heading, const QString &button);
    void queryOneKind(FeatureKind kind, FeatureKind other, const QString &button, const QString &otherButton);
    void runQuery(FeatureKind kind, const QString &defaultPicture);
    void onBuilt(const KindQuery::Ask &ask, const BuildResult &result);
    void onEmpty(const KindQuery::Ask &ask, const QString &kindText);
    void onFailed(const KindQuery::Ask &ask);
    // An answer counts only while the panel still waits for what it was asked for.
    bool stillWanted(const KindQuery::Ask &ask) const;
    // Nothing is waited for any more: late answers are dropped.
    void forgetWanted();
    void setQueryFailure(const QString &text);
    // The kind's layer shows, or is about to show, symbols: a tap takes them away.
    bool kindShown(FeatureKind kind) const;
    void hideMapKinds();
    void emptyLayers();
    void clearAllGraphic();
    GraphicsLayer *layer(FeatureKind kind) const { return m_layers.value(kind); }

    SharedStore &m_store;
    EventBus &m_bus;
    QHash<FeatureKind, GraphicsLayer *> m_layers;
    MapModel *m_map;
    QList<LayerRecord> m_records;
    bool m_firstQuery = true;
    ButtonGlows m_glows;
    bool m_busyIndicatorListVisible = false;
    ResourceListModel *m_list;
    QString m_currentResourceSelected;
    FeatureKind m_currentResourceKind = FeatureKind::AreaDiAttesa;
    QString m_iconResourceSelected;
    QString m_lblResource;
    std::optional<KindQuery::Ask> m_wanted;
    QString m_queryFailure;
};
