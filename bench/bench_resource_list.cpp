// Frame time of the resource result list while it scrolls: the real window against the
// loopback sandbox, Borgo d'Allodra's waiting areas (more than 150 rows), scrolled down and up
// a few pixels per frame and in long jumps, each frame rendered.
#include "BenchWindow.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeResources.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

namespace {

// Milliseconds per rendered frame while `step` moves the list before each frame.
QList<double> scroll(QQuickWindow *window, QQuickItem *list, int frames, const std::function<double(int)> &step)
{
    QList<double> times;
    for (int i = 0; i < frames; ++i) {
        QElapsedTimer t;
        t.start();
        list->setProperty("contentY", step(i));
        window->grabWindow();
        times.append(double(t.nsecsElapsed()) / 1e6);
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    RunningApp run;
    if (!loadOnBorgo(run) || !waitFor([&] { return run.home() && run.home()->btnEntraEnabled(); }, 10000))
        return 1;
    BasicMapHomeView *home = run.home();
    home->btnEntra_clickHandler();
    home->imgMenuRisorse_clickHandler();
    home->resources().btnResource1_clickHandler();
    ResourceListModel *rows = home->resources().searchResultDGResource();
    if (!waitFor([&] { return rows->rowCount() >= 150; }, 10000) || !run.waitQuiet())
        return 1;
    QQuickItem *list = run.item(QStringLiteral("searchResultDGResource"));
    if (!list)
        return 1;
    const double end = list->property("contentHeight").toReal() - list->height();
    run.window->grabWindow();

    constexpr int Frames = 240;
    const QList<double> slow = scroll(run.window, list, Frames, [&](int i) {
        const double y = (i % 120) * end / 119; // down then again from the top
        return std::min(y, end);
    });
    const QList<double> jumps = scroll(run.window, list, Frames / 2, [&](int i) { return i % 2 ? end : 0.0; });
    std::printf("scrolling the resource list: %d rows, %.0f px of content, offscreen window %dx%d\n", rows->rowCount(),
                end + list->height(), run.window->width(), run.window->height());
    reportTimes("steady scroll, per frame", slow);
    reportTimes("top-bottom jumps, per frame", jumps);
    return 0;
}
