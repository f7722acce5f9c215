// The web page view: from the call that opens a page (the view made with its address) to the
// page loaded, and the memory the page adds to the app's process; beside a bare Qt WebView
// page of the same address. Each run is a fresh process, app and floor alternately, pair by
// pair, against a loopback sandbox in this process. Needs a platform that draws windows
// (xvfb-run -a env QT_QPA_PLATFORM=xcb bench_webpage); elsewhere it says so and stops.
// Usage: bench_webpage [pairs]          (default 7)
//        bench_webpage child app|floor URL   (one run, used by the above)
#include "BenchStats.h"
#include "SandboxServer.h"
#include "platform/WebViewSupport.h"
#include "support/TestApp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression re(QLatin1String(field) + QStringLiteral(":\\s+(\\d+)"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

// Makes the page's window, waits for `done`, prints the time and the memory it added.
int runPage(QQmlApplicationEngine &engine, const QByteArray &qml, const QVariantMap &properties)
{
    const long before = statusKb("VmRSS");
    QElapsedTimer t;
    t.start();
    QQmlComponent component(&engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench-webpage.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
    if (!root) {
        std::fprintf(stderr, "bench_webpage: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (root->property("done").toBool())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(60000, &loop, [&] { loop.exit(1); });
    if (loop.exec() != 0 || !root->property("available").toBool())
        return 1;
    std::printf("loaded-ms %.2f\nadded-kb %ld\n", double(t.nsecsElapsed()) / 1e6, statusKb("VmHWM") - before);
    std::fflush(stdout);
    return 0;
}

int runChild(int argc, char **argv, bool app, const QUrl &url)
{
    WebViewSupport::prepare();
    QGuiApplication qapp(argc, argv);
    if (!WebViewSupport::started()) {
        std::fprintf(stderr, "bench_webpage: no web view on this platform (run it under Xvfb with xcb)\n");
        return 3;
    }
    QQmlApplicationEngine engine;
    if (!app) {
        return runPage(engine,
                       "import QtQuick\nimport QtQuick.Window\nimport QtWebView\n"
                       "Window { id: root; required property url address; property bool done: false\n"
                       "  readonly property bool available: true\n"
                       "  width: 480; height: 800; visible: true\n"
                       "  WebView { anchors.fill: parent; url: root.address\n"
                       "    onLoadingChanged: r => { if (r.status === WebView.LoadSucceededStatus) root.done = true } } }",
                       {{QStringLiteral("address"), url}});
    }
    TestApp test(Settings::defaults(quint16(url.port())));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    return runPage(engine,
                   "import QtQuick\nimport QtQuick.Window\nimport Allodra.Core\nimport Allodra.Ui\n"
                   "Window { id: root; required property Allodra app; required property url address\n"
                   "  property bool done: false; readonly property bool available: page.available\n"
                   "  width: 480; height: 800; visible: true\n"
                   "  WebPageView { id: page; anchors.fill: parent; app: root.app; url: root.address\n"
                   "    onLoaded: root.done = true } }",
                   {{QStringLiteral("app"), QVariant::fromValue(&test.app())}, {QStringLiteral("address"), url}});
}

struct Run
{
    double ms = -1, addedMiB = -1;
};

Run child(const QString &which, const QUrl &url)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QEventLoop loop; // the sandbox in this process answers while the child runs
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), which, url.toString()});
    QTimer::singleShot(90000, &loop, &QEventLoop::quit);
    loop.exec();
    Run r;
    for (const QString &line : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList w = line.split(QLatin1Char(' '));
        if (w.size() == 2 && w.at(0) == QLatin1String("loaded-ms"))
            r.ms = w.at(1).toDouble();
        else if (w.size() == 2 && w.at(0) == QLatin1String("added-kb"))
            r.addedMiB = w.at(1).toDouble() / 1024;
    }
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && QByteArray(argv[1]) == "child")
        return runChild(argc, argv, QByteArray(argv[2]) == "app", QUrl(QString::fromLocal8Bit(argv[3])));
    QCoreApplication app(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    SandboxServer server;
    if (!server.listen(0))
        return 1;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/video/embed/abc").arg(server.port()));
    Pairs loaded, memory;
    for (int i = 0; i < pairs; ++i) {
        const Run a = child(QStringLiteral("app"), url);
        const Run f = child(QStringLiteral("floor"), url);
        if (a.ms < 0 || f.ms < 0) {
            std::fprintf(stderr, "bench_webpage: pair %d did not complete\n", i + 1);
            if (i == 0)
                return 1;
            continue;
        }
        loaded.add(f.ms, a.ms);
        memory.add(f.addedMiB, a.addedMiB);
        std::printf("pair %d: page loaded %.0f / %.0f ms, memory added %.1f / %.1f MiB\n", i + 1, a.ms, f.ms, a.addedMiB,
                    f.addedMiB);
    }
    if (loaded.size() == 0)
        return 1;
    memory.print("webpage-memory", "MiB");
    loaded.print("webpage-loaded", "ms");
    return 0;
}
