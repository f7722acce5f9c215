#include "screens/shell/BackKey.h"

#include "core/EventBus.h"
#include "core/SharedStore.h"
#include "screens/shell/Screens.h"

namespace {

struct Row
{
    const char *value;
    const char *event;
    const char *payload; // nullptr: no payload
};

struct Group
{
    const char *key;
    QList<Row> rows;
};

const QList<Group> &groups()
{
    static const QList<Group> table = {
        {"previusStateGuida",
         {{"ShowList", "showListGuidaView", "showList"},
          {"ShowStatiDiAllerta", "showStatiDiAllertaGuidaView", "showList"},
          {"ShowElementiDelPiano", "showElementiDelPianoGuidaView", "showList"}}},
        {"previusStateAllerta",
         {{"ShowAllertaOggi", "hideShowAllerta", nullptr},
          {"ShowInfoAllertaOggi", "hideShowInfoAllertaOggi", nullptr},
          {"ShowAllertaDomani", "hideShowAllerta", nullptr},
          {"ShowInfoAllertaDomani", "hideShowInfoAllertaDomani", nullptr}}},
        {"previusStateInformazioni",
         {{Screens::row(ScreenId::GalleriaView).name, "selectTabNavInfoView", nullptr},
          {Screens::row(ScreenId::VideoView).name, "selectTabNavInfoView", nullptr}}},
        {"previusStateComunicazioni", {{"LoginFacebook", "closeFacebookLogin", nullptr}}},
    };
    return table;
}

void dispatch(EventBus &bus, const Row &row)
{
    bus.dispatchEvent(QLatin1String(row.event), row.payload ? QString::fromLatin1(row.payload) : QString());
}

} // namespace

namespace BackKey {

bool handle(SharedStore &store, EventBus &bus)
{
    bus.dispatchEvent(QStringLiteral("closeYouTubePlayer"));
    bool handled = false;
    for (const Group &group : groups()) {
        const QString key = QLatin1String(group.key);
        // Each listener may move the key to an earlier row's value, so the store is read
        // again before every comparison.
        for (const Row &row : group.rows) {
            if (!store.contains(key))
                break;
            if (store.text(key) == QLatin1String(row.value)) {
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
