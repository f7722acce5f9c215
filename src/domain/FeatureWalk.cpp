/*
 * Reads a feature's attributes into the title, content, id and other texts of a WalkResult. The
 * work is staged: planAnswer settles once what each field is used for, bind turns field names into
 * attribute positions, and walk passes the present values to visit. beginAnswer renews the plan
 * for an answer and drops the old binding, so it belongs before the walks of that answer. Although
 * walk is const, it writes to the shared binding and content buffer, so one object must not walk
 * on two threads at once.
 */
#include "domain/FeatureWalk.h"

#include "map/Renderer.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString cacheKey(const QString &attribute, const QString &subtype)
{
    // The separator keeps pairs apart that would otherwise join to the same text, such as "AB"
    // with "C" and "A" with "BC".
    return attribute + QChar(0x1F) + subtype;
}

// Expects an upper-case name. Exclusion concerns the content alone: OBJECTID can still serve as
// the id.
bool isExcluded(const QString &upper)
{
    return upper == QLatin1String("SHAPE_LENGTH") || upper == QLatin1String("SHAPE_AREA") || upper == QLatin1String("OBJECTID");
}

// Whether any field or subtype of the layer has a coded-value domain.
bool hasDomains(const LayerDescription &description)
{
    return std::any_of(description.fields.cbegin(), description.fields.cend(), [](const FieldInfo &f) { return f.hasDomain; })
           || std::any_of(description.subtypes.cbegin(), description.subtypes.cend(),
                          [](const SubtypeInfo &s) { return !s.codedDomains.isEmpty(); });
}

} // namespace

const QString FeatureWalk::DateError = QStringLiteral("Formato data non valido");

const CodedValueDomain *DomainCache::find(const QString &attribute, const QString &subtype) const
{
    // The pointer refers into the cache, so it should be used before the cache is changed.
    const auto it = m_domains.constFind(cacheKey(attribute, subtype));
    return it == m_domains.cend() ? nullptr : &it.value();
}

void DomainCache::store(const QString &attribute, const QString &subtype, const CodedValueDomain &domain)
{
    m_domains.insert(cacheKey(attribute, subtype), domain);
}

// Whether coded values are looked up is settled here: for resources, if the layer has domains or
// the cache already holds some. Domains stored later do not switch it on.
FeatureWalk::FeatureWalk(FeatureKind kind, const ConfigLayer &config, const LayerDescription &description, DomainCache *domains)
    : m_kind(kind)
    , m_config(config)
    , m_description(description)
    , m_domains(domains)
    , m_titleField(config.title)
    , m_municipality(kind == FeatureKind::Comuni)
    , m_subtypeNames(kind != FeatureKind::ZoneRiscAllagamento)
    , m_codedValues(FeatureKinds::isResource(kind) && (hasDomains(description) || (domains && domains->size() > 0)))
    , m_matchesLatLong(FeatureKinds::isResource(kind) || kind == FeatureKind::PuntiCritici)
    , m_matchesType(kind == FeatureKind::PuntiCritici || FeatureKinds::isZone(kind))
{
    planAnswer();
}

void FeatureWalk::beginAnswer(const FeatureSet &answer)
{
    m_aliases = answer.fieldAliases;
    // The configured title field wins over the answer's display field.
    m_titleField = m_config.title.isEmpty() ? answer.displayFieldName : m_config.title;
    planAnswer();
}

// Works out all the roles of one field; a field can have several, such as id and content. The
// title comparison ignores case, but id, codArea, lat, longitude and type are compared as
// configured with the upper-cased name, so they match only when configured in upper case.
FeatureWalk::Step FeatureWalk::plan(const QString &name, const FieldInfo *definition, const ConfigField *entry) const
{
    Step s;
    s.name = name;
    s.definition = definition;
    s.datePattern = entry ? entry->dateformat : QString();
    s.date = !s.datePattern.isEmpty() || (definition && definition->isDate());
    // A date role excludes this one, and the name must match the layer's type field exactly, case
    // included.
    s.typeId = !s.date && m_subtypeNames && !m_description.typeIdField.isEmpty() && name == m_description.typeIdField;
    const QString upper = name.toUpper();
    const QString titleUpper = m_titleField.toUpper();
    s.title = !titleUpper.isEmpty() && upper == titleUpper;
    // The title field is kept out of the content, so its value is not shown twice.
    s.inContent = !s.title && !isExcluded(upper);
    if (s.inContent)
        s.caption = (entry && !entry->alias.isEmpty() ? entry->alias : m_aliases.value(name)) + QStringLiteral(": ");
    s.id = upper == m_config.id;
    s.codArea = m_municipality && upper == m_config.codArea;
    s.lat = m_matchesLatLong && upper == m_config.lat;
    s.longitude = m_matchesLatLong && upper == m_config.longitude;
    s.type = m_matchesType && upper == m_config.type;
    return s;
}

void FeatureWalk::planAnswer()
{
    m_plan.clear();
    m_bound = Binding();
    // With all fields wanted but none described, the plan stays empty here and bind makes the
    // steps from the attribute names instead.
    m_fromAttributes = m_config.all && m_description.fields.isEmpty();
    if (m_config.all) {
        for (const FieldInfo &f : m_description.fields)
            m_plan.append(plan(f.name, &f, m_config.field(f.name)));
    } else {
        for (const ConfigField &entry : m_config.fields)
            m_plan.append(plan(entry.name, m_description.field(entry.name), &entry));
    }
}

void FeatureWalk::bind(const AttributeNames *names) const
{
    m_bound = Binding();
    m_bound.names = names;
    if (!names)
        return;
    // Positions are appended in plan order, so entry s of this list belongs to entry s of m_plan;
    // walk relies on that.
    for (const Step &step : m_plan)
        m_bound.plan.append(names->indexOf(step.name));
    if (!m_description.typeIdField.isEmpty())
        m_bound.typeId = names->indexOf(m_description.typeIdField);
    QList<qsizetype> sorted;
    for (qsizetype i = 0; i < names->size(); ++i)
        sorted.append(i);
    const QStringList &all = names->names();
    // Positions are sorted, not names: "b", "A", "a" give 1, 2, 0, as upper case sorts before
    // lower case.
    std::sort(sorted.begin(), sorted.end(), [&all](qsizetype a, qsizetype b) { return all.at(a) < all.at(b); });
    if (m_kind == FeatureKind::PuntiCritici && !m_config.type.isEmpty()) {
        // The exact name goes first so that it wins over names that differ in case; its second
        // entry from the loop does no harm, as the search stops at the first value present.
        m_bound.type.append(names->indexOf(m_config.type));
        for (qsizetype i : std::as_const(sorted)) {
            if (all.at(i).compare(m_config.type, Qt::CaseInsensitive) == 0)
                m_bound.type.append(i);
        }
    }
    if (m_fromAttributes) {
        // byPosition is indexed by attribute position and sorted gives the visiting order, so both
        // are needed.
        for (const QString &name : all)
            m_bound.byPosition.append(plan(name, nullptr, m_config.field(name)));
        m_bound.sorted = std::move(sorted);
    }
}

QString FeatureWalk::valueText(const AttributeValue &value)
{
    switch (value.type) {
    case AttributeValue::Number:
        // Zero, NaN and false all become empty text, which visit then drops except for
        // municipalities. A type code sent as the number 0 thus means no subtype.
        return value.number == 0 || std::isnan(value.number) ? QString() : numberText(value.number);
    case AttributeValue::Text:
        return value.text;
    case AttributeValue::Bool:
        return value.boolean ? QStringLiteral("true") : QString();
    default:
        return QString();
    }
}

QString FeatureWalk::msToDate(double milliseconds, const QString &pattern)
{
    // A server value beyond what a date can hold shows as empty; the unchecked conversion to
    // qint64 would be undefined.
    constexpr double limit = 9.2e18;
    if (!std::isfinite(milliseconds) || std::abs(milliseconds) >= limit)
        return {};
    QDateTime date = QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Qt::LocalTime);
    if (!date.isValid())
        return {};
    // A time ending in 999 ms is taken to the next full second: 23:59:59.999 becomes 00:00:00.000
    // of the next day.
    if (date.time().msec() == 999)
        date = date.addMSecs(1);
    // Happens for fields that are dates by definition but have no configured format.
    if (pattern.isEmpty())
        return QLocale::system().toString(date, QLocale::LongFormat);
    const QString text = date.toString(pattern);
    return text.isEmpty() ? DateError : text;
}

// Looks in the cache first, then in the layer description. With a subtype, only that subtype's
// domains count, with no fallback to the field's own domain. A null result makes visit keep the
// raw text.
QString FeatureWalk::getCodedResourceValue(const QString &attribute, const QString &value, const QString &subtype) const
{
    const CodedValueDomain *domain = m_domains ? m_domains->find(attribute, subtype) : nullptr;
    // Declared outside the block because domain may point to it until the return.
    CodedValueDomain found;
    if (!domain) {
        bool have = false;
        if (!subtype.isEmpty()) {
            if (const SubtypeInfo *s = m_description.subtype(subtype)) {
                const auto it = s->codedDomains.constFind(attribute);
                if (it != s->codedDomains.cend()) {
                    found = it.value();
                    have = true;
                }
            }
        } else if (const FieldInfo *f = m_description.field(attribute); f && f->hasDomain) {
            found = f->domain;
            have = true;
        }
        if (!have)
            return QString();
        if (m_domains)
            m_domains->store(attribute, subtype, found);
        domain = &found;
    }
    return domain->nameOf(value);
}

QString FeatureWalk::subtypeValue(const FeatureAttributes &attributes) const
{
    if (m_kind == FeatureKind::PuntiCritici) {
        // The field of that name, or failing that the first whose name matches ignoring case.
        for (qsizetype i : std::as_const(m_bound.type)) {
            // The first value present decides, even when its text is empty.
            if (const AttributeValue &v = attributes.at(i); v.type != AttributeValue::Missing)
                return valueText(v);
        }
        return QString();
    }
    return valueText(attributes.at(m_bound.typeId));
}

WalkResult FeatureWalk::walk(const Feature &feature) const
{
    const FeatureAttributes &attributes = feature.attributes;
    if (!attributes.names())
        return {};
    // The names are compared by address, so features sharing one names object are bound once.
    if (attributes.names() != m_bound.names)
        bind(attributes.names());
    const QString subtype = (m_subtypeNames || FeatureKinds::isResource(m_kind)) ? subtypeValue(attributes) : QString();
    WalkResult r;
    // The buffer is shared between walks; without this, the previous feature's lines would run
    // into this one.
    m_content.resize(0);
    if (m_fromAttributes) {
        for (qsizetype i : std::as_const(m_bound.sorted)) {
            if (const AttributeValue &v = attributes.at(i); v.type != AttributeValue::Missing)
                visit(m_bound.byPosition.at(i), v, subtype, &r);
        }
    } else {
        for (qsizetype s = 0; s < m_plan.size(); ++s) {
            if (const AttributeValue &v = attributes.at(m_bound.plan.at(s)); v.type != AttributeValue::Missing)
                visit(m_plan.at(s), v, subtype, &r);
        }
    }
    // One block of the right size for the record, the walk's own kept for the next feature.
    if (!m_content.isEmpty())
        r.content = QString(m_content.constData(), m_content.size());
    return r;
}

void FeatureWalk::visit(const Step &step, const AttributeValue &raw, const QString &subtype, WalkResult *r) const
{
    QString text = valueText(raw);
    if (!text.isEmpty()) {
        if (step.date) {
            bool number = false;
            const double ms = text.toDouble(&number);
            // Text that is not a number is left as received, for it may already be a readable
            // date.
            if (number)
                text = msToDate(ms, step.datePattern);
        } else if (step.typeId) {
            const SubtypeInfo *s = m_description.subtype(subtype);
            // An unknown or unnamed subtype leaves the code itself as the text.
            if (s && !s->name.isEmpty())
                text = s->name;
        } else if (m_codedValues) {
            const QString coded = getCodedResourceValue(step.name, text, subtype);
            if (!coded.isNull())
                text = coded;
        }
    }
    // Municipalities keep empty values, so their content can have lines with a caption alone; for
    // other kinds an empty value cannot overwrite an earlier one.
    if (text.isEmpty() && !m_municipality)
        return;
    if (step.title) {
        // The first title that is not empty stays, whereas for the id and the fields below the
        // last match wins.
        if (r->title.isEmpty())
            r->title = text;
    } else if (step.inContent) {
        // A caption "Nome: " and the text "Sede" add the line "Nome: Sede".
        m_content += step.caption;
        m_content += text;
        m_content += QLatin1Char('\n');
    }
    if (step.id)
        r->id = text;
    if (step.codArea)
        r->codiceArea = text;
    if (step.lat)
        r->lat = text;
    if (step.longitude)
        r->longitude = text;
    if (step.type)
        r->tipo = text;
}
