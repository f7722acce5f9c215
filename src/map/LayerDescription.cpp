/*
 * Turns the JSON description of a map layer into fields, subtypes and coded-value domains that can
 * be looked up. Bytes enter through parse(), which checks for errors and hands the object to
 * fromJson(); that fills the lists in the order of the JSON. Codes and subtype ids are turned into
 * text on the way in, so lookups compare strings whether the service sent numbers or texts.
 */
#include "map/LayerDescription.h"

#include "map/ServiceError.h"

#include <QJsonArray>
#include <QJsonDocument>

QString CodedValueDomain::nameOf(const QString &code) const
{
    for (const auto &[c, n] : codedValues) {
        if (c == code)
            return n;
    }
    return QString();
}

bool CodedValueDomain::read(const QJsonValue &json, CodedValueDomain *out)
{
    const QJsonObject o = json.toObject();
    // A missing or null domain becomes an empty object here and fails this test like any other
    // kind of domain. In that case *out is left untouched.
    if (o.value(QLatin1String("type")).toString() != QLatin1String("codedValue"))
        return false;
    out->name = o.value(QLatin1String("name")).toString();
    out->codedValues.clear();
    for (const QJsonValue &v : o.value(QLatin1String("codedValues")).toArray()) {
        const QJsonObject cv = v.toObject();
        out->codedValues.append({valueText(cv.value(QLatin1String("code"))), cv.value(QLatin1String("name")).toString()});
    }
    return true;
}

const FieldInfo *LayerDescription::field(const QString &name) const
{
    // The comparison is case sensitive. The pointer refers into this description's own list, so it
    // must not outlive the description or a change of its fields.
    for (const FieldInfo &f : fields) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}

const SubtypeInfo *LayerDescription::subtype(const QString &id) const
{
    // The number is parsed once, ahead of the loop. An id that is not a number can then match only
    // as text.
    bool okId = false;
    const double number = id.toDouble(&okId);
    for (const SubtypeInfo &s : subtypes) {
        if (s.id == id)
            return &s;
        bool ok = false;
        // Lets "1.0" find the subtype "1". A failed conversion yields 0, so both flags are needed:
        // without them "abc" would match the subtype "0". The conversion stands before ok in the
        // condition because it is what sets it.
        if (okId && s.id.toDouble(&ok) == number && ok)
            return &s;
    }
    return nullptr;
}

LayerDescription LayerDescription::fromJson(const QJsonObject &json)
{
    LayerDescription d;
    // The whole source object is kept beside the parsed members.
    d.json = json;
    d.name = json.value(QLatin1String("name")).toString();
    d.displayField = json.value(QLatin1String("displayField")).toString();
    d.typeIdField = json.value(QLatin1String("typeIdField")).toString();
    d.geometryType = json.value(QLatin1String("geometryType")).toString();
    for (const QJsonValue &v : json.value(QLatin1String("fields")).toArray()) {
        const QJsonObject f = v.toObject();
        FieldInfo info;
        info.name = f.value(QLatin1String("name")).toString();
        info.type = f.value(QLatin1String("type")).toString();
        info.alias = f.value(QLatin1String("alias")).toString();
        info.hasDomain = CodedValueDomain::read(f.value(QLatin1String("domain")), &info.domain);
        d.fields.append(info);
    }
    for (const QJsonValue &v : json.value(QLatin1String("types")).toArray()) {
        const QJsonObject t = v.toObject();
        SubtypeInfo s;
        s.id = valueText(t.value(QLatin1String("id")));
        s.name = t.value(QLatin1String("name")).toString();
        const QJsonObject domains = t.value(QLatin1String("domains")).toObject();
        for (auto it = domains.begin(); it != domains.end(); ++it) {
            CodedValueDomain domain;
            // Only domains that were read go into the hash, so a field without an entry has no
            // coded values of its own in this subtype.
            if (CodedValueDomain::read(it.value(), &domain))
                s.codedDomains.insert(it.key(), domain);
        }
        d.subtypes.append(s);
    }
    d.renderer = Renderer::fromLayerDescription(json);
    return d;
}

bool LayerDescription::parse(const QByteArray &bytes, LayerDescription *out, QString *error)
{
    QJsonObject json;
    // On failure *out keeps what it held before.
    if (!ServiceError::readObject(bytes, &json, error))
        return false;
    *out = fromJson(json);
    return true;
}
