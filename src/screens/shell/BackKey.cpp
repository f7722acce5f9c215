/*
 * Turns a back press into events by comparing the states remembered in the shared store with a
 * static table. handle goes through all groups, so one press can dispatch for several store keys,
 * while dispatchGuideBack checks a given state against the first group and stops at its match.
 */
#include "screens/shell/BackKey.h"

#include "core/BusEvents.h"
#include "core/EventBus.h"
#include "core/SharedStore.h"
#include "core/StoreKeys.h"
#include "screens/shell/Screens.h"

namespace {

struct Row
{
    const char *value;
    QLatin1String event;
    const char *payload; // nullptr: no payload
};

struct Group
{
    QLatin1String key;
    QList<Row> rows;
};

// The guide's group must stay first, since dispatchGuideBack takes it by position. The table is
// built on the first call, so it does not depend on the start-up order of other files' constants.
const QList<Group> &groups()
{
    static const QList<Group> table = {
        {StoreKeys::previusStateGuida,
         {{"ShowList", BusEvents::showListGuidaView, "showList"},
          {"ShowStatiDiAllerta", BusEvents::showStatiDiAllertaGuidaView, "showList"},
          {"ShowElementiDelPiano", BusEvents::showElementiDelPianoGuidaView, "showList"}}},
        {StoreKeys::previusStateAllerta,
         {{"ShowAllertaOggi", BusEvents::hideShowAllerta, nullptr},
          {"ShowInfoAllertaOggi", BusEvents::hideShowInfoAllertaOggi, nullptr},
          {"ShowAllertaDomani", BusEvents::hideShowAllerta, nullptr},
          {"ShowInfoAllertaDomani", BusEvents::hideShowInfoAllertaDomani, nullptr}}},
        {StoreKeys::previusStateInformazioni,
         {{Screens::row(ScreenId::GalleriaView).name, BusEvents::selectTabNavInfoView, nullptr},
          {Screens::row(ScreenId::VideoView).name, BusEvents::selectTabNavInfoView, nullptr}}},
        {StoreKeys::previusStateComunicazioni, {{"LoginFacebook", BusEvents::closeFacebookLogin, nullptr}}},
    };
    return table;
}

void dispatch(EventBus &bus, const Row &row)
{
    bus.dispatchEvent(row.event, row.payload ? QString::fromLatin1(row.payload) : QString());
}

} // namespace

namespace BackKey {

bool handle(SharedStore &store, EventBus &bus)
{
    // Sent on each press, whatever the store holds, and not counted as handled.
    bus.dispatchEvent(BusEvents::closeYouTubePlayer);
    bool handled = false;
    for (const Group &group : groups()) {
        const QString key = group.key;
        // Each listener may move the key to an earlier row's value, so the store is read
        // again before every comparison.
        for (const Row &row : group.rows) {
            if (!store.contains(key))
                break;
            if (store.text(key) == QLatin1String(row.value)) {
                // The loop goes on after a match, so row order matters: if the listener moves
                // "ShowInfoAllertaOggi" to "ShowAllertaOggi", that row is already past, but a
                // later row's value would be dispatched in the same press.
                dispatch(bus, row);
                handled = true;
            }
        }
    }
    return handled;
}

bool dispatchGuideBack(const QString &guideState, EventBus &bus)
{
    for (const Row &row : groups().constFirst().rows) {
        if (guideState == QLatin1String(row.value)) {
            dispatch(bus, row);
            return true;
        }
    }
    return false;
}

} // namespace BackKey
