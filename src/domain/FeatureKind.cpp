/*
 * Translates feature kinds from configuration positions and into the texts used for records and
 * graphics layers.
 */
#include "domain/FeatureKind.h"

namespace FeatureKinds {

bool fromPosition(int position, FeatureKind *kind)
{
    // The bounds must follow the enum, because the cast itself checks nothing; on failure *kind is
    // left as it was.
    if (position < 0 || position > 6)
        return false;
    *kind = FeatureKind(position);
    return true;
}

QString kindText(FeatureKind k)
{
    switch (k) {
    case FeatureKind::AreaDiAttesa:
        return QStringLiteral("AreaDiAttesa");
    case FeatureKind::CentroDiComando:
        return QStringLiteral("CentroDiComando");
    case FeatureKind::AssociazioniDiVolontariato:
        return QStringLiteral("AssociazioniDiVolontariato");
    default:
        return QString();
    }
}

// These names follow no common pattern (one has spaces, another says "Centri" where the kind says
// "Centro"), so they cannot be derived from kindText. Without a default case, a compiler can warn
// when a new kind is not handled.
QString layerName(FeatureKind k)
{
    switch (k) {
    case FeatureKind::Comuni:
        return QStringLiteral("Search Results Comuni");
    case FeatureKind::AreaDiAttesa:
        return QStringLiteral("SearchResultsAreaDiAttesa");
    case FeatureKind::CentroDiComando:
        return QStringLiteral("SearchResultsCentriDiComando");
    case FeatureKind::AssociazioniDiVolontariato:
        return QStringLiteral("SearchResultsAssocizionidiVolontariato");
    case FeatureKind::PuntiCritici:
        return QStringLiteral("PuntiCritici");
    case FeatureKind::ZoneRiscFrana:
        return QStringLiteral("ZoneRiscFrana");
    case FeatureKind::ZoneRiscAllagamento:
        return QStringLiteral("ZoneRiscAllagamento");
    }
    return QString();
}

} // namespace FeatureKinds
