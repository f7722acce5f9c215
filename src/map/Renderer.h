#pragma once

#include "map/Symbol.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The renderer of a layer's drawing information: a unique-value list (value and symbol) or a
// simple renderer with one symbol.
struct Renderer
{
    struct UniqueValue
    {
        QString value; // as text; numbers in their shortest decimal form
        Symbol symbol;
    };

    bool present = false;            // the drawing information had a renderer
    bool hasUniqueValueList = false; // "uniqueValueInfos" given as an array
    QString type;                    // "uniqueValue", "simple", ...
    QString field1;
    QList<UniqueValue> uniqueValues;
    Symbol symbol; // simple renderer's symbol or the default symbol

    // From a layer description (its "drawingInfo"), or from a bare renderer object.
    static Renderer fromLayerDescription(const QJsonObject &description);
    static Renderer fromJson(const QJsonObject &renderer);

    // The entry whose value equals `value` as text or as a number; the last match wins.
    const UniqueValue *match(const QString &value) const;
    int matchIndex(const QString &value) const;
};

QString numberText(double number);
// The text form of a JSON value used when comparing codes and unique values.
QString valueText(const QJsonValue &value);
