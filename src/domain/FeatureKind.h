#pragma once

#include <QString>

// The seven kinds of map features, by their position in the layer configuration.
enum class FeatureKind {
    Comuni = 0,
    AreaDiAttesa = 1,
    CentroDiComando = 2,
    AssociazioniDiVolontariato = 3,
    PuntiCritici = 4,
    ZoneRiscFrana = 5,
    ZoneRiscAllagamento = 6,
};

namespace FeatureKinds {

inline bool isResource(FeatureKind k)
{
    return k == FeatureKind::AreaDiAttesa || k == FeatureKind::CentroDiComando || k == FeatureKind::AssociazioniDiVolontariato;
}
inline bool isZone(FeatureKind k)
{
    return k == FeatureKind::ZoneRiscFrana || k == FeatureKind::ZoneRiscAllagamento;
}
inline int position(FeatureKind k)
{
    return int(k);
}
// False for positions outside 0 to 6.
bool fromPosition(int position, FeatureKind *kind);
// "AreaDiAttesa", "CentroDiComando", "AssociazioniDiVolontariato"; empty for the other kinds.
QString kindText(FeatureKind k);
// The graphics layer that shows the kind.
QString layerName(FeatureKind k);

} // namespace FeatureKinds
