/*
 * Runs the checking program's place command on a JSON file holding one content answer and compares
 * its exit code and output. preview() covers the decisions printed for good input, and errors()
 * the calls that end early. Both rely on write(), which puts the answer into a temporary folder
 * that lives as long as the test object, and on run(), which starts the program and splits its
 * output into a JSON object and the error text.
 */
#include "support/CheckCommand.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A field_foto that holds just this folder means that the item has no photo; with a file path
// after it, it is the photo's address.
const QString Folder = QStringLiteral("http://127.0.0.1:18080/Nodaris/");

QByteArray item(const QString &photo)
{
    // The entities are there to be decoded: &amp; must come out as & and &agrave; as à in the
    // expected text.
    return QJsonDocument(QJsonObject{{"title", "Piazza Grande"},
                                     {"description", "Ritrovo &amp; assistenza, citt&agrave; alta"},
                                     {"field_foto", photo},
                                     {"field_indirizzo", "Via dei Mille 12"},
                                     {"field_sito", "https://volontari.example.org/"}})
        .toJson();
}

} // namespace

// allodra-check place: the place details' decisions for one content answer.
class TestPlaceCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void preview_data();
    void preview();
    void errors_data();
    void errors();

private:
    int run(const QStringList &args, QJsonObject *out, QByteArray *err = nullptr);
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

// Output that isn't JSON leaves out as an empty object rather than failing here, so the callers
// check the exit code first.
int TestPlaceCommand::run(const QStringList &args, QJsonObject *out, QByteArray *err)
{
    const CheckRun run = runCheck(QStringList{QStringLiteral("place")} + args);
    *out = QJsonDocument::fromJson(run.out).object();
    if (err)
        *err = run.err;
    return run.exitCode;
}

QString TestPlaceCommand::write(const QString &name, const QByteArray &bytes)
{
    return writeFixture(QDir(m_dir.path()), name, bytes);
}

// The viewer takes the area's width, and its height is that width times the shorter side over the
// longer one: 300x600 in 400 gives 400 x 300 / 600 = 200, and 640x480 in 480 gives 360.
void TestPlaceCommand::preview_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray photo = item(Folder + "sites/default/files/piazza.jpg");
    QTest::newRow("waiting area, portrait thumbnail")
        << QStringList{"--kind", "AreaDiAttesa", "--thumb", "300x600", "--area", "400"} << photo
        << QByteArray(
               R"({"state":"AreaDiAttesa","title":"Piazza Grande","photo":"http://127.0.0.1:18080/Nodaris/sites/default/files/piazza.jpg","noPhoto":false,"busy":true,"text":"Ritrovo & assistenza, città alta","address":"Via dei Mille 12","routeButton":true,"viewer":{"width":400,"height":200}})");
    QTest::newRow("command centre without photo or sensor")
        << QStringList{"--kind", "CentroDiComando", "--gps", "no"} << item(Folder)
        << QByteArray(
               R"({"state":"CentroDiComando","title":"Piazza Grande","photo":null,"noPhoto":true,"busy":false,"text":"Ritrovo & assistenza, città alta","address":"Via dei Mille 12","routeButton":false,"viewer":null})");
    QTest::newRow("association keeps the title, no busy indicator")
        << QStringList{"--kind", "AssociazioniDiVolontariato", "--thumb", "640x480", "--area", "480"} << photo
        << QByteArray(
               R"({"state":"AssociazioniDiVolontariato","title":null,"photo":"http://127.0.0.1:18080/Nodaris/sites/default/files/piazza.jpg","noPhoto":false,"busy":false,"text":"Ritrovo & assistenza, città alta","site":"https://volontari.example.org/","routeButton":false,"viewer":{"width":480,"height":360}})");
    QTest::newRow("unknown kind")
        << QStringList{"--kind", "Ponte"} << photo
        << QByteArray(
               R"({"state":"Base","title":null,"photo":null,"noPhoto":false,"busy":false,"text":null,"routeButton":false,"viewer":null})");
    // Without an item the text is empty but not null, and the indicator stays on, unlike for an
    // item that has no photo.
    QTest::newRow("answer null: nothing fills")
        << QStringList{"--kind", "PuntoCritico"} << QByteArray("null")
        << QByteArray(
               R"({"state":"PuntoCritico","title":null,"photo":null,"noPhoto":false,"busy":true,"text":"","routeButton":false,"viewer":null})");
}

void TestPlaceCommand::preview()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, expected);
    QJsonObject out;
    QCOMPARE(run(args + QStringList{"--item", write(QStringLiteral("item.json"), answer)}, &out), 0);
    // Compared as parsed objects, so the order of keys and the spacing don't count.
    QCOMPARE(out, QJsonDocument::fromJson(expected).object());
}

// Code 2 stands for a wrong call, answered with the usage text, and code 1 for an item that can't
// be read, answered with a JSON error. The good file makes sure that the options are the only
// thing wrong in a usage row.
void TestPlaceCommand::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    const QString good = write(QStringLiteral("good.json"), item(Folder));
    QTest::newRow("no kind") << QStringList{"--item", good} << 2;
    QTest::newRow("gps maybe") << QStringList{"--kind", "Comune", "--item", good, "--gps", "maybe"} << 2;
    QTest::newRow("thumb without area") << QStringList{"--kind", "Comune", "--item", good, "--thumb", "10x10"} << 2;
    QTest::newRow("thumb not WxH") << QStringList{"--kind", "Comune", "--item", good, "--thumb", "10", "--area", "5"} << 2;
    QTest::newRow("missing item") << QStringList{"--kind", "Comune", "--item", m_dir.filePath("none.json")} << 1;
    QTest::newRow("not JSON") << QStringList{"--kind", "Comune", "--item", write(QStringLiteral("bad.json"), "{\"title\":")} << 1;
}

void TestPlaceCommand::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QJsonObject out;
    QByteArray err;
    QCOMPARE(run(args, &out, &err), code);
    if (code == 1)
        QVERIFY(out.value(QLatin1String("error")).isString());
    else
        QVERIFY(err.contains("usage: allodra-check place"));
}

QTEST_GUILESS_MAIN(TestPlaceCommand)
#include "tst_placecommand.moc"
