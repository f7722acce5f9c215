// The configuration rules as the home view applies them: records by position, out-fields of
// the handles, the "config" box, and an unreadable file.
#include "MapTestSupport.h"

#include "screens/home/HomeAlerts.h"
#include "screens/home/HomeConfiguration.h"
#include "screens/home/HomeRegistration.h"
#include "screens/shell/MessageBox.h"

#include <QTest>

// Hands configuration XML to a home view and checks what the view then holds: layer records, the
// web service address, alert levels and the message box. The three tests that use a view build a
// TestApp first, then the view, and call setApp() before anything is loaded. Two of them pass the
// XML in as text, while the third goes through start() so that the path in the settings is used.
// The colour test needs no view and calls the parser directly.
class TestLayerConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void nestedLayersAndNamelessFields();
    void failures_data();
    void failures();
    void unreadableFileLeavesLoading();
    void colours_data();
    void colours();
};

void TestLayerConfiguration::nestedLayersAndNamelessFields()
{
    TestApp t;
    BasicMapHomeView view;
    view.setApp(&t.app());
    view.configuration().loadConfigFileData(R"(<configuration>
      <urlWebService>http://ws/x.asmx?wsdl</urlWebService>
      <layers>
        <layer><url>http://s/A/MapServer/0</url><proxy>http://s/p.ashx</proxy>
          <fields><field name="OBJECTID"/><field alias="senza nome"/><field name="Nome"/></fields>
          <expression>OBJECTID &gt; 0</expression><titleField>Nome</titleField><idField>Id_comune</idField></layer>
        <gruppo><layer><url>http://s/B/MapServer/1</url></layer></gruppo>
        <layer><url>http://s/C/MapServer/2</url></layer>
      </layers>
      <livelliAllerta><gruppo><livello><descrizione>Rossa</descrizione><codice>3</codice><colore>0xFF0000</colore></livello></gruppo></livelliAllerta>
    </configuration>)");
    const QList<LayerRecord> &records = view.configSearchLayer();
    // The second layer sits inside a gruppo element and still gets index 1, between its
    // neighbours: records follow document order, whatever the nesting.
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(1).config.url, QStringLiteral("http://s/B/MapServer/1"));
    QCOMPARE(records.at(2).config.url, QStringLiteral("http://s/C/MapServer/2"));
    // Three field elements give two out-fields. The one that has only an alias is dropped and
    // leaves no empty entry behind.
    QCOMPARE(records.at(0).layer->outFields(), (QStringList{"OBJECTID", "Nome"}));
    QCOMPARE(records.at(0).layer->proxyUrl(), QStringLiteral("http://s/p.ashx"));
    QCOMPARE(records.at(0).config.id, QStringLiteral("Id_comune"));
    QCOMPARE(view.registration().webServiceUrl, QStringLiteral("http://ws/x.asmx?wsdl"));
    QCOMPARE(view.alerts().arrLivelliAllerta.size(), 1);
    // Every layer's description is being fetched through its proxy.
    QCOMPARE(records.at(0).layer->requestUrl("http://s/A/MapServer/0?f=json").toString(),
             QStringLiteral("http://s/p.ashx?http://s/A/MapServer/0?f=json"));
}

void TestLayerConfiguration::failures_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("box");
    // Well-formed XML with an empty layer list still counts as a failure and must raise the box.
    QTest::newRow("no layer at all") << QByteArray("<configuration><layers/></configuration>") << true;
    QTest::newRow("not XML") << QByteArray("<configuration><layers>") << true;
}

void TestLayerConfiguration::failures()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, box);
    TestApp t;
    BasicMapHomeView view;
    view.setApp(&t.app());
    view.configuration().loadConfigFileData(xml);
    QCOMPARE(view.titleWindow1()->shown(), box);
    QCOMPARE(view.titleWindow1()->title(), QStringLiteral("config"));
    QVERIFY(!view.titleWindow1()->text().isEmpty());
}

void TestLayerConfiguration::unreadableFileLeavesLoading()
{
    Settings settings;
    settings.layerConfigFile = QStringLiteral("/nonexistent/ConfigSearchResource.xml");
    TestApp t(settings);
    BasicMapHomeView view;
    view.setApp(&t.app());
    // The path was put into the settings before TestApp was built from them, so start() meets the
    // missing file by itself.
    view.start();
    // A file that cannot be read stays silent, unlike bad content: no records, no box, and the
    // view moves on to the municipality choice.
    QVERIFY(view.configSearchLayer().isEmpty());
    QVERIFY(!view.titleWindow1()->shown());
    QCOMPARE(view.currentState(), QStringLiteral("SelectComune"));
}

void TestLayerConfiguration::colours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("hex") << "0xFF9800" << true;
    // The same colour in decimal: 255 * 65536 + 152 * 256 = 16750592, which is 0xFF9800, so both
    // accepted rows share one expected value.
    QTest::newRow("decimal") << "16750592" << true;
    QTest::newRow("words") << "arancione" << false;
}

void TestLayerConfiguration::colours()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    quint32 rgb = 0;
    QCOMPARE(ConfigColour::read(text, &rgb), ok);
    // The output is compared only after a successful read; the test sets no rule for what a
    // refused text leaves in it.
    if (ok)
        QCOMPARE(rgb, 0xFF9800u);
}

QTEST_MAIN(TestLayerConfiguration)
#include "tst_layer_configuration.moc"
