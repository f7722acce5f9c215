/*
 * Reads an ArcGIS renderer from JSON and looks up the entry that fits a value. While reading,
 * valueText turns class values into text; matchIndex later compares that text with the text it is
 * given, and match returns the entry itself.
 */
#include "map/Renderer.h"

#include <QJsonArray>
#include <QLocale>

#include <cmath>

// Below 2^53 a double holds whole numbers exactly, so the cast to qint64 loses nothing; the
// shortest form alone would write 1700000000000 as 1.7e+12.
QString numberText(double number)
{
    // Whole numbers (identifiers, dates in milliseconds) in plain digits, others shortest.
    if (std::isfinite(number) && std::floor(number) == number && std::abs(number) < 9007199254740992.0)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

QString valueText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

Renderer Renderer::fromLayerDescription(const QJsonObject &description)
{
    const QJsonValue renderer = description.value(QLatin1String("drawingInfo")).toObject().value(QLatin1String("renderer"));
    if (!renderer.isObject())
        return {};
    return fromJson(renderer.toObject());
}

Renderer Renderer::fromJson(const QJsonObject &json)
{
    Renderer r;
    r.present = true;
    r.type = json.value(QLatin1String("type")).toString();
    r.field1 = json.value(QLatin1String("field1")).toString();
    const QJsonValue infos = json.value(QLatin1String("uniqueValueInfos"));
    r.hasUniqueValueList = infos.isArray();
    for (const QJsonValue &v : infos.toArray()) {
        const QJsonObject info = v.toObject();
        r.uniqueValues.append(
            {valueText(info.value(QLatin1String("value"))), Symbol::fromJson(info.value(QLatin1String("symbol")).toObject())});
    }
    // A "symbol" key wins even when its value is null; defaultSymbol is read only when that key is
    // absent.
    const QJsonObject symbol =
        json.value(QLatin1String(json.contains(QLatin1String("symbol")) ? "symbol" : "defaultSymbol")).toObject();
    r.symbol = Symbol::fromJson(symbol);
    return r;
}

namespace {

// Text comes first, so empty values and non-numeric codes can match; otherwise "7" and "7.0" are
// equal as numbers.
bool sameValue(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    return okA && okB && x == y;
}

} // namespace

int Renderer::matchIndex(const QString &value) const
{
    int found = -1;
    for (int i = 0; i < uniqueValues.size(); ++i) {
        if (sameValue(uniqueValues.at(i).value, value))
            found = i;
    }
    return found;
}

const Renderer::UniqueValue *Renderer::match(const QString &value) const
{
    const int i = matchIndex(value);
    // The pointer leads into uniqueValues, so it dangles once that list changes or the renderer is
    // destroyed.
    return i < 0 ? nullptr : &uniqueValues.at(i);
}
