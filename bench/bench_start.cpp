// The start, each run a fresh process: start to first frame, start to "Applicazione pronta!"
// against the loopback sandbox (another process), and the peak memory 5 s after ready; beside
// a bare Qt Quick window with one Rectangle (its first frame, and its memory 5 s after it).
// Runs app and bare window alternately, pair by pair, and prints medians and ratios.
// Usage: bench_start [pairs]          (default 7; the platform comes from QT_QPA_PLATFORM)
//        bench_start child app PORT DIR | child floor    (one run, used by the above; DIR: a data
//        folder with the municipality chosen, prepared by the parent)
#include "BenchStats.h"
#include "app/AppRoot.h"
#include "core/StoreKeys.h"
#include "platform/QtReachability.h"
#include "screens/home/BasicMapHomeView.h"
#include "support/SandboxConfig.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Milliseconds since the parent started this process (it passes its clock in the environment).
double sinceLaunch()
{
    return double(monotonicNs() - qEnvironmentVariable("BENCH_LAUNCH_NS").toLongLong()) / 1e6;
}

long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+)"));
    const QRegularExpressionMatch m = hwm.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

// Prints the first frame's time as soon as the window created by `engine` shows it.
void reportFirstFrame(QQmlApplicationEngine &engine, const std::function<void()> &after)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [after](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        auto done = std::make_shared<bool>(false);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [done, after] {
            if (*done)
                return;
            *done = true;
            std::printf("first-frame-ms %.2f\n", sinceLaunch());
            after();
        });
    });
}

// Peak memory 5 s after `now`, then the end of the run.
void reportMemoryLater()
{
    QTimer::singleShot(5000, qApp, [] {
        std::printf("peak-kb %ld\n", peakKb());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

int runFloor(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    reportFirstFrame(engine, [] {
        std::printf("ready-ms %.2f\n", sinceLaunch());
        reportMemoryLater();
    });
    engine.loadData("import QtQuick\nWindow { width: 360; height: 640; visible: true\n"
                    "    Rectangle { anchors.fill: parent; color: \"white\" } }");
    return app.exec();
}

// A later start's data folder: the municipality chosen in an earlier run, nothing else kept.
// Written by the parent, so that the run timed only reads it, as a start does.
void prepareDataDir(const QString &dataDir, quint16 port)
{
    EncryptedStore secure(QDir(dataDir).filePath(QStringLiteral("scelta.enc")),
                          QDir(dataDir).filePath(QStringLiteral("scelta.key")));
    secure.setText(StoreKeys::selezioneComuneEffettuata, QStringLiteral("True"));
    secure.setText(StoreKeys::nomeComuneSelezionato, QStringLiteral("Borgo d'Allodra"));
    secure.setText(StoreKeys::idComuneSelezionato, QStringLiteral("A001"));
    secure.setText(StoreKeys::codiceAreaComuneSelezionato, QStringLiteral("ITA1"));
    writeConfigForPort(port, dataDir);
}

int runApp(int argc, char **argv, quint16 port, const QString &dataDir)
{
    QGuiApplication app(argc, argv);
    Settings settings = Settings::defaults(port);
    settings.layerConfigFile = QDir(dataDir).filePath(QStringLiteral("config.xml"));
    QNetworkAccessManager probeNetwork;
    QtReachability reachability(&probeNetwork, 3000);
    TestApp test(settings, &reachability, nullptr, dataDir);
    QQmlApplicationEngine engine;
    reportFirstFrame(engine, [] {});
    QQuickWindow *window = AppRoot::loadMainWindow(engine, test.app());
    if (!window)
        return 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, window, [&] {
        const BasicMapHomeView *home = window->findChild<BasicMapHomeView *>();
        if (home && home->lblMsgReg() == QLatin1String("Applicazione pronta!")) {
            poll.stop();
            std::printf("ready-ms %.2f\n", sinceLaunch());
            reportMemoryLater();
        }
    });
    poll.start(1);
    QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(1); });
    return app.exec();
}

struct Run
{
    double firstFrame = -1, ready = -1, peak = -1;
};

Run runChild(const QStringList &arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BENCH_LAUNCH_NS"), QString::number(monotonicNs()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(90000);
    Run r;
    const QStringList lines = QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QStringList w = line.split(QLatin1Char(' '));
        if (w.size() != 2)
            continue;
        const double value = w.at(1).toDouble();
        if (w.at(0) == QLatin1String("first-frame-ms"))
            r.firstFrame = value;
        else if (w.at(0) == QLatin1String("ready-ms"))
            r.ready = value;
        else if (w.at(0) == QLatin1String("peak-kb"))
            r.peak = value / 1024;
    }
    return r;
}

int drive(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    QProcess sandbox;
    sandbox.start(QStringLiteral(ALLODRA_SANDBOX_EXE), {QStringLiteral("--port"), QStringLiteral("0")});
    QString port;
    const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    while (port.isEmpty() && sandbox.waitForReadyRead(20000)) {
        const QRegularExpressionMatch m = listening.match(QString::fromLatin1(sandbox.readAllStandardOutput()));
        if (m.hasMatch())
            port = m.captured(1);
    }
    if (port.isEmpty()) {
        std::fprintf(stderr, "bench_start: the sandbox did not start\n");
        return 1;
    }
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("default"));
    Pairs frame, ready, memory;
    for (int i = 0; i < pairs; ++i) {
        QTemporaryDir dataDir;
        prepareDataDir(dataDir.path(), quint16(port.toUInt()));
        const Run a = runChild({QStringLiteral("child"), QStringLiteral("app"), port, dataDir.path()});
        const Run f = runChild({QStringLiteral("child"), QStringLiteral("floor")});
        if (a.ready < 0 || f.ready < 0 || a.peak < 0 || f.peak < 0) {
            std::fprintf(stderr, "bench_start: pair %d did not complete\n", i + 1);
            continue;
        }
        frame.add(f.firstFrame, a.firstFrame);
        ready.add(f.firstFrame, a.ready);
        memory.add(f.peak, a.peak);
        std::printf("pair %d: first frame %.0f / %.0f ms, ready %.0f ms, peak %.1f / %.1f MiB\n", i + 1, a.firstFrame,
                    f.firstFrame, a.ready, a.peak, f.peak);
    }
    sandbox.kill();
    sandbox.waitForFinished();
    if (frame.size() == 0)
        return 1;
    const QByteArray p = platform.toLatin1();
    ready.print(("ready-" + p).constData(), "ms");
    memory.print(("memory-" + p).constData(), "MiB");
    frame.print(("first-frame-" + p).constData(), "ms");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 2 && QByteArray(argv[1]) == "child") {
        if (QByteArray(argv[2]) == "floor")
            return runFloor(argc, argv);
        if (argc > 4)
            return runApp(argc, argv, quint16(QByteArray(argv[3]).toUInt()), QString::fromLocal8Bit(argv[4]));
        return 2;
    }
    return drive(argc, argv);
}
