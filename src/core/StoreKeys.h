#pragma once

#include <QLatin1String>

// Keys of the shared store "Ricerche" and of the encrypted store, spelt as they are stored.
// "nomeComuneSelezionato" and "idComuneSelezionato" name a key in each store: the stores are
// separate, and each reader reads the one it means.
namespace StoreKeys {
// Shared store
inline constexpr QLatin1String ListaComuni("ListaComuni");                           // municipalities, sorted by name
inline constexpr QLatin1String lstIndexComune("lstIndexComune");                     // the search drop-down's index
inline constexpr QLatin1String arrResultRischioOggi("arrResultRischioOggi");         // today's seven levels
inline constexpr QLatin1String arrResultRischioDomani("arrResultRischioDomani");     // tomorrow's seven levels
inline constexpr QLatin1String dataEmissioneXml("dataEmissioneXml");                 // the bulletin's emission date
inline constexpr QLatin1String dataCreazioneXml("dataCreazioneXml");                 // the bulletin's creation date
inline constexpr QLatin1String currentItemToInfo("currentItemToInfo");               // item the information tabs show
inline constexpr QLatin1String currentItemDecodedToRest("currentItemDecodedToRest"); // last content item
inline constexpr QLatin1String currentLatitude("currentLatitude");                   // last fix, 8 significant digits
inline constexpr QLatin1String currentLongitude("currentLongitude");
inline constexpr QLatin1String currentPositionTime("currentPositionTime");       // when that fix came
inline constexpr QLatin1String aliasItemDecodedToRest("aliasItemDecodedToRest"); // the node that item is for
inline constexpr QLatin1String destinationLatitude("destinationLatitude");       // where a route would lead
inline constexpr QLatin1String destinationLongitude("destinationLongitude");
inline constexpr QLatin1String previusStateGuida("previusStateGuida");                 // where the guide returns to
inline constexpr QLatin1String previusStateAllerta("previusStateAllerta");             // where the alert screens return to
inline constexpr QLatin1String previusStateInformazioni("previusStateInformazioni");   // last information screen
inline constexpr QLatin1String previusStateComunicazioni("previusStateComunicazioni"); // social login open
inline constexpr QLatin1String showPhoto("showPhoto");                                 // a full-screen photo is open
inline constexpr QLatin1String showInfoResource("showInfoResource");                   // the guide opens a topic
inline constexpr QLatin1String showInfoResourceType("showInfoResourceType");           // which topic
// Both stores
inline constexpr QLatin1String nomeComuneSelezionato("nomeComuneSelezionato"); // the chosen name
inline constexpr QLatin1String idComuneSelezionato("idComuneSelezionato");     // the chosen id
// Encrypted store
inline constexpr QLatin1String registazioneEffettuata("registazioneEffettuata");           // presence: no start-up content
inline constexpr QLatin1String selezioneComuneEffettuata("selezioneComuneEffettuata");     // "True": chosen on the map
inline constexpr QLatin1String luoghiSalvati("luoghiSalvati");                             // the citizen's places, JSON
inline constexpr QLatin1String codiceAreaComuneSelezionato("codiceAreaComuneSelezionato"); // alert areas, ";"
} // namespace StoreKeys
