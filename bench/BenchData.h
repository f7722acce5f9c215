/*
 * Builds made-up map server answers as compact JSON, so that a benchmark can choose the size of
 * its input. Both functions take the same path: a loop fills an array of features, each with
 * attributes and a geometry, and that array is wrapped in an object with the spatial reference and
 * the field aliases. Nothing is random or kept between calls, so equal arguments give equal bytes.
 */
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtMath>

// A municipality answer of `polygons` rings with `vertices` vertices each, on a grid.
inline QByteArray municipalityAnswer(int polygons, int vertices)
{
    QJsonArray features;
    for (int i = 0; i < polygons; ++i) {
        // Twenty rings a row, 3000 apart: i = 25 falls in column 5 of row 1, centred on 1015000,
        // 5503000. The radius below stays within 1460, under half the spacing, so neighbours do
        // not touch.
        const double cx = 1000000 + (i % 20) * 3000, cy = 5500000 + (i / 20) * 3000;
        QJsonArray ring;
        for (int v = 0; v < vertices; ++v) {
            // The minus sign runs the ring clockwise with y up, the direction Esri JSON gives
            // outer rings; the other way round it would stand for a hole.
            const double a = -2 * M_PI * v / vertices;
            const double r = 1400 + 60 * std::sin(v * 0.7);
            ring.append(QJsonArray{cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        // The first point again closes the ring: 1000 vertices give 1001 positions.
        ring.append(ring.first());
        features.append(QJsonObject{{"attributes", QJsonObject{{"OBJECTID", i + 1},
                                                               {"NOME", QStringLiteral("Comune %1").arg(i)},
                                                               {"ID_COMUNE", QStringLiteral("C%1").arg(i)},
                                                               {"CODICE_AREA", "ITA1"},
                                                               {"COD_ISTAT", 10000 + i}}},
                                    {"geometry", QJsonObject{{"rings", QJsonArray{ring}}}}});
    }
    return QJsonDocument(
               QJsonObject{{"displayFieldName", "NOME"},
                           {"spatialReference", QJsonObject{{"wkid", 102100}}},
                           {"fieldAliases",
                            QJsonObject{{"NOME", "Nome"}, {"ID_COMUNE", "Id"}, {"CODICE_AREA", "Area"}, {"COD_ISTAT", "Istat"}}},
                           {"features", features}})
        .toJson(QJsonDocument::Compact);
}

// A resource answer of `points` points in geographic coordinates.
inline QByteArray resourceAnswer(int points)
{
    QJsonArray features;
    for (int i = 0; i < points; ++i) {
        // A hundred points a row: i = 250 gives x = 9.15, y = 44.304.
        const double x = 9.0 + (i % 100) * 0.003, y = 44.3 + (i / 100) * 0.002;
        features.append(QJsonObject{{"attributes", QJsonObject{{"OBJECTID_1", i + 1},
                                                               {"Nome", QStringLiteral("Area %1").arg(i)},
                                                               {"ID_AATT", QStringLiteral("AA%1").arg(i)},
                                                               {"ID_COMUNE", "A001"},
                                                               {"POINT_X", x},
                                                               {"POINT_Y", y}}},
                                    {"geometry", QJsonObject{{"x", x}, {"y", y}}}});
    }
    return QJsonDocument(
               QJsonObject{{"displayFieldName", "Nome"},
                           {"spatialReference", QJsonObject{{"wkid", 4326}}},
                           {"fieldAliases", QJsonObject{{"Nome", "Nome"}, {"ID_AATT", "Id"}, {"POINT_X", "X"}, {"POINT_Y", "Y"}}},
                           {"features", features}})
        .toJson(QJsonDocument::Compact);
}
