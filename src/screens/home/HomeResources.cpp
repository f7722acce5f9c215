/*
 * Runs the resource panel: a button tap prepares panel, glows and layers, then
 * queryFeaturesResource picks the kind and runQuery sends a KindQuery. The ask is kept in
 * m_wanted, and each answer is checked against it before it may touch the list, the layers or the
 * messages. Forgetting m_wanted is therefore how a pending query is abandoned; the query itself is
 * not stopped. Row taps, symbol taps and bus events lead to showResourceInfo, which writes the
 * destination to the store before the details open.
 */
#include "screens/home/HomeResources.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "domain/SafetyCheck.h"

#include "core/EventBus.h"
#include "core/Payload.h"
#include "core/SharedStore.h"
#include "domain/KindQuery.h"
#include "domain/RouteDestination.h"
#include "domain/StoredChoice.h"
#include "map/MapModel.h"
#include "map/WebMercator.h"
#include "screens/home/HomeFrame.h"
#include "screens/home/LayerRecords.h"
#include "screens/home/MapQueryTexts.h"

namespace {

// Resource1 and Resource2 serve both as keys of the glow set and as names given to the frame's
// pictureOf, so the spelling must agree in both places.
const QString Resource1 = QStringLiteral("btnResource1");
const QString Resource2 = QStringLiteral("btnResource2");
const QString Resource3 = QStringLiteral("btnResource3");
const QString Associations = QStringLiteral("btnAssocDiVolontariato");
const QString MenuOpen = QStringLiteral("SearchResourceMenuOpen");
const QString ResultsOpen = QStringLiteral("SearchResourceOpen");

// The payload keeps its fields apart even when a record has none set.
QString filled(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The order id, title, latitude, longitude, kind is the one showResourceInfo reads back by
// position; change both together.
QString infoPayload(const SearchResultsResources &r)
{
    const RouteDestination to = RouteDestination::of(r);
    return Payload::resourceInformation(filled(r.id), filled(r.title), to.latitude, to.longitude, filled(r.tipologia));
}

} // namespace

// The layers must include all three resource kinds: layer() returns null for a missing one, and
// the handlers use its result unchecked.
HomeResources::HomeResources(HomeFrame &frame, SharedStore &store, EventBus &bus,
                             const QHash<FeatureKind, GraphicsLayer *> &layers, MapModel *map, QObject *parent)
    : HomePart(frame, parent)
    , m_store(store)
    , m_bus(bus)
    , m_layers(layers)
    , m_map(map)
    , m_list(new ResourceListModel(this))
{
    // One handler serves all the layers because each symbol carries its own record in its
    // attributes.
    for (GraphicsLayer *l : std::as_const(m_layers))
        l->setTapHandler([this](const Graphic &g) { graphicResourceClick(g.attributes.value<SearchResultsResources>()); });
}

void HomeResources::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(BusEvents::clearAllGraphic, this, BusEvents::clearAllGraphic,
                         [this](const BusEvent &) { clearAllGraphic(); });
    bus.addEventListener(BusEvents::showResourceInfo, this, BusEvents::showResourceInfo,
                         [this](const BusEvent &e) { showResourceInfo(e.payload); });
}

// Clears only the two kinds drawn on the map, and arms the repeat after an empty answer again.
void HomeResources::clearAllGraphic()
{
    for (FeatureKind k : {FeatureKind::CentroDiComando, FeatureKind::AreaDiAttesa}) {
        layer(k)->clear();
        layer(k)->setVisible(false);
    }
    m_firstQuery = true;
    forgetWanted();
}

// Visibility stays as it was; only the contents and the awaited answer go.
void HomeResources::clearResourceLayers()
{
    for (GraphicsLayer *l : std::as_const(m_layers))
        l->clear();
    forgetWanted();
}

// Unlike clearResourceLayers, this keeps m_wanted, so onBuilt can call it while handling the
// awaited answer.
void HomeResources::emptyLayers()
{
    for (GraphicsLayer *l : std::as_const(m_layers))
        l->clear();
}

// With m_wanted empty, stillWanted refuses every late answer. The busy sign must be lowered here,
// since a refused answer returns before lowering it.
void HomeResources::forgetWanted()
{
    m_wanted.reset();
    setBusyIndicatorListVisible(false);
    setQueryFailure(QString());
}

// The municipality is compared with the current choice as well: an answer for the previous one is
// refused even if no new query has replaced m_wanted.
bool HomeResources::stillWanted(const KindQuery::Ask &ask) const
{
    return m_wanted && *m_wanted == ask && ask.municipalityId == m_frame.choice().resIdComuneSelezionato;
}

void HomeResources::setQueryFailure(const QString &text)
{
    if (m_queryFailure == text)
        return;
    m_queryFailure = text;
    emit queryFailureChanged();
}

// An empty visible layer counts as shown only while its own query is running. After a failure or
// an empty answer the next tap thus asks again instead of taking the kind away.
bool HomeResources::kindShown(FeatureKind kind) const
{
    if (!layer(kind)->isVisible())
        return false;
    return layer(kind)->count() > 0 || (m_wanted && m_wanted->kind == kind && m_busyIndicatorListVisible);
}

// A cleared layer left visible would make the next tap on its button take nothing away.
void HomeResources::hideMapKinds()
{
    for (FeatureKind k : {FeatureKind::AreaDiAttesa, FeatureKind::CentroDiComando}) {
        layer(k)->clear();
        layer(k)->setVisible(false);
    }
}

// The symbols are hidden but not cleared. A hidden layer does not count as shown, so the next tap
// on its button starts a new query.
void HomeResources::onMunicipalityZoomed()
{
    layer(FeatureKind::AreaDiAttesa)->setVisible(false);
    layer(FeatureKind::CentroDiComando)->setVisible(false);
    removeAllGlows();
}

// Setting the state a button already has emits nothing, so callers can set glows without checking
// first.
void HomeResources::setGlow(const QString &button, bool on)
{
    if (on == m_glows.on.contains(button))
        return;
    if (on)
        m_glows.on.insert(button);
    else
        m_glows.on.remove(button);
    emit glowChanged();
}

void HomeResources::removeAllGlows()
{
    if (m_glows.on.isEmpty())
        return;
    m_glows.on.clear();
    emit glowChanged();
}

void HomeResources::setBusyIndicatorListVisible(bool visible)
{
    if (m_busyIndicatorListVisible == visible)
        return;
    m_busyIndicatorListVisible = visible;
    emit busyIndicatorListChanged();
}

// Works on a copy because remove() changes its string in place. For example, "area_Big.png"
// becomes "area.png"; a name without "_Big" comes back unchanged.
QString HomeResources::defaultResourcePicture(const QString &buttonPicture)
{
    QString picture = buttonPicture;
    return picture.remove(QStringLiteral("_Big"));
}

void HomeResources::btnResource1_clickHandler()
{
    queryOneKind(FeatureKind::AreaDiAttesa, FeatureKind::CentroDiComando, Resource1, Resource2);
}

void HomeResources::btnResource2_clickHandler()
{
    queryOneKind(FeatureKind::CentroDiComando, FeatureKind::AreaDiAttesa, Resource2, Resource1);
}

// Waiting areas and command centres: a second tap while the kind shows takes it off the map.
void HomeResources::queryOneKind(FeatureKind kind, FeatureKind other, const QString &button, const QString &otherButton)
{
    // The other kind is hidden before the toggle test, so it leaves the map whether this tap shows
    // or removes its own kind.
    layer(other)->setVisible(false);
    if (kindShown(kind)) {
        layer(kind)->setVisible(false);
        setGlow(button, false);
        layer(kind)->clear();
        m_list->clear();
        // Without this, an answer still on its way would put the symbols and rows back after the
        // tap removed them.
        forgetWanted();
        emit resourceResultsChanged();
        return;
    }
    const bool waiting = kind == FeatureKind::AreaDiAttesa;
    // Each fresh request may be repeated once if its answer is empty; see onEmpty.
    m_firstQuery = true;
    m_list->clear();
    openPanel(waiting ? QStringLiteral("Aree Di Attesa") : QStringLiteral("Centri Di Comando"), button);
    setGlow(otherButton, false);
    setGlow(Resource3, false);
    setGlow(button, true);
    layer(kind)->clear();
    const QString kindText = FeatureKinds::kindText(kind);
    queryFeaturesResource(FeatureKinds::position(kind), kindText);
    m_frame.setStatusTopic(waiting ? kindText : QString());
    layer(kind)->setVisible(true);
}

// There is no toggle here: each tap empties the list and asks again.
void HomeResources::btnAssocDiVolontariato_clickHandler()
{
    hideMapKinds();
    setGlow(Resource1, false);
    setGlow(Resource2, false);
    m_list->clear();
    openPanel(QStringLiteral("Ass. Di Volontariato"), Associations);
    const QString kindText = FeatureKinds::kindText(FeatureKind::AssociazioniDiVolontariato);
    queryFeaturesResource(FeatureKinds::position(FeatureKind::AssociazioniDiVolontariato), kindText);
    // Associations have no place on the map: they show in the list only.
    layer(FeatureKind::AssociazioniDiVolontariato)->setVisible(false);
    m_frame.setStatusTopic(kindText);
}

void HomeResources::btnResource3_clickHandler()
{
    hideMapKinds();
    setGlow(Resource1, false);
    setGlow(Resource2, false);
    m_firstQuery = true;
    m_list->clear();
    // Drops the pending answer too, so it cannot refill the list after the reset.
    forgetWanted();
    emit resourceResultsChanged();
    m_frame.setState(QStringLiteral("Base"));
    emit municipalityExtentWanted();
}

// Callers empty the list first, so the signal sent here makes the panel show no old rows under the
// new heading.
void HomeResources::openPanel(const QString &heading, const QString &button)
{
    emit resourceResultsChanged();
    m_frame.setState(ResultsOpen);
    m_lblResource = heading;
    m_iconResourceSelected = m_frame.pictureOf(button);
    emit panelChanged();
}

// Goes back one step at a time: results to menu, menu to base. In other states the tap does
// nothing.
void HomeResources::closeSearchResourceGroup_clickHandler()
{
    const QString state = m_frame.state();
    if (state == MenuOpen)
        m_frame.setState(QStringLiteral("Base"));
    else if (state == ResultsOpen)
        m_frame.setState(MenuOpen);
}

void HomeResources::clickSearchResourceResult(int row)
{
    pointResource(row, true);
}

void HomeResources::infoSearchResourceResult(int row)
{
    const SearchResultsResources *r = m_list->record(row);
    if (!r)
        return;
    m_list->select(row);
    m_bus.dispatchEvent(BusEvents::showResourceInfo, infoPayload(*r));
    // The details are open already: the row tap only moves the map.
    pointResource(row, false);
}

void HomeResources::pointResource(int row, bool openAssociation)
{
    const SearchResultsResources *found = m_list->record(row);
    if (!found)
        return;
    // A copy is taken so that the rest does not depend on a pointer into the list once the
    // selection changes.
    const SearchResultsResources r = *found;
    m_list->select(row);
    // Associations are not drawn on the map, so their row tap opens the details instead of
    // centring. From the info button the flag is false, which avoids opening them twice.
    if (m_currentResourceKind == FeatureKind::AssociazioniDiVolontariato) {
        if (openAssociation)
            m_bus.dispatchEvent(BusEvents::showResourceInfo, infoPayload(r));
        return;
    }
    if (r.point.isNull())
        return;
    const QPointF p = r.point.point();
    // The map is centred in Web Mercator. Points in another reference are taken as degrees, x as
    // longitude and y as latitude, and converted first.
    m_map->centerAt(Geometry::isWebMercator(r.point.wkid) ? p : WebMercator::fromGeographic(p.x(), p.y()));
    m_map->setScale(RowScale);
}

void HomeResources::graphicResourceClick(const SearchResultsResources &record)
{
    showResourceInfo(infoPayload(record));
}

// Splits "id%title%lat%long%kind" by position. For "7%Scuola%44.1%8.2%K" the store gets 44.1 and
// 8.2 as destination, and the item is built from K, 7 and Scuola in that order.
void HomeResources::showResourceInfo(const QString &payload)
{
    QStringList fields = Payload::split(payload);
    // Padding to five keeps the at() calls below within range when the payload is short.
    while (fields.size() < 5)
        fields.append(QString());
    m_store.setValue(StoreKeys::destinationLatitude, fields.at(2));
    m_store.setValue(StoreKeys::destinationLongitude, fields.at(3));
    const QString item = Payload::item(filled(fields.at(4)), filled(fields.at(0)), filled(fields.at(1)));
    m_store.setValue(StoreKeys::currentItemToInfo, item);
    m_frame.openInformazioni(item);
}

void HomeResources::queryFeaturesResource(int position, const QString &kindText)
{
    FeatureKind kind;
    // The order of the tests matters: kind has no value until fromPosition succeeds.
    if (!FeatureKinds::fromPosition(position, &kind) || !FeatureKinds::isResource(kind))
        return;
    // Both are set before runQuery, which reads the text; pointResource later uses the kind to
    // tell associations from places.
    m_currentResourceSelected = kindText;
    m_currentResourceKind = kind;
    QString picture;
    if (kind == FeatureKind::AssociazioniDiVolontariato)
        picture = m_frame.pictureOf(Associations);
    else
        picture = defaultResourcePicture(m_frame.pictureOf(kind == FeatureKind::AreaDiAttesa ? Resource1 : Resource2));
    runQuery(kind, picture);
}

void HomeResources::runQuery(FeatureKind kind, const QString &defaultPicture)
{
    // Without a layer record nothing is sent, and m_wanted and the busy sign keep their earlier
    // state.
    const LayerRecord *record = recordAt(m_records, FeatureKinds::position(kind));
    if (!record)
        return;
    const QString kindText = m_currentResourceSelected;
    auto *query = new KindQuery(kind, *record, m_frame.choice().resIdComuneSelezionato, defaultPicture, this);
    const KindQuery::Ask ask = query->ask();
    // Stored before start(), so that even an immediate answer finds its ask in m_wanted. The
    // handlers hold their own copy of the ask for that comparison.
    m_wanted = ask;
    setQueryFailure(QString());
    setBusyIndicatorListVisible(true);
    connect(query, &KindQuery::built, this, [this, ask](const BuildResult &r) { onBuilt(ask, r); });
    connect(query, &KindQuery::empty, this, [this, ask, kindText] { onEmpty(ask, kindText); });
    connect(query, &KindQuery::failed, this, [this, ask] { onFailed(ask); });
    query->start();
}

void HomeResources::onBuilt(const KindQuery::Ask &ask, const BuildResult &result)
{
    if (!stillWanted(ask))
        return;
    // Two equal asks would both pass the check above; emptying first keeps the second answer from
    // adding its symbols to the first.
    emptyLayers();
    QList<SearchResultsResources> rows;
    rows.reserve(result.features.size());
    for (const BuiltFeature &f : result.features)
        rows.append(f.record.value<SearchResultsResources>());
    // Standing somewhere known, the nearest waiting area comes first.
    bool okLat = false, okLon = false;
    const double latitude = m_store.text(StoreKeys::currentLatitude).toDouble(&okLat);
    const double longitude = m_store.text(StoreKeys::currentLongitude).toDouble(&okLon);
    // Both stored texts must read as numbers; otherwise, and for the other kinds, the rows keep
    // the order of the answer.
    if (ask.kind == FeatureKind::AreaDiAttesa && okLat && okLon)
        Safety::sortNearestFirst(&rows, latitude, longitude);
    m_list->setRecords(rows);
    layer(ask.kind)->add(result.graphics());
    setBusyIndicatorListVisible(false);
    emit resourceResultsChanged();
}

void HomeResources::onEmpty(const KindQuery::Ask &ask, const QString &kindText)
{
    if (!stillWanted(ask))
        return;
    if (m_firstQuery) {
        // Lowered before asking again, so a second empty answer does not start a third query.
        m_firstQuery = false;
        queryFeaturesResource(FeatureKinds::position(ask.kind), kindText);
    }
    setBusyIndicatorListVisible(false);
    m_frame.openAlertResourceNotFound();
}

void HomeResources::onFailed(const KindQuery::Ask &ask)
{
    if (!stillWanted(ask))
        return;
    // m_wanted is kept on purpose: riprova reads from it which kind to ask for again.
    setBusyIndicatorListVisible(false);
    setQueryFailure(MapQueryTexts::failed(ask.kind));
}

// Does nothing unless a failure is on display. The new query takes the municipality chosen now,
// not the one of the failed ask.
void HomeResources::riprova()
{
    if (!m_wanted || m_queryFailure.isEmpty())
        return;
    const FeatureKind kind = m_wanted->kind;
    // The layer may have been hidden since the failure, for instance by a municipality zoom, so it
    // is shown again; associations stay off the map.
    layer(kind)->setVisible(kind != FeatureKind::AssociazioniDiVolontariato);
    queryFeaturesResource(FeatureKinds::position(kind), FeatureKinds::kindText(kind));
}
