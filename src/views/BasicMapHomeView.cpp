/*
 * Runs the map home screen. The current state name decides which controls show and which respond,
 * through visibility and enabledControls, while helper objects built on this view handle
 * configuration, municipalities, layers, connectivity, alerts, registration and start-up content.
 * initialise chooses pictures for the device, creationComplete reads the stored municipality and
 * starts loading, and myMap_loadHandler subscribes to the bus and adds the layers once the map is
 * there. Other views are reached through the navigator, and values meant for them travel in the
 * shared store or as a payload.
 */
#include "views/BasicMapHomeView.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "core/Payload.h"
#include "platform/NetworkChangeSource.h"
#include "platform/UrlOpener.h"
#include "platform/AppExit.h"
#include "views/BackKey.h"
#include "views/MessageBox.h"
#include "views/ViewStack.h"
#include "views/home/HomeAlerts.h"
#include "views/home/HomeConfiguration.h"
#include "views/home/HomeConnectivity.h"
#include "views/home/HomeMapLayers.h"
#include "views/home/HomeMunicipalities.h"
#include "views/home/HomeRegistration.h"
#include "views/home/HomeStartupContent.h"

namespace {

// These icons are hidden in Loading and ShowAllerta; in SelectComune they show but do not respond.
const QStringList AlertIcons = {QStringLiteral("btnIdrogeologico"), QStringLiteral("btnIdraulico"),
                                QStringLiteral("btnTemporali"),     QStringLiteral("btnVento"),
                                QStringLiteral("btnNeve"),          QStringLiteral("btnGhiaccio"),
                                QStringLiteral("btnMareggiate")};

const QStringList ZoomButtons = {QStringLiteral("btnZoomIn"), QStringLiteral("btnZoomOut")};
const QStringList ScreenButtons = {QStringLiteral("btnOptions"), QStringLiteral("btnComune"), QStringLiteral("btnInfo")};
const QStringList MenuPictures = {QStringLiteral("imgBannerBasso"), QStringLiteral("imgMeteo"),
                                  QStringLiteral("imgMenuRisorse"), QStringLiteral("imgMenuRischi"),
                                  QStringLiteral("groupRischi")};

// Controls that belong to one or two states only; every other control is shown unless hidden.
const QHash<QString, QStringList> &shownOnlyIn()
{
    // An entry here overrides hiddenIn: visibility looks only at this table for the controls it
    // names. It is built on first call, which lets the static Controls list below use its keys.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("panelLogin"), {QStringLiteral("Loading"), QStringLiteral("SelectComune")}},
        {QStringLiteral("groupLoading"), {QStringLiteral("Loading")}},
        {QStringLiteral("btnEntra"), {QStringLiteral("Loading")}},
        {QStringLiteral("bmpLogin"), {QStringLiteral("Loading")}},
        {QStringLiteral("bmpTxtArea"), {QStringLiteral("Loading")}},
        {QStringLiteral("ddListSelectComnune"), {QStringLiteral("SelectComune")}},
        {QStringLiteral("groupSearchResource"),
         {QStringLiteral("SearchResourceMenuOpen"), QStringLiteral("SearchResourceOpen")}},
        {QStringLiteral("ttbShowAllerta"), {QStringLiteral("ShowAllerta")}},
    };
    return table;
}

const QString BoxConnessione = QStringLiteral("Connessione");

} // namespace

// hiddenIn and disabledIn compare against these exact names; a state they do not mention, such as
// Base, hides and disables nothing through them.
const QStringList BasicMapHomeView::States = {QStringLiteral("Base"),
                                              QStringLiteral("Loading"),
                                              QStringLiteral("SelectComune"),
                                              QStringLiteral("SearchResourceMenuOpen"),
                                              QStringLiteral("SearchResourceOpen"),
                                              QStringLiteral("ShowAllerta")};

// Built from the lists above, which must stay defined before it in this file because statics are
// initialised in order of definition. A control left out gets no entry in either map.
const QStringList BasicMapHomeView::Controls =
    QStringList{QStringLiteral("myMap"), QStringLiteral("btnMap"), QStringLiteral("btnZoomToCurrentLocation")}
    + MenuPictures + ZoomButtons + AlertIcons + ScreenButtons + shownOnlyIn().keys();

// The helpers receive this view while it is still being built: their constructors run before the
// body sets the first state, the loading text and the timer.
BasicMapHomeView::BasicMapHomeView(QObject *parent)
    : ViewBase(parent)
    , m_titleWindow1(new MessageBox(true, QString(), QString(), this))
    , m_titleWindow3(new MessageBox(false, QStringLiteral("Ricerca"),
                                    QStringLiteral("Nessun elemento trovato per il comune selezionato."), this))
    , m_configuration(new HomeConfiguration(*this))
    , m_municipalities(new HomeMunicipalities(*this))
    , m_mapLayers(new HomeMapLayers(*this))
    , m_connectivity(new HomeConnectivity(*this))
    , m_alerts(new HomeAlerts(*this))
    , m_registration(new HomeRegistration(*this))
    , m_startupContent(new HomeStartupContent(*this))
{
    setCurrentState(QStringLiteral("Loading"));
    m_lblMsgReg = QStringLiteral("Caricamento in corso...");
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    // The status row stays for 3 seconds. The timeout is connected later, in myMap_loadHandler.
    m_timer.setInterval(3000);
    connect(m_titleWindow1, &MessageBox::closed, this, &BasicMapHomeView::onTitleWindow1Closed);
}

BasicMapHomeView::~BasicMapHomeView() = default;

// Loading leaves btnZoomToCurrentLocation visible and relies on disabledIn to stop it, whereas
// ShowAllerta hides it as well.
QStringList BasicMapHomeView::hiddenIn(const QString &state)
{
    if (state == QLatin1String("Loading"))
        return QStringList{QStringLiteral("btnMap")} + MenuPictures + ZoomButtons + AlertIcons + ScreenButtons;
    if (state == QLatin1String("SelectComune"))
        return MenuPictures;
    if (state == QLatin1String("ShowAllerta"))
        return QStringList{QStringLiteral("btnMap"), QStringLiteral("btnZoomToCurrentLocation")} + MenuPictures
               + ZoomButtons + AlertIcons + ScreenButtons;
    return {};
}

// Independent of hiddenIn, so a control can be hidden and still count as enabled. In SelectComune
// the map itself stays usable; in the two search states btnOptions does, while btnComune and
// btnInfo do not.
QStringList BasicMapHomeView::disabledIn(const QString &state)
{
    const QStringList position{QStringLiteral("btnZoomToCurrentLocation")};
    if (state == QLatin1String("Loading"))
        return QStringList{QStringLiteral("myMap")} + position + ZoomButtons + ScreenButtons;
    if (state == QLatin1String("SelectComune"))
        return position + ZoomButtons + AlertIcons + ScreenButtons;
    if (state == QLatin1String("SearchResourceMenuOpen") || state == QLatin1String("SearchResourceOpen"))
        return {QStringLiteral("btnComune"), QStringLiteral("btnInfo")};
    return {};
}

// Worked through for SelectComune: panelLogin is in the table with that state, so it shows;
// groupLoading is there without it, so it does not; imgMeteo is not in the table but is in the
// hidden list, so it does not; btnZoomIn is in neither, so it shows.
QVariantMap BasicMapHomeView::visibility() const
{
    const QString state = currentState();
    const QStringList hidden = hiddenIn(state);
    QVariantMap map;
    for (const QString &control : Controls) {
        const auto only = shownOnlyIn().constFind(control);
        const bool shown = only != shownOnlyIn().cend() ? only->contains(state) : !hidden.contains(control);
        map.insert(control, shown);
    }
    return map;
}

QVariantMap BasicMapHomeView::enabledControls() const
{
    const QStringList disabled = disabledIn(currentState());
    QVariantMap map;
    for (const QString &control : Controls)
        map.insert(control, !disabled.contains(control));
    return map;
}

void BasicMapHomeView::initialise()
{
    const DeviceFacts facts = app()->device().facts();
    const QString folder = DeviceProfile::fullFolder(facts);
    static const QList<std::pair<const char *, const char *>> fullPictures = {
        {"btnComune", "ricercaSx.png"},
        {"btnInfo", "informazioniDx.png"},
        {"btnOptions", "w_down.png"},
        {"imgAction", "Freccia.png"},
        {"imgMenuRischi", "menuRischi.png"},
        {"imgMenuRisorse", "menuRisorse.png"},
        {"imgMeteo", "meteo.png"},
        {"btnZoomIn", "zoomIn.png"},
        {"btnZoomOut", "zoomOut.png"},
        {"btnZoomToCurrentLocation", "gps.png"},
        {"btnPuntiCritici", "PuntiCritici.png"},
        {"btnZoneRisFrana", "ZoneRiscFrana.png"},
        {"btnZoneRisAllagamento", "ZoneRiscAllagamento.png"},
    };
    for (const auto &[control, file] : fullPictures)
        setPicture(QLatin1String(control), folder + QLatin1String(file));
    const QString banner = DeviceProfile::bannerPicture(facts);
    // A null name means the device rule offers no banner, and the big one is used instead.
    setPicture(QStringLiteral("imgBannerBasso"), banner.isNull() ? QStringLiteral("assets/banner_big.png") : banner);

    const QString shortFolder = DeviceProfile::shortFolder(facts);
    static const QList<std::pair<const char *, const char *>> shortPictures = {
        {"btnResource1", "resource1_Big.png"},
        {"btnResource2", "resource2_Big.png"},
        {"btnResource3", "resource3_Big.png"},
        {"btnAssocDiVolontariato", "assocVolontariato_Big.png"},
        {"closeSearchResourceGroup", "back_right.png"},
    };
    for (const auto &[control, file] : shortPictures)
        setPicture(QLatin1String(control), shortFolder + QLatin1String(file));

    m_mapLayers->initialise();

    // Kept apart from the icon on display, because changeIconClose derives the back icon from it
    // and restoreIconClose and btnClose_clickHandler return to it.
    m_originalIconClose = DeviceProfile::originalIconClose(facts);
    const QString quit = DeviceProfile::closeButtonPicture(facts);
    // With no picture from the device rule the button starts hidden, until changeIconClose shows
    // it.
    m_closeButtonVisible = !quit.isNull();
    // Where the rule sets no picture the layout's own quit picture stays.
    m_closeButtonIcon = quit.isNull() ? DeviceProfile::LowRes + QStringLiteral("quit.png") : quit;
    emit closeButtonChanged();
}

MapModel *BasicMapHomeView::map() const
{
    return m_mapLayers->map();
}

const QList<LayerRecord> &BasicMapHomeView::configSearchLayer() const
{
    return m_configuration->configSearchLayer();
}

// Listening starts before the first check, so a network change during the check is not missed. The
// stored municipality is read before the configuration load begins, so the res fields are already
// filled by then.
void BasicMapHomeView::creationComplete()
{
    if (startListening()) {
        readStoredChoice();
        m_connectivity->check();
    }
    m_configuration->load();
}

bool BasicMapHomeView::startListening()
{
    NetworkChangeSource &source = app()->networkChange();
    // The unique connection keeps a repeated call from running onNetworkChange twice for each
    // change.
    connect(&source, &NetworkChangeSource::networkChanged, m_connectivity, &HomeConnectivity::onNetworkChange,
            Qt::UniqueConnection);
    source.start();
    // The back key reaches stageKeyUpHandler from the window for the whole run.
    return true;
}

// Fills the res fields from the encrypted store and picks the first state. When that store is
// unavailable both flags stay false, so the user is asked to choose a municipality again.
void BasicMapHomeView::readStoredChoice()
{
    EncryptedStore &secure = app()->encryptedStore();
    bool registered = false;
    bool chosen = false;
    if (secure.isAvailable()) {
        // Only the presence of the key counts here, whereas the choice below must hold exactly
        // "True".
        registered = secure.contains(QStringLiteral("registazioneEffettuata"));
        chosen = secure.text(QStringLiteral("selezioneComuneEffettuata")) == QLatin1String("True");
        resNomeComuneSelezionato = secure.text(QStringLiteral("nomeComuneSelezionato"));
        resIdComuneSelezionato = secure.text(QStringLiteral("idComuneSelezionato"));
        resCodiceAreaComuneSelezionato = secure.text(QStringLiteral("codiceAreaComuneSelezionato"));
    }
    if (!chosen) {
        setCurrentState(QStringLiteral("SelectComune"));
        return;
    }
    setCurrentState(QStringLiteral("Loading"));
    // Comes after the res fields are set. The start-up content is then requested only for a device
    // without a registration and with a municipality id.
    m_municipalities->zoomComune();
    if (!registered && !resIdComuneSelezionato.isEmpty())
        m_startupContent->request(resIdComuneSelezionato, resNomeComuneSelezionato);
}

// Does its work once, however often the map reports that it has loaded; without the guard the bus
// listeners would be registered again and the layers added again.
void BasicMapHomeView::myMap_loadHandler()
{
    if (m_mapLoaded)
        return;
    m_mapLoaded = true;
    registerBusListeners();
    connect(&m_timer, &QTimer::timeout, this, &BasicMapHomeView::timerCompleteHandler, Qt::UniqueConnection);
    m_mapLayers->checkLocationService();
    // Emptied before the layers are added, so anything stored while adding them is kept. Values
    // put in the store before the map loaded are lost.
    store().clear();
    m_mapLayers->addLayers();
    emit mapLoadedChanged();
}

void BasicMapHomeView::btnAllerta_clickHandler()
{
    m_alerts->btnAllerta_clickHandler();
}

// Two events are handled by this view; four helpers add their own listeners to the same bus.
void BasicMapHomeView::registerBusListeners()
{
    EventBus &bus = app()->bus();
    bus.addEventListener(QStringLiteral("hideSearchResource"), this, QStringLiteral("hideSearchResource"),
                         [this](const BusEvent &) { hideSearchResource(); });
    bus.addEventListener(QStringLiteral("changeIconClose"), this, QStringLiteral("changeIconClose"),
                         [this](const BusEvent &) { changeIconClose(); });
    m_mapLayers->registerBusListeners(bus);
    m_municipalities->registerBusListeners(bus);
    m_alerts->registerBusListeners(bus);
    m_registration->registerBusListeners(bus);
}

// One box serves all these alerts, so a second call replaces the text of the first.
void BasicMapHomeView::openAlert(const QString &title, const QString &text)
{
    m_titleWindow1->setMessage(title, text);
    m_titleWindow1->open();
}

void BasicMapHomeView::openAlertResourceNotFound()
{
    m_titleWindow3->open();
}

// Closing the alert normally changes nothing. With _restart set it ends the application, and the
// flag is cleared first so that another close does not ask for the exit again.
void BasicMapHomeView::onTitleWindow1Closed()
{
    if (!_restart)
        return;
    _restart = false;
    app()->appExit().exit();
}

// The topic is more than a label: imgInfo_clickHandler passes it on as the resource type while the
// row is up.
void BasicMapHomeView::showStatusRow(const QString &topic)
{
    m_lblMessage = topic;
    m_groupMessageVisible = true;
    emit statusRowChanged();
    startTimer();
}

// A running timer is not restarted. A row shown at 0 s and replaced at 2 s disappears at 3 s, so
// the second text is up for only one second.
void BasicMapHomeView::startTimer()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void BasicMapHomeView::timerCompleteHandler()
{
    m_groupMessageVisible = false;
    // From here on imgInfo_clickHandler falls back to its default type.
    m_lblMessage.clear();
    emit statusRowChanged();
}

// Unlocks the enter button but leaves the state alone; btnEntra_clickHandler makes the move to
// Base.
void BasicMapHomeView::setApplicationReady()
{
    m_busyIndicatorVisible = false;
    m_lblMsgReg = QStringLiteral("Applicazione pronta!");
    m_btnEntraEnabled = true;
    emit loginPanelChanged();
}

void BasicMapHomeView::setTxtLinkPrevisoniMeteo(const QString &link)
{
    if (m_txtLinkPrevisoniMeteo == link)
        return;
    m_txtLinkPrevisoniMeteo = link;
    emit weatherLinkChanged();
}

// Keys other than back return false without touching the store or the bus; for back, the answer of
// BackKey::handle is passed on.
bool BasicMapHomeView::stageKeyUpHandler(int key)
{
    if (key != Qt::Key_Back)
        return false;
    return BackKey::handle(store(), app()->bus());
}

// Leaves the application from the four states listed. From the other two, the stored
// previusStateAllerta tells which alert panel to close, and a value not tested below does nothing.
void BasicMapHomeView::btnClose_clickHandler()
{
    static const QStringList exitStates = {QStringLiteral("Base"), QStringLiteral("SelectComune"),
                                           QStringLiteral("Loading"), QStringLiteral("SearchResourceOpen")};
    if (exitStates.contains(currentState())) {
        app()->appExit().exit();
        return;
    }
    const QString previous = store().text(QStringLiteral("previusStateAllerta"));
    if (previous == QLatin1String("ShowAllerta") || previous == QLatin1String("ShowAllertaOggi")
        || previous == QLatin1String("ShowAllertaDomani")) {
        // Closing an alert panel also brings back the original close icon; the two info branches
        // below only send their event.
        app()->dispatchEvent(QStringLiteral("hideShowAllerta"));
        m_closeButtonIcon = m_originalIconClose;
        emit closeButtonChanged();
    } else if (previous == QLatin1String("ShowInfoAllertaOggi")) {
        app()->dispatchEvent(QStringLiteral("hideShowInfoAllertaOggi"));
    } else if (previous == QLatin1String("ShowInfoAllertaDomani")) {
        app()->dispatchEvent(QStringLiteral("hideShowInfoAllertaDomani"));
    }
}

// Shows the button even where initialise had hidden it. The back icon is computed from the
// original icon, not the current one, so repeated calls give the same result.
void BasicMapHomeView::changeIconClose()
{
    m_closeButtonVisible = true;
    m_closeButtonIcon = DeviceProfile::closeBackIcon(m_originalIconClose);
    emit closeButtonChanged();
}

// Undoes changeIconClose by platform: Android gets its original icon back, elsewhere the button is
// hidden and its icon left as it is.
void BasicMapHomeView::restoreIconClose()
{
    if (DeviceProfile::isAndroid(app()->device().facts())) {
        m_closeButtonIcon = m_originalIconClose;
    } else {
        m_closeButtonVisible = false;
    }
    emit closeButtonChanged();
}

void BasicMapHomeView::btnEntra_clickHandler()
{
    // The handler can be called before setApplicationReady has run, so the flag is tested here
    // too.
    if (!m_btnEntraEnabled)
        return;
    m_connectivity->check();
    // Base is entered whatever the check finds.
    setCurrentState(QStringLiteral("Base"));
}

void BasicMapHomeView::btnOptions_clickHandler()
{
    // Emptied before the push, so that Comunicazione does not find a value left from an earlier
    // visit.
    store().setValue(QStringLiteral("showInfoResource"), QVariant());
    navigator()->push(QStringLiteral("Comunicazione"), QString(), Transition::coverSlide(Transition::Down));
}

void BasicMapHomeView::btnComune_clickHandler()
{
    navigator()->push(QStringLiteral("Ricerche"), QString(), Transition::coverSlide(Transition::Right));
}

void BasicMapHomeView::btnInfo_clickHandler()
{
    // A press pushes one view; a second touch before the transition ends adds nothing.
    if (navigator()->depth() > 1)
        return;
    EncryptedStore &secure = app()->encryptedStore();
    // Read from the encrypted store rather than the res fields. Informazioni keeps this payload
    // and takes its title from it.
    const QString payload = Payload::municipality(secure.text(QStringLiteral("idComuneSelezionato")),
                                                  secure.text(QStringLiteral("nomeComuneSelezionato")),
                                                  secure.text(QStringLiteral("codiceAreaComuneSelezionato")));
    navigator()->push(QStringLiteral("Informazioni"), payload, Transition::coverSlide(Transition::Left));
}

// Works as a toggle only for the open menu: from SearchResourceOpen a press goes back to the menu,
// not to Base.
void BasicMapHomeView::imgMenuRisorse_clickHandler()
{
    setCurrentState(currentState() == QLatin1String("SearchResourceMenuOpen") ? QStringLiteral("Base")
                                                                              : QStringLiteral("SearchResourceMenuOpen"));
}

void BasicMapHomeView::imgInfo_clickHandler()
{
    // Written before the push, so it is in place when Comunicazione is created. The default
    // applies once the status row has timed out and its text is empty.
    store().setValue(QStringLiteral("showInfoResourceType"),
                     m_lblMessage.isEmpty() ? QStringLiteral("Elementi Del Piano") : m_lblMessage);
    navigator()->push(QStringLiteral("Comunicazione"), QStringLiteral("showComunicazione"),
                      Transition::coverSlide(Transition::Down));
}

void BasicMapHomeView::imgMeteo_clickHandler()
{
    if (m_txtLinkPrevisoniMeteo.isEmpty())
        return;
    const QUrl url(m_txtLinkPrevisoniMeteo);
    // The link comes from server content: only web pages are opened.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        app()->urlOpener().openUrl(url);
}

// Also run by the bus event of the same name. The resource layers are cleared before Base is set,
// so no search result stays on the map in that state.
void BasicMapHomeView::hideSearchResource()
{
    m_mapLayers->clearResourceLayers();
    setCurrentState(QStringLiteral("Base"));
}
