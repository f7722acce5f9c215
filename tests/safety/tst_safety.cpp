/*
 * Checks the answer given for a point: its municipality, the risk zones it lies in and the nearest
 * waiting area. initTestCase starts a local server and points the app's real layer configuration
 * at it; ask() then runs a whole query against that server and hands back the answer. Other tests
 * feed hand-made shapes, rows and places straight to the geometry, sorting, wording and JSON
 * functions. The command tests start the separate check program with a settings file that names
 * the port to use. The server runs on this thread's event loop, so waiting must keep that loop
 * turning.
 */
#include "support/ReplayNetwork.h"

#include "SandboxServer.h"
#include "domain/MyPlaces.h"
#include "domain/SafetyCheck.h"
#include "domain/SafetyTexts.h"
#include "map/WebMercator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

// Where a point stands, against the sandbox's geography (its zones, boundaries and waiting areas).
class TestSafety : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest calls the slot with the _data suffix first, then runs the test of the same name once
    // for each row it added.
    void polygonWithAHole_data();
    void polygonWithAHole();
    void pointsOfTheServiceArea_data();
    void pointsOfTheServiceArea();
    void serverWithoutSpatialQueries();
    void equalDistancesGoByName();
    void rowsNearestFirst();
    void texts_data();
    void texts();
    void placesRoundTrip();
    void commandPrintsTheAnswer();
    void commandFailsWithoutServer();

private:
    std::optional<SafetyAnswer> ask(QNetworkAccessManager *network, double latitude, double longitude);
    QString writeSettings(quint16 port);

    // Shared by the tests and listening from initTestCase on, under a port known only at run time.
    SandboxServer m_server;
    QTemporaryDir m_dir;
    // Filled once in initTestCase, then only passed on by ask().
    LayerConfiguration m_configuration;
};

void TestSafety::initTestCase()
{
    QVERIFY(m_server.listen());
    // ALLODRA_SOURCE_DIR has to be a string literal set by the build, since it is joined here to
    // the literal path next to it.
    QFile file(QStringLiteral(ALLODRA_SOURCE_DIR "/assets/ConfigSearchResource.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY2(LayerConfiguration::parse(file.readAll(), &m_configuration, &error), qPrintable(error));
    // Comes after both listen() and parse(): the address needs the port actually in use, and there
    // must be layers to fill it into.
    m_configuration.fillServer(QUrl(QStringLiteral("http://127.0.0.1:%1/arcgis").arg(m_server.port())));
}

// Runs one query to its end and returns the answer, or nullopt both when the query reports failure
// and when neither signal comes within qWaitFor's default of five seconds. Tests therefore check
// the optional before reading it.
std::optional<SafetyAnswer> TestSafety::ask(QNetworkAccessManager *network, double latitude, double longitude)
{
    // The same manager serves for both network arguments, so a ReplayNetwork passed in by a test
    // sees the requests made through either.
    auto *query = new SafetyQuery(SafetyQuery::makeRecords(m_configuration, network, network), latitude, longitude);
    // Both spies are connected before start(), so even a signal emitted at once is not lost.
    QSignalSpy finished(query, &SafetyQuery::finished);
    QSignalSpy failed(query, &SafetyQuery::failed);
    query->start();
    if (!QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }) || finished.isEmpty())
        return std::nullopt;
    // The first argument of the first finished signal.
    return finished.first().first().value<SafetyAnswer>();
}

void TestSafety::polygonWithAHole_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("inside the outer ring") << QPointF(1, 1) << true;
    QTest::newRow("in the hole") << QPointF(5, 5) << false;
    // Edges and vertices count as inside, and that includes the edge of the hole: (4, 5) is in,
    // while (5, 5) in the middle of the hole is out.
    QTest::newRow("on the hole's edge") << QPointF(4, 5) << true;
    QTest::newRow("on the outer edge") << QPointF(10, 3) << true;
    QTest::newRow("on a vertex") << QPointF(0, 0) << true;
    // The point lies 0.01 beyond the edge at x = 10, ten times the tolerance of 0.001 used in the
    // test, so it must not be taken for an edge point.
    QTest::newRow("just outside") << QPointF(10.01, 3) << false;
}

void TestSafety::polygonWithAHole()
{
    QFETCH(QPointF, point);
    QFETCH(bool, inside);
    Geometry square;
    square.type = Geometry::Polygon;
    // A 10 by 10 square with a 2 by 2 hole, each ring closed by repeating its first point. Both
    // rings run in the same direction, so the hole has to be recognised without relying on
    // opposite winding.
    square.parts = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}}};
    QCOMPARE(square.containsPoint(point, 0.001), inside);
}

// Zones are written as layer:class and joined by commas in the order of the answer; an empty text
// means that no zone is expected. An empty nearest name means that the name is not compared.
void TestSafety::pointsOfTheServiceArea_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("municipality");
    QTest::addColumn<QString>("zones");
    QTest::addColumn<QString>("nearest");
    // Points inside the sandbox's zones and on a boundary that two municipalities share.
    QTest::newRow("flood zone, class 2") << 44.3685287 << 9.0580491 << "Borgo d'Allodra"
                                         << "ZoneRiscAllagamento:2"
                                         << "Area di attesa 111 - Via Fontana Vecchia";
    QTest::newRow("landslide zone R2") << 44.3888979 << 9.0253802 << "Borgo d'Allodra"
                                       << "ZoneRiscFrana:R2"
                                       << "Area di attesa 39 - Via Fontana Vecchia";
    QTest::newRow("outside the zones") << 44.38 << 9.04 << "Borgo d'Allodra"
                                       << ""
                                       << "Area di attesa 4 - Via Roma";
    // The point touches two municipalities, yet the answer must name one, and it has to be Borgo
    // d'Allodra.
    QTest::newRow("on the edge of Borgo and Àrola") << 44.40382375 << 9.08704426 << "Borgo d'Allodra"
                                                    << ""
                                                    << "";
    // Without a municipality and without zones there is still a nearest waiting area; it does not
    // depend on the point being inside the service area.
    QTest::newRow("outside every municipality") << 43.5 << 8.0 << ""
                                                << ""
                                                << "Area di attesa 147 - Via Fontana Vecchia";
}

void TestSafety::pointsOfTheServiceArea()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, municipality);
    QFETCH(QString, zones);
    QFETCH(QString, nearest);
    QNetworkAccessManager network;
    const std::optional<SafetyAnswer> answer = ask(&network, latitude, longitude);
    QVERIFY(answer);
    QCOMPARE(answer->municipality, municipality);
    QStringList found;
    for (const SafetyZone &z : answer->zones)
        found.append(z.layer + QLatin1Char(':') + z.zoneClass.toVariant().toString());
    QCOMPARE(found.join(QLatin1Char(',')), zones);
    QVERIFY(answer->nearest);
    if (!nearest.isEmpty())
        QCOMPARE(answer->nearest->name, nearest);
    // The distance is worked out again from the coordinates in the answer, which ties name,
    // position and metres to the same area. It must be rounded to the nearest metre, not cut off.
    const double check = Safety::groundDistance(latitude, longitude, answer->nearest->latitude, answer->nearest->longitude);
    QCOMPARE(answer->nearest->distanceMeters, int(std::lround(check)));
}

void TestSafety::serverWithoutSpatialQueries()
{
    // A server that refuses the spatial query: the polygons are tested here, same answer.
    ReplayNetwork network;
    // Requests without a queued answer go on to the sandbox, so only the spatial queries are
    // refused.
    network.setPassThrough(true);
    const QByteArray refusal = R"({"error":{"code":400,"message":"Unable to complete operation.","details":[]}})";
    // One refusal for each of the three polygon layers. The point is the one from the flood zone
    // row above, so the expected result is already known.
    for (int i = 0; i < 3; ++i)
        network.enqueue(QStringLiteral("geometryType"), ReplayNetwork::Answer::json(refusal));
    const std::optional<SafetyAnswer> answer = ask(&network, 44.3685287, 9.0580491);
    QVERIFY(answer);
    QCOMPARE(answer->municipality, QStringLiteral("Borgo d'Allodra"));
    QCOMPARE(answer->zones.size(), 1);
    QCOMPARE(answer->zones.first().layer, QStringLiteral("ZoneRiscAllagamento"));
    QCOMPARE(answer->zones.first().zoneClass.toInt(), 2);

    // The spatial query as ArcGIS Server reads it, on the three polygon layers.
    const QList<ReplayNetwork::Sent> spatial = network.sent(QStringLiteral("geometryType"));
    // Exactly three also means that a refused spatial query is not sent a second time.
    QCOMPARE(spatial.size(), 3);
    const QUrlQuery sentQuery(spatial.first().url.query(QUrl::FullyDecoded).section(QLatin1Char('?'), 1));
    const QJsonObject point =
        QJsonDocument::fromJson(sentQuery.queryItemValue(QStringLiteral("geometry"), QUrl::FullyDecoded).toUtf8()).object();
    // x is the longitude and y the latitude, the reverse of the order in which ask() takes them.
    // Code 4326, checked below, stands for plain degrees on WGS 84.
    QCOMPARE(point.value(QLatin1String("x")).toDouble(), 9.0580491);
    QCOMPARE(point.value(QLatin1String("y")).toDouble(), 44.3685287);
    QCOMPARE(sentQuery.queryItemValue(QStringLiteral("geometryType")), QStringLiteral("esriGeometryPoint"));
    QCOMPARE(sentQuery.queryItemValue(QStringLiteral("inSR")), QStringLiteral("4326"));
    QCOMPARE(sentQuery.queryItemValue(QStringLiteral("spatialRel")), QStringLiteral("esriSpatialRelIntersects"));
}

void TestSafety::equalDistancesGoByName()
{
    // The layer tells which attribute holds the name, the id and the coordinates; the features
    // below use these same keys.
    ConfigLayer layer;
    layer.title = QStringLiteral("Nome");
    layer.id = QStringLiteral("ID");
    layer.lat = QStringLiteral("Y");
    layer.longitude = QStringLiteral("X");
    FeatureSet areas;
    // Two areas lie 0.01 degrees east and west of longitude 9.0. At latitude 44 that is about 0.01
    // × 111.2 km × cos 44°, or 800 m, for both. Piazza Verdi comes first in the list, so the
    // expected Piazza Azzurra can't be the result of input order.
    for (const auto &[name, lon] :
         {std::pair{"Piazza Verdi", 9.01}, std::pair{"Piazza Azzurra", 8.99}, std::pair{"Lontana", 9.5}})
        areas.features.append({QJsonObject{{"Nome", name}, {"ID", name}, {"Y", 44.0}, {"X", lon}}, {}});
    // An area without coordinates has no distance and must not be picked.
    areas.features.append({QJsonObject{{"Nome", "Senza coordinate"}}, {}});
    const std::optional<NearestWaitingArea> nearest = Safety::nearestWaitingArea(layer, areas, 44.0, 9.0);
    QVERIFY(nearest);
    QCOMPARE(nearest->name, QStringLiteral("Piazza Azzurra"));
    QCOMPARE(nearest->distanceMeters, 800);
}

void TestSafety::texts_data()
{
    using Kind = SafetyZone::Kind;
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<SafetyZone>>("zones");
    QTest::addColumn<int>("metres");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("homeLine");
    QTest::newRow("outside, near") << 0 << QList<SafetyZone>{} << 350 << "Fuori dalle zone a rischio del piano"
                                   << "Casa: nessuna allerta — area di attesa più vicina: Piazza Roma, 350 m";
    // 1250 m becomes "1,3 km": from a thousand metres on, one decimal with a comma, and the half
    // is rounded up. The 999 of the next row is still written in metres.
    QTest::newRow("landslide, orange")
        << 2 << QList<SafetyZone>{{Kind::Landslide, "ZoneRiscFrana", QJsonValue("R2")}} << 1250
        << "In zona a rischio frana, classe R2"
        << "Casa: allerta arancione, zona a rischio frana — area di attesa più vicina: Piazza Roma, 1,3 km";
    // With two zones the sentence gives each with its class, while the home line names both risks
    // together and leaves the classes out.
    QTest::newRow("both zones, red")
        << 3
        << QList<SafetyZone>{{Kind::Flood, "ZoneRiscAllagamento", QJsonValue(2)},
                             {Kind::Landslide, "ZoneRiscFrana", QJsonValue("R1")}}
        << 999 << "In zona a rischio allagamento, classe 2; In zona a rischio frana, classe R1"
        << "Casa: allerta rossa, zone a rischio allagamento e frana — area di attesa più vicina: Piazza Roma, 999 m";
}

void TestSafety::texts()
{
    QFETCH(int, level);
    QFETCH(QList<SafetyZone>, zones);
    QFETCH(int, metres);
    QFETCH(QString, sentence);
    QFETCH(QString, homeLine);
    SafetyAnswer answer;
    answer.zones = zones;
    answer.nearest = NearestWaitingArea{"1", "Piazza Roma", metres, 44, 9};
    QCOMPARE(SafetyTexts::zonesSentence(zones), sentence);
    QCOMPARE(SafetyTexts::homeLine(QStringLiteral("Casa"), level, answer), homeLine);
    // Only one of the seven entries gets a level, and the highest must be found there. With no
    // level set at all the result is -1, which keeps "unknown" apart from 0, "no alert".
    DayResult day(7);
    day[3].Codice = QString::number(level);
    QCOMPARE(SafetyTexts::highestLevel(day), level);
    QCOMPARE(SafetyTexts::highestLevel(DayResult(7)), -1);
}

void TestSafety::placesRoundTrip()
{
    SafetyAnswer answer;
    answer.municipality = QStringLiteral("Zòcca");
    answer.zones = {{SafetyZone::Kind::Flood, QStringLiteral("ZoneRiscAllagamento"), QJsonValue(3)}};
    answer.nearest = NearestWaitingArea{QStringLiteral("AA1"), QStringLiteral("Piazza d'Armi"), 420, 44.1, 9.2};
    // A fixed time in UTC, so the comparison after reading back does not depend on the clock or
    // time zone of the machine.
    const QDateTime at(QDate(2027, 1, 2), QTime(8, 30), Qt::UTC);
    QList<MyPlace> places{{QStringLiteral("Casa"), 44.38, 9.04, PlaceSafety{answer, 2, 1, at}},
                          {QStringLiteral("Lavoro"), 44.4, 9.1, std::nullopt}};
    // Two places are in the list, so the next suggested name carries the number 3.
    QCOMPARE(MyPlaces::nextName(places), QStringLiteral("Luogo 3"));
    const QList<MyPlace> back = MyPlaces::fromJson(MyPlaces::toJson(places));
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0).last->answer.nearest->name, QStringLiteral("Piazza d'Armi"));
    QCOMPARE(back.at(0).last->answer.zones.first().classText(), QStringLiteral("3"));
    QCOMPARE(back.at(0).last->checkedAt, at);
    QCOMPARE(back.at(0).last->levelOggi, 2);
    // A place that was never checked must come back without a result, not with an empty one.
    QVERIFY(!back.at(1).last);
    // Damaged or impossible entries are dropped, never half read.
    QVERIFY(MyPlaces::fromJson("{\"places\": [").isEmpty());
    // Latitude 95 lies beyond the pole, and the second entry has valid coordinates but no name;
    // either is reason enough to drop it.
    QCOMPARE(MyPlaces::fromJson(
                 R"({"places":[{"name":"Casa","latitude":95,"longitude":9},{"name":"","latitude":1,"longitude":1}]})")
                 .size(),
             0);
}

// The rows are given out of order. From latitude 44.0, "middle" is about 11 km away and "far"
// about 56 km, while the row with no position at all must go last.
void TestSafety::rowsNearestFirst()
{
    QList<SearchResultsResources> rows(4);
    rows[0].title = QStringLiteral("far");
    rows[0].lat = QStringLiteral("44.5");
    rows[0].longitude = QStringLiteral("9.0");
    rows[1].title = QStringLiteral("unknown");
    rows[2].title = QStringLiteral("near, from its map point");
    rows[2].geometry.type = Geometry::Point;
    // This row has no coordinate text, only a point in map units, so sorting has to convert it
    // back to degrees. fromGeographic() takes the longitude first; 9.001 puts the point some 80 m
    // away.
    rows[2].geometry.parts = {{WebMercator::fromGeographic(9.001, 44.0)}};
    rows[3].title = QStringLiteral("middle");
    rows[3].lat = QStringLiteral("44.1");
    rows[3].longitude = QStringLiteral("9.0");
    Safety::sortNearestFirst(&rows, 44.0, 9.0);
    QStringList order;
    for (const SearchResultsResources &r : rows)
        order.append(r.title);
    QCOMPARE(order, (QStringList{"near, from its map point", "middle", "far", "unknown"}));
}

// Writes a settings file that sends the command to the given port. The port in the file name keeps
// the files of different tests apart, and the file is closed on return, so its content is complete
// before the command starts.
QString TestSafety::writeSettings(quint16 port)
{
    const QString path = m_dir.filePath(QStringLiteral("settings-%1.json").arg(port));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(QJsonObject{{"mapServerUrl", QStringLiteral("http://127.0.0.1:%1/arcgis").arg(port)}}).toJson());
    return path;
}

void TestSafety::commandPrintsTheAnswer()
{
    // Run as operators run it; the sandbox answers on this event loop while the command runs.
    QProcess process;
    process.start(QStringLiteral(ALLODRA_CHECK),
                  {QStringLiteral("safety"), QStringLiteral("--latitude"), QStringLiteral("44.3685287"),
                   QStringLiteral("--longitude"), QStringLiteral("9.0580491"), QStringLiteral("--settings"),
                   writeSettings(m_server.port())});
    // The polling macro keeps events running. A blocking waitForFinished() would stop the sandbox
    // from answering, and the command would wait in vain.
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
    QCOMPARE(process.exitCode(), 0);
    const QJsonObject out = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    QCOMPARE(out.value(QLatin1String("municipality")).toString(), QStringLiteral("Borgo d'Allodra"));
    // The class must stay a JSON number here, 2 and not "2".
    QCOMPARE(out.value(QLatin1String("zones")).toArray(),
             (QJsonArray{QJsonObject{{"layer", "ZoneRiscAllagamento"}, {"class", 2}}}));
    const QJsonObject nearest = out.value(QLatin1String("nearestWaitingArea")).toObject();
    QCOMPARE(nearest.value(QLatin1String("name")).toString(), QStringLiteral("Area di attesa 111 - Via Fontana Vecchia"));
    QVERIFY(nearest.value(QLatin1String("distanceMeters")).isDouble());
}

void TestSafety::commandFailsWithoutServer()
{
    // Listening briefly makes the system hand out a free port; after close() nothing answers
    // there, so the command's connection is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    QProcess process;
    process.start(QStringLiteral(ALLODRA_CHECK),
                  {QStringLiteral("safety"), QStringLiteral("--latitude"), QStringLiteral("44.38"), QStringLiteral("--longitude"),
                   QStringLiteral("9.04"), QStringLiteral("--settings"), writeSettings(port)});
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 20000);
    QCOMPARE(process.exitCode(), 1);
    // On failure standard output stays empty and the message goes to standard error, so whoever
    // reads the JSON never gets part of an answer.
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(process.readAllStandardError().contains("non raggiungibile"));
}

// An application object without a GUI is enough for sockets, timers and child processes, so these
// tests need no display.
QTEST_GUILESS_MAIN(TestSafety)
#include "tst_safety.moc"
