#include "screens/places/PlaceRoute.h"
#include "core/BusEvents.h"
#include "core/StoreKeys.h"

#include "core/Allodra.h"
#include "platform/LocationSource.h"

namespace {

const QString Searching = QStringLiteral("Ricerca della posizione in corso...");
const QString Unavailable = QStringLiteral("Posizione non disponibile");
const QString NoDestination = QStringLiteral("Posizione del luogo non disponibile: percorso non calcolabile");

} // namespace

PlaceRoute::PlaceRoute(Allodra &app, QObject *parent)
    : QObject(parent)
    , m_app(app)
{
    EventBus &bus = app.bus();
    // The route opens right after the fix that the home view announces.
    bus.addEventListener(BusEvents::updateMyPosition, this, BusEvents::updateMyPosition, [this](const BusEvent &) {
        if (m_waiting)
            setStatus(false, QString());
    });
    bus.addEventListener(BusEvents::posizioneNonDisponibile, this, BusEvents::posizioneNonDisponibile, [this](const BusEvent &) {
        if (m_waiting)
            setStatus(false, Unavailable);
    });
}

void PlaceRoute::ask()
{
    // An empty coordinate (a place stored without one) is no destination either.
    const SharedStore &store = *m_app.sharedStore();
    if (store.text(StoreKeys::destinationLatitude).trimmed().isEmpty()
        || store.text(StoreKeys::destinationLongitude).trimmed().isEmpty()) {
        setStatus(false, NoDestination);
        return;
    }
    setStatus(true, Searching);
    m_app.dispatchEvent(BusEvents::startSearchRoute, QStringLiteral("true"));
    // Nobody took the request (the map has not loaded, so the home view does not listen yet).
    const LocationSource *source = m_app.locationSource();
    if (m_waiting && (!source || !source->isListening()))
        setStatus(false, Unavailable);
}

void PlaceRoute::setStatus(bool waiting, const QString &status)
{
    if (m_waiting == waiting && m_status == status)
        return;
    m_waiting = waiting;
    m_status = status;
    emit statusChanged();
}
