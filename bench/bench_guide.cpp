// Opening the guide: a tap on the "Guida" tab of the communication screen, from the emergency
// tab, to the guide's list drawn with its pictures, in the real window against the loopback
// sandbox; beside a bare StackView page with the texts, images and rectangles the guide shows,
// alternately, pair by pair. The platform comes from QT_QPA_PLATFORM (offscreen by default).
// Usage: bench_guide [pairs]
#include "BenchFloorPage.h"
#include "BenchStats.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/news/Comunicazione.h"

#include <QGuiApplication>

namespace {

// From the tap on the guide's tab to its list drawn; the guide's view, or none.
[[gnu::noinline]] QQuickItem *openGuide(RunningApp &run, Comunicazione *screen, double *ms)
{
    QElapsedTimer t;
    t.start();
    screen->setSelectedIndex(Comunicazione::GuideTab);
    return floorpage::drawnScreen(
        run.window, [&] { return run.item(QStringLiteral("GuidaView")); }, t, ms);
}

// The openings counted, without the first that compiles the files: a function of their own for
// callgrind's --toggle-collect=*countedOpening*.
[[gnu::noinline]] QQuickItem *countedOpening(RunningApp &run, Comunicazione *screen, double *ms)
{
    return openGuide(run, screen, ms);
}

} // namespace

int main(int argc, char *argv[])
{
    floorpage::offscreenByDefault();
    QGuiApplication qapp(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    RunningApp run;
    if (!loadOnBorgo(run) || !waitFor([&] { return run.home() && run.home()->btnEntraEnabled(); }, StepLimitMs))
        return 1;
    run.home()->btnEntra_clickHandler();
    run.home()->btnOptions_clickHandler();
    Comunicazione *screen = nullptr;
    if (!waitFor([&] { return (screen = run.last<Comunicazione>()) && run.settled(2); }, StepLimitMs))
        return 1;
    floorpage::Floor floor(run.window->size());
    if (!floor.ok())
        return 1;
    const int emergencyTab = int(screen->tabs().indexOf(QStringLiteral("Soccorso")));
    Pairs opening;
    // The first opening compiles the guide's files: not counted.
    for (int i = -1; i < pairs; ++i) {
        screen->setSelectedIndex(emergencyTab);
        if (!waitFor([&] { return run.item(QStringLiteral("SoccorsoView")); }, StepLimitMs) || !run.waitQuiet(StepLimitMs))
            return 1;
        run.window->grabWindow();
        double app = 0;
        QQuickItem *guide = i < 0 ? openGuide(run, screen, &app) : countedOpening(run, screen, &app);
        if (!guide)
            return 1;
        const floorpage::Census shown = floorpage::census(guide);
        // The first floor page compiles too: opened, not counted.
        if (i < 0 ? floor.open(shown) < 0 : !floor.pairWith(shown, app, opening, "guide", i + 1))
            return 1;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    opening.print(("guide-" + platform).constData(), "ms");
    return 0;
}
