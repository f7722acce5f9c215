#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <optional>

// Every screen of the app, in the order of the table below; QML names them as ScreenId.X.
namespace ScreenIds {
Q_NAMESPACE
QML_NAMED_ELEMENT(ScreenId)
enum class Id {
    BasicMapHomeView,
    Ricerche,
    Informazioni,
    Comunicazione,
    InfoView,
    GalleriaView,
    VideoView,
    YouTubePlayer,
    NewsView,
    GuidaView,
    SoccorsoView,
    OggiView,
    DomaniView,
    SicurezzaView,
    None, // not a screen: the tab container of a screen that is no tab
};
Q_ENUM_NS(Id)
} // namespace ScreenIds
using ScreenId = ScreenIds::Id;

// One row per screen: its class and QML file, the container whose tab it is (with the tab's
// label and picture, in table order), and whether and with what payload the self-test opens it.
struct Screen
{
    ScreenId id;
    const char *name;
    const char *qml;
    ScreenId tabOf;
    const char *tabLabel;
    const char *tabIcon; // a file in the container's picture folder
    bool selfTest;
    const char *selfTestPayload;
};

namespace Screens {

inline constexpr Screen Table[] = {
    {ScreenId::BasicMapHomeView, "BasicMapHomeView", "BasicMapHomeView.qml", ScreenId::None, "", "", true, ""},
    {ScreenId::Ricerche, "Ricerche", "Ricerche.qml", ScreenId::None, "", "", true, ""},
    {ScreenId::Informazioni, "Informazioni", "Informazioni.qml", ScreenId::None, "", "", true, "Comune%1%Prova%A;B"},
    {ScreenId::Comunicazione, "Comunicazione", "Comunicazione.qml", ScreenId::None, "", "", true, ""},
    {ScreenId::InfoView, "InfoView", "InfoView.qml", ScreenId::Informazioni, "Info", "info.png", true, ""},
    {ScreenId::GalleriaView, "GalleriaView", "GalleriaView.qml", ScreenId::Informazioni, "Galleria", "gallery.png", true, ""},
    {ScreenId::VideoView, "VideoView", "VideoView.qml", ScreenId::Informazioni, "Video", "video.png", true, ""},
    // Pushed over the video list; it needs the web view, which the self-test has not.
    {ScreenId::YouTubePlayer, "YouTubePlayer", "YouTubePlayer.qml", ScreenId::None, "", "", false, ""},
    {ScreenId::NewsView, "NewsView", "NewsView.qml", ScreenId::Comunicazione, "Notizie", "layers.png", true, ""},
    {ScreenId::GuidaView, "GuidaView", "GuidaView.qml", ScreenId::Comunicazione, "Guida", "legend.png", true, ""},
    {ScreenId::SoccorsoView, "SoccorsoView", "SoccorsoView.qml", ScreenId::Comunicazione, "Soccorso", "rescuers.png", true, ""},
    {ScreenId::OggiView, "OggiView", "OggiView.qml", ScreenId::BasicMapHomeView, "Oggi", "", true, ""},
    {ScreenId::DomaniView, "DomaniView", "DomaniView.qml", ScreenId::BasicMapHomeView, "Domani", "", true, ""},
    {ScreenId::SicurezzaView, "SicurezzaView", "SicurezzaView.qml", ScreenId::None, "", "", true, ""},
};

constexpr bool inOrder()
{
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        if (Table[i].id != ScreenId(i))
            return false;
    }
    return std::size(Table) == std::size_t(ScreenId::None);
}
static_assert(inOrder(), "one row per screen, in the order of ScreenId");

constexpr const Screen &row(ScreenId id)
{
    return Table[std::size_t(id)];
}
inline QString name(ScreenId id)
{
    return QString::fromLatin1(row(id).name);
}
// The screen's layout among the compiled QML files.
QUrl qmlUrl(ScreenId id);
std::optional<ScreenId> byName(const QString &name);
// The tabs of a container, in tab order.
QList<ScreenId> tabsOf(ScreenId container);
QStringList tabLabels(ScreenId container);

} // namespace Screens
