/*
 * Queries the municipalities' boundaries, draws them, fills the list to choose from and zooms to
 * the chosen one. The query may leave early, from onLayersPrepared(), and is then held until
 * onLayersRead() confirms its layer. finishQuery() waits for the description, the answer and the
 * release, then passes the answer to onAnswer(), or parks it in m_pending until onMapLoaded().
 * Good answers are written to disk, and onQueryFailed() draws them in a later run. The first layer
 * record is the municipalities' one throughout.
 */
#include "screens/home/HomeMunicipalities.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/EventBus.h"
#include "core/SharedStore.h"
#include "domain/FeatureBuild.h"
#include "domain/StoredChoice.h"
#include "domain/StoredMapAnswers.h"
#include "map/MapModel.h"
#include "net/StartupTrace.h"
#include "screens/home/HomeFrame.h"
#include "screens/home/KeptAnswers.h"
#include "screens/home/LayerRecords.h"
#include "tools/NameOrder.h"

const QString HomeMunicipalities::TextQueryFailed =
    QStringLiteral("Connessione al server non riuscita! \n Riavviare applicazione!");
const QString HomeMunicipalities::TextBuildFailed = QStringLiteral("Connessione server assente! \n Riavviare applicazione!\n");

namespace {
const QString BoxConnessione = QStringLiteral("Connessione");
}

HomeMunicipalities::HomeMunicipalities(HomeFrame &frame, SharedStore &store, const QString &dataDir, MapModel *map,
                                       GraphicsLayer *comuni, QObject *parent)
    : HomePart(frame, parent)
    , m_store(store)
    , m_dataDir(dataDir)
    , m_map(map)
    , m_comuni(comuni)
    , m_model(new ComuniModel(this))
{
    // Connected in the constructor, ahead of outside listeners, so the model already has the new
    // list when they hear the signal.
    connect(this, &HomeMunicipalities::arrComuniChanged, m_model, [this] { m_model->setEntries(m_arrComuni); });
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(RetryPauseMs);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { queryFeaturesComuni(); });
}

void HomeMunicipalities::onMapLoaded()
{
    m_mapLoaded = true;
    // The exchange empties m_pending before the answer is handled, so a second call does not draw
    // it again.
    if (m_pending)
        onAnswer(*std::exchange(m_pending, std::nullopt));
}

// One query, sent together with its layer's description and read once both have come.
struct HomeMunicipalities::Query
{
    MapServiceLayer *layer = nullptr;
    QString where;
    bool held = false; // its answer waits until the configuration is told
    bool described = false;
    bool answered = false;
    bool failed = false;
    // Set once the outcome is handled, so that a late callback does not handle it twice.
    bool over = false;
    FeatureSet answer;
    // The answer as received, for the file; the parsed set above is for drawing.
    QByteArray body;
};

void HomeMunicipalities::onLayersPrepared(const QList<LayerRecord> &records)
{
    m_records = records;
    if (recordAt(m_records, 0))
        sendQuery(true);
}

void HomeMunicipalities::onLayersRead(const QList<LayerRecord> &records)
{
    const LayerRecord *first = recordAt(records, 0);
    // The early query is used only if the configuration still puts the same layer first. It is
    // then released: it finishes now if both its parts have come, otherwise with the later one. In
    // any other case a new query is sent.
    if (m_query && m_query->held && first && first->layer == m_query->layer) {
        m_records = records;
        m_query->held = false;
        finishQuery(*m_query);
        return;
    }
    m_records = records;
    QString error;
    if (!queryFeaturesComuni(&error))
        m_frame.openAlert(QStringLiteral("config"), error);
}

void HomeMunicipalities::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(BusEvents::zoomComune, this, QStringLiteral("currentZoomComune"),
                         [this](const BusEvent &) { currentZoomComune(); });
}

bool HomeMunicipalities::queryFeaturesComuni(QString *error)
{
    if (!recordAt(m_records, 0)) {
        if (error)
            *error = QStringLiteral("Nessun layer dei comuni nella configurazione");
        return false;
    }
    sendQuery(false);
    return true;
}

void HomeMunicipalities::sendQuery(bool held)
{
    // The caller has checked that a first record exists; it is not checked again here.
    const LayerRecord *record = recordAt(m_records, 0);
    auto query = std::make_shared<Query>();
    query->layer = record->layer;
    query->where = record->config.expression;
    query->held = held;
    // The callbacks share ownership of their query, so replacing m_query neither destroys nor
    // cancels one still on its way.
    m_query = query;
    // The query needs no part of the description to leave: both go at once.
    if (!query->layer->loadFailed()) {
        ServiceRequest *request = query->layer->query(query->where, true, ServiceRequest::Body::Raw);
        connect(request, &ServiceRequest::finished, this, [this, request, query] {
            RequestError error;
            // A failure is only noted here; it is acted on when the description's outcome is known
            // too.
            query->failed = !request->features(&query->answer, &error);
            query->body = request->body();
            query->answered = true;
            finishQuery(*query);
        });
    }
    query->layer->whenLoaded(
        this,
        [this, query] {
            query->described = true;
            finishQuery(*query);
        },
        [this, query](const QString &) {
            query->failed = true;
            // Without a description the answer cannot be used, so both parts count as come and
            // finishQuery() does not wait for a request that may never have been sent.
            query->described = query->answered = true;
            finishQuery(*query);
        });
}

void HomeMunicipalities::finishQuery(Query &query)
{
    // Each callback and the release end up here, in any order; the call that finds nothing missing
    // goes on.
    if (query.held || query.over || !query.described || !query.answered)
        return;
    query.over = true;
    StartupTrace::mark("municipalities read", m_mapLoaded ? QString() : QStringLiteral("before the map"));
    if (query.failed) {
        onQueryFailed();
        return;
    }
    // Kept as the bytes came: the polygons are written without being encoded again. The answer
    // may start another query, so what the file needs is taken first.
    const bool keep = !query.answer.features.isEmpty();
    const QString url = query.layer->url();
    const QString where = query.where;
    const QJsonObject description = query.layer->description().json;
    const QByteArray body = query.body;
    // The answer is moved away here, which is why its emptiness was tested above.
    if (!m_mapLoaded)
        m_pending = std::move(query.answer);
    else
        onAnswer(query.answer);
    // An empty answer is not written, so it cannot replace boundaries kept earlier.
    if (keep)
        KeptAnswers::write([dataDir = m_dataDir, url, where, description, body] {
            StoredMapAnswers::writeBoundaries(dataDir, url, where, description, body);
        });
}

void HomeMunicipalities::onQueryFailed()
{
    m_frame.openAlert(BoxConnessione, TextQueryFailed);
    // The boundaries and the list an earlier run received, drawn as the answer would be.
    const LayerRecord *record = recordAt(m_records, 0);
    // A stored description means the kept boundaries were already taken, so a further failure
    // shows only the message.
    if (!record || m_storedDescription)
        return;
    // Looked up by the layer's address and the filter of the current record.
    std::optional<StoredMapAnswers::Boundaries> kept =
        StoredMapAnswers::readBoundaries(m_dataDir, record->layer->url(), record->config.expression);
    if (!kept || kept->answer.features.isEmpty())
        return;
    // Set before onAnswer(), as building the features needs a description and the layer may have
    // none of its own.
    m_storedDescription = kept->description;
    if (!m_mapLoaded)
        m_pending = kept->answer;
    else
        onAnswer(kept->answer);
}

void HomeMunicipalities::onAnswer(const FeatureSet &answer)
{
    if (answer.features.isEmpty()) {
        // An empty answer is asked for again after a pause, up to the limit, and only then
        // reported.
        if (m_emptyRetries < MaxEmptyRetries) {
            ++m_emptyRetries;
            m_retryTimer.start();
        } else {
            // The service keeps answering with no municipality: nothing to choose from.
            m_frame.openAlert(BoxConnessione, TextBuildFailed);
        }
    } else {
        QString error;
        if (createSearchComuniResults(answer, &error)) {
            if (m_frame.state() == QLatin1String("Loading")) {
                m_frame.setApplicationReady();
                zoomComune();
            }
        } else if (_firstSearchComuni) {
            // Cleared before asking again, so a second answer that cannot be built ends in the
            // message and not in an endless round of queries.
            _firstSearchComuni = false;
            queryFeaturesComuni();
        } else {
            m_frame.openAlert(BoxConnessione, TextBuildFailed);
        }
    }
    zoomComune();
}

void HomeMunicipalities::sortComuni(QVariantList &list)
{
    NameOrder::sort(list, [](const QVariant &v) { return v.toMap().value(QStringLiteral("desc")).toString(); });
}

bool HomeMunicipalities::createSearchComuniResults(const FeatureSet &answer, QString *error)
{
    const LayerRecord *record = recordAt(m_records, 0);
    GraphicsLayer *layer = m_comuni;
    // Emptied first, so a repeated answer replaces the boundaries instead of doubling them.
    layer->clear();
    QVariantList list;
    // The layer's own description is preferred; the kept one is used only while the layer has not
    // loaded.
    const LayerDescription &description =
        record->layer->isLoaded() || !m_storedDescription ? record->layer->description() : *m_storedDescription;
    const BuildResult result =
        FeatureBuild::build(FeatureKind::Comuni, record->config, description, record->domains.get(), KindSymbols(), answer);
    // Graphics built before a failing feature stay drawn, as they were added one by one.
    layer->add(result.graphics());
    m_map->setLabelSource(layer, [](const Graphic &g) { return g.attributes.value<SearchResultComuni>().nome; });
    if (!result.error.isEmpty()) {
        if (error)
            *error = result.error;
        // Leaving here keeps the earlier list, in memory and in the store, and sends no signal.
        return false;
    }
    for (const BuiltFeature &f : result.features) {
        const auto r = f.record.value<SearchResultComuni>();
        list.append(QVariantMap{{QStringLiteral("desc"), r.title},
                                {QStringLiteral("id"), r.id},
                                {QStringLiteral("codiceArea"), r.codiceArea}});
    }
    sortComuni(list);
    m_arrComuni = list;
    // Stored before the signal, so a listener that reads the store finds the new list.
    m_store.setValue(StoreKeys::ListaComuni, list);
    emit arrComuniChanged();
    zoomComune();
    return true;
}

void HomeMunicipalities::zoomComune()
{
    // The choice is read again first, so the signal's listeners, the search below and the heading
    // all see the same one.
    m_frame.reloadChoice();
    emit municipalityZoomed();
    m_comuni->setVisible(true);
    m_comuni->refresh();

    const QString name = m_frame.choice().resNomeComuneSelezionato;
    // Clears the mark, so that no municipality stays chosen when the name matches none.
    m_map->setChosenMunicipality(m_comuni, -1);
    for (int i = 0; i < m_comuni->count(); ++i) {
        const Graphic &g = m_comuni->graphics().at(i);
        if (g.attributes.value<SearchResultComuni>().nome != name)
            continue;
        // The loop does not stop at a match: of two municipalities with the same name, the later
        // one ends up chosen and in view.
        m_map->setChosenMunicipality(m_comuni, i);
        m_map->zoomToArea(g.geometry.toWebMercator().extent());
        // The map's extent after the zoom is kept, not the polygon's own.
        m_municipalityExtent = m_map->extent();
    }
    m_frame.setHeading(QStringLiteral("ALLODRA - ") + name);
}

void HomeMunicipalities::currentZoomComune()
{
    zoomComune();
    // Sent after the zoom, which has read the choice again.
    emit registrationUpdateWanted();
}

void HomeMunicipalities::ddListSelectComnune_creationCompleteHandler()
{
    const QVariant stored = m_store.value(StoreKeys::ListaComuni);
    // The stored list only fills an empty one, so it never replaces municipalities already
    // received.
    if (stored.isValid() && m_arrComuni.isEmpty()) {
        m_arrComuni = stored.toList();
        emit arrComuniChanged();
    }
}

void HomeMunicipalities::ddListSelectComnune_valueCommitHandler(int index)
{
    // An index outside the list, such as -1 for no selection, changes no choice and goes straight
    // to the flush.
    if (index >= 0 && index < m_arrComuni.size()) {
        const QVariantMap item = m_arrComuni.at(index).toMap();
        // The values go in by position: name, id, area code.
        m_frame.storeChoice({item.value(QStringLiteral("desc")).toString(), item.value(QStringLiteral("id")).toString(),
                             item.value(QStringLiteral("codiceArea")).toString()});
        if (m_frame.state() == QLatin1String("Loading"))
            m_frame.setState(QStringLiteral("Base"));
        zoomComune();
        // Whatever the state was before, the choice ends in Loading with the ready message and the
        // enter button.
        m_frame.setState(QStringLiteral("Loading"));
        m_frame.setApplicationReady();
        emit registrationUpdateWanted();
    }
    m_store.flush();
}
