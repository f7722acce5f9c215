/*
 * Runs the media command through runCheck and compares its exit code and printed JSON with fixed
 * answers. initTestCase() writes the shared item file into a temporary directory, and the other
 * slots pass its path on the command line. Successful runs are compared byte for byte, while
 * failing ones are told apart by exit code and by whether anything was printed.
 */
#include "support/CheckCommand.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// allodra-check media: the gallery's and the video list's cells for one content answer.
class TestMediaCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gallery();
    void video();
    void errors_data();
    void errors();

private:
    int run(const QStringList &args, QByteArray *out);
    QString write(const QString &name, const QByteArray &bytes);
    // Holds every input file the slots write and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_item;
};

// The second gallery address ends in a slash and names no file, so gallery() expects cells for the
// first and third only. The two video ids cover a plain one and one with a space.
void TestMediaCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_item = write("item.json", R"({"title": "Piazza",
        "field_fot1galleria": "http://127.0.0.1:18080/Nodaris/sites/default/files/a.jpg",
        "field_fot2galleria": "http://127.0.0.1:18080/Nodaris/",
        "field_fot3galleria": "http://cdn.example.org/b.png",
        "field_video4": "q1", "field_video5": "a b"})");
}

// Puts "media" in front of the arguments and trims the output, so a final line break does not
// matter in exact comparisons. The caller must pass a valid out pointer.
int TestMediaCommand::run(const QStringList &args, QByteArray *out)
{
    const CheckRun run = runCheck(QStringList{QStringLiteral("media")} + args);
    *out = run.out.trimmed();
    return run.exitCode;
}

QString TestMediaCommand::write(const QString &name, const QByteArray &bytes)
{
    return writeFixture(QDir(m_dir.path()), name, bytes);
}

// Each size is a fifth of the height: 347 / 5 = 69.4. The full address is the original plus
// ".crop_display." and the original extension, so b.png becomes b.png.crop_display.png.
void TestMediaCommand::gallery()
{
    QByteArray out;
    QCOMPARE(run({"--view", "gallery", "--item", m_item, "--height", "347"}, &out), 0);
    QCOMPARE(out, QByteArray(R"({"cells":[)"
                             R"({"full":"http://127.0.0.1:18080/Nodaris/sites/default/files/a.jpg.crop_display.jpg","size":69.4,)"
                             R"("url":"http://127.0.0.1:18080/Nodaris/sites/default/files/a.jpg","x":0,"y":0},)"
                             R"({"full":"http://cdn.example.org/b.png.crop_display.png","size":69.4,)"
                             R"("url":"http://cdn.example.org/b.png","x":82,"y":0}]})"));
}

void TestMediaCommand::video()
{
    // The hosts come from the settings; an id with a space stays one path segment.
    const QString settings = write("settings.json", R"({"videoImageHost": "https://img.example.org",
                                                        "videoWebHost": "https://video.example.org/"})");
    QByteArray out;
    // Cell height is a quarter of the view: 500 / 4 = 125. One host is given with a trailing slash
    // and one without, and both must give addresses with a single slash before the path.
    QCOMPARE(run({"--view", "video", "--item", m_item, "--height", "500", "--settings", settings}, &out), 0);
    QCOMPARE(out, QByteArray(R"({"cells":[)"
                             R"({"embed":"https://video.example.org/embed/q1?autoplay=1","height":125,"id":"q1",)"
                             R"("thumbnail":"https://img.example.org/vi/q1/1.jpg","width":170,"x":0,"y":0},)"
                             R"({"embed":"https://video.example.org/embed/a%20b?autoplay=1","height":125,"id":"a b",)"
                             R"("thumbnail":"https://img.example.org/vi/a%20b/1.jpg","width":170,"x":190,"y":0}]})"));
}

// Code 2 stands for a wrong command line, code 1 for an item file that cannot be read or parsed.
// ITEM, MISSING and BAD are placeholders that errors() swaps for real paths.
void TestMediaCommand::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    const QString item = QStringLiteral("ITEM");
    QTest::newRow("no view") << QStringList{"--item", item, "--height", "300"} << 2;
    QTest::newRow("no height") << QStringList{"--view", "gallery", "--item", item} << 2;
    QTest::newRow("height not a number") << QStringList{"--view", "video", "--item", item, "--height", "alta"} << 2;
    QTest::newRow("negative height") << QStringList{"--view", "video", "--item", item, "--height", "-3"} << 2;
    QTest::newRow("unknown option") << QStringList{"--view", "video", "--item", item, "--height", "3", "--comune", "X"} << 2;
    QTest::newRow("missing item") << QStringList{"--view", "gallery", "--item", "MISSING", "--height", "300"} << 1;
    QTest::newRow("not JSON") << QStringList{"--view", "gallery", "--item", "BAD", "--height", "300"} << 1;
}

void TestMediaCommand::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    // The object breaks off after the colon, so the file exists but is not valid JSON.
    const QString bad = write("bad.json", "{\"field_video1\": ");
    // The replacement is case-sensitive, so the option "--item" keeps its name while "ITEM"
    // becomes a path.
    args.replaceInStrings(QStringLiteral("ITEM"), m_item);
    args.replaceInStrings(QStringLiteral("MISSING"), m_dir.filePath("nowhere.json"));
    args.replaceInStrings(QStringLiteral("BAD"), bad);
    QByteArray out;
    QCOMPARE(run(args, &out), code);
    // An input failure prints a JSON object with an "error" string; a command line error must
    // leave the output empty.
    if (code == 1)
        QVERIFY(QJsonDocument::fromJson(out).object().value("error").isString());
    else
        QVERIFY(out.isEmpty());
}

// A core application without a GUI is enough, because the cells are checked as text.
QTEST_GUILESS_MAIN(TestMediaCommand)
#include "tst_mediacommand.moc"
