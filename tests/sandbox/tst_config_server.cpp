// The shipped layer configuration names its servers through the settings' map server, so the
// app and allodra-check reach a sandbox (or a deployment) on any host and port.
#include "domain/LayerConfiguration.h"
#include "support/CheckCommand.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the file from the source tree. If it can't be opened or parsed, the function warns and
// returns the configuration as it stands, and the layer count checked by the caller then fails.
LayerConfiguration shipped()
{
    QFile file(QStringLiteral(ALLODRA_SOURCE_DIR "/assets/ConfigSearchResource.xml"));
    LayerConfiguration c;
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !LayerConfiguration::parse(file.readAll(), &c, &error))
        qWarning("shipped configuration unreadable: %s", qPrintable(error));
    return c;
}

} // namespace

class TestConfigServer : public QObject
{
    Q_OBJECT
private slots:
    void shippedFileFollowsTheMapServer_data();
    void shippedFileFollowsTheMapServer();
    void fullAddressesStayAsWritten();
    void checkToolTakesTheSettingsMapServer();
};

void TestConfigServer::shippedFileFollowsTheMapServer_data()
{
    QTest::addColumn<QUrl>("mapServer");
    QTest::addColumn<QString>("origin");
    QTest::newRow("sandbox port") << QUrl(QStringLiteral("http://127.0.0.1:41234/arcgis"))
                                  << QStringLiteral("http://127.0.0.1:41234");
    QTest::newRow("trailing slash") << QUrl(QStringLiteral("https://gis.example.org/arcgis/"))
                                    << QStringLiteral("https://gis.example.org");
}

void TestConfigServer::shippedFileFollowsTheMapServer()
{
    QFETCH(QUrl, mapServer);
    QFETCH(QString, origin);
    LayerConfiguration c = shipped();
    // Besides fixing the number of layers, this keeps the loop below from passing on an empty
    // list.
    QCOMPARE(c.layers.size(), 7);
    c.fillServer(mapServer);
    const QString base = origin + QStringLiteral("/arcgis/rest/services/Allodra/");
    // as_const keeps the loop from detaching the shared Qt list.
    for (const ConfigLayer &l : std::as_const(c.layers)) {
        QVERIFY2(l.url.startsWith(base), qPrintable(l.url));
        // The proxy page sits at the server's origin, beside /arcgis and not beneath it, so the
        // path of the map server's address has to be dropped.
        QCOMPARE(l.proxy, origin + QStringLiteral("/proxy/proxy.ashx"));
    }
    QVERIFY2(c.urlWebService.startsWith(origin + QStringLiteral("/WebServiceAllodra/")), qPrintable(c.urlWebService));
}

void TestConfigServer::fullAddressesStayAsWritten()
{
    LayerConfiguration c;
    // The smallest configuration with a full layer address, a full web service address and an
    // empty proxy. The null last argument means no error text is wanted.
    QVERIFY(LayerConfiguration::parse("<configuration><urlWebService>http://ws/x.asmx</urlWebService><layers>"
                                      "<layer><url>http://other/arcgis/rest/services/A/MapServer/0</url><proxy></proxy></layer>"
                                      "</layers></configuration>",
                                      &c, nullptr));
    c.fillServer(QUrl(QStringLiteral("http://127.0.0.1:9/arcgis")));
    QCOMPARE(c.layers.at(0).url, QStringLiteral("http://other/arcgis/rest/services/A/MapServer/0"));
    // An empty proxy means none, so it must not be filled in with the map server's.
    QCOMPARE(c.layers.at(0).proxy, QString());
    QCOMPARE(c.urlWebService, QStringLiteral("http://ws/x.asmx"));
}

void TestConfigServer::checkToolTakesTheSettingsMapServer()
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings.json"));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Names the map server alone; the web service address checked below has to follow from it.
    file.write(R"({"mapServerUrl": "http://127.0.0.1:41234/arcgis"})");
    file.close();
    const QString config = QStringLiteral(ALLODRA_SOURCE_DIR "/assets/ConfigSearchResource.xml");
    // Runs the tool twice, with the settings file and without it. The first list has three entries
    // and the second has one, which is how the loop picks the expected server.
    for (const QStringList &args : {QStringList{QStringLiteral("--settings"), settings, config}, QStringList{config}}) {
        const CheckRun check = runCheck(QStringList{QStringLiteral("config")} + args);
        QCOMPARE(check.exitCode, 0);
        const QJsonObject out = QJsonDocument::fromJson(check.out).object();
        const QString expected =
            args.size() == 3 ? QStringLiteral("http://127.0.0.1:41234") : QStringLiteral("http://127.0.0.1:18080");
        // One layer is enough here, since the test on the shipped file goes through the whole
        // list.
        const QJsonObject first = out.value(QLatin1String("layers")).toArray().first().toObject();
        QCOMPARE(first.value(QLatin1String("proxy")).toString(), expected + QStringLiteral("/proxy/proxy.ashx"));
        QVERIFY(out.value(QLatin1String("urlWebService")).toString().startsWith(expected));
    }
}

QTEST_GUILESS_MAIN(TestConfigServer)
#include "tst_config_server.moc"
