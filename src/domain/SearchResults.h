#pragma once

#include "map/Geometry.h"
#include "map/Symbol.h"

#include <QMetaType>
#include <QString>

// The records that become the attributes of the map graphics, one type per kind of feature.
// An unset text field is empty.

struct SearchResultComuni
{
    QString title;
    QString content;
    QString id;
    QString codiceArea;
    QString nome;      // equal to title
    Geometry geometry; // the polygon as received
    Symbol symbol;
};

struct SearchResultsResources
{
    QString title;
    QString content;
    QString id;
    QString tipologia; // the kind text
    Geometry geometry; // in Web Mercator
    Geometry point;    // centre of the geometry as received, in its own spatial reference
    Symbol symbol;     // set only for default pictures
    QString lat;
    QString longitude; // `long`, degrees as text
};

struct SearchResultPuntiCritici
{
    QString title;
    Symbol symbol;
    QString content;
    Geometry geometry;
    QString id;
    QString tipo;
    QString lat;
    QString longitude;
    Geometry point;
};

struct SearchResultPai
{
    QString title;
    Symbol symbol;
    QString content;
    Geometry geometry;
    QString id;
    QString tipo;
};

Q_DECLARE_METATYPE(SearchResultComuni)
Q_DECLARE_METATYPE(SearchResultsResources)
Q_DECLARE_METATYPE(SearchResultPuntiCritici)
Q_DECLARE_METATYPE(SearchResultPai)
