/*
 * Holds the guide's fixed content and the lookups that turn a tapped control, a topic or a state
 * into what to request or show. The alert entries are generated from a risk table crossed with a
 * level table, while the headers and plan entries are written out. Each table is built on the
 * first call to its accessor and then lives until the program ends, which is why header and
 * entryOf can hand out pointers into it. The names and page kinds tie the tables together, so a
 * change to one must be carried through the others.
 */
#include "screens/guide/GuidaTables.h"

namespace Guida {

namespace {

// The name builds the control names and the prefix builds the content alias, so the two are
// spelled separately.
struct Risk
{
    const char *name;   // Idrogeologico
    const char *prefix; // idro
    const char *caption;
};

const Risk Risks[] = {
    {"Idrogeologico", "idro", "Rischio idrogeologico"},
    {"Idraulico", "idra", "Rischio idraulico"},
    {"Temporali", "tempo", "Temporali"},
    {"Vento", "vento", "Vento"},
    {"Mareggiate", "mare", "Mareggiate"},
    {"Neve", "neve", "Neve"},
    {"Ghiaccio", "ghiaccio", "Ghiaccio"},
};

struct Level
{
    const char *caption;
    const char *colour;
};

// The position in this array is the level number, so the order must stay from 0 to 3.
const Level Levels[] = {
    {"Livello 0 \u2013 verde: nessuna criticit\u00e0", "#2E9E44"},
    {"Livello 1 \u2013 giallo: ordinaria criticit\u00e0", "#F2C500"},
    {"Livello 2 \u2013 arancione: moderata criticit\u00e0", "#F07F00"},
    {"Livello 3 \u2013 rosso: elevata criticit\u00e0", "#D7191C"},
};

// Crosses 7 risks with 4 levels into 28 entries, grouped by risk and rising by level, which is
// also their row order in the list model.
QList<Entry> buildAlertEntries()
{
    QList<Entry> entries;
    for (const Risk &risk : Risks) {
        // The bound must match the number of rows in Levels, which is indexed by it below.
        for (int level = 0; level < 4; ++level) {
            const QString name = QLatin1String(risk.name) + QString::number(level);
            // For Vento at level 2 this gives the name Vento2, the level label VentoLivello2, the
            // arrow imgFrecciaVento2 and the alias vento_L2.
            entries.append({name, QLatin1String(risk.name) + QStringLiteral("Livello") + QString::number(level),
                            QStringLiteral("imgFreccia") + name, QString::fromUtf8(risk.caption),
                            QString::fromUtf8(Levels[level].caption), QLatin1String(Levels[level].colour),
                            QLatin1String(risk.prefix) + QStringLiteral("_L") + QString::number(level), StatiDiAllerta});
        }
    }
    return entries;
}

// Builds a plan entry, which has no level label and no colour. Captions and details are read as
// UTF-8 because they hold accented letters; names and aliases are plain ASCII. Without an arrow
// the arrow name stays empty.
Entry plan(const char *name, const char *caption, const char *detail, const char *alias, bool arrow,
           const QString &kind = ElementiDelPiano)
{
    const QString n = QLatin1String(name);
    return {n,
            QString(),
            arrow ? QStringLiteral("imgFreccia") + n : QString(),
            QString::fromUtf8(caption),
            QString::fromUtf8(detail),
            QString(),
            QLatin1String(alias),
            kind};
}

} // namespace

// A header has either a section to open or a page kind and alias to request, and the click handler
// relies on that split.
const QList<Header> &headers()
{
    static const QList<Header> table = {
        {QStringLiteral("openColseAllerta"), ShowStatiDiAllerta, QString(), QString()},
        {QStringLiteral("openColseElementiDelPiano"), ShowElementiDelPiano, QString(), QString()},
        {QStringLiteral("openColseZoneARischioAllagamento"), QString(), ZoneARischioAllagamento,
         QStringLiteral("ZoneRiscAllagamento")},
        {QStringLiteral("openColseZoneARischioFrana"), QString(), ZoneARischioFrana, QStringLiteral("ZoneRiscFrana")},
        {QStringLiteral("openColseRischioSismico"), QString(), RischioSismico, QStringLiteral("RischioSismico")},
        {QStringLiteral("openColseGuidaUsoApp"), ShowGuidaUsoApp, QString(), QString()},
    };
    return table;
}

const QList<Entry> &alertEntries()
{
    static const QList<Entry> table = buildAlertEntries();
    return table;
}

const QList<Entry> &planEntries()
{
    static const QList<Entry> table = {
        plan("COC", "Centro Operativo Comunale (C.O.C.)", "Chi coordina i soccorsi nel Comune", "EP_COC", true),
        plan("COI", "Centro Operativo Intercomunale (C.O.I.)", "Il coordinamento tra pi\u00f9 Comuni", "EP_COI", true),
        plan("PianoDiProtezioneCivile", "Piano di Protezione Civile", "Che cos'\u00e8 e a cosa serve", "EP_Piano", false),
        plan("AreeDiAttesa", "Aree di attesa", "Dove andare in caso di emergenza", "EP_AreaAttesa", true),
        plan("AssociazioniDiVolontariato", "Associazioni di volontariato", "Chi aiuta sul territorio",
             "EP_AssociazioniDiVolontariato", true, AssociazioniDiVolontariato),
        plan("PuntoCriticoFrana", "Punto critico frana", "Tratti esposti a frane", "EP_PC_Frana", true),
        plan("PuntoCriticoIdrogeologico", "Punto critico idrogeologico", "Tratti esposti ad allagamenti", "EP_PC_Idrico", true),
        plan("PuntoCritico", "Punto critico stradale", "Strade da evitare durante le allerte", "EP_PC_Stradale", true),
        plan("RuoloDelSindaco", "Il ruolo del Sindaco", "L'autorit\u00e0 comunale di protezione civile", "EP_Sindaco", false),
    };
    return table;
}

const Header *header(const QString &name)
{
    for (const Header &h : headers())
        if (h.name == name)
            return &h;
    return nullptr;
}

const Entry *entryOf(const QString &controlName)
{
    // Plan entries have an empty level label, so an empty name would otherwise match the first of
    // them, COC.
    if (controlName.isEmpty())
        return nullptr;
    // The alert entries are searched first and the first match wins, so control names must be
    // unique across both sections.
    for (const QList<Entry> *section : {&alertEntries(), &planEntries()})
        for (const Entry &e : *section)
            if (e.name == controlName || e.levelName == controlName || e.arrowName == controlName)
                return &e;
    return nullptr;
}

QString pageState(const QString &pageKind)
{
    // The two lists run in parallel: the kind at position i is shown by the state at position i. A
    // new kind needs a line in both, at the same place.
    static const QStringList kinds = {StatiDiAllerta,          ElementiDelPiano,  AssociazioniDiVolontariato,
                                      ZoneARischioAllagamento, ZoneARischioFrana, RischioSismico};
    static const QStringList states = {QStringLiteral("ShowInfoStatiAllerta"),
                                       QStringLiteral("ShowInfoElementiDelPiano"),
                                       QStringLiteral("ShowInfoAssociazioniDiVolontariato"),
                                       QStringLiteral("ShowInfoZoneARischioAllagamento"),
                                       QStringLiteral("ShowInfoZoneARischioFrana"),
                                       QStringLiteral("ShowInfoRischioSismico")};
    const qsizetype i = kinds.indexOf(pageKind);
    return i < 0 ? QString() : states.at(i);
}

QString sectionOf(const QString &state)
{
    // Headers that request a page have an empty section. Skipping them keeps an empty state from
    // matching the first of these.
    for (const Header &h : headers())
        if (!h.section.isEmpty() && h.section == state)
            return h.name;
    return QString();
}

// Topics are matched by their exact text, and some contain spaces. The first four give a page kind
// and an alias to request; Elementi Del Piano only opens its section, and an unknown or empty
// topic falls back to the list.
Opening openingFor(const QString &topic)
{
    if (topic == QLatin1String("AssociazioniDiVolontariato"))
        return {AssociazioniDiVolontariato, QStringLiteral("EP_AssociazioniDiVolontariato"), QString()};
    if (topic == QLatin1String("AreaDiAttesa"))
        return {ElementiDelPiano, QStringLiteral("EP_AreaAttesa"), QString()};
    if (topic == QLatin1String("Zone A Rischio Allagamento"))
        return {ZoneARischioAllagamento, QStringLiteral("ZoneRiscAllagamento"), QString()};
    if (topic == QLatin1String("Zone A Rischio Frana"))
        return {ZoneARischioFrana, QStringLiteral("ZoneRiscFrana"), QString()};
    if (topic == QLatin1String("Elementi Del Piano"))
        return {QString(), QString(), ShowElementiDelPiano};
    return {QString(), QString(), ShowList};
}

// For k = 3 this gives field_foto3legenda, and the caption function below gives
// field_desc_foto3legenda.
QString legendPictureField(int k)
{
    return QStringLiteral("field_foto%1legenda").arg(k);
}

QString legendCaptionField(int k)
{
    return QStringLiteral("field_desc_foto%1legenda").arg(k);
}

} // namespace Guida
