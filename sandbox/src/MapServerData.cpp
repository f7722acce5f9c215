/*
 * Builds, in memory, the invented map that the sandbox serves: a grid of up to eight
 * municipalities with their resources, risk points and risk zones, plus the lines and shapes of a
 * base map. The constructor runs build(), which reads the municipality list from the resources,
 * derives each feature's position from its index and a hash-based noise, and then writes the
 * ArcGIS layer descriptions. Shapes start in degrees or as metre offsets from a cell centre, and
 * mercator() and geographic() convert between the two. Nothing depends on a clock or a random
 * source, so the same resources give the same map on each run.
 */
#include "MapServerData.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QPainter>
#include <QtMath>

namespace {

// Sphere radius in metres of the Web Mercator projection, which the descriptions name as wkid
// 102100 and 3857.
constexpr double Radius = 6378137.0;
// Cols * Rows is also the limit on municipalities taken from the list, here 8. The seeds and keys
// in edge() give each grid index one decimal digit, so neither count may exceed 9.
constexpr int Cols = 4;
constexpr int Rows = 2;
// South-west corner of the grid and size of a cell, in degrees. With 4 by 2 cells the grid covers
// longitude 9.00 to 9.32 and latitude 44.34 to 44.50.
constexpr double Lon0 = 9.00, Lat0 = 44.34, CellLon = 0.08, CellLat = 0.08;

// Takes degrees, longitude first, and returns metres. Longitude 9.00 gives x = 6378137 * 0.15708,
// about 1001875. The y value grows without bound towards the poles, so latitude must stay well
// inside -90 to 90.
QPointF mercator(double lon, double lat)
{
    return {Radius * qDegreesToRadians(lon), Radius * std::log(std::tan(M_PI / 4 + qDegreesToRadians(lat) / 2))};
}

// Inverse of mercator(): takes metres and returns degrees, with longitude in x and latitude in y.
QPointF geographic(const QPointF &m)
{
    return {qRadiansToDegrees(m.x() / Radius), qRadiansToDegrees(2 * std::atan(std::exp(m.y() / Radius)) - M_PI / 2)};
}

// Deterministic noise in [-1, 1] from two integers.
double noise(quint32 a, quint32 b)
{
    // The arithmetic is unsigned so that overflow wraps in a defined way and the result is the
    // same on each platform.
    quint32 h = a * 374761393u + b * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The remainder is 0 to 20000, so the result runs from -1 to 1 in steps of 0.0001. noise(0, 0)
    // hashes to 0 and gives exactly -1.
    return (h % 20001) / 10000.0 - 1.0;
}

// Returns a grid corner in degrees. Corners on the outer border stay on the regular grid; the
// inner ones, here i = 1 to 3 with j = 1, move by at most 0.012 degrees, which is 15% of a cell,
// so neighbouring corners cannot cross.
QPointF gridVertex(int i, int j)
{
    const bool inner = i > 0 && i < Cols && j > 0 && j < Rows;
    const double jx = inner ? noise(quint32(i), quint32(j)) * 0.012 : 0;
    // The swapped and offset arguments give a value unrelated to jx; with the same arguments each
    // corner would move along a diagonal.
    const double jy = inner ? noise(quint32(j + 50), quint32(i + 7)) * 0.012 : 0;
    return {Lon0 + i * CellLon + jx, Lat0 + j * CellLat + jy};
}

// A wavy edge between two grid vertices, the same for both municipalities that share it.
QList<QPointF> edge(int i0, int j0, int i1, int j1)
{
    // Puts the two ends in a fixed order, because neighbours walk their shared side in opposite
    // directions. Cell (0, 0) asks for (1, 1) to (1, 0), whose keys are 11 and 10, so the ends are
    // swapped; cell (1, 0) asks for (1, 0) to (1, 1) and keeps them. Without this the two borders
    // would differ and leave gaps or overlaps.
    const bool reversed = (i1 * 10 + j1) < (i0 * 10 + j0);
    if (reversed) {
        std::swap(i0, i1);
        std::swap(j0, j1);
    }
    const QPointF a = gridVertex(i0, j0), b = gridVertex(i1, j1);
    const QPointF d = b - a;
    // Perpendicular to the edge and as long as the edge, not a unit vector, so the factor 0.05
    // below limits the wave to 5% of the edge's length.
    const QPointF n(-d.y(), d.x());
    // Taken after the swap, so both neighbours get the same seed: the edge between (1, 0) and (1,
    // 1) gives 1011 from either side.
    const quint32 seed = quint32(i0 * 1000 + j0 * 100 + i1 * 10 + j1);
    QList<QPointF> out;
    constexpr int Steps = 24;
    for (int s = 0; s <= Steps; ++s) {
        const double t = double(s) / Steps;
        // The wave is exactly zero at both ends, so that edges meet at the grid corners, and the
        // sine makes it fade in and out between them.
        const double wave = (s == 0 || s == Steps) ? 0 : noise(seed, quint32(s)) * 0.05 * std::sin(M_PI * t);
        out.append(a + d * t + n * wave);
    }
    // Gives the points back in the direction the caller asked for, which cellRing() needs to join
    // the edges head to tail.
    if (reversed)
        std::reverse(out.begin(), out.end());
    return out;
}

// Walks the cell up its west side, east along the top, down and back, which is clockwise, as
// ArcGIS expects of an outer ring. The result is in metres and closed: the last point equals the
// first.
QList<QPointF> cellRing(int c, int r)
{
    QList<QPointF> ring;
    const int corners[5][2] = {{c, r}, {c, r + 1}, {c + 1, r + 1}, {c + 1, r}, {c, r}};
    for (int k = 0; k < 4; ++k) {
        QList<QPointF> e = edge(corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]);
        // The first point of each later edge repeats the last one of the edge before. Dropping it
        // leaves 25 + 3 * 24 = 97 points.
        if (k > 0)
            e.removeFirst();
        ring.append(e);
    }
    // Projection comes last because gridVertex() and the wave of edge() work in degrees.
    for (QPointF &p : ring)
        p = mercator(p.x(), p.y());
    return ring;
}

QJsonArray ringJson(const QList<QPointF> &ring)
{
    QJsonArray a;
    // Rounds to centimetres, which keeps the JSON short: 1001875.417 becomes 1001875.42.
    for (const QPointF &p : ring)
        a.append(QJsonArray{std::round(p.x() * 100) / 100, std::round(p.y() * 100) / 100});
    return a;
}

// An irregular nine-sided closed ring around a centre given in metres. The same seed gives the
// same outline, and stretch widens it along x alone.
QList<QPointF> blob(const QPointF &centre, double radius, quint32 seed, double stretch = 1)
{
    QList<QPointF> ring;
    constexpr int Sides = 9;
    for (int k = 0; k < Sides; ++k) {
        const double a = -2 * M_PI * k / Sides; // clockwise, as ArcGIS outer rings go
        // The noise keeps each corner between half the radius and the full radius: for 650 it lies
        // 325 to 650 metres from the centre before stretching. Since the distance never reaches
        // zero, the ring cannot collapse.
        const double r = radius * (0.75 + 0.25 * noise(seed, quint32(k)));
        ring.append(centre + QPointF(std::cos(a) * r * stretch, std::sin(a) * r));
    }
    ring.append(ring.first());
    return ring;
}

// Returns a PNG as bare base64 text, the form that imageData takes, with no "data:" prefix. A
// shape other than "square" or "triangle" is drawn as a circle.
QString pictureData(const QColor &colour, const QString &shape)
{
    // ArcGIS gives symbol sizes in points, so the 24 in pms() is 24 * 96 / 72 = 32 pixels at 96
    // dpi, the size drawn here.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    p.setBrush(colour);
    if (shape == QLatin1String("square"))
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 4, 4);
    else if (shape == QLatin1String("triangle"))
        p.drawPolygon(QPolygonF{QPointF(16, 3), QPointF(29, 28), QPointF(3, 28)});
    else
        p.drawEllipse(QRectF(4, 4, 24, 24));
    // Ends the painting before the image is encoded, while the painter object itself is still in
    // scope.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// ArcGIS colours are arrays of red, green, blue and alpha, each 0 to 255, with 0 as fully
// transparent alpha.
QJsonArray rgba(const QColor &c)
{
    return QJsonArray{c.red(), c.green(), c.blue(), c.alpha()};
}

// The marker carries its picture inside the description, so a client need not fetch it; pmsUrl()
// covers the other case.
QJsonObject pms(const QString &imageData)
{
    return {{"type", "esriPMS"}, {"imageData", imageData}, {"contentType", "image/png"}, {"width", 24}, {"height", 24}};
}

// A picture marker that names its picture by address, relative to the layer's images folder.
QJsonObject pmsUrl(const QString &name)
{
    return {{"type", "esriPMS"}, {"url", name}, {"contentType", "image/png"}, {"width", 24}, {"height", 24}};
}

QJsonObject sfs(const QColor &fill, const QColor &outline)
{
    return {{"type", "esriSFS"},
            {"style", "esriSFSSolid"},
            {"color", rgba(fill)},
            {"outline", QJsonObject{{"type", "esriSLS"}, {"style", "esriSLSSolid"}, {"color", rgba(outline)}, {"width", 1}}}};
}

QJsonObject field(const QString &name, const QString &type, const QString &alias, const QJsonValue &domain = QJsonValue())
{
    QJsonObject f{{"name", name}, {"type", type}, {"alias", alias}};
    // Inserting an undefined value into a QJsonObject removes the key, so it is turned into null
    // here. A field without a domain therefore still shows "domain": null.
    f.insert("domain", domain.isUndefined() ? QJsonValue() : domain);
    return f;
}

// The pairs are given as code then label, and the label goes out under "name". The name argument
// is that of the domain itself.
QJsonObject codedDomain(const QString &name, const QList<std::pair<QJsonValue, QString>> &values)
{
    QJsonArray coded;
    for (const auto &[code, label] : values)
        coded.append(QJsonObject{{"name", label}, {"code", code}});
    return {{"type", "codedValue"}, {"name", name}, {"codedValues", coded}};
}

// Builds the JSON that describes one feature layer. The id should equal the number in the matching
// Layer, by which layer() finds it.
QJsonObject description(int id, const QString &name, const QString &geometryType, const QString &displayField,
                        const QJsonArray &fields, const QJsonObject &renderer, const QString &typeIdField = QString(),
                        const QJsonArray &types = QJsonArray())
{
    QJsonObject d{{"currentVersion", 10.51},
                  {"id", id},
                  {"name", name},
                  {"type", "Feature Layer"},
                  {"geometryType", geometryType},
                  {"displayField", displayField},
                  {"fields", fields},
                  {"drawingInfo", QJsonObject{{"renderer", renderer}, {"transparency", 0}}},
                  {"capabilities", "Map,Query,Data"}};
    // A layer without subtypes answers with a null typeIdField and no "types" key at all.
    d.insert("typeIdField", typeIdField.isEmpty() ? QJsonValue() : QJsonValue(typeIdField));
    if (!types.isEmpty())
        d.insert("types", types);
    return d;
}

// Each value keeps its JSON type, which must match the attribute it is compared with: "R1" as text
// for landslides, 1 as a number for floods. Numbers are labelled by their digits, so 1 gives "1".
QJsonObject uniqueValues(const QString &field1, const QList<std::pair<QJsonValue, QJsonObject>> &entries)
{
    QJsonArray infos;
    for (const auto &[value, symbol] : entries)
        infos.append(QJsonObject{{"value", value},
                                 {"label", value.isString() ? value.toString() : QString::number(value.toDouble())},
                                 {"symbol", symbol}});
    return {{"type", "uniqueValue"}, {"field1", field1}, {"uniqueValueInfos", infos}};
}

// The wkid only labels the point; nothing is converted. Callers pass degrees with 4326 and metres
// with 102100.
QJsonObject pointGeometry(const QPointF &p, int wkid)
{
    return {{"x", p.x()}, {"y", p.y()}, {"spatialReference", QJsonObject{{"wkid", wkid}}}};
}

// The ring must already be closed and in metres, as cellRing() and blob() return it, since the
// spatial reference is fixed.
QJsonObject polygonGeometry(const QList<QPointF> &ring)
{
    return {{"rings", QJsonArray{ringJson(ring)}}, {"spatialReference", QJsonObject{{"wkid", 102100}, {"latestWkid", 3857}}}};
}

// The many waiting areas of the first municipality (data/map/aree_extra.json), for a long list.
void addExtraAree(MapServerData::Layer &aree, const QPointF &centre, int &oid, QList<std::pair<QJsonValue, QJsonObject>> &symbols,
                  const QJsonObject &symbol)
{
    QFile file(QStringLiteral(":/sandbox/map/aree_extra.json"));
    // Without the resource, or without a first municipality, nothing is added. The check on the
    // centre also keeps first() below from running on an empty list.
    if (!file.open(QIODevice::ReadOnly) || centre.isNull())
        return;
    // The first area belongs to the first municipality, so its ID_COMUNE is the one the extra
    // areas share.
    const QJsonObject first = aree.features.first().toObject().value("attributes").toObject();
    const QJsonArray extra = QJsonDocument::fromJson(file.readAll()).object().value("aree").toArray();
    for (const QJsonValue &v : extra) {
        const QJsonObject e = v.toObject();
        // The offsets dx and dy are metres, so they are added to the projected centre before the
        // change to degrees. A missing offset counts as 0.
        const QPointF g = geographic(centre + QPointF(e.value("dx").toDouble(), e.value("dy").toDouble()));
        // An entry marked noCoordinates gets null POINT_X and POINT_Y but keeps its point
        // geometry, so a client can meet an area whose attributes lack a position.
        const bool located = !e.value("noCoordinates").toBool();
        aree.features.append(QJsonObject{{"attributes", QJsonObject{{"OBJECTID_1", oid++},
                                                                    {"Nome", e.value("name")},
                                                                    {"ID_AATT", e.value("id")},
                                                                    {"ID_COMUNE", first.value("ID_COMUNE")},
                                                                    {"POINT_X", located ? QJsonValue(g.x()) : QJsonValue()},
                                                                    {"POINT_Y", located ? QJsonValue(g.y()) : QJsonValue()},
                                                                    {"TIPO_AREA", 1},
                                                                    {"CAPIENZA", 100},
                                                                    {"NOTE", QJsonValue()}}},
                                         {"geometry", pointGeometry(g, 4326)}});
        // The layer is drawn by unique values of Nome, so each added area needs its own entry. The
        // caller must build the description after this list is complete.
        symbols.append({e.value("name"), symbol});
    }
}

} // namespace

MapServerData::MapServerData()
{
    build();
}

// Layer numbers repeat between services, for example 1 in both Risorse and Rischi, so both parts
// are compared, with case respected. The result is null when nothing matches; otherwise it points
// into m_layers and lasts only while that list is unchanged.
const MapServerData::Layer *MapServerData::layer(const QString &service, int number) const
{
    for (const Layer &l : m_layers) {
        if (l.service == service && l.number == number)
            return &l;
    }
    return nullptr;
}

QJsonObject MapServerData::baseMapDescription() const
{
    // Half the width of the Web Mercator world in metres, pi * Radius. The tile origin is its top
    // left corner, so x starts at -Origin and y at +Origin, and rows count southwards.
    constexpr double Origin = 20037508.342787;
    QJsonArray lods;
    // Metres per pixel when one 256-pixel tile spans the world: 2 * 20037508.34 / 256. It halves
    // with each level and reaches about 0.6 at level 18.
    double resolution = 156543.03392800014;
    for (int level = 0; level <= 18; ++level) {
        // The scale comes from 96 dots per inch and 0.0254 metres per inch, which gives about
        // 1:591658711 at level 0. It must agree with the dpi of 96 in tileInfo.
        lods.append(QJsonObject{{"level", level}, {"resolution", resolution}, {"scale", resolution * 96 / 0.0254}});
        resolution /= 2;
    }
    // The grid plus a margin of 0.02 degrees of longitude and 0.03 of latitude: 8.98 to 9.34 by
    // 44.31 to 44.53.
    const QPointF min = mercator(Lon0 - 0.02, Lat0 - 0.03),
                  max = mercator(Lon0 + Cols * CellLon + 0.02, Lat0 + Rows * CellLat + 0.03);
    const QJsonObject sr{{"wkid", 102100}, {"latestWkid", 3857}};
    const QJsonObject extent{{"xmin", min.x()},
                             {"ymin", min.y()},
                             {"xmax", max.x()},
                             {"ymax", max.y()},
                             {"spatialReference", sr}};
    return {{"currentVersion", 10.51},
            {"serviceDescription", "Base cartografica della Val d'Allodra"},
            {"mapName", "BaseMap"},
            {"singleFusedMapCache", true},
            {"spatialReference", sr},
            {"tileInfo", QJsonObject{{"rows", 256},
                                     {"cols", 256},
                                     {"dpi", 96},
                                     {"format", "PNG"},
                                     {"origin", QJsonObject{{"x", -Origin}, {"y", Origin}}},
                                     {"spatialReference", sr},
                                     {"lods", lods}}},
            {"initialExtent", extent},
            {"fullExtent", extent},
            {"units", "esriMeters"}};
}

// Works in a fixed order: features first, gathering symbols as they go, then the descriptions that
// use those symbols, then the copy into m_layers, then the base map lines. Boundaries, roads,
// river and water are appended, so a second run would double them.
void MapServerData::build()
{
    QFile file(QStringLiteral(":/sandbox/map/comuni.json"));
    file.open(QIODevice::ReadOnly);
    // If the resource cannot be read or parsed, the array is empty and the loop below does not
    // run; the layers then have descriptions but no features.
    const QJsonArray comuni = QJsonDocument::fromJson(file.readAll()).object().value("comuni").toArray();

    // The last value of each Layer is the wkid of its geometries. The waiting areas alone use
    // degrees (4326); the others are in metres.
    Layer comuniLayer{"Comuni_Multiarea", 0, {}, {}, 102100};
    Layer aree{"Risorse", 1, {}, {}, 4326};
    Layer centri{"Risorse", 2, {}, {}, 102100};
    Layer assoc{"Risorse", 3, {}, {}, 102100};
    Layer punti{"Rischi", 0, {}, {}, 102100};
    Layer puntiSemplici{"Rischi", 3, {}, {}, 102100}; // critical points without a unique-value list
    Layer frane{"Rischi", 1, {}, {}, 102100};
    Layer allagamenti{"Rischi", 2, {}, {}, 102100};

    const QString green = pictureData(QColor(0x2E, 0x9E, 0x44), "circle");
    const QString violet = pictureData(QColor(0x7A, 0x3D, 0xB8), "square");
    // Stored as PNG bytes under the same name that the association symbols give as their url, so
    // the two names must change together.
    m_pictures.insert(QStringLiteral("associazione.png"), QByteArray::fromBase64(violet.toLatin1()));
    // The order matters in both lists: position n stands for code n + 1 in the TIPO_AREA domain
    // and in the types of the critical points.
    const QStringList areaKinds{"Piazza", "Parcheggio", "Campo sportivo"};
    const QStringList puntoKinds{"Sottopasso", "Ponte", "Guado"};
    QList<std::pair<QJsonValue, QJsonObject>> areaSymbols, assocSymbols;
    QList<QPointF> centres;

    // One counter runs through the layers other than the municipalities, which use k + 1. Each
    // municipality takes 3 + 2 + 2 + 6 + 3 + 3 = 19 ids, so the second starts at 20 and, with all
    // eight, the extra areas start at 153.
    int oid = 1;
    // Entries beyond the eighth have no grid cell and are ignored.
    for (int k = 0; k < comuni.size() && k < Cols * Rows; ++k) {
        const QJsonObject c = comuni.at(k).toObject();
        const QString nome = c.value("NOME").toString();
        const QString id = c.value("ID_COMUNE").toString();
        // Cells fill from west to east and then northwards: k = 5 lands in column 1, row 1.
        const int col = k % Cols, row = k / Cols;
        const QList<QPointF> ring = cellRing(col, row);
        // Kept in the order of the list, so boundary k belongs to municipality k.
        m_boundaries.append(ring);
        // Centre of the regular cell, not of the wavy ring: 9.04, 44.38 for the first. Feature
        // offsets below are projected metres from this point.
        const QPointF centre = mercator(Lon0 + (col + 0.5) * CellLon, Lat0 + (row + 0.5) * CellLat);
        centres.append(centre);
        comuniLayer.features.append(QJsonObject{{"attributes", QJsonObject{{"OBJECTID", k + 1},
                                                                           {"COD_REG", 7},
                                                                           {"COD_PRO", 10},
                                                                           {"COD_ISTAT", c.value("COD_ISTAT")},
                                                                           {"PRO_COM", c.value("COD_ISTAT")},
                                                                           {"NOME", nome},
                                                                           {"ID_COMUNE", id},
                                                                           {"CODICE_AREA", c.value("CODICE_AREA")},
                                                                           {"SHAPE_Length", 36000.5},
                                                                           {"SHAPE_Area", 6.4e7}}},
                                                {"geometry", polygonGeometry(ring)}});

        const double step = 1300;
        for (int n = 0; n < 3; ++n) {
            // The three areas lie 2080 metres west of the centre, on its meridian and 2080 east,
            // and 0 to 2600 metres north. For the first area of the first municipality the noise
            // is -1, so its northward offset is 0.
            const QPointF m = centre + QPointF((n - 1) * step * 1.6, step * (1 + noise(quint32(k), quint32(n))));
            const QPointF g = geographic(m);
            const QString name = QStringLiteral("%1 %2").arg(areaKinds[n], nome);
            // One symbol entry per area, since the renderer matches on the full name, which
            // includes the municipality.
            areaSymbols.append({name, pms(green)});
            // Here the geometry uses g, in degrees, to agree with the layer's wkid. The middle
            // area has a null NOTE, so queries return both filled and null values.
            aree.features.append(
                QJsonObject{{"attributes", QJsonObject{{"OBJECTID_1", oid++},
                                                       {"Nome", name},
                                                       {"ID_AATT", QStringLiteral("AA-%1-%2").arg(id).arg(n + 1)},
                                                       {"ID_COMUNE", id},
                                                       {"POINT_X", g.x()},
                                                       {"POINT_Y", g.y()},
                                                       {"TIPO_AREA", n + 1},
                                                       {"CAPIENZA", 150 * (n + 1)},
                                                       {"NOTE", n == 1 ? QJsonValue() : QJsonValue("Accesso libero")}}},
                            {"geometry", pointGeometry(g, 4326)}});
        }
        for (int n = 0; n < 2; ++n) {
            // The offsets are (-600, -1200) and (1900, -2100). The geometry keeps these metres,
            // while POINT_X and POINT_Y hold the same place in degrees.
            const QPointF m = centre + QPointF(n ? 1900 : -600, -1200 - 900 * n);
            const QPointF g = geographic(m);
            const QString name = n ? QStringLiteral("Magazzino comunale %1").arg(nome) : QStringLiteral("C.O.C. %1").arg(nome);
            centri.features.append(
                QJsonObject{{"attributes", QJsonObject{{"OBJECTID_1", oid++},
                                                       {"Nome", name},
                                                       {"ID_COMUNE", id},
                                                       {"ID_RISORSA", QStringLiteral("CC-%1-%2").arg(id).arg(n + 1)},
                                                       {"POINT_X", g.x()},
                                                       {"POINT_Y", g.y()},
                                                       {"SOTTOTIPO", n + 1},
                                                       {"TELEFONO", "+39 0100 000" + QString::number(k * 10 + n)}}},
                            {"geometry", pointGeometry(m, 102100)}});
        }
        for (int n = 0; n < 2; ++n) {
            const QPointF m = centre + QPointF(-2200 + 4400 * n, -2600);
            const QPointF g = geographic(m);
            const QString name = n ? QStringLiteral("Croce Verde %1").arg(nome) : QStringLiteral("Gruppo Volontari %1").arg(nome);
            // These markers name their picture instead of carrying it, unlike the waiting areas,
            // so the map has both kinds of picture marker.
            assocSymbols.append({name, pmsUrl(QStringLiteral("associazione.png"))});
            assoc.features.append(
                QJsonObject{{"attributes", QJsonObject{{"OBJECTID_1", oid++},
                                                       {"Nome", name},
                                                       {"ID_ASSOC", QStringLiteral("AV-%1-%2").arg(id).arg(n + 1)},
                                                       {"ID_COMUNE", id},
                                                       {"POINT_X", g.x()},
                                                       {"POINT_Y", g.y()},
                                                       {"TIPOLOGIA", n + 1},
                                                       {"SETTORE", 1 + (k % 2)},
                                                       {"TELEFONO", "+39 0100 111" + QString::number(k * 10 + n)}}},
                            {"geometry", pointGeometry(m, 102100)}});
        }
        for (int n = 0; n < 3; ++n) {
            const QPointF m = centre + QPointF(-1800 + 1800 * n, 2600 - 500 * n);
            const QPointF g = geographic(m);
            // One survey date falls on x.999 s.
            const qint64 date = 1700000000000LL + qint64(k) * 86400000LL + n * 3600000LL + (n == 2 ? 999 : 0);
            // The date is in milliseconds since 1970, as ArcGIS sends it. For k = 1 and n = 2 it
            // is 1700093600999; a double holds whole numbers of this size exactly.
            punti.features.append(
                QJsonObject{{"attributes", QJsonObject{{"OBJECTID", oid++},
                                                       {"NOME", QStringLiteral("%1 %2").arg(puntoKinds[n], nome)},
                                                       {"ID_PUNTO", QStringLiteral("PC-%1-%2").arg(id).arg(n + 1)},
                                                       {"ID_COMUNE", id},
                                                       {"TIPO", n + 1},
                                                       {"POINT_X", g.x()},
                                                       {"POINT_Y", g.y()},
                                                       {"DATA_RILIEVO", double(date)}}},
                            {"geometry", pointGeometry(m, 102100)}});
            // Copies the point just added, so the simple layer has the same places and dates under
            // its own ids. QJsonObject has value semantics, so the changed attributes must be put
            // back into the feature before it is appended.
            QJsonObject semplice = punti.features.last().toObject();
            QJsonObject attributes = semplice.value("attributes").toObject();
            attributes.insert("OBJECTID", oid++);
            attributes.insert("ID_PUNTO", QStringLiteral("PS-%1-%2").arg(id).arg(n + 1));
            semplice.insert("attributes", attributes);
            puntiSemplici.features.append(semplice);
        }
        // Three zones of each kind per municipality, so that each shows three classes.
        for (int n = 0; n < 3; ++n) {
            const QPointF m = centre + (n < 2 ? QPointF(2400 - 4000 * n, 800 + 600 * n) : QPointF(300, 3300));
            // Classes turn through R1 to R4 with k: k = 3 gives R4, R1 and R2. The blob seed k * 7
            // + n differs for each zone because n stays below 7.
            frane.features.append(
                QJsonObject{{"attributes", QJsonObject{{"OBJECTID", oid++},
                                                       {"ID_ZONA", QStringLiteral("ZF-%1-%2").arg(id).arg(n + 1)},
                                                       {"ID_COMUNE", id},
                                                       {"CLASSE", QStringLiteral("R%1").arg(1 + (k + n) % 4)},
                                                       {"DESCRIZIONE", n ? "Frana di scivolamento" : "Colata detritica"},
                                                       {"SHAPE_Area", 9.1e5}}},
                            {"geometry", polygonGeometry(blob(m, 650, quint32(k * 7 + n)))}});
        }
        for (int n = 0; n < 3; ++n) {
            const QPointF m = centre + (n < 2 ? QPointF(-600 + 2600 * n, -300 - 1500 * n) : QPointF(-2900, 400));
            // With three zones and three classes, each municipality shows them all: k = 1 gives 2,
            // 3 and 1. The seeds start at 300, clear of the landslide seeds, which end at 51, and
            // the stretch of 2.2 makes the zones wide and flat.
            allagamenti.features.append(
                QJsonObject{{"attributes", QJsonObject{{"OBJECTID", oid++},
                                                       {"ID_ZONA", QStringLiteral("ZA-%1-%2").arg(id).arg(n + 1)},
                                                       {"ID_COMUNE", id},
                                                       {"CLASSE", 1 + (k + n) % 3},
                                                       {"SHAPE_Area", 1.2e6}}},
                            {"geometry", polygonGeometry(blob(m, 500, quint32(k * 11 + n + 300), 2.2))}});
        }
    }

    // Must come after the loop, which supplies the first area and the next id, and before the
    // description that reads areaSymbols. With no municipalities, value(0) gives a null point and
    // nothing is added.
    addExtraAree(aree, centres.value(0), oid, areaSymbols, pms(green));

    const QString esriString = "esriFieldTypeString", esriInt = "esriFieldTypeInteger", esriDouble = "esriFieldTypeDouble";
    const QString esriOid = "esriFieldTypeOID";
    // The fill has alpha 0, so only the orange outline is drawn and the base map stays visible
    // inside.
    comuniLayer.description =
        description(0, "Comuni", "esriGeometryPolygon", "NOME",
                    {field("OBJECTID", esriOid, "OBJECTID"), field("COD_REG", esriInt, "Codice regione"),
                     field("COD_PRO", esriInt, "Codice provincia"), field("COD_ISTAT", esriInt, "Codice ISTAT"),
                     field("PRO_COM", esriInt, "Codice comune"), field("NOME", esriString, "Nome"),
                     field("ID_COMUNE", esriString, "Id comune"), field("CODICE_AREA", esriString, "Zona di allerta"),
                     field("SHAPE_Length", esriDouble, "Perimetro"), field("SHAPE_Area", esriDouble, "Superficie")},
                    QJsonObject{{"type", "simple"}, {"symbol", sfs(QColor(0, 0, 0, 0), QColor(255, 106, 0))}});
    // TIPO_AREA holds a code from 1 to 3, which the domain turns into a name; for example 2 reads
    // as "Parcheggio".
    aree.description = description(1, "AreeDiAttesa", "esriGeometryPoint", "Nome",
                                   {field("OBJECTID_1", esriOid, "OBJECTID_1"), field("Nome", esriString, "Nome"),
                                    field("ID_AATT", esriString, "Id area"), field("ID_COMUNE", esriString, "Id comune"),
                                    field("POINT_X", esriDouble, "Longitudine"), field("POINT_Y", esriDouble, "Latitudine"),
                                    field("TIPO_AREA", esriInt, "Tipo di area",
                                          codedDomain("TipoArea", {{1, "Piazza"}, {2, "Parcheggio"}, {3, "Campo sportivo"}})),
                                    field("CAPIENZA", esriInt, "Capienza"), field("NOTE", esriString, "Note")},
                                   uniqueValues("Nome", areaSymbols));
    QJsonObject centriRenderer{{"type", "simple"},
                               {"symbol", QJsonObject{{"type", "esriSMS"},
                                                      {"style", "esriSMSCircle"},
                                                      {"color", rgba(QColor(200, 30, 30))},
                                                      {"size", 10}}}};
    // SOTTOTIPO is the subtype field, so its value picks the entry in the types list with the same
    // id. The empty domains mean that no field changes meaning with the subtype.
    centri.description = description(2, "CentriDiComando", "esriGeometryPoint", "Nome",
                                     {field("OBJECTID_1", esriOid, "OBJECTID_1"), field("Nome", esriString, "Nome"),
                                      field("ID_COMUNE", esriString, "Id comune"), field("ID_RISORSA", esriString, "Id risorsa"),
                                      field("POINT_X", esriDouble, "Longitudine"), field("POINT_Y", esriDouble, "Latitudine"),
                                      field("SOTTOTIPO", esriInt, "Tipo di centro"), field("TELEFONO", esriString, "Telefono")},
                                     centriRenderer, "SOTTOTIPO",
                                     {QJsonObject{{"id", 1}, {"name", "Centro Operativo Comunale"}, {"domains", QJsonObject{}}},
                                      QJsonObject{{"id", 2}, {"name", "Centro Operativo Misto"}, {"domains", QJsonObject{}}}});
    // The meaning of SETTORE depends on TIPOLOGIA: code 1 is "Antincendio" for type 1 but
    // "Soccorso sanitario" for type 2. A client must therefore look up the type before it can
    // decode the sector, as the field itself has no domain.
    assoc.description =
        description(3, "AssociazioniDiVolontariato", "esriGeometryPoint", "Nome",
                    {field("OBJECTID_1", esriOid, "OBJECTID_1"), field("Nome", esriString, "Nome"),
                     field("ID_ASSOC", esriString, "Id associazione"), field("ID_COMUNE", esriString, "Id comune"),
                     field("POINT_X", esriDouble, "Longitudine"), field("POINT_Y", esriDouble, "Latitudine"),
                     field("TIPOLOGIA", esriInt, "Tipologia"), field("SETTORE", esriInt, "Settore"),
                     field("TELEFONO", esriString, "Telefono")},
                    uniqueValues("Nome", assocSymbols), "TIPOLOGIA",
                    {QJsonObject{{"id", 1},
                                 {"name", "Protezione civile"},
                                 {"domains",
                                  QJsonObject{{"SETTORE", codedDomain("SettorePC", {{1, "Antincendio"}, {2, "Logistica"}})}}}},
                     QJsonObject{{"id", 2},
                                 {"name", "Sanitaria"},
                                 {"domains", QJsonObject{{"SETTORE", codedDomain("SettoreSan", {{1, "Soccorso sanitario"},
                                                                                                {2, "Trasporto"}})}}}}});
    // TIPO holds numbers while the renderer lists names, so a raw comparison finds no symbol. TIPO
    // 2 must first become "Ponte" through the types list, which then selects the orange triangle.
    punti.description =
        description(0, "PuntiCritici", "esriGeometryPoint", "NOME",
                    {field("OBJECTID", esriOid, "OBJECTID"), field("NOME", esriString, "Nome"),
                     field("ID_PUNTO", esriString, "Id punto"), field("ID_COMUNE", esriString, "Id comune"),
                     field("TIPO", esriInt, "Tipo"), field("POINT_X", esriDouble, "Longitudine"),
                     field("POINT_Y", esriDouble, "Latitudine"), field("DATA_RILIEVO", "esriFieldTypeDate", "Data rilievo")},
                    // The app matches the type after naming it, so the values are the subtype names.
                    uniqueValues("TIPO", {{"Sottopasso", pms(pictureData(QColor(0xD3, 0x2F, 0x2F), "triangle"))},
                                          {"Ponte", pms(pictureData(QColor(0xF5, 0x7C, 0x00), "triangle"))},
                                          {"Guado", pms(pictureData(QColor(0x19, 0x76, 0xD2), "triangle"))}}),
                    "TIPO",
                    {QJsonObject{{"id", 1}, {"name", "Sottopasso"}, {"domains", QJsonObject{}}},
                     QJsonObject{{"id", 2}, {"name", "Ponte"}, {"domains", QJsonObject{}}},
                     QJsonObject{{"id", 3}, {"name", "Guado"}, {"domains", QJsonObject{}}}});
    // CLASSE is text here, so a where-clause and the renderer both deal with values such as "R3".
    frane.description =
        description(1, "ZoneRiscFrana", "esriGeometryPolygon", "ID_ZONA",
                    {field("OBJECTID", esriOid, "OBJECTID"), field("ID_ZONA", esriString, "Id zona"),
                     field("ID_COMUNE", esriString, "Id comune"), field("CLASSE", esriString, "Classe di rischio"),
                     field("DESCRIZIONE", esriString, "Descrizione"), field("SHAPE_Area", esriDouble, "Superficie")},
                    uniqueValues("CLASSE", {{"R1", sfs(QColor(255, 235, 59, 200), QColor(120, 100, 0))},
                                            {"R2", sfs(QColor(255, 152, 0, 200), QColor(130, 70, 0))},
                                            {"R3", sfs(QColor(229, 57, 53, 200), QColor(110, 20, 20))},
                                            {"R4", sfs(QColor(123, 31, 162, 200), QColor(60, 10, 80))}}));
    // CLASSE is an integer in this layer, unlike the landslide one of the same name, so code that
    // reads both must cope with either type.
    allagamenti.description =
        description(2, "ZoneRiscAllagamento", "esriGeometryPolygon", "ID_ZONA",
                    {field("OBJECTID", esriOid, "OBJECTID"), field("ID_ZONA", esriString, "Id zona"),
                     field("ID_COMUNE", esriString, "Id comune"), field("CLASSE", esriInt, "Classe di pericolosita'"),
                     field("SHAPE_Area", esriDouble, "Superficie")},
                    uniqueValues("CLASSE", {{1, sfs(QColor(129, 212, 250, 200), QColor(2, 119, 189))},
                                            {2, sfs(QColor(41, 121, 255, 200), QColor(13, 71, 161))},
                                            {3, sfs(QColor(26, 35, 126, 200), QColor(10, 10, 60))}}));
    // Copied once the description of the critical points is complete, so fields and types stay the
    // same in both; a later change to the original would not reach this copy.
    puntiSemplici.description = punti.description;
    puntiSemplici.description.insert("id", 3);
    puntiSemplici.description.insert("name", "PuntiCriticiSemplici");
    // Replaces the whole drawingInfo object, renderer and transparency together, which is why the
    // transparency is given again.
    puntiSemplici.description.insert("drawingInfo",
                                     QJsonObject{{"renderer",
                                                  QJsonObject{{"type", "simple"},
                                                              {"symbol", QJsonObject{{"type", "esriSMS"},
                                                                                     {"style", "esriSMSTriangle"},
                                                                                     {"color", rgba(QColor(211, 47, 47))},
                                                                                     {"size", 12}}}}},
                                                 {"transparency", 0}});
    // The layers are copied here, so features and descriptions must be finished by now. Their
    // order in the list does not matter to layer(), as no service and number pair occurs twice.
    m_layers = {comuniLayer, aree, centri, assoc, punti, frane, allagamenti, puntiSemplici};

    // Joins each centre to its eastern and northern neighbours. The first test skips the end of a
    // row, so k = 3 links only north to 7. Eight municipalities give 6 + 4 = 10 roads.
    for (qsizetype k = 0; k < centres.size(); ++k) {
        if ((k + 1) % Cols != 0 && k + 1 < centres.size())
            m_roads.append({centres[k], centres[k + 1]});
        if (k + Cols < centres.size())
            m_roads.append({centres[k], centres[k + Cols]});
    }
    // A further road crosses the southern cells from west to east and runs 0.1 degrees past the
    // grid on both sides, so it does not stop at the border.
    m_roads.append({mercator(Lon0 - 0.1, Lat0 + 0.035), mercator(Lon0 + Cols * CellLon + 0.1, Lat0 + 0.03)});
    // The river has 41 points, from latitude 44.55, north of the grid, down to 44.30, which lies
    // south of m_coastY. The sine makes it wind while the term 0.06 * t moves it steadily east.
    for (int s = 0; s <= 40; ++s) {
        const double t = s / 40.0;
        m_river.append(mercator(Lon0 + 0.13 + 0.03 * std::sin(t * 9) + 0.06 * t, Lat0 + Rows * CellLat + 0.05 - t * 0.25));
    }
    // The fixed seed keeps the outline constant; the shape reaches at most 2400 metres east or
    // west of its centre and 1500 north or south.
    m_water.append(blob(mercator(Lon0 + 0.27, Lat0 + 0.125), 1500, 77, 1.6));
    // Only y is kept, and it depends on latitude alone, so longitude 0 serves as well as another.
    // The line lies at latitude 44.328, just south of the grid.
    m_coastY = mercator(0, Lat0 - 0.012).y();
}
