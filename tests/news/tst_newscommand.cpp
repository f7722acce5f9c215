/*
 * Runs the check command's "media --view news" on small JSON files and compares its exit code and
 * standard output. initTestCase() writes the content answer most cases share into a temporary
 * directory; write() adds the other files a case needs, and run() puts the fixed arguments before
 * those of the case. Successful runs are read as one JSON object. Failing runs are told apart by
 * code: 1 comes with an error object, 2 with no output.
 */
#include "support/CheckCommand.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// allodra-check media --view news: the news of one content answer and its shares.
class TestNewsCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void news();
    void newsWithoutAVideo();
    void errors_data();
    void errors();

private:
    int run(const QStringList &args, QByteArray *out);
    QString write(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
    // Path of the shared content answer, set in initTestCase() and used by news() and errors().
    QString m_item;
};

void TestNewsCommand::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The description is escaped twice: &amp;lt;b&amp;gt; becomes &lt;b&gt; and then <b>. The
    // video id has a space, so that encoding shows in the addresses built from it.
    m_item = write("news.json", R"({"field_video": "v 1", "description": "&amp;lt;b&amp;gt;Scuole&amp;lt;/b&amp;gt; chiuse",
        "field_telefono": "+39 0824 1", "field_sito": "https://comune.example.it/", "field_email": "pc@comune.example.it"})");
}

int TestNewsCommand::run(const QStringList &args, QByteArray *out)
{
    const CheckRun run = runCheck(QStringList{QStringLiteral("media"), "--view", "news"} + args);
    *out = run.out.trimmed();
    return run.exitCode;
}

QString TestNewsCommand::write(const QString &name, const QByteArray &bytes)
{
    return writeFixture(QDir(m_dir.path()), name, bytes);
}

void TestNewsCommand::news()
{
    const QString settings = write("settings.json", R"({"videoImageHost": "https://img.example.org",
        "videoWebHost": "https://video.example.org", "tweetIntentHost": "https://twitter.example.org"})");
    QByteArray out;
    // The last segment of the short address comes back as "keyword", while the tweet carries the
    // whole address percent-encoded and the apostrophe of the comune as %27.
    QCOMPARE(run({"--item", m_item, "--height", "500", "--settings", settings, "--comune", "Pian dell'Orso", "--id", "A006",
                  "--short", "http://sh.example/s/4am4ib1766491200123", "--now", "1766491200123"},
                 &out),
             0);
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    // Whole objects are compared, so a missing key or an additional one fails as well as a wrong
    // value; the order of keys does not matter.
    QCOMPARE(o, (QJsonObject{{"video", "v 1"},
                             {"thumbnail", "https://img.example.org/vi/v%201/1.jpg"},
                             {"watch", "https://video.example.org/watch?v=v%201"},
                             {"embed", "https://video.example.org/embed/v%201?autoplay=1"},
                             {"description", "<b>Scuole</b> chiuse"},
                             {"telefono", "+39 0824 1"},
                             {"sito", "https://comune.example.it/"},
                             {"email", "pc@comune.example.it"},
                             {"keyword", "4am4ib1766491200123"},
                             {"tweet", "https://twitter.example.org/intent/tweet?text=Comune%20Di%20Pian%20dell%27Orso"
                                       "&url=http%3A%2F%2Fsh.example%2Fs%2F4am4ib1766491200123&hashtags=Allodra"}}));
}

void TestNewsCommand::newsWithoutAVideo()
{
    // A thumbnail number is given without a video: "thumbnail" must still be null, as there is no
    // id to build its address from.
    const QString item = write("novideo.json", R"({"field_thumbnail": "3", "description": "Nessuna criticit&amp;agrave;"})");
    QByteArray out;
    QCOMPARE(run({"--item", item, "--height", "500", "--short", "http://sh.example/s/x"}, &out), 0);
    const QJsonObject o = QJsonDocument::fromJson(out).object();
    // A missing key would read as undefined, for which isNull() is false, so each key has to be
    // present with the value null.
    for (const char *key : {"video", "thumbnail", "watch", "embed", "keyword", "tweet"})
        QVERIFY2(o.value(QLatin1String(key)).isNull(), key);
    QCOMPARE(o.value("description").toString(), QStringLiteral("Nessuna criticità"));
    // An answer that is not an object shows nothing.
    const QString null = write("null.json", "null");
    // A bare null is still valid JSON, so the command succeeds, unlike the truncated file in
    // errors().
    QCOMPARE(run({"--item", null, "--height", "500"}, &out), 0);
    QCOMPARE(QJsonDocument::fromJson(out).object().value("description").toString(), QString());
}

// ITEM, MISSING and BAD are placeholders that errors() replaces with real paths. Code 2 is for
// arguments that are wrong or absent, 1 for an item that cannot be read or parsed.
void TestNewsCommand::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("time not a number") << QStringList{"--item", "ITEM", "--height", "3", "--now", "adesso"} << 2;
    QTest::newRow("time before the epoch") << QStringList{"--item", "ITEM", "--height", "3", "--now", "-1"} << 2;
    QTest::newRow("no item") << QStringList{"--height", "3"} << 2;
    QTest::newRow("unreadable item") << QStringList{"--item", "MISSING", "--height", "3"} << 1;
    QTest::newRow("not JSON") << QStringList{"--item", "BAD", "--height", "3"} << 1;
}

void TestNewsCommand::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    // The replacement works inside each string and minds case, so the option "--item" itself stays
    // as it is.
    args.replaceInStrings(QStringLiteral("ITEM"), m_item);
    // This path is never written, whereas BAD below exists but breaks off after the colon.
    args.replaceInStrings(QStringLiteral("MISSING"), m_dir.filePath("nowhere.json"));
    args.replaceInStrings(QStringLiteral("BAD"), write("bad.json", "{\"field_video\": "));
    QByteArray out;
    QCOMPARE(run(args, &out), code);
    if (code == 1)
        QVERIFY(QJsonDocument::fromJson(out).object().value("error").isString());
    else
        QVERIFY(out.isEmpty());
}

QTEST_GUILESS_MAIN(TestNewsCommand)
#include "tst_newscommand.moc"
