/*
 * Loads the municipality boundaries, draws them, fills the sorted list to choose from and zooms
 * the map to the stored choice. An answer goes from queryFeaturesComuni to onAnswer, waiting in
 * m_pending while the map is not loaded, and then to createSearchComuniResults. The choice itself
 * lives in the encrypted store: the list handler writes it there and zoomComune reads it back, so
 * a write must come before the zoom.
 */
#include "views/home/HomeMunicipalities.h"

#include "core/Allodra.h"
#include "views/BasicMapHomeView.h"
#include "views/home/HomeConfiguration.h"
#include "views/home/HomeMapLayers.h"
#include "views/home/HomeRegistration.h"
#include "domain/FeatureBuild.h"

#include <QCollator>

const QString HomeMunicipalities::TextQueryFailed =
    QStringLiteral("Connessione al server non riuscita! \n Riavviare applicazione!");
const QString HomeMunicipalities::TextBuildFailed = QStringLiteral("Connessione server assente! \n Riavviare applicazione!\n");

namespace {
const QString BoxConnessione = QStringLiteral("Connessione");
}

HomeMunicipalities::HomeMunicipalities(BasicMapHomeView &view)
    : HomePart(view)
{
    // Single shot: each empty answer starts the timer again, so one pause leads to one query.
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(RetryPauseMs);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { queryFeaturesComuni(); });
    // std::exchange empties m_pending before onAnswer runs, so a later signal cannot handle the
    // same answer twice.
    connect(&m_view, &BasicMapHomeView::mapLoadedChanged, this, [this] {
        if (m_pending)
            onAnswer(*std::exchange(m_pending, std::nullopt));
    });
}

void HomeMunicipalities::registerBusListeners(EventBus &bus)
{
    bus.addEventListener(QStringLiteral("zoomComune"), this, QStringLiteral("currentZoomComune"),
                         [this](const BusEvent &) { currentZoomComune(); });
}

// True means only that the query was set going. `error` is filled just for a missing record; later
// failures reach the user through onQueryFailed.
bool HomeMunicipalities::queryFeaturesComuni(QString *error)
{
    const LayerRecord *record = m_view.configuration().record(0);
    if (!record) {
        if (error)
            *error = QStringLiteral("Nessun layer dei comuni nella configurazione");
        return false;
    }
    MapServiceLayer *layer = record->layer;
    const QString where = record->config.expression;
    layer->whenLoaded(this, [this, layer, where] {
        ServiceRequest *request = layer->query(where);
        connect(request, &ServiceRequest::finished, this, [this, request] {
            if (!request->ok()) {
                onQueryFailed();
                return;
            }
            const FeatureSet answer = FeatureSet::fromJson(request->json());
            if (!m_view.mapLoaded()) {
                // Holds one answer: a newer one replaces it.
                m_pending = answer;
                return;
            }
            onAnswer(answer);
        });
    }, [this](const QString &) { onQueryFailed(); });
    return true;
}

// Serves both a layer that fails to load and a failed request. Neither is retried here; the timer
// is for empty answers.
void HomeMunicipalities::onQueryFailed()
{
    m_view.openAlert(BoxConnessione, TextQueryFailed);
}

void HomeMunicipalities::onAnswer(const FeatureSet &answer)
{
    if (answer.features.isEmpty()) {
        // With a limit of N, N empty answers each start another query and the next one opens the
        // alert.
        if (m_emptyRetries < MaxEmptyRetries) {
            ++m_emptyRetries;
            m_retryTimer.start();
        } else {
            // The service keeps answering with no municipality: nothing to choose from.
            m_view.openAlert(BoxConnessione, TextBuildFailed);
        }
    } else {
        QString error;
        if (createSearchComuniResults(answer, &error)) {
            if (m_view.currentState() == QLatin1String("Loading")) {
                m_view.setApplicationReady();
                zoomComune();
            }
        } else if (_firstSearchComuni) {
            // Lowered before asking again, so a second failed build ends in the alert instead of
            // another query.
            _firstSearchComuni = false;
            queryFeaturesComuni();
        } else {
            m_view.openAlert(BoxConnessione, TextBuildFailed);
        }
    }
    // Runs on every path, so the title and the stored choice are refreshed even when no boundary
    // was drawn.
    zoomComune();
}

// Italian order, ignoring case; names that compare equal keep the order they came in. Digits
// compare one by one, so "Zona 10" comes before "Zona 2".
void HomeMunicipalities::sortComuni(QVariantList &list)
{
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setNumericMode(false);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&collator](const QVariant &a, const QVariant &b) {
        return collator.compare(a.toMap().value(QStringLiteral("desc")).toString(),
                                b.toMap().value(QStringLiteral("desc")).toString()) < 0;
    });
}

// On a build error the layer already holds the new graphics, but m_arrComuni and the stored list
// keep their former content. The record is not checked for null because answers come only from
// queryFeaturesComuni, which stops without one.
bool HomeMunicipalities::createSearchComuniResults(const FeatureSet &answer, QString *error)
{
    const LayerRecord *record = m_view.configuration().record(0);
    GraphicsLayer *layer = m_view.mapLayers().layer(FeatureKind::Comuni);
    layer->clear();
    QVariantList list;
    const BuildResult result = FeatureBuild::build(FeatureKind::Comuni, record->config, record->layer->description(),
                                                   record->domains.get(), KindSymbols(), answer);
    // Graphics built before a failing feature stay drawn, as they were added one by one.
    layer->add(result.graphics());
    m_view.mapLayers().map()->setLabelSource(layer, [](const Graphic &g) { return g.attributes.value<SearchResultComuni>().nome; });
    if (!result.error.isEmpty()) {
        if (error)
            *error = result.error;
        return false;
    }
    for (const BuiltFeature &f : result.features) {
        const auto r = f.record.value<SearchResultComuni>();
        // The list handler stores "desc" as the chosen name, and zoomComune compares that name
        // with `nome`. Title and `nome` must therefore be equal for the boundary to be found.
        list.append(QVariantMap{{QStringLiteral("desc"), r.title},
                                {QStringLiteral("id"), r.id},
                                {QStringLiteral("codiceArea"), r.codiceArea}});
    }
    sortComuni(list);
    m_arrComuni = list;
    // Kept so that the list can be filled from the store before an answer arrives.
    m_view.store().setValue(QStringLiteral("ListaComuni"), list);
    emit arrComuniChanged();
    zoomComune();
    return true;
}

void HomeMunicipalities::zoomComune()
{
    EncryptedStore &secure = app().encryptedStore();
    m_view.resIdComuneSelezionato = secure.text(QStringLiteral("idComuneSelezionato"));
    m_view.resNomeComuneSelezionato = secure.text(QStringLiteral("nomeComuneSelezionato"));
    m_view.resCodiceAreaComuneSelezionato = secure.text(QStringLiteral("codiceAreaComuneSelezionato"));

    HomeMapLayers &layers = m_view.mapLayers();
    layers.layer(FeatureKind::AreaDiAttesa)->setVisible(false);
    layers.layer(FeatureKind::CentroDiComando)->setVisible(false);
    layers.removeAllGlows();
    GraphicsLayer *comuni = layers.layer(FeatureKind::Comuni);
    comuni->setVisible(true);
    comuni->refresh();
    layers.rearmZones();

    const QString name = m_view.resNomeComuneSelezionato;
    // Index -1 stays in force when no boundary matches; the map is then not moved. If several
    // match, the last one is chosen.
    layers.map()->setChosenMunicipality(comuni, -1);
    for (int i = 0; i < comuni->count(); ++i) {
        const Graphic &g = comuni->graphics().at(i);
        if (g.attributes.value<SearchResultComuni>().nome != name)
            continue;
        layers.map()->setChosenMunicipality(comuni, i);
        layers.map()->zoomToArea(g.geometry.toWebMercator().extent());
        // Read back from the map after the zoom, not taken from the geometry.
        m_municipalityExtent = layers.map()->extent();
    }
    m_view.setTitle(QStringLiteral("ALLODRA - ") + name);
}

void HomeMunicipalities::currentZoomComune()
{
    zoomComune();
    m_view._updateSQl = true;
    m_view.registration().autorizePushNotification();
}

// The stored list is used only while m_arrComuni is empty, so it cannot replace one built from an
// answer.
void HomeMunicipalities::ddListSelectComnune_creationCompleteHandler()
{
    const QVariant stored = m_view.store().value(QStringLiteral("ListaComuni"));
    if (stored.isValid() && m_arrComuni.isEmpty()) {
        m_arrComuni = stored.toList();
        emit arrComuniChanged();
    }
}

void HomeMunicipalities::ddListSelectComnune_valueCommitHandler(int index)
{
    // An index outside the list, such as -1, changes no choice; the store is still flushed below.
    if (index >= 0 && index < m_arrComuni.size()) {
        const QVariantMap item = m_arrComuni.at(index).toMap();
        EncryptedStore &secure = app().encryptedStore();
        secure.setText(QStringLiteral("selezioneComuneEffettuata"), QStringLiteral("True"));
        secure.setText(QStringLiteral("nomeComuneSelezionato"), item.value(QStringLiteral("desc")).toString());
        secure.setText(QStringLiteral("idComuneSelezionato"), item.value(QStringLiteral("id")).toString());
        secure.setText(QStringLiteral("codiceAreaComuneSelezionato"), item.value(QStringLiteral("codiceArea")).toString());
        // Going through "Base" makes the later switch to "Loading" a real change of state even
        // when the view was already in it.
        if (m_view.currentState() == QLatin1String("Loading"))
            m_view.setCurrentState(QStringLiteral("Base"));
        zoomComune();
        m_view.setCurrentState(QStringLiteral("Loading"));
        m_view.setApplicationReady();
        m_view._updateSQl = true;
        m_view.registration().autorizePushNotification();
    }
    m_view.store().flush();
}
