/*
 * Reads a feature's attributes into a title, a multi-line content text and the few values that
 * records need, such as id, position and type. A walk first lists the attributes to visit, from
 * the configuration or from the whole layer, then turns each raw value into display text through
 * dates, subtype names or coded values. beginAnswer has to run before the features of an answer,
 * since it sets the aliases and title attribute that walk reads. Coded-value domains found on the
 * way are kept in a DomainCache, so later features need not search the layer description again.
 */
#include "domain/FeatureWalk.h"

#include "map/Renderer.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {

// The control character between the parts keeps pairs apart that would otherwise join to the same
// text, such as "AB" with "C" and "A" with "BC".
QString cacheKey(const QString &attribute, const QString &subtype)
{
    return attribute + QChar(0x1F) + subtype;
}

// Expects a name already in upper case. These attributes are kept out of the content text but can
// still supply the id or another result.
bool isExcluded(const QString &upper)
{
    return upper == QLatin1String("SHAPE_LENGTH") || upper == QLatin1String("SHAPE_AREA") || upper == QLatin1String("OBJECTID");
}

// The attribute of that name, or failing that the first whose name matches ignoring case.
QJsonValue attributeCaseless(const QJsonObject &attributes, const QString &name)
{
    if (name.isEmpty())
        return {};
    const auto it = attributes.constFind(name);
    if (it != attributes.constEnd())
        return it.value();
    for (auto a = attributes.begin(); a != attributes.end(); ++a) {
        if (a.key().compare(name, Qt::CaseInsensitive) == 0)
            return a.value();
    }
    return {};
}

// One attribute to visit. The pointers lead into the layer description and the configuration and
// are null where those do not know the attribute.
struct Visit
{
    QString name;
    const FieldInfo *definition;
    const ConfigField *entry;
};

} // namespace

const QString FeatureWalk::DateError = QStringLiteral("Formato data non valido");

// The pointer leads into the hash, so use it before the next store, which may move the entries.
const CodedValueDomain *DomainCache::find(const QString &attribute, const QString &subtype) const
{
    const auto it = m_domains.constFind(cacheKey(attribute, subtype));
    return it == m_domains.cend() ? nullptr : &it.value();
}

void DomainCache::store(const QString &attribute, const QString &subtype, const CodedValueDomain &domain)
{
    m_domains.insert(cacheKey(attribute, subtype), domain);
}

// Configuration and description are held by reference and the cache by pointer, so they must
// outlive the walk. The cache may be null; domains are then looked up each time.
FeatureWalk::FeatureWalk(FeatureKind kind, const ConfigLayer &config, const LayerDescription &description, DomainCache *domains)
    : m_kind(kind)
    , m_config(config)
    , m_description(description)
    , m_domains(domains)
    , m_titleField(config.title)
{
}

void FeatureWalk::beginAnswer(const FeatureSet &answer)
{
    m_aliases = answer.fieldAliases;
    m_titleField = m_config.title.isEmpty() ? answer.displayFieldName : m_config.title;
}

QString FeatureWalk::valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Zero counts as no value, so a numeric 0 yields no content line for kinds other than
        // municipalities.
        return d == 0 || std::isnan(d) ? QString() : numberText(d);
    }
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QString();
    default: return QString();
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
    // An end of day stored as 23:59:59.999 thus shows as midnight of the following day.
    if (date.time().msec() == 999)
        date = date.addMSecs(1);
    if (pattern.isEmpty())
        return QLocale::system().toString(date, QLocale::LongFormat);
    const QString text = date.toString(pattern);
    return text.isEmpty() ? DateError : text;
}

QString FeatureWalk::getCodedResourceValue(const QString &attribute, const QString &value, const QString &subtype) const
{
    const CodedValueDomain *domain = m_domains ? m_domains->find(attribute, subtype) : nullptr;
    CodedValueDomain found;
    if (!domain) {
        bool have = false;
        // With a subtype, only that subtype's domains are consulted; the field's own domain serves
        // solely features without one. A failed lookup is not cached and returns null, which tells
        // the caller to keep the raw value.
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
        // Points at the local copy, which is enough because the name is read before returning.
        domain = &found;
    }
    return domain->nameOf(value);
}

// Critical points take the subtype from the configured type attribute, ignoring case; other kinds
// use the layer's type field by its exact name. The result is the raw id, as the description and
// the cache expect.
QString FeatureWalk::subtypeValue(const Feature &feature) const
{
    if (m_kind == FeatureKind::PuntiCritici)
        return valueText(attributeCaseless(feature.attributes, m_config.type));
    if (m_description.typeIdField.isEmpty())
        return QString();
    return valueText(feature.attributes.value(m_description.typeIdField));
}

WalkResult FeatureWalk::walk(const Feature &feature) const
{
    QList<Visit> visits;
    const QJsonObject &attributes = feature.attributes;
    // The order of the visits becomes the order of the content lines: the layer's field order, the
    // key order of the JSON object if no fields are described, or the configuration's order.
    // Attributes absent from the feature are left out.
    if (m_config.all) {
        if (!m_description.fields.isEmpty()) {
            for (const FieldInfo &f : m_description.fields) {
                if (attributes.contains(f.name))
                    visits.append({f.name, &f, m_config.field(f.name)});
            }
        } else {
            for (auto it = attributes.begin(); it != attributes.end(); ++it)
                visits.append({it.key(), nullptr, m_config.field(it.key())});
        }
    } else {
        for (const ConfigField &entry : m_config.fields) {
            if (attributes.contains(entry.name))
                visits.append({entry.name, m_description.field(entry.name), &entry});
        }
    }

    const bool municipality = m_kind == FeatureKind::Comuni;
    const bool subtypeNames = m_kind != FeatureKind::ZoneRiscAllagamento;
    const bool codedValues = FeatureKinds::isResource(m_kind);
    const bool matchesLatLong = FeatureKinds::isResource(m_kind) || m_kind == FeatureKind::PuntiCritici;
    const bool matchesType = m_kind == FeatureKind::PuntiCritici || FeatureKinds::isZone(m_kind);
    // Read once from the raw attributes, before the loop replaces ids with names, because coded
    // values depend on the id.
    const QString subtype = (subtypeNames || codedValues) ? subtypeValue(feature) : QString();
    const QString titleUpper = m_titleField.toUpper();

    WalkResult r;
    for (const Visit &v : std::as_const(visits)) {
        const QJsonValue raw = attributes.value(v.name);
        QString text = valueText(raw);
        if (!text.isEmpty()) {
            const QString pattern = v.entry ? v.entry->dateformat : QString();
            // A date comes first, then the subtype name, then a coded value; at most one of them
            // applies. Text that is not a number stays as the service sent it, even in a date
            // attribute.
            if (!pattern.isEmpty() || (v.definition && v.definition->isDate())) {
                bool number = false;
                const double ms = text.toDouble(&number);
                if (number)
                    text = msToDate(ms, pattern);
            } else if (subtypeNames && v.name == m_description.typeIdField && !m_description.typeIdField.isEmpty()) {
                const SubtypeInfo *s = m_description.subtype(subtype);
                if (s && !s->name.isEmpty())
                    text = s->name;
            } else if (codedValues) {
                const QString coded = getCodedResourceValue(v.name, text, subtype);
                if (!coded.isNull())
                    text = coded;
            }
        }
        // Tested after the conversion, so a date that cannot be represented is dropped too.
        // Municipalities keep the attribute and show its caption with nothing after it.
        if (text.isEmpty() && !municipality)
            continue;
        const QString upper = v.name.toUpper();
        if (!titleUpper.isEmpty() && upper == titleUpper) {
            // The first non-empty text wins, and the title attribute does not appear in the
            // content even when a title is already set.
            if (r.title.isEmpty())
                r.title = text;
        } else if (!isExcluded(upper)) {
            const QString caption = v.entry && !v.entry->alias.isEmpty() ? v.entry->alias : m_aliases.value(v.name);
            r.content += caption + QStringLiteral(": ") + text + QLatin1Char('\n');
        }
        // These tests are independent, so one attribute can fill several results. The configured
        // names are compared as written with the upper-case attribute name, unlike the title,
        // which is converted first. The results receive the converted text: a type attribute that
        // is the layer's type field yields the subtype's name, except for flood zones, which keep
        // the id.
        if (upper == m_config.id)
            r.id = text;
        if (municipality && upper == m_config.codArea)
            r.codiceArea = text;
        if (matchesLatLong && upper == m_config.lat)
            r.lat = text;
        if (matchesLatLong && upper == m_config.longitude)
            r.longitude = text;
        if (matchesType && upper == m_config.type)
            r.tipo = text;
    }
    return r;
}
