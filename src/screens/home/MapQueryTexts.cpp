/*
 * Builds the Italian loading and failure sentences for a kind of map feature from one table of
 * words.
 */
#include "screens/home/MapQueryTexts.h"

namespace {

// Two forms are kept because Italian merges "di" with the article: "i comuni" becomes "dei
// comuni". Both are read as Latin-1, so an accented letter in a UTF-8 literal would come out
// wrong.
struct KindWords
{
    const char *what;   // "le aree di attesa"
    const char *ofWhat; // "delle aree di attesa"
};

KindWords wordsOf(FeatureKind kind)
{
    switch (kind) {
    case FeatureKind::Comuni:
        return {"i comuni", "dei comuni"};
    case FeatureKind::AreaDiAttesa:
        return {"le aree di attesa", "delle aree di attesa"};
    case FeatureKind::CentroDiComando:
        return {"i centri di comando", "dei centri di comando"};
    case FeatureKind::AssociazioniDiVolontariato:
        return {"le associazioni di volontariato", "delle associazioni di volontariato"};
    case FeatureKind::PuntiCritici:
        return {"i punti critici", "dei punti critici"};
    case FeatureKind::ZoneRiscFrana:
        return {"le zone a rischio frana", "delle zone a rischio frana"};
    case FeatureKind::ZoneRiscAllagamento:
        return {"le zone a rischio allagamento", "delle zone a rischio allagamento"};
    }
    // A kind without a case above still gets a whole sentence: "Caricamento dei dati...".
    return {"i dati", "dei dati"};
}

} // namespace

QString MapQueryTexts::failed(FeatureKind kind)
{
    return QStringLiteral("Impossibile caricare ") + QLatin1String(wordsOf(kind).what) + QLatin1Char('.');
}

QString MapQueryTexts::loading(FeatureKind kind)
{
    return QStringLiteral("Caricamento ") + QLatin1String(wordsOf(kind).ofWhat) + QStringLiteral("...");
}
