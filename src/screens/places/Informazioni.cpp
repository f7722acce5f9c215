/*
 * Holds the tabs of one place and the back, map and search buttons around them. On creation the
 * place's payload is resolved, put in the store for the tab views to read, and announced with
 * showInfo, which InfoView answers. The tab views work back on this one without a direct
 * reference: bus events show or hide the map and search buttons, and store entries tell which view
 * is shown and whether a photo is open. The back button and the swipe handler decide from those
 * entries.
 */
#include "screens/places/Informazioni.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "core/DeviceProfile.h"
#include "domain/PlaceDetails.h"
#include "screens/shell/ViewStack.h"

#include <QGuiApplication>

namespace {

const QString CloseYouTubePlayer = BusEvents::closeYouTubePlayer;
const QString SelectInfoTab = BusEvents::selectTabNavInfoView;
const QString StateKey = StoreKeys::previusStateInformazioni;
const QString CurrentItemKey = StoreKeys::currentItemToInfo;

} // namespace

Informazioni::Informazioni(QObject *parent)
    : TabbedContainer(ScreenId::Informazioni, parent)
{
}

void Informazioni::initialise()
{
    const QString folder = DeviceProfile::fullFolder(app()->device().facts());
    // The tab icons first: the one announcement below then wakes every picture binding once.
    setTabIconFolder(folder);
    setPictures({{QStringLiteral("btnMappa"), folder + QStringLiteral("mappaSx.png")},
                 {QStringLiteral("btnRicerca"), folder + QStringLiteral("ricercaDx.png")},
                 {QStringLiteral("btnBack"), folder + QStringLiteral("back.png")}});

    EventBus &bus = app()->bus();
    const auto listen = [&bus, this](const QString &event, std::function<void()> action) {
        bus.addEventListener(event, this, event, [action = std::move(action)](const BusEvent &) { action(); });
    };
    // Each event moves one button and passes the other's current value along: with both visible,
    // hideBtnMappa gives setButtons(false, true).
    listen(BusEvents::hideBtnMappa, [this] { setButtons(false, m_btnRicercaVisible); });
    listen(BusEvents::hideBtnRicerca, [this] { setButtons(m_btnMappaVisible, false); });
    listen(BusEvents::showBtnMappa, [this] { setButtons(true, m_btnRicercaVisible); });
    listen(BusEvents::showBtnRicerca, [this] { setButtons(m_btnMappaVisible, true); });
    listen(SelectInfoTab, [this] { setSelectedIndex(InfoTab); });

    // Tab views act on a swipe before this view: it reaches this view after they have run.
    connect(app(), &Allodra::swiped, this, &Informazioni::swipeHandler, Qt::QueuedConnection);
    // Null when no application object exists; the view then does without the notification.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                applicationDeactivated();
        });
}

void Informazioni::creationComplete()
{
    if (navigator())
        navigator()->setActionBarVisible(false);
    // The same fallback as in InfoView: the view's own payload first, then the stored item.
    const QString given = payload().isEmpty() ? store().text(CurrentItemKey) : payload();
    const std::optional<PlaceItem> item = PlaceItem::fromPayload(given);
    // A municipality payload's area code is dropped; a short payload leaves the tabs empty.
    _sorgente = item ? item->payload() : given;
    // A payload that was read from the store needs no writing back.
    if (!payload().isEmpty())
        store().setValue(CurrentItemKey, _sorgente);
    if (item) {
        // Sent after the store is written, so that a listener reading the current item finds this
        // place.
        app()->dispatchEvent(BusEvents::showInfo, _sorgente);
        setTitle(item->title);
    }
    // A flag left true would make showingPhoto() block swipes and taps from the start.
    store().setValue(StoreKeys::showPhoto, false);
    store().setValue(StateKey, Screens::name(ScreenId::Informazioni));
}

void Informazioni::viewLeft()
{
    TabbedContainer::viewLeft();
    store().setValue(StateKey, QVariant());
    store().setValue(StoreKeys::showPhoto, QVariant());
}

void Informazioni::setSelectedIndex(int index)
{
    // Checked before the event goes out, so choosing the current tab again does not stop its
    // video.
    if (index < 0 || index >= tabs().size() || index == selectedIndex())
        return;
    app()->dispatchEvent(CloseYouTubePlayer);
    TabbedContainer::setSelectedIndex(index);
}

void Informazioni::btnMappa_pressHandler()
{
    backToMap();
    app()->dispatchEvent(CloseYouTubePlayer);
}

void Informazioni::btnRicerca_pressHandler()
{
    toRicerche();
    app()->dispatchEvent(CloseYouTubePlayer);
}

void Informazioni::btnBack_clickHandler()
{
    // From the photos or the videos, back leads to the info tab; from the info tab, or with no
    // name stored, to the map. Another name does nothing.
    const QString state = store().text(StateKey);
    if (state == Screens::name(ScreenId::GalleriaView)) {
        app()->dispatchEvent(SelectInfoTab);
    } else if (state == Screens::name(ScreenId::VideoView)) {
        app()->dispatchEvent(CloseYouTubePlayer);
        app()->dispatchEvent(SelectInfoTab);
    } else if (state.isEmpty() || state == Screens::name(ScreenId::Informazioni) || state == Screens::name(ScreenId::InfoView)) {
        backToMap();
    }
}

void Informazioni::swipeHandler(int dx, int)
{
    // The queued connection means a tab view has already handled the same swipe; an open photo
    // keeps this view still.
    if (showingPhoto())
        return;
    if (dx == 1)
        backToMap();
    else if (dx == -1)
        toRicerche();
}

void Informazioni::tabContent_clickHandler(int tab)
{
    // Announcing the place again makes InfoView request its content anew; a payload that does not
    // parse is not announced.
    if (tab == InfoTab && !showingPhoto() && PlaceItem::fromPayload(_sorgente))
        app()->dispatchEvent(BusEvents::showInfo, _sorgente);
}

void Informazioni::viewHidden()
{
    app()->dispatchEvent(CloseYouTubePlayer);
}

void Informazioni::applicationDeactivated()
{
    app()->dispatchEvent(CloseYouTubePlayer);
}

bool Informazioni::showingPhoto() const
{
    // InfoView writes this entry when its viewer opens and closes.
    return store().value(StoreKeys::showPhoto).toBool();
}

void Informazioni::setButtons(bool mappa, bool ricerca)
{
    // Tab views repeat their show and hide events, so only a real change of the pair wakes the
    // bindings.
    if (m_btnMappaVisible == mappa && m_btnRicercaVisible == ricerca)
        return;
    m_btnMappaVisible = mappa;
    m_btnRicercaVisible = ricerca;
    emit buttonsChanged();
}

void Informazioni::backToMap()
{
    if (navigator())
        navigator()->popToFirst(Transition::slide(Transition::Right));
}

void Informazioni::toRicerche()
{
    if (navigator())
        navigator()->push(ScreenId::Ricerche, QString(), Transition::slide(Transition::Left));
}
