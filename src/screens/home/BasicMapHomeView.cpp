/*
 * Builds the parts of the map home, connects their signals, and turns the current state into what
 * is shown and enabled. Setting the app in classBegin triggers buildParts, so the first requests
 * can leave before the layout is built; creationComplete then reads the stored choice, starts the
 * connectivity check and loads the configuration. The map's load is the second gate: it registers
 * the bus listeners, clears the shared store, adds the layers and only then passes on the
 * connectivity results held until that point. Handlers called by the layout change the state, push
 * views or hand the work to a part, and the parts act back on the view through HomeFrame.
 */
#include "screens/home/BasicMapHomeView.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "net/StartupTrace.h"

#include "domain/MyPlaces.h"
#include "domain/SafetyTexts.h"

#include "core/Allodra.h"
#include "core/ContentClient.h"
#include "core/DeviceProfile.h"
#include "core/Payload.h"
#include "platform/AppExit.h"
#include "platform/Clock.h"
#include "platform/NetworkChangeSource.h"
#include "platform/UrlOpener.h"
#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeConfiguration.h"
#include "screens/home/HomeConnectivity.h"
#include "screens/home/HomeLocation.h"
#include "screens/home/HomeMapLayers.h"
#include "screens/home/HomeMunicipalities.h"
#include "screens/home/HomeRegistration.h"
#include "screens/home/HomeResources.h"
#include "screens/home/HomeRisks.h"
#include "screens/home/HomeStart.h"
#include "screens/home/HomeStartupContent.h"
#include "screens/shell/BackKey.h"
#include "screens/shell/EngineApp.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"

#include <QQmlEngine>

namespace {

// These names have to match the AlertIcons properties letter for letter, since both are looked up
// as strings.
const QStringList AlertIconNames = {QStringLiteral("btnIdrogeologico"), QStringLiteral("btnIdraulico"),
                                    QStringLiteral("btnTemporali"),     QStringLiteral("btnVento"),
                                    QStringLiteral("btnNeve"),          QStringLiteral("btnGhiaccio"),
                                    QStringLiteral("btnMareggiate")};

// The lists from here on are used by Controls below. Objects at file level are initialised in the
// order they are written, so moving one under Controls would have it read a list not yet built.
const QStringList ZoomButtons = {QStringLiteral("btnZoomIn"), QStringLiteral("btnZoomOut")};
const QStringList ScreenButtons = {QStringLiteral("btnOptions"), QStringLiteral("btnComune"), QStringLiteral("btnInfo")};
const QStringList MenuPictures = {QStringLiteral("imgBannerBasso"), QStringLiteral("imgMeteo"), QStringLiteral("imgMenuRisorse"),
                                  QStringLiteral("imgMenuRischi"), QStringLiteral("groupRischi")};

// Controls that belong to one or two states only; every other control is shown unless hidden.
const QHash<QString, QStringList> &shownOnlyIn()
{
    // Built on the first call, so it is ready when Controls asks for its keys during start-up. A
    // control listed here ignores hiddenIn: ddListSelectComnune is shown in SelectComune and in no
    // other state, whatever the hidden lists say.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("panelLogin"), {QStringLiteral("Loading"), QStringLiteral("SelectComune")}},
        {QStringLiteral("groupLoading"), {QStringLiteral("Loading")}},
        {QStringLiteral("btnEntra"), {QStringLiteral("Loading")}},
        {QStringLiteral("bmpLogin"), {QStringLiteral("Loading")}},
        {QStringLiteral("bmpTxtArea"), {QStringLiteral("Loading")}},
        {QStringLiteral("ddListSelectComnune"), {QStringLiteral("SelectComune")}},
        {QStringLiteral("groupSearchResource"), {QStringLiteral("SearchResourceMenuOpen"), QStringLiteral("SearchResourceOpen")}},
        {QStringLiteral("ttbShowAllerta"), {QStringLiteral("ShowAllerta")}},
    };
    return table;
}

// Three seconds, counted from the first topic shown and not from the latest one; see startTimer.
constexpr int StatusRowMs = 3000;

} // namespace

// The state names are plain strings compared by hiddenIn, disabledIn and the handlers, so a name
// changed here has to be changed in those places too.
const QStringList BasicMapHomeView::States = {QStringLiteral("Base"),
                                              QStringLiteral("Loading"),
                                              QStringLiteral("SelectComune"),
                                              QStringLiteral("SearchResourceMenuOpen"),
                                              QStringLiteral("SearchResourceOpen"),
                                              QStringLiteral("ShowAllerta")};

// visibility and enabledControls walk this list, so a control has to be in it to get a value. The
// keys at the end come from a hash and have no fixed order; nothing here relies on a position.
const QStringList BasicMapHomeView::Controls =
    QStringList{QStringLiteral("myMap"), QStringLiteral("btnMap"), QStringLiteral("btnZoomToCurrentLocation")} + MenuPictures
    + ZoomButtons + AlertIconNames + ScreenButtons + shownOnlyIn().keys();

// The message boxes and the first state need no app, so they exist from construction. The parts do
// need one and wait for appChanged.
BasicMapHomeView::BasicMapHomeView(QObject *parent)
    : ViewBase(parent)
    , m_titleWindow1(new MessageBox(true, QString(), QString(), this))
    , m_titleWindow3(new MessageBox(false, QStringLiteral("Ricerca"),
                                    QStringLiteral("Nessun elemento trovato per il comune selezionato."), this))
{
    setCurrentState(QStringLiteral("Loading"));
    m_lblMsgReg = QStringLiteral("Caricamento in corso...");
    // Connected in the constructor because classBegin sets the app soon after and uses the parts
    // straight away; a later connection would miss the signal.
    connect(this, &ViewBase::appChanged, this, &BasicMapHomeView::buildParts);
}

void BasicMapHomeView::classBegin()
{
    StartupTrace::mark("home begun");
    // Built by QML: the layout's bindings read the parts, so they are built before any binding runs.
    Allodra *given = EngineApp::of(this);
    // Without an app the part pointers stay null, so nothing below may run.
    if (!given) {
        qWarning("BasicMapHomeView: built by an engine without the app (EngineApp::set); its bindings see no parts");
        return;
    }
    // Setting the app emits appChanged, and buildParts has to run within this call: the next
    // statements already use m_mapLayers and m_configuration.
    setApp(given);
    // The layout takes longer to build than the first answers take to come: the base map's,
    // the layers' and the municipalities' requests leave now; what they hold is handled once
    // the view is complete.
    m_mapLayers->initialise();
    // Only starts the reading early; creationComplete calls load once the view can take the
    // results.
    m_configuration->prefetch();
}

// Each part is handed the services it uses; the first app given is the one for the view's life.
void BasicMapHomeView::buildParts()
{
    // m_mapLayers doubles as the sign that the parts are built. It is set once and never reset, so
    // a later appChanged returns here and does not make or connect a second set.
    if (!app() || m_mapLayers)
        return;
    Allodra &a = *app();
    const Settings &settings = a.settings();
    SharedStore &shared = store();
    // The parts whose requests left before the layout began, when its engine sent them.
    HomeStart *early = HomeStart::take(qmlEngine(this));
    // The view becomes the parent of the early start object, which is then deleted together with
    // it.
    if (early)
        early->setParent(this);
    // Both branches give the same three parts. If nothing was started early for this engine, they
    // are made now.
    const HomeStart::Parts first = early ? early->parts() : HomeStart::makeParts(*this, a, this);
    // These three are stored first because the resources, risks and location parts below take
    // layers or the map from m_mapLayers in their constructors.
    m_mapLayers = first.mapLayers;
    m_municipalities = first.municipalities;
    m_configuration = first.configuration;
    m_resources = new HomeResources(*this, shared, a.bus(),
                                    m_mapLayers->layers({FeatureKind::AreaDiAttesa, FeatureKind::CentroDiComando,
                                                         FeatureKind::AssociazioniDiVolontariato}),
                                    m_mapLayers->map(), this);
    m_risks = new HomeRisks(*this, shared,
                            m_mapLayers->layers(
                                {FeatureKind::PuntiCritici, FeatureKind::ZoneRiscFrana, FeatureKind::ZoneRiscAllagamento}),
                            this);
    m_location = new HomeLocation(*this, {shared, a.bus(), a.clock(), a.locationSource(), a.urlOpener(), settings.routeSiteUrl},
                                  m_mapLayers->map(), this);
    m_alerts =
        new HomeAlerts(*this, {shared, a.bus(), a.encryptedStore(), a.clock(), a.network(), settings.mapServerUrl, a.dataDir()},
                       this);
    m_connectivity = new HomeConnectivity(*this, a.reachability(), settings.probeUrl, this);
    m_startupContent = new HomeStartupContent(ContentServer::of(a), this);
    m_registration = new HomeRegistration(*this, a.pushClient(), a.network(), a.clock(), a.dataDir(), this);
    // Runs after the last part is made, because a connection needs both of its ends to exist.
    connectParts();
    if (early) {
        // The file was read before the registration part was there to hear of its service.
        if (!m_configuration->urlWebService().isEmpty())
            m_registration->setWebServiceUrl(m_configuration->urlWebService());
        // Comes after connectParts, so a signal sent by a part from here on finds its receivers
        // connected.
        early->attach(*this);
    }
}

// The only place where parts meet: each signal of one part reaches the others from here.
void BasicMapHomeView::connectParts()
{
    // Slots of one signal run in the order they were connected. On mapLoadedChanged the
    // municipalities therefore go before the alerts' showLast below, and on municipalityZoomed the
    // resources and risks do; reordering these lines changes that sequence.
    connect(this, &BasicMapHomeView::mapLoadedChanged, m_municipalities, &HomeMunicipalities::onMapLoaded);
    connect(m_municipalities, &HomeMunicipalities::municipalityZoomed, m_resources, &HomeResources::onMunicipalityZoomed);
    connect(m_municipalities, &HomeMunicipalities::municipalityZoomed, m_risks, &HomeRisks::rearmZones);
    connect(m_risks, &HomeRisks::glowWanted, m_resources, &HomeResources::setGlow);
    connect(m_resources, &HomeResources::municipalityExtentWanted, m_municipalities, [this] {
        const QRectF extent = m_municipalities->municipalityExtent();
        // A null rectangle, with width and height both zero, means there is no extent to go to,
        // and the map stays where it is.
        if (!extent.isNull())
            m_mapLayers->map()->setExtent(extent);
    });

    connect(m_alerts, &HomeAlerts::alertPanelOpened, this, &BasicMapHomeView::changeIconClose);
    connect(m_alerts, &HomeAlerts::alertPanelClosed, this, &BasicMapHomeView::restoreIconClose);
    connect(m_alerts, &HomeAlerts::bulletinArrived, this, [this](const QByteArray &body, const QList<LivelloAllerta> &levels) {
        // The places are read from the encrypted store again for each bulletin, so one saved since
        // the last bulletin is taken into account. The signal is sent only when the resulting line
        // differs.
        const QString line =
            SafetyTexts::homeLineFor(MyPlaces::fromJson(app()->encryptedStore().value(MyPlaces::StoreKey)), body, levels);
        if (line != m_safetyLine) {
            m_safetyLine = line;
            emit safetyLineChanged();
        }
    });
    connect(this, &BasicMapHomeView::mapLoadedChanged, m_alerts, &HomeAlerts::showLast);
    connect(m_municipalities, &HomeMunicipalities::municipalityZoomed, m_alerts, &HomeAlerts::showLast);
    connect(m_municipalities, &HomeMunicipalities::registrationUpdateWanted, m_registration,
            &HomeRegistration::updateRegistration);
    connect(m_alerts, &HomeAlerts::registrationUpdateWanted, m_registration, &HomeRegistration::updateRegistration);
    connect(m_connectivity, &HomeConnectivity::checked, this, &BasicMapHomeView::onConnectivityChecked);
    connect(m_alerts, &HomeAlerts::connectivityCheckWanted, m_connectivity, &HomeConnectivity::check);
    connect(m_startupContent, &HomeStartupContent::weatherLinkRead, this, &BasicMapHomeView::setTxtLinkPrevisoniMeteo);
    connect(m_startupContent, &HomeStartupContent::contentReceived, m_registration, &HomeRegistration::onStartupContent);
    connect(m_configuration, &HomeConfiguration::webServiceRead, m_registration, &HomeRegistration::setWebServiceUrl);
    connect(m_configuration, &HomeConfiguration::alertLevelsRead, m_alerts, &HomeAlerts::setLivelliAllerta);
    connect(m_configuration, &HomeConfiguration::layersRead, m_resources, &HomeResources::setRecords);
    connect(m_configuration, &HomeConfiguration::layersRead, m_risks, &HomeRisks::setRecords);
    // If this same connection was already made elsewhere, UniqueConnection skips it, so
    // onLayersPrepared runs once per signal and not twice.
    connect(m_configuration, &HomeConfiguration::layersPrepared, m_municipalities, &HomeMunicipalities::onLayersPrepared,
            Qt::UniqueConnection);
    connect(m_configuration, &HomeConfiguration::layersRead, m_municipalities, &HomeMunicipalities::onLayersRead);
}

BasicMapHomeView::~BasicMapHomeView() = default;

// Applies to controls that are not in shownOnlyIn. Base and the two SearchResource states, like an
// unknown name, fall through to the empty list and hide nothing.
QStringList BasicMapHomeView::hiddenIn(const QString &state)
{
    if (state == QLatin1String("Loading"))
        return QStringList{QStringLiteral("btnMap")} + MenuPictures + ZoomButtons + AlertIconNames + ScreenButtons;
    if (state == QLatin1String("SelectComune"))
        return MenuPictures;
    if (state == QLatin1String("ShowAllerta"))
        return QStringList{QStringLiteral("btnMap"), QStringLiteral("btnZoomToCurrentLocation")} + MenuPictures + ZoomButtons
               + AlertIconNames + ScreenButtons;
    return {};
}

// Separate from hiddenIn because a control may be visible and still refuse input. In SelectComune
// the alert icons and zoom buttons are shown but disabled, and in Loading the same goes for the
// map and btnZoomToCurrentLocation.
QStringList BasicMapHomeView::disabledIn(const QString &state)
{
    const QStringList position{QStringLiteral("btnZoomToCurrentLocation")};
    if (state == QLatin1String("Loading"))
        return QStringList{QStringLiteral("myMap")} + position + ZoomButtons + ScreenButtons;
    if (state == QLatin1String("SelectComune"))
        return position + ZoomButtons + AlertIconNames + ScreenButtons;
    if (state == QLatin1String("SearchResourceMenuOpen") || state == QLatin1String("SearchResourceOpen"))
        return {QStringLiteral("btnComune"), QStringLiteral("btnInfo")};
    return {};
}

// Asks shownOnlyIn first and hiddenIn only for controls missing there. In SelectComune, btnEntra
// is false because its entry names just Loading, imgMeteo is false because it is in the hidden
// list, and btnMap is true because it is in neither.
HomeControls BasicMapHomeView::visibility() const
{
    const QString state = currentState();
    const QStringList hidden = hiddenIn(state);
    HomeControls shown;
    for (const QString &control : Controls) {
        const auto only = shownOnlyIn().constFind(control);
        shown.setValue(control, only != shownOnlyIn().cend() ? only->contains(state) : !hidden.contains(control));
    }
    return shown;
}

// A control is enabled unless disabledIn names it. In SearchResourceOpen that makes btnComune and
// btnInfo false and the rest of Controls true, including those not visible at the time.
HomeControls BasicMapHomeView::enabledControls() const
{
    const QStringList disabled = disabledIn(currentState());
    HomeControls enabled;
    for (const QString &control : Controls)
        enabled.setValue(control, !disabled.contains(control));
    return enabled;
}

// Picks the pictures that suit the device, then prepares the timer and the close button. It reads
// the app's device facts and uses m_mapLayers, so an app has to be set and the parts built before
// it runs.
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
    // Collects the pictures of both folders under their control names, so they are handed to
    // setPictures in a single call.
    QVariantMap chosen;
    for (const auto &[control, file] : fullPictures)
        chosen.insert(QLatin1String(control), folder + QLatin1String(file));
    const QString banner = DeviceProfile::bannerPicture(facts);
    // Only a null answer falls back to the big banner; an empty string that is not null would be
    // kept as the path.
    chosen.insert(QStringLiteral("imgBannerBasso"), banner.isNull() ? QStringLiteral("assets/banner_big.png") : banner);

    const QString shortFolder = DeviceProfile::shortFolder(facts);
    static const QList<std::pair<const char *, const char *>> shortPictures = {
        {"btnResource1", "resource1_Big.png"},          {"btnResource2", "resource2_Big.png"},
        {"btnResource3", "resource3_Big.png"},          {"btnAssocDiVolontariato", "assocVolontariato_Big.png"},
        {"closeSearchResourceGroup", "back_right.png"},
    };
    for (const auto &[control, file] : shortPictures)
        chosen.insert(QLatin1String(control), shortFolder + QLatin1String(file));
    setPictures(chosen);

    // classBegin calls this too when it has an app, so HomeMapLayers::initialise has to accept
    // being called twice.
    m_mapLayers->initialise();
    // Keeps one timer and one connection if initialise runs again.
    if (!m_timer) {
        m_timer = app()->clock().createTimer(this);
        connect(m_timer, &ClockTimer::timeout, this, [this] {
            // A timeout before the map has loaded leaves the status row as it is.
            if (m_mapLoaded)
                timerCompleteHandler();
        });
    }

    // Kept apart from m_closeButtonIcon, which changes while an alert panel is open;
    // changeIconClose and restoreIconClose both start from this value.
    _originalIconClose = DeviceProfile::originalIconClose(facts);
    const QString quit = DeviceProfile::closeButtonPicture(facts);
    // A null picture means the device shows no quit button at first. An icon path is set below all
    // the same, and changeIconClose can make the button visible later.
    m_closeButtonVisible = !quit.isNull();
    // Where the rule sets no picture the layout's own quit picture stays.
    m_closeButtonIcon = quit.isNull() ? DeviceProfile::LowRes + QStringLiteral("quit.png") : quit;
    emit closeButtonChanged();
}

// Needs the parts built, unlike configSearchLayer, which answers with an empty list before that.
MapModel *BasicMapHomeView::map() const
{
    return m_mapLayers->map();
}

const QList<LayerRecord> &BasicMapHomeView::configSearchLayer() const
{
    // Static because the function returns a reference, and a local list would be gone by the time
    // the caller reads it.
    static const QList<LayerRecord> none;
    return m_configuration ? m_configuration->configSearchLayer() : none;
}

// The listeners come first so that a network change during the steps below is heard. The stored
// choice is read before the configuration load, so m_choice is filled and the state set by the
// time its layers are announced.
void BasicMapHomeView::creationComplete()
{
    StartupTrace::mark("home complete");
    startListening();
    readStoredChoice();
    // The answer may arrive before the map has loaded; onConnectivityChecked holds it in that
    // case.
    m_connectivity->check();
    m_configuration->load();
    StartupTrace::mark("home started");
}

void BasicMapHomeView::startListening()
{
    NetworkChangeSource &source = app()->networkChange();
    // UniqueConnection keeps a repeated call from running the slots twice for one change.
    connect(&source, &NetworkChangeSource::networkChanged, m_connectivity, &HomeConnectivity::onNetworkChange,
            Qt::UniqueConnection);
    connect(&source, &NetworkChangeSource::networkChanged, m_registration, &HomeRegistration::onNetworkChange,
            Qt::UniqueConnection);
    // Started after both connections, so the first change reported already has its receivers.
    source.start();
    // The back key reaches stageKeyUpHandler from the window for the whole run.
}

// Decides how the home starts: with no municipality chosen it stops at SelectComune, otherwise it
// stays in Loading and zooms to the stored one.
void BasicMapHomeView::readStoredChoice()
{
    EncryptedStore &secure = app()->encryptedStore();
    // Both flags stay false when the encrypted store is unavailable, so the user is asked to
    // choose as on a first start.
    bool registered = false;
    bool chosen = false;
    if (secure.isAvailable()) {
        registered = secure.contains(StoreKeys::registazioneEffettuata);
        // The comparison is case-sensitive: "True" counts as chosen, while "true" or a missing
        // value leads to SelectComune.
        chosen = secure.text(StoreKeys::selezioneComuneEffettuata) == QLatin1String("True");
        m_choice = StoredChoice::read(secure);
    }
    if (!chosen) {
        setCurrentState(QStringLiteral("SelectComune"));
        return;
    }
    setCurrentState(QStringLiteral("Loading"));
    // m_choice has been read by now, so the parts called from here can get the stored municipality
    // through choice().
    m_municipalities->zoomComune();
    m_registration->onStoredChoice();
    // The start-up content is requested only while no registration is stored, and only with a
    // municipality id to ask for.
    if (!registered && !m_choice.resIdComuneSelezionato.isEmpty())
        m_startupContent->request(m_choice.resIdComuneSelezionato, m_choice.resNomeComuneSelezionato);
}

void BasicMapHomeView::reloadChoice()
{
    m_choice = StoredChoice::read(app()->encryptedStore());
}

// Unlike reloadChoice, does nothing when the store is unavailable, so the choice in memory
// survives.
void BasicMapHomeView::refreshChoice()
{
    EncryptedStore &secure = app()->encryptedStore();
    if (secure.isAvailable())
        m_choice.refresh(secure);
}

// Reads the choice back after writing, so m_choice holds what the store really contains. If the
// write fails, the caller gets false and m_choice does not keep the rejected values.
bool BasicMapHomeView::storeChoice(const StoredChoice &choice)
{
    const bool stored = choice.write(app()->encryptedStore());
    reloadChoice();
    return stored;
}

void BasicMapHomeView::myMap_loadHandler()
{
    // A repeated load event stops here; going on would register the bus listeners again and clear
    // the shared store in mid-use.
    if (m_mapLoaded)
        return;
    m_mapLoaded = true;
    StartupTrace::mark("map loaded");
    registerBusListeners();
    m_location->checkLocationService();
    // Has to come before mapLoadedChanged and the held checks: what those put in the shared store
    // must outlast the clearing.
    store().clear();
    m_mapLayers->addLayers();
    emit mapLoadedChanged();
    // The exchange empties the member and loops over the old list, so the list cannot change
    // during the loop. Results held as true, then false, are passed on in that order, and one
    // arriving meanwhile goes straight to the alerts because m_mapLoaded is already set.
    for (bool reachable : std::exchange(m_checksBeforeMap, {}))
        m_alerts->onConnectivityChecked(reachable);
}

void BasicMapHomeView::onConnectivityChecked(bool reachable)
{
    // The map's load clears the shared store: a bulletin stored before it would be lost, so
    // the checks made until then request theirs once the map has loaded.
    if (!m_mapLoaded) {
        m_checksBeforeMap.append(reachable);
        return;
    }
    m_alerts->onConnectivityChecked(reachable);
}

void BasicMapHomeView::btnAllerta_clickHandler()
{
    m_alerts->btnAllerta_clickHandler();
}

// Called only from myMap_loadHandler, behind its guard, so these listeners are added once and hear
// no bus event sent before the map has loaded.
void BasicMapHomeView::registerBusListeners()
{
    EventBus &bus = app()->bus();
    bus.addEventListener(BusEvents::hideSearchResource, this, BusEvents::hideSearchResource,
                         [this](const BusEvent &) { hideSearchResource(); });
    bus.addEventListener(BusEvents::changeIconClose, this, BusEvents::changeIconClose,
                         [this](const BusEvent &) { changeIconClose(); });
    m_resources->registerBusListeners(bus);
    m_risks->registerBusListeners(bus);
    m_municipalities->registerBusListeners(bus);
    m_alerts->registerBusListeners(bus);
    m_registration->registerBusListeners(bus);
    m_location->registerBusListeners(bus);
}

void BasicMapHomeView::openAlert(const QString &title, const QString &text)
{
    m_titleWindow1->show(title, text);
}

// Uses the same box as openAlert but passes a close handler, so closing an ordinary message does
// not end the app.
void BasicMapHomeView::openRestartAlert(const QString &title, const QString &text)
{
    _restart = true;
    // The app ends when this message is closed, after those shown before it.
    m_titleWindow1->show(title, text, [this] { titleWindow1_closeHandler(); });
}

void BasicMapHomeView::openAlertResourceNotFound()
{
    m_titleWindow3->open();
}

void BasicMapHomeView::titleWindow1_closeHandler()
{
    if (!_restart)
        return;
    // Cleared before the exit call, so closing the box once more does not ask for a second exit.
    _restart = false;
    app()->appExit().exit();
}

// Replaces the topic at once but does not extend the time. With a first topic at 0 ms and a second
// at 2000 ms, the row hides at 3000 ms and the second topic is seen for about 1000 ms.
void BasicMapHomeView::showStatusRow(const QString &topic)
{
    m_lblMessage = topic;
    m_groupMessageVisible = true;
    emit statusRowChanged();
    startTimer();
}

// Changes the text only: it neither shows a hidden row nor starts the timer.
void BasicMapHomeView::setStatusTopic(const QString &topic)
{
    if (m_lblMessage == topic)
        return;
    m_lblMessage = topic;
    emit statusRowChanged();
}

void BasicMapHomeView::openInformazioni(const QString &item)
{
    // A second tap before the transition ends pushes nothing more.
    if (!navigator() || navigator()->depth() > 1)
        return;
    navigator()->push(ScreenId::Informazioni, item, Transition::coverSlide(Transition::Left));
}

// Does nothing before initialise has made the timer, or while it is running.
void BasicMapHomeView::startTimer()
{
    if (m_timer && !m_timer->isActive())
        m_timer->start(StatusRowMs);
}

bool BasicMapHomeView::statusRowTimerActive() const
{
    return m_timer && m_timer->isActive();
}

void BasicMapHomeView::timerCompleteHandler()
{
    m_groupMessageVisible = false;
    // The text is emptied as well as hidden, because imgInfo_clickHandler takes an empty topic to
    // mean that no resource type is named.
    m_lblMessage.clear();
    emit statusRowChanged();
}

// Ends the waiting look of the login panel and lets btnEntra_clickHandler act. The state is left
// alone, so the panel stays until the user taps the button or something else changes the state.
void BasicMapHomeView::setApplicationReady()
{
    m_busyIndicatorVisible = false;
    m_lblMsgReg = QStringLiteral("Applicazione pronta!");
    m_btnEntraEnabled = true;
    emit loginPanelChanged();
    StartupTrace::mark("ready");
}

void BasicMapHomeView::setTxtLinkPrevisoniMeteo(const QString &link)
{
    if (m_txtLinkPrevisoniMeteo == link)
        return;
    m_txtLinkPrevisoniMeteo = link;
    emit weatherLinkChanged();
}

bool BasicMapHomeView::stageKeyUpHandler(int key)
{
    // False tells the caller that the key was not used here.
    if (key != Qt::Key_Back)
        return false;
    return BackKey::handle(store(), app()->bus());
}

// In the exit states the button ends the app. In SearchResourceMenuOpen and ShowAllerta it goes
// one step back, as the previusStateAllerta value in the shared store tells it; a value that
// matches none of the names does nothing.
void BasicMapHomeView::btnClose_clickHandler()
{
    static const QStringList exitStates = {QStringLiteral("Base"), QStringLiteral("SelectComune"), QStringLiteral("Loading"),
                                           QStringLiteral("SearchResourceOpen")};
    if (exitStates.contains(currentState())) {
        app()->appExit().exit();
        return;
    }
    const QString previous = store().text(StoreKeys::previusStateAllerta);
    if (previous == QLatin1String("ShowAllerta") || previous == QLatin1String("ShowAllertaOggi")
        || previous == QLatin1String("ShowAllertaDomani")) {
        // Only this branch puts the original icon back. With "ShowInfoAllertaOggi" stored, just
        // the info panel's event is sent and the back icon stays for the next press.
        app()->dispatchEvent(BusEvents::hideShowAllerta);
        m_closeButtonIcon = _originalIconClose;
        emit closeButtonChanged();
    } else if (previous == QLatin1String("ShowInfoAllertaOggi")) {
        app()->dispatchEvent(BusEvents::hideShowInfoAllertaOggi);
    } else if (previous == QLatin1String("ShowInfoAllertaDomani")) {
        app()->dispatchEvent(BusEvents::hideShowInfoAllertaDomani);
    }
}

// Also shows the button where initialise left it hidden, since it is the way back out of an alert
// panel.
void BasicMapHomeView::changeIconClose()
{
    m_closeButtonVisible = true;
    m_closeButtonIcon = DeviceProfile::closeBackIcon(_originalIconClose);
    emit closeButtonChanged();
}

// On Android the button stays and gets its original picture back; elsewhere it is hidden and its
// picture is left unchanged until the next icon change.
void BasicMapHomeView::restoreIconClose()
{
    if (DeviceProfile::isAndroid(app()->device().facts())) {
        m_closeButtonIcon = _originalIconClose;
    } else {
        m_closeButtonVisible = false;
    }
    emit closeButtonChanged();
}

void BasicMapHomeView::btnEntra_clickHandler()
{
    // Checked here too because the layout can invoke this handler whether or not the button looks
    // enabled.
    if (!m_btnEntraEnabled)
        return;
    m_connectivity->check();
    setCurrentState(QStringLiteral("Base"));
}

void BasicMapHomeView::btnOptions_clickHandler()
{
    // An empty value replaces whatever an earlier visit left under this key before the next view
    // opens.
    store().setValue(StoreKeys::showInfoResource, QVariant());
    navigator()->push(ScreenId::Comunicazione, QString(), Transition::coverSlide(Transition::Down));
}

void BasicMapHomeView::btnComune_clickHandler()
{
    navigator()->push(ScreenId::Ricerche, QString(), Transition::coverSlide(Transition::Right));
}

void BasicMapHomeView::btnSicuro_clickHandler()
{
    if (navigator()->depth() > 1)
        return;
    navigator()->push(ScreenId::SicurezzaView, QString(), Transition::coverSlide(Transition::Up));
}

void BasicMapHomeView::myMap_longPressHandler(double latitude, double longitude)
{
    // The place is already saved when a name comes back. An empty name is taken to mean that the
    // list is full, so the message gives the limit, MostPlaces.
    const QString name = MyPlaces::add(app()->encryptedStore(), latitude, longitude);
    if (name.isEmpty()) {
        openAlert(QStringLiteral("I miei luoghi"),
                  QStringLiteral("Hai già salvato %1 luoghi: rimuovine uno da \"Sono al sicuro?\".").arg(MyPlaces::MostPlaces));
        return;
    }
    openAlert(QStringLiteral("I miei luoghi"),
              QStringLiteral("Luogo salvato come \"%1\". Apri \"Sono al sicuro?\" per sapere se è in una zona a rischio.")
                  .arg(name));
}

void BasicMapHomeView::btnInfo_clickHandler()
{
    // A press pushes one view; a second touch before the transition ends adds nothing.
    if (navigator()->depth() > 1)
        return;
    // Reads the store and not m_choice, so the payload carries the municipality stored at the time
    // of the press.
    const StoredChoice stored = StoredChoice::read(app()->encryptedStore());
    const QString payload = Payload::municipality(stored.resIdComuneSelezionato, stored.resNomeComuneSelezionato,
                                                  stored.resCodiceAreaComuneSelezionato);
    navigator()->push(ScreenId::Informazioni, payload, Transition::coverSlide(Transition::Left));
}

void BasicMapHomeView::imgMenuRisorse_clickHandler()
{
    // Works as a toggle: from SearchResourceMenuOpen it goes to Base, and from any other state,
    // SearchResourceOpen included, it opens the menu.
    setCurrentState(currentState() == QLatin1String("SearchResourceMenuOpen") ? QStringLiteral("Base")
                                                                              : QStringLiteral("SearchResourceMenuOpen"));
}

void BasicMapHomeView::imgInfo_clickHandler()
{
    store().setValue(StoreKeys::showInfoResourceType,
                     m_lblMessage.isEmpty() ? QStringLiteral("Elementi Del Piano") : m_lblMessage);
    navigator()->push(ScreenId::Comunicazione, QStringLiteral("showComunicazione"), Transition::coverSlide(Transition::Down));
}

void BasicMapHomeView::imgMeteo_clickHandler()
{
    if (m_txtLinkPrevisoniMeteo.isEmpty())
        return;
    // A link without a scheme, such as "meteo/oggi", gives an empty scheme and is not opened.
    const QUrl url(m_txtLinkPrevisoniMeteo);
    // The link comes from server content: only web pages are opened.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        app()->urlOpener().openUrl(url);
}

// Reached through the bus event of the same name; clears the resource layers from the map before
// returning to Base.
void BasicMapHomeView::hideSearchResource()
{
    m_resources->clearResourceLayers();
    setCurrentState(QStringLiteral("Base"));
}
