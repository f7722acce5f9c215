// Opening a place: from the push of the information tabs with the place's item (what a tap on
// a symbol does) to the screen drawn, and on to the details filled and the photo loaded, in the
// real window against the loopback sandbox. The screen drawn is measured beside a bare
// StackView page with the texts, images and rectangles the screen shows, pair by pair.
// Usage: bench_places [pairs]      (default 7; the platform comes from QT_QPA_PLATFORM,
//                                   offscreen by default)
#include "BenchFloorPage.h"
#include "BenchStats.h"
#include "core/StoreKeys.h"
#include "screens/places/InfoView.h"
#include "screens/shell/ViewStack.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

namespace {

// From the push to the screen's first frame with its pictures; the screen, or none.
[[gnu::noinline]] QQuickItem *openPlace(RunningApp &run, const QString &item, double *ms)
{
    QElapsedTimer t;
    t.start();
    run.mainStack()->push(ScreenId::Informazioni, item, Transition::coverSlide(Transition::Left));
    return floorpage::drawnScreen(
        run.window,
        [&]() -> QQuickItem * {
            return run.item(QStringLiteral("InfoView")) ? run.stackView()->property("currentItem").value<QQuickItem *>()
                                                        : nullptr;
        },
        t, ms);
}

// The openings counted beside the floor: a function of their own for callgrind's
// --toggle-collect=*countedOpening*.
[[gnu::noinline]] QQuickItem *countedOpening(RunningApp &run, const QString &item, double *ms)
{
    return openPlace(run, item, ms);
}

} // namespace

int main(int argc, char *argv[])
{
    floorpage::offscreenByDefault();
    QGuiApplication qapp(argc, argv);
    const int pairs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    RunningApp run;
    if (!loadOnBorgo(run))
        return 1;
    floorpage::Floor floor(run.window->size());
    if (!floor.ok())
        return 1;
    const QStringList items = {QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra"),
                               QStringLiteral("CentroDiComando%CC-A002-1%C.O.C. Àrola"),
                               QStringLiteral("AssociazioniDiVolontariato%AV-A003-2%Croce Verde Castelvecchio"),
                               QStringLiteral("PuntoCritico%PC-A004-2%Ponte Éremo San Michele")};
    const int runs = std::max(40, pairs + 1);
    QList<double> filled, loaded;
    Pairs opening;
    for (int i = 0; i < runs; ++i) {
        run.mainStack()->popToFirst(Transition::slide(Transition::Right));
        if (!waitFor([&] { return !run.window->findChild<InfoView *>() && run.settled(1); }, StepLimitMs)
            || !run.waitQuiet(StepLimitMs))
            return 1;
        run.window->grabWindow();
        const QString item = items.at(i % items.size());
        run.app->sharedStore()->setValue(StoreKeys::currentItemToInfo, item);
        QElapsedTimer t;
        t.start();
        double drawn = 0;
        // The first opening compiles the screen's files, and only the first pairs are counted.
        const bool counted = i > 0 && i <= pairs;
        QQuickItem *screen = counted ? countedOpening(run, item, &drawn) : openPlace(run, item, &drawn);
        const floorpage::Census shown = screen ? floorpage::census(screen) : floorpage::Census();
        InfoView *view = nullptr;
        if (!screen
            || !waitFor([&] { return (view = run.window->findChild<InfoView *>()) && !view->descrizione().isEmpty(); },
                        StepLimitMs))
            return 1;
        filled.append(double(t.nsecsElapsed()) / 1e6);
        if (!waitFor([&] { return !view->busyIndicatorVisible(); }, StepLimitMs))
            return 1;
        loaded.append(double(t.nsecsElapsed()) / 1e6);
        if (!counted)
            continue;
        if (!floor.pairWith(shown, drawn, opening, "Informazioni drawn", i))
            return 1;
    }
    std::printf("opening a place, %d runs, loopback sandbox, %s window\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    reportTimes("push to details filled", filled);
    reportTimes("push to photo loaded", loaded);
    opening.print(("informazioni-" + qgetenv("QT_QPA_PLATFORM")).constData(), "ms");
    return 0;
}
