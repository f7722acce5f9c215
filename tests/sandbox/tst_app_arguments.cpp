// The app's command line without a display, and a start without runtime-folder warnings.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// No display of any kind and no runtime folder, as on a bare server or in a container.
QProcessEnvironment bare()
{
    // Starts from the full environment and takes out four variables, so whatever else the program
    // needs to start, such as library paths, is kept.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    return env;
}

} // namespace

// Runs the built program as a child process, so exit codes and output are those a shell would see.
class TestAppArguments : public QObject
{
    Q_OBJECT
private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void startWarnsNothingAboutTheRuntimeFolder();
};

// Exit codes fall into three groups: 0 for a request that was answered, 1 for an unknown option, 2
// for a known option with an unusable value. "900%" is beyond the limit of 3 whether it is taken
// as 900 or as 9.
void TestAppArguments::answersWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("says"); // on standard output or error
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QByteArray("--settings <file>");
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QByteArray("Allodra 0.1");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << 1 << QByteArray("Unknown option 'bogus'");
    QTest::newRow("delay not a number") << QStringList{QStringLiteral("--screenshot-after"), QStringLiteral("soon")} << 2
                                        << QByteArray("--screenshot-after wants milliseconds");
    QTest::newRow("text scale too large") << QStringList{QStringLiteral("--text-scale"), QStringLiteral("900%")} << 2
                                          << QByteArray("--text-scale wants a number from 0.5 to 3");
    QTest::newRow("text scale not a number") << QStringList{QStringLiteral("--text-scale"), QStringLiteral("grande")} << 2
                                             << QByteArray("--text-scale wants a number from 0.5 to 3");
}

void TestAppArguments::answersWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, says);
    QProcess app;
    // Dropping QT_QPA_PLATFORM matters too: a value set for the test run, such as offscreen, would
    // hide a program that needs a display.
    app.setProcessEnvironment(bare());
    app.start(QStringLiteral(ALLODRA_BIN), args);
    // Also false when the program could not be started, so the checks below do not run on a
    // missing process.
    QVERIFY(app.waitForFinished(10000));
    // Both channels are joined, so a row need not say which one carries its text.
    const QByteArray out = app.readAllStandardOutput() + app.readAllStandardError();
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), exitCode);
    QVERIFY2(out.contains(says), out.constData());
    // Either text would show that a display platform was tried before the arguments were answered.
    QVERIFY2(!out.contains("could not connect to display") && !out.contains("qt.qpa"), out.constData());
}

void TestAppArguments::startWarnsNothingAboutTheRuntimeFolder()
{
    // Holds the settings, the app's data and the screenshot, and removes them at the end of the
    // test.
    QTemporaryDir dir;
    // Servers on a closed port: the start must not reach whatever listens on the default one.
    QFile settings(dir.filePath(QStringLiteral("settings.json")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write(R"({"mapServerUrl": "http://127.0.0.1:9/arcgis", "contentServerUrl": "http://127.0.0.1:9",
                       "probeUrl": "http://127.0.0.1:9/probe.html"})");
    // Closing writes out what is still buffered, so the child process reads the whole file.
    settings.close();
    QProcessEnvironment env = bare();
    // Puts a platform back so the app can open its window without a display. XDG_RUNTIME_DIR stays
    // unset, which is the condition under test.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess app;
    app.setProcessEnvironment(env);
    // The screenshot is asked for after 200 ms, and the test relies on the app ending by itself
    // once it is taken; if it kept running, the wait below would fail after 30 s.
    app.start(QStringLiteral(ALLODRA_BIN), {QStringLiteral("--settings"), settings.fileName(), QStringLiteral("--data-dir"),
                                            dir.path(), QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("shot.png")),
                                            QStringLiteral("--screenshot-after"), QStringLiteral("200")});
    QVERIFY(app.waitForFinished(30000));
    const QByteArray err = app.readAllStandardError();
    QCOMPARE(app.exitCode(), 0);
    QVERIFY2(!err.contains("XDG_RUNTIME_DIR"), err.constData());
}

// The guiless main creates a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestAppArguments)
#include "tst_app_arguments.moc"
