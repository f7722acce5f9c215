#pragma once

#include <QLatin1String>

// The names dispatched on the application's event bus, spelt as the views have always spelt
// them. One line each: who listens and what it does.
namespace BusEvents {
inline constexpr QLatin1String activeGps("activeGps");                   // home: wait for the next fix
inline constexpr QLatin1String changeIconClose("changeIconClose");       // home: close button shows its back picture
inline constexpr QLatin1String clearAllGraphic("clearAllGraphic");       // home: empty and hide resource and risk layers
inline constexpr QLatin1String closeFacebookLogin("closeFacebookLogin"); // news: close the social login page
inline constexpr QLatin1String closeYouTubePlayer("closeYouTubePlayer"); // video list, player: close the video
inline constexpr QLatin1String hideBtnMappa("hideBtnMappa");             // information tabs: hide the map button
inline constexpr QLatin1String hideBtnRicerca("hideBtnRicerca");         // information tabs: hide the search button
inline constexpr QLatin1String showBtnMappa("showBtnMappa");             // information tabs: show the map button
inline constexpr QLatin1String showBtnRicerca("showBtnRicerca");         // information tabs: show the search button
inline constexpr QLatin1String hideBtnReturnHome("hideBtnReturnHome");   // Comunicazione: hide return-home
inline constexpr QLatin1String showBtnReturnHome("showBtnReturnHome");   // Comunicazione: show return-home
inline constexpr QLatin1String hideSearchResource("hideSearchResource"); // home: empty resource layers, "Base"
inline constexpr QLatin1String hideShowAllerta("hideShowAllerta");       // home: leave the alert panel for the map
inline constexpr QLatin1String hideShowInfoAllertaOggi("hideShowInfoAllertaOggi");     // today's panel: its list
inline constexpr QLatin1String hideShowInfoAllertaDomani("hideShowInfoAllertaDomani"); // tomorrow's panel: its list
inline constexpr QLatin1String reloadXML("reloadXML");                                 // home: update flag, push, alerts again
inline constexpr QLatin1String selectTabNavInfoView("selectTabNavInfoView");           // information tabs: the info tab
inline constexpr QLatin1String showBtnSearchRoute("showBtnSearchRoute");               // place details: show the route button
inline constexpr QLatin1String showListGuidaView("showListGuidaView");                 // guide: its list
inline constexpr QLatin1String showStatiDiAllertaGuidaView("showStatiDiAllertaGuidaView");     // guide: alert states
inline constexpr QLatin1String showElementiDelPianoGuidaView("showElementiDelPianoGuidaView"); // guide: plan elements
inline constexpr QLatin1String showInfo("showInfo");                 // place details: show the item payload
inline constexpr QLatin1String showInfoOggi("showInfoOggi");         // today's panel: read its levels again
inline constexpr QLatin1String showInfoDomani("showInfoDomani");     // tomorrow's panel: read its levels again
inline constexpr QLatin1String showResourceInfo("showResourceInfo"); // home: store the place, open its tabs
inline constexpr QLatin1String startSearchRoute("startSearchRoute"); // home: wait for a fix, open the route
inline constexpr QLatin1String updateMyPosition("updateMyPosition"); // emergency page: show the position again
inline constexpr QLatin1String zoomComune("zoomComune");
inline constexpr QLatin1String posizioneNonDisponibile(
    "posizioneNonDisponibile"); // a wait for a fix ended without one               // home: zoom to the stored municipality
} // namespace BusEvents
