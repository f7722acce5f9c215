// The built sandbox program, as scripts/run starts it: no display, no platform chosen. Every
// picture it draws and every page it serves must answer, and the program must stay up.
#include "GuidePictures.h"

#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// What get() learns of one answer. Status stays 0 with type and body empty when nothing finished
// in time, and a reply without an HTTP status also reads as 0, so a comparison with 200 fails in
// both cases.
struct Fetched
{
    int status = 0;
    QByteArray type;
    QByteArray body;
};

// Every picture address in the demo content, with the content folder of `base`.
QStringList contentPictures(const QString &base)
{
    // The capture starts right after the placeholder and runs to a png or jpg ending.
    // "{FOLDER}sites/default/files/a.png" gives "sites/default/files/a.png", which becomes base +
    // "/Nodaris/sites/default/files/a.png". A name with a space or another character outside the
    // class is not matched.
    static const QRegularExpression picture(QStringLiteral("\\{FOLDER\\}([A-Za-z0-9_./-]+\\.(?:png|jpg))"));
    QSet<QString> found;
    for (const char *file : {":/sandbox/content/nodes.json", ":/sandbox/content/news.json"}) {
        QFile f(QString::fromLatin1(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (const QRegularExpressionMatch &m : picture.globalMatch(text))
            found.insert(base + QStringLiteral("/Nodaris/") + m.captured(1));
    }
    // The guide draws more names than the demo nodes use; each must draw.
    for (const QString &name : guidePictureNames())
        found.insert(base + QStringLiteral("/Nodaris/sites/default/files/") + name);
    // The set has already dropped names used twice, so each picture is fetched once. Its order can
    // change from run to run; sorting makes the fetch order repeatable.
    QStringList out(found.begin(), found.end());
    out.sort();
    return out;
}

// The "url" of every picture symbol in a layer description.
void collectSymbolUrls(const QJsonValue &value, QStringList *out)
{
    // Walks the whole JSON tree, so a symbol is found at whatever depth it sits. An object that
    // matched is still searched inside, and a value that is neither object nor array ends the
    // branch.
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        if (o.value(QLatin1String("type")) == QLatin1String("esriPMS") && o.contains(QLatin1String("url")))
            out->append(o.value(QLatin1String("url")).toString());
        for (const QJsonValue &v : o)
            collectSymbolUrls(v, out);
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectSymbolUrls(v, out);
    }
}

// Used as layer rows and as symbol sources. Position matters in two rows of everyPageAnswers_data:
// first() is the directory page and at(1) is the layer asked for through the proxy.
const QStringList Layers = {QStringLiteral("Comuni_Multiarea/MapServer/0"),
                            QStringLiteral("Risorse/MapServer/1"),
                            QStringLiteral("Risorse/MapServer/2"),
                            QStringLiteral("Risorse/MapServer/3"),
                            QStringLiteral("Rischi/MapServer/0"),
                            QStringLiteral("Rischi/MapServer/1"),
                            QStringLiteral("Rischi/MapServer/2")};

} // namespace

// One process serves the whole run. initTestCase starts it and learns its address, the tests send
// every request through get() and then ask alive(), and cleanupTestCase requires it to be still
// running before stopping it. The tests share that process, so once it has died the later ones
// fail too.
class TestSandboxProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageAnswers_data();
    void everyPageAnswers();
    void everyContentPictureDraws();
    void everySymbolPictureAnswers();

private:
    Fetched get(const QString &address);
    // QProcess updates its state as events are handled. get() runs the event loop while it waits,
    // so asking after a request can see an exit that happened during it.
    bool alive() const { return m_sandbox.state() == QProcess::Running; }
    QString m_base;
    QProcess m_sandbox;
    QNetworkAccessManager m_network;
};

void TestSandboxProcess::initTestCase()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without this the child would inherit the developer's display or platform choice, and the run
    // would no longer show that the program manages without them.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    m_sandbox.setProcessEnvironment(env);
    // Standard error passes straight through to the test's own output, which leaves standard
    // output to carry the address line read below.
    m_sandbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 leaves the choice of port to the system, so parallel runs do not collide. The real
    // number is known only from the line the program prints.
    m_sandbox.start(QStringLiteral(ALLODRA_SANDBOX_BIN), {QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY(m_sandbox.waitForStarted(10000));
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    QByteArray out;
    // Each poll first appends the new output and then tests all of it, because the line may arrive
    // in pieces. A dead process also ends the wait, so the next check fails at once and shows what
    // was printed. The inner parentheses keep the comma from splitting the macro's arguments.
    QTRY_VERIFY_WITH_TIMEOUT((out += m_sandbox.readAllStandardOutput(),
                              listening.match(QString::fromUtf8(out)).hasMatch() || !alive()),
                             20000);
    QVERIFY2(alive(), out.constData());
    m_base = listening.match(QString::fromUtf8(out)).captured(1);
}

void TestSandboxProcess::cleanupTestCase()
{
    // Catches an exit after the last test's own check. When it fails the function returns here,
    // with no process left to stop.
    QVERIFY(alive());
    m_sandbox.terminate();
    if (!m_sandbox.waitForFinished(5000))
        m_sandbox.kill();
}

Fetched TestSandboxProcess::get(const QString &address)
{
    QNetworkRequest request(QUrl(m_base + address));
    // A redirect is kept as its own 3xx status rather than followed, so a page that only points
    // elsewhere fails the comparison with 200.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    std::unique_ptr<QNetworkReply> reply(m_network.get(request));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 20000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
}

void TestSandboxProcess::everyPageAnswers_data()
{
    // QtTest runs initTestCase before it asks for rows, so m_base is already filled in for the
    // rows that embed it.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("type");
    const QString services = QStringLiteral("/arcgis/rest/services/Allodra/");
    QTest::newRow("probe") << "/probe.html" << QByteArray("text/html");
    QTest::newRow("bulletin") << "/arcgis/allodra/allerta.xml" << QByteArray("text/xml");
    QTest::newRow("content node") << "/Nodaris/admin/call_rest/view?node_alias=vento_L2&keyapp=allodra&jsonstar=Vento"
                                  << QByteArray("application/json");
    QTest::newRow("weather page") << "/Nodaris/meteo/A001.html" << QByteArray("text/html");
    // The same address without f=json must answer as HTML; the layer rows below add the parameter
    // and expect JSON.
    QTest::newRow("services directory") << services + Layers.first() << QByteArray("text/html");
    for (const QString &layer : Layers) {
        QTest::addRow("layer %s", qPrintable(layer))
            << services + layer + QStringLiteral("?f=json") << QByteArray("application/json");
        QTest::addRow("query %s", qPrintable(layer))
            << services + layer + QStringLiteral("/query?where=1%3D1&outFields=*&returnGeometry=true&f=json")
            << QByteArray("application/json");
    }
    QTest::newRow("through the proxy") << "/proxy/proxy.ashx?" + m_base + services + Layers.at(1) + "?f=json"
                                       << QByteArray("application/json");
    QTest::newRow("tile scheme") << services + "BaseMap/MapServer?f=json" << QByteArray("application/json");
    for (const char *tile : {"0/0/0", "12/1480/2170", "16/23690/34730"})
        QTest::addRow("tile %s", tile) << services + "BaseMap/MapServer/tile/" + tile << QByteArray("image/png");
    QTest::newRow("service description") << "/WebServiceAllodra/WebServiceAllodra.asmx?wsdl" << QByteArray("text/xml");
    QTest::newRow("video thumbnail") << "/video-img/vi/dQw4w9WgXcQ/1.jpg" << QByteArray("image/jpeg");
    QTest::newRow("video embed") << "/video/embed/dQw4w9WgXcQ?autoplay=1" << QByteArray("text/html");
    QTest::newRow("video watch") << "/video/watch?v=dQw4w9WgXcQ" << QByteArray("text/html");
    QTest::newRow("player component") << "/video/apiplayer?version=3" << QByteArray("text/html");
    QTest::newRow("login dialog") << "/social/dialog/oauth?client_id=123456789012345&redirect_uri=" + m_base
                                         + "/social/connect/done&scope=publish_actions&response_type=token&state=s"
                                  << QByteArray("text/html");
    QTest::newRow("login done") << "/social/connect/done" << QByteArray("text/html");
    QTest::newRow("tweet intent") << "/tweet/intent/tweet?text=Allerta&url=http%3A%2F%2F127.0.0.1%2Fs%2Fx&hashtags=allodra"
                                  << QByteArray("text/html");
    QTest::newRow("product site") << "/allodra" << QByteArray("text/html");
    QTest::newRow("product icon") << "/allodra/icon76.png" << QByteArray("image/png");
}

void TestSandboxProcess::everyPageAnswers()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, type);
    const Fetched f = get(address);
    // Asked before the status, so that a crash is reported with the address that caused it and not
    // as a bare status 0.
    QVERIFY2(alive(), qPrintable(address));
    QCOMPARE(f.status, 200);
    // Only the start is compared because the header may carry parameters: "text/html;
    // charset=utf-8" passes for "text/html".
    QVERIFY2(f.type.startsWith(type), f.type.constData());
    QVERIFY(!f.body.isEmpty());
}

void TestSandboxProcess::everyContentPictureDraws()
{
    const QStringList pictures = contentPictures(m_base);
    // The pictures that paint text are the ones that once brought the program down.
    for (const char *name : {"vento_L2.png", "idro_L3.png", "EP_COC.png", "EP_Piano.png"})
        QVERIFY(pictures.contains(m_base + QStringLiteral("/Nodaris/sites/default/files/") + QLatin1String(name)));
    for (const QString &address : pictures) {
        // The list holds full addresses, while get() puts m_base in front itself, so the base is
        // cut off first.
        const Fetched f = get(address.mid(m_base.size()));
        QVERIFY2(alive(), qPrintable(address));
        QVERIFY2(f.status == 200, qPrintable(address));
        // Decoding the body proves that it is a picture; status 200 with an error text inside
        // would give a null image.
        QVERIFY2(!QImage::fromData(f.body).isNull(), qPrintable(address));
    }
}

void TestSandboxProcess::everySymbolPictureAnswers()
{
    // Counted over all layers together, since a layer without picture symbols adds nothing.
    // Without the count, a run that found no symbol would pass having checked nothing.
    int symbols = 0;
    for (const QString &layer : Layers) {
        const QString path = QStringLiteral("/arcgis/rest/services/Allodra/") + layer;
        QStringList urls;
        collectSymbolUrls(QJsonDocument::fromJson(get(path + QStringLiteral("?f=json")).body).object(), &urls);
        for (const QString &url : std::as_const(urls)) {
            // A symbol's url is relative to its layer: "x" in Rischi/MapServer/0 is fetched from
            // .../Rischi/MapServer/0/images/x.
            const Fetched f = get(path + QStringLiteral("/images/") + url);
            QVERIFY2(alive(), qPrintable(url));
            QVERIFY2(f.status == 200 && !QImage::fromData(f.body).isNull(), qPrintable(url));
            ++symbols;
        }
    }
    QVERIFY(symbols > 0); // the layers name their pictures by address
}

QTEST_GUILESS_MAIN(TestSandboxProcess)
#include "tst_sandbox_process.moc"
