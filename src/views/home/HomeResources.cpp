/*
 * Queries a resource kind for the chosen municipality, then puts the answer on a layer and in the
 * result list. queryFeaturesResource notes the kind and its text, and runQuery starts a KindQuery
 * whose signals lead to onBuilt, to onEmpty or just to lowering the busy indicator. The kinds
 * share one first-query flag and one result list. setRecords has to come first, since a kind
 * without a record is not queried.
 */
#include "views/home/HomeResources.h"

#include "core/Allodra.h"
#include "domain/KindQuery.h"
#include "views/home/HomeFrame.h"
#include "views/home/LayerRecords.h"
#include "views/home/StoredChoice.h"

HomeResources::HomeResources(HomeFrame &frame, const QHash<FeatureKind, GraphicsLayer *> &layers, QObject *parent)
    : HomePart(frame, parent)
    , m_layers(layers)
{
    // The handler expects each graphic's attributes to hold a SearchResultsResources; any other
    // content would arrive as a default record.
    for (GraphicsLayer *layer : std::as_const(m_layers))
        layer->setTapHandler([this](const Graphic &g) { emit graphicResourceTapped(g.attributes.value<SearchResultsResources>()); });
}

void HomeResources::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(QStringLiteral("clearAllGraphic"), this, QStringLiteral("clearAllGraphic"),
                         [this](const BusEvent &) { clearAllGraphic(); });
}

void HomeResources::clearAllGraphic()
{
    // value() gives null for an absent key, so the constructor's hash must contain both kinds.
    for (FeatureKind k : {FeatureKind::CentroDiComando, FeatureKind::AreaDiAttesa}) {
        m_layers.value(k)->clear();
        m_layers.value(k)->setVisible(false);
    }
    m_firstQuery = true;
}

void HomeResources::clearResourceLayers()
{
    for (GraphicsLayer *layer : std::as_const(m_layers))
        layer->clear();
}

void HomeResources::onMunicipalityZoomed()
{
    m_layers.value(FeatureKind::AreaDiAttesa)->setVisible(false);
    m_layers.value(FeatureKind::CentroDiComando)->setVisible(false);
    removeAllGlows();
}

void HomeResources::setGlow(const QString &button, bool on)
{
    // Leaves early when nothing changes, so glowChanged is emitted only for a real change.
    if (on == m_glow.contains(button))
        return;
    if (on)
        m_glow.insert(button);
    else
        m_glow.remove(button);
    emit glowChanged();
}

void HomeResources::removeAllGlows()
{
    if (m_glow.isEmpty())
        return;
    m_glow.clear();
    emit glowChanged();
}

void HomeResources::setBusyIndicatorListVisible(bool visible)
{
    if (m_busyIndicatorListVisible == visible)
        return;
    m_busyIndicatorListVisible = visible;
    emit busyIndicatorListChanged();
}

// Removes every "_Big": "area_Big.png" becomes "area.png".
QString HomeResources::defaultResourcePicture(const QString &buttonPicture)
{
    QString picture = buttonPicture;
    return picture.remove(QStringLiteral("_Big"));
}

void HomeResources::queryFeaturesResource(int position, const QString &kindText)
{
    FeatureKind kind;
    // Leaves before the current kind and text are touched, so a wrong position does not disturb
    // the latest query.
    if (!FeatureKinds::fromPosition(position, &kind) || !FeatureKinds::isResource(kind))
        return;
    m_currentResourceSelected = kindText;
    m_currentResourceKind = kind;
    QString picture;
    if (kind == FeatureKind::AssociazioniDiVolontariato)
        picture = m_frame.pictureOf(QStringLiteral("btnAssocDiVolontariato"));
    else
        picture = defaultResourcePicture(m_frame.pictureOf(kind == FeatureKind::AreaDiAttesa ? QStringLiteral("btnResource1")
                                                                                              : QStringLiteral("btnResource2")));
    runQuery(kind, picture);
}

void HomeResources::runQuery(FeatureKind kind, const QString &defaultPicture)
{
    const LayerRecord *record = recordAt(m_records, FeatureKinds::position(kind));
    if (!record)
        return;
    // Copied for the retry, because another query may change the member before this answer comes.
    const QString kindText = m_currentResourceSelected;
    auto *query = new KindQuery(kind, *record, m_frame.choice().resIdComuneSelezionato, defaultPicture, this);
    connect(query, &KindQuery::built, this, &HomeResources::onBuilt);
    connect(query, &KindQuery::empty, this, [this, kind, kindText] { onEmpty(FeatureKinds::position(kind), kindText); });
    // A failure lowers the indicator only; earlier results and graphics stay.
    connect(query, &KindQuery::failed, this, [this] { setBusyIndicatorListVisible(false); });
    query->start();
}

void HomeResources::onBuilt(const BuildResult &result)
{
    // A resource answer goes to the kind of the latest resource query.
    clearResourceLayers();
    // Results and graphics are replaced together, and the signal comes last so that listeners read
    // the new list.
    m_resourceResults.clear();
    for (const BuiltFeature &f : result.features)
        m_resourceResults.append(f.record.value<SearchResultsResources>());
    m_layers.value(m_currentResourceKind)->add(result.graphics());
    setBusyIndicatorListVisible(false);
    emit resourceResultsChanged();
}

void HomeResources::onEmpty(int position, const QString &kindText)
{
    if (m_firstQuery) {
        // Lowered before asking again: a second empty answer then starts no third query.
        // clearAllGraphic or setFirstQuery raises the flag again.
        m_firstQuery = false;
        queryFeaturesResource(position, kindText);
    }
    setBusyIndicatorListVisible(false);
    m_frame.openAlertResourceNotFound();
}
