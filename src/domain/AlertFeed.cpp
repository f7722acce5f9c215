/*
 * Reduces an alert bulletin in XML to one level per risk type for today and for tomorrow, as seen
 * from a set of area codes. process() reads the dates, then gives the first two rischi elements to
 * reduceDay(), which picks the highest matching level for each type; icons() and orderByCodice()
 * work on its result. What was read before a failure stays in the Outcome, so an error can come
 * with the dates, or with today's levels too.
 */
#include "domain/AlertFeed.h"

#include "net/UrlJoin.h"
#include "tools/XmlNesting.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <limits>

namespace {

// `level` points into the caller's list of levels, so a candidate must not outlive it; reduceDay()
// keeps them only while it runs.
struct Candidate
{
    QString codiceArea;
    QString titoloRischio;
    const LivelloAllerta *level;
};

// An attribute of that name, or else the text of the child element of that name.
QString attributeOrChild(const QDomElement &element, const QString &name)
{
    // An attribute that is present but empty still wins over the child element. With neither, the
    // text is empty.
    if (element.hasAttribute(name))
        return element.attribute(name);
    return element.firstChildElement(name).text();
}

QList<QDomElement> children(const QDomElement &parent, const QString &name)
{
    // Direct children only, in document order.
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        list.append(e);
    return list;
}

QString textOf(const QDomElement &parent, const QString &name)
{
    const QDomElement e = parent.firstChildElement(name);
    return e.isNull() ? QString() : e.text();
}

} // namespace

namespace AlertFeed {

QUrl bulletinUrl(const QUrl &mapServerUrl)
{
    return Net::joinUrl(mapServerUrl, "/allodra/allerta.xml");
}

// The order here is the order of reduceDay()'s records and settles ties in orderByCodice(). `word`
// must equal the bulletin's risk name exactly. The list is built once, so references to it stay
// valid.
const QList<RiskType> &riskTypes()
{
    static const QList<RiskType> types = {
        {QStringLiteral("idrogeologico"), QStringLiteral("btnIdrogeologico"), QStringLiteral("assets/Alerts/Idrogeologico_")},
        {QStringLiteral("idraulico"), QStringLiteral("btnIdraulico"), QStringLiteral("assets/Alerts/Idraulico_")},
        {QStringLiteral("temporali"), QStringLiteral("btnTemporali"), QStringLiteral("assets/Alerts/Temporali_")},
        {QStringLiteral("vento"), QStringLiteral("btnVento"), QStringLiteral("assets/Alerts/Vento_")},
        {QStringLiteral("neve"), QStringLiteral("btnNeve"), QStringLiteral("assets/Alerts/Neve_")},
        {QStringLiteral("ghiaccio"), QStringLiteral("btnGhiaccio"), QStringLiteral("assets/Alerts/Ghiaccio_")},
        {QStringLiteral("mareggiate"), QStringLiteral("btnMareggiate"), QStringLiteral("assets/Alerts/Mareggiate_")},
    };
    return types;
}

// Reads as far as the digits go: " 12abc" gives 12, "-3" gives -3, and a text without leading
// digits gives 0.
qint64 leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        const int digit = text.at(i).unicode() - '0';
        // A code too long for the type saturates instead of overflowing.
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    // The largest value can be negated, since the type's range reaches one further below zero.
    return negative ? -value : value;
}

// Entries are neither trimmed nor dropped: "A1;B2;" gives "A1", "B2" and an empty code, and an
// empty text gives one empty code.
QStringList areaCodes(const QString &text)
{
    return text.split(QLatin1Char(';'));
}

// First gathers each level that an area in `codes` has, then keeps one per risk type. False only
// for a rischi with neither attributes nor child elements; `day` is then left as it was. `error`
// must not be null.
bool reduceDay(const QDomElement &rischi, const QStringList &codes, const QList<LivelloAllerta> &levels, DayResult *day,
               QString *error)
{
    if (!rischi.hasAttributes() && rischi.firstChildElement().isNull()) {
        *error = QStringLiteral("Bollettino non valido: un elemento rischi è vuoto.");
        return false;
    }
    QList<Candidate> candidates;
    for (const QDomElement &rischio : children(rischi, QStringLiteral("rischio"))) {
        const QString word = attributeOrChild(rischio, QStringLiteral("name"));
        const QList<QDomElement> areas = children(rischio, QStringLiteral("area"));
        // Codes are the outer loop, so within a rischio the candidates follow the order of
        // `codes`, not that of the areas in the bulletin. The tie rule below rests on this.
        for (const QString &code : codes) {
            for (const QDomElement &area : areas) {
                if (attributeOrChild(area, QStringLiteral("name")) != code)
                    continue;
                const QString impatto = attributeOrChild(area, QStringLiteral("impatto"));
                for (const LivelloAllerta &level : levels) {
                    // An impatto that matches no level's description adds nothing; one that
                    // matches several adds them all.
                    if (level.descrizione == impatto)
                        candidates.append(Candidate{code, word, &level});
                }
            }
        }
    }

    // From here the day gets exactly one record per risk type, matched or not.
    day->clear();
    for (const RiskType &type : riskTypes()) {
        // Starting at 0 with >= lets a level of code 0 be chosen, but never a negative one. Codes
        // 1, 3, 3 choose the second 3.
        qint64 best = 0;
        const Candidate *chosen = nullptr;
        for (const Candidate &candidate : std::as_const(candidates)) {
            if (candidate.titoloRischio != type.word)
                continue;
            const qint64 value = leadingInteger(candidate.level->codice);
            // Equal values go to the later candidate: the later area code, the later level entry.
            if (value >= best) {
                best = value;
                // The pointer stays good because `candidates` no longer changes once gathered.
                chosen = &candidate;
            }
        }
        AlertRecord record;
        record.TitoloRischio = type.word;
        // Written from the number, so a level code "03" becomes "3". Without a candidate it is
        // "0", and the area, description and colour are not set.
        record.Codice = QString::number(best);
        if (chosen) {
            record.CodiceArea = chosen->codiceArea;
            record.Descizione = chosen->level->descrizione;
            record.Colore = chosen->level->colore;
        }
        day->append(record);
    }
    return true;
}

void orderByCodice(DayResult &day)
{
    // A stable sort, so records with equal Codice keep the order of riskTypes().
    std::stable_sort(day.begin(), day.end(), [](const AlertRecord &a, const AlertRecord &b) { return a.Codice > b.Codice; });
}

QVariantMap icons(const DayResult &day)
{
    QVariantMap map;
    for (const RiskType &type : riskTypes()) {
        for (const AlertRecord &record : day) {
            // Matched by name, so the order of `day` doesn't matter. Codice "2" for "vento" gives
            // btnVento the image "assets/Alerts/Vento_2.png".
            if (record.TitoloRischio == type.word)
                map.insert(type.icon, type.iconPrefix + record.Codice + QStringLiteral(".png"));
        }
    }
    return map;
}

Outcome process(const QByteArray &xml, const QString &areaCodeText, const QList<LivelloAllerta> &levels)
{
    Outcome outcome;
    QDomDocument document;
    QString parseError = XmlNesting::tooDeep(xml);
    // The nesting check comes first and, when it reports a problem, the document tree is not built
    // at all.
    if (!parseError.isEmpty() || !document.setContent(xml, &parseError)) {
        outcome.error = QStringLiteral("Bollettino non leggibile: ") + parseError;
        return outcome;
    }
    const QDomElement documento = document.documentElement();
    if (documento.tagName() != QLatin1String("documento")) {
        outcome.error = QStringLiteral("Bollettino non valido: manca l'elemento documento.");
        return outcome;
    }
    // Set even when a date element is absent; that date is then an empty text.
    outcome.datesRead = true;
    outcome.dataEmissioneXml = textOf(documento, QStringLiteral("emissione"));
    outcome.dataCreazioneXml = textOf(documento, QStringLiteral("creazione"));

    const QList<QDomElement> days = children(documento, QStringLiteral("rischi"));
    // Days are told apart by position alone: the first is today, the second tomorrow, and further
    // ones are ignored.
    if (days.size() < 2) {
        outcome.error = QStringLiteral("Bollettino non valido: servono i rischi di oggi e di domani.");
        return outcome;
    }
    const QStringList codes = areaCodes(areaCodeText);

    DayResult today;
    if (!reduceDay(days.at(0), codes, levels, &today, &outcome.error))
        return outcome;
    // Only today's levels give icons.
    outcome.icons = icons(today);
    orderByCodice(today);
    outcome.arrResultRischioOggi = today;

    DayResult tomorrow;
    // On failure here, today's levels and icons stay in the outcome beside the error.
    if (!reduceDay(days.at(1), codes, levels, &tomorrow, &outcome.error))
        return outcome;
    orderByCodice(tomorrow);
    outcome.arrResultRischioDomani = tomorrow;
    return outcome;
}

} // namespace AlertFeed
