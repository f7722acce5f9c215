/*
 * Drives the details of one place: a payload picks the state whose controls show, a request
 * fetches that place's content, and the answer fills the photo, text, address and site fields.
 * Payloads come from creationComplete() or the showInfo event; both pass through take() and then
 * switchState(), which ends in callRestService(), and popolateInfo() receives the result. Opening
 * the photo puts the ViewPhoto state over the place state, which is remembered so that names and
 * late answers still apply to it. Meanwhile the view's own swipes are disconnected and the map and
 * search buttons hidden; closing undoes both.
 */
#include "screens/places/InfoView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/ContentClient.h"
#include "core/DeviceProfile.h"
#include "domain/PlaceDetails.h"
#include "platform/UrlOpener.h"
#include "screens/places/PhotoViewer.h"
#include "screens/shell/LocationSensor.h"

#include <QJsonObject>

namespace {

const QString ShowPhotoKey = StoreKeys::showPhoto;

struct Controls
{
    // These point at string literals, so they stay valid for the whole run; "" marks a control the
    // state lacks.
    const char *photo, *busy, *text, *address, *route;
};

// A state other than the five below gets five empty names, so the name getters return "" and need
// no check of their own.
Controls controlsOf(const QString &state)
{
    if (state == QLatin1String("Comune"))
        return {"imgComune", "busyIndicatorComune", "txtDescrizioneComune", "", ""};
    if (state == QLatin1String("AreaDiAttesa"))
        return {"imgAreaDiAttesa", "busyIndicatorAreaDiAttesa", "txtAreaDiAttesaDescrizione", "txtAreaIndirizzo",
                "btnSearchRoute"};
    if (state == QLatin1String("CentroDiComando"))
        return {"imgCentroDiComando", "busyIndicatorCentroDiComando", "txtCentroDiComandoDescrizione",
                "txtCentroDiComandoIndirizzo", "btnSearchRoute2"};
    if (state == QLatin1String("AssociazioniDiVolontariato"))
        return {"imgAssociazioniDiVolontariato", "busyIndicatorAssociazioniDiVolontariato",
                "txtDescrizioneAssociazioniDiVolontariato", "", ""};
    if (state == QLatin1String("PuntoCritico"))
        return {"imgPuntoCritico", "busyIndicatorPuntoCritico", "txtDescrizionePuntoCritico", "", ""};
    return {"", "", "", "", ""};
}

} // namespace

InfoView::InfoView(QObject *parent)
    : ViewBase(parent)
    , m_content(new ContentFetch(this))
{
    connect(m_content, &ContentFetch::popolateInfo, this, &InfoView::popolateInfo);
    connect(m_content, &ContentFetch::requestFailed, this, &InfoView::requestFailed);
    setTitle(QStringLiteral("INFO"));
    setCurrentState(PlaceDetails::Base);
}

InfoView::~InfoView() = default;

QString InfoView::placeState() const
{
    // With the photo of an "AreaDiAttesa" open, currentState() is ViewPhoto but this still gives
    // "AreaDiAttesa", so the names bound in QML stay put under the viewer.
    return currentState() == PlaceDetails::ViewPhoto ? _previewState : currentState();
}

QString InfoView::photoName() const
{
    return QString::fromLatin1(controlsOf(placeState()).photo);
}

QString InfoView::busyName() const
{
    return QString::fromLatin1(controlsOf(placeState()).busy);
}

QString InfoView::textName() const
{
    return QString::fromLatin1(controlsOf(placeState()).text);
}

QString InfoView::addressName() const
{
    return QString::fromLatin1(controlsOf(placeState()).address);
}

QString InfoView::routeName() const
{
    return QString::fromLatin1(controlsOf(placeState()).route);
}

void InfoView::setLocationSensor(std::shared_ptr<LocationSensor> sensor)
{
    m_sensor = std::move(sensor);
}

void InfoView::initialise()
{
    // A sensor handed over through setLocationSensor() before this point is kept.
    if (!m_sensor)
        m_sensor = locationSensorOf(*app());
    m_content->setServer(ContentServer::of(*app()), &store());
    // Null until here, which is why btnSearchRoute_clickHandler() checks it; routeChanged then
    // tells the bindings that it exists.
    m_route = new PlaceRoute(*app(), this);
    emit routeChanged();
    EventBus &bus = app()->bus();
    bus.addEventListener(BusEvents::showBtnSearchRoute, this, BusEvents::showBtnSearchRoute,
                         [this](const BusEvent &) { showBtnSearchRoute(); });
    bus.addEventListener(BusEvents::showInfo, this, BusEvents::showInfo, [this](const BusEvent &e) { showInfo(e); });
    listenForSwipes(true);
    dispatchButtons(true);
}

void InfoView::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    // The view's own payload wins; without one, the item last stored for the Info tab is shown.
    const QString given = payload().isEmpty() ? store().text(StoreKeys::currentItemToInfo) : payload();
    // take() has to come first, because switchState() ends in a request for the idElement and
    // titolo it sets. A payload that does not parse changes no state and asks for nothing.
    if (take(given))
        switchState(PlaceItem::fromPayload(given)->kind);
    dispatchButtons(true);
    // The back button of Informazioni reads this name to decide where to go.
    store().setValue(StoreKeys::previusStateInformazioni, Screens::name(ScreenId::InfoView));
}

bool InfoView::take(const QString &payload)
{
    const std::optional<PlaceItem> item = PlaceItem::fromPayload(payload);
    if (!item)
        return false;
    // Another place: nothing of the one before stays on screen under its title.
    if (item->id != idElement && !idElement.isEmpty())
        clearControls();
    sorgente = item->payload();
    idElement = item->id;
    titolo = item->title;
    return true;
}

// The bus route to the same two steps as creationComplete(): a payload that does not parse leaves
// the shown place alone.
void InfoView::showInfo(const BusEvent &event)
{
    _returnToShowInfo = true;
    if (take(event.payload))
        switchState(PlaceItem::fromPayload(event.payload)->kind);
}

void InfoView::switchState(const QString &kind)
{
    // A kind that is no place state keeps the current state and controls, yet the request below
    // still goes out.
    if (PlaceDetails::isPlaceState(kind)) {
        // The same place shown again keeps its controls until the new answer.
        if (kind != currentState())
            clearControls();
        setCurrentState(kind);
        m_busy = PlaceDetails::showsBusyOnEntry(kind) && !_returnToShowInfo;
        emit photoStateChanged();
        // The route button's state settles here, once: the event below then changes nothing.
        bool routeMoved = updateRouteVisible();
        if (PlaceDetails::hasRouteButton(kind)) {
            const QString picture = DeviceProfile::fullFolder(app()->device().facts()) + QStringLiteral("route.png");
            // A changed picture path counts as a change even if the button's visibility stayed the
            // same, since both properties are announced by routeChanged.
            routeMoved = routeMoved || picture != m_routePicture;
            m_routePicture = picture;
        }
        if (routeMoved)
            emit routeChanged();
        if (PlaceDetails::hasRouteButton(kind))
            app()->dispatchEvent(BusEvents::showBtnSearchRoute, QStringLiteral(""));
    }
    callRestService();
}

// Announces infoChanged alone; the "no photo" notice follows photoStateChanged, which
// switchState() emits for a place state once the flags here are reset.
void InfoView::clearControls()
{
    m_foto.clear();
    m_descrizione.clear();
    m_indirizzo.clear();
    m_sito.clear();
    m_noPhoto = false;
    m_photoAbsent = false;
    emit infoChanged();
}

void InfoView::callRestService()
{
    // The outcome comes back through the constructor's connections, to popolateInfo() or
    // requestFailed().
    m_content->callRestService(idElement, titolo);
}

void InfoView::requestFailed()
{
    // The state stays entered, empty; its notice offers "Riprova".
    setBusy(false);
}

void InfoView::popolateInfo(const QJsonValue &decoded)
{
    // The answer and its alias are kept as a pair for save(), which needs the node this answer
    // belongs to.
    decodedRest = decoded;
    m_answeredAlias = m_content->alias();
    // An answer that is no object only ends the busy indicator; the fields keep what they held.
    if (!decoded.isObject()) {
        m_busy = false;
        emit photoStateChanged();
        return;
    }
    // The place state, not the current one: an answer that arrives while the photo is open is laid
    // out for the place beneath it.
    const QString state = placeState();
    const PlaceDetails::Shown shown = PlaceDetails::show(state, decoded.toObject(), app()->settings().contentFolderUrl(), m_busy);
    if (!PlaceDetails::isPlaceState(state))
        return;
    if (shown.title)
        setTitle(*shown.title);
    m_foto = shown.photo;
    m_descrizione = shown.text;
    m_indirizzo = shown.address;
    m_sito = shown.site;
    m_noPhoto = shown.noPhoto;
    // Both flags start equal here and part only when a load fails: photo_errorHandler() sets
    // m_noPhoto alone, so photoSource() keeps its value.
    m_photoAbsent = shown.noPhoto;
    // When this is true, the indicator runs on until photo_completeHandler() or
    // photo_errorHandler() ends it.
    m_busy = shown.busyUntilLoaded;
    emit infoChanged();
    emit photoStateChanged();
}

void InfoView::photo_completeHandler()
{
    setBusy(false);
}

void InfoView::photo_errorHandler()
{
    // With no photo set, for instance after clearControls(), an error says nothing about the place
    // and must not raise the notice.
    if (m_foto.isEmpty())
        return;
    m_busy = false;
    m_noPhoto = true;
    emit photoStateChanged();
}

void InfoView::showBtnSearchRoute()
{
    if (updateRouteVisible())
        emit routeChanged();
}

bool InfoView::updateRouteVisible()
{
    // Returns whether the value moved instead of emitting, so that switchState() can join it with
    // a new picture path in one routeChanged.
    const bool visible = m_sensor && m_sensor->hasLocationSensor() && PlaceDetails::hasRouteButton(placeState());
    if (visible == m_routeVisible)
        return false;
    m_routeVisible = visible;
    return true;
}

void InfoView::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit photoStateChanged();
}

void InfoView::btnSearchRoute_clickHandler()
{
    if (m_route)
        m_route->ask();
}

void InfoView::txtSitoInternet_clickHandler()
{
    if (const std::optional<QUrl> url = PlaceDetails::webSite(m_sito))
        app()->urlOpener().openUrl(*url);
}

void InfoView::save()
{
    // MediaGridView::takeItem() accepts the stored item only if it belongs to its own place, so
    // the alias must match the answer.
    ContentClient::storeItem(store(), decodedRest, m_answeredAlias);
}

void InfoView::ShowPhotoViewr(const QString &url, const QSizeF &thumbnail)
{
    // Refused while a viewer is open, outside a place state, after a failed or absent photo, and
    // for a URL that names no picture.
    if (currentState() == PlaceDetails::ViewPhoto || !PlaceDetails::isPlaceState(currentState()) || m_noPhoto
        || !PlaceDetails::hasPhoto(url, app()->settings().contentFolderUrl()))
        return;
    _photoUrlSelected = url;
    delete m_photoView;
    m_photoView = new PhotoViewer(QUrl(url), thumbnail, this);
    // Saved before the state changes: bindings woken by the change call placeState(), which
    // already reads _previewState.
    _previewState = currentState();
    setCurrentState(PlaceDetails::ViewPhoto);
    m_groupPhotoVisible = true;
    emit viewerChanged();
    // Informazioni reads this flag to ignore swipes and content taps while the photo is open.
    store().setValue(ShowPhotoKey, true);
    listenForSwipes(false);
    dispatchButtons(false);
}

void InfoView::imgCloseViewPhoto_clickHandler()
{
    // viewLeft() calls this on every departure, so with no photo open it must do nothing.
    if (currentState() != PlaceDetails::ViewPhoto)
        return;
    store().setValue(ShowPhotoKey, false);
    setCurrentState(_previewState);
    m_groupPhotoVisible = false;
    // The QPointer becomes null with the deletion, so bindings woken by viewerChanged find no
    // viewer.
    delete m_photoView;
    emit viewerChanged();
    dispatchButtons(true);
    listenForSwipes(true);
}

void InfoView::swipeHandler(int dx, int)
{
    // Only 1 and -1 are horizontal swipes to act on: 1 returns to the first view, -1 opens
    // Ricerche.
    if (currentState() == PlaceDetails::ViewPhoto || m_groupPhotoVisible || (dx != 1 && dx != -1))
        return;
    if (currentState() == QLatin1String("AreaDiAttesa")) {
        m_foto.clear();
        m_indirizzo.clear();
        m_descrizione.clear();
        emit infoChanged();
    }
    save();
    if (!navigator())
        return;
    if (dx == 1)
        navigator()->popToFirst(Transition::slide(Transition::Right));
    else
        navigator()->push(ScreenId::Ricerche, QString(), Transition::slide(Transition::Left));
}

void InfoView::listenForSwipes(bool listen)
{
    // Dropping the old connection first keeps it single: listening twice would otherwise run the
    // handler twice for one swipe.
    disconnect(m_swipes);
    if (listen)
        m_swipes = connect(app(), &Allodra::swiped, this, &InfoView::swipeHandler);
}

// The buttons belong to Informazioni, which listens for these four events.
void InfoView::dispatchButtons(bool show)
{
    if (show) {
        app()->dispatchEvent(BusEvents::showBtnMappa);
        app()->dispatchEvent(BusEvents::showBtnRicerca);
    } else {
        app()->dispatchEvent(BusEvents::hideBtnMappa, QStringLiteral(""));
        app()->dispatchEvent(BusEvents::hideBtnRicerca, QStringLiteral(""));
    }
}
