// Opening a place: from the push of the information tabs with the place's item (what a tap on
// a symbol does) to the details filled and the photo loaded, in the real window against the
// loopback sandbox.
#include "BenchWindow.h"
#include "core/StoreKeys.h"
#include "screens/places/InfoView.h"
#include "screens/shell/ViewStack.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    RunningApp run;
    if (!loadOnBorgo(run))
        return 1;
    auto *stack = run.mainStack();
    const QStringList items = {QStringLiteral("AreaDiAttesa%AA-A001-1%Piazza Borgo d'Allodra"),
                               QStringLiteral("CentroDiComando%CC-A002-1%C.O.C. Àrola"),
                               QStringLiteral("AssociazioniDiVolontariato%AV-A003-2%Croce Verde Castelvecchio"),
                               QStringLiteral("PuntoCritico%PC-A004-2%Ponte Éremo San Michele")};
    constexpr int Runs = 40;
    QList<double> filled, loaded;
    for (int i = 0; i < Runs; ++i) {
        stack->popToFirst(Transition::slide(Transition::Right));
        waitFor([&] { return !run.window->findChild<InfoView *>(); }, 3000);
        const QString item = items.at(i % items.size());
        run.app->sharedStore()->setValue(StoreKeys::currentItemToInfo, item);
        QElapsedTimer t;
        t.start();
        stack->push(ScreenId::Informazioni, item, Transition::coverSlide(Transition::Left));
        InfoView *view = nullptr;
        if (!waitFor([&] { return (view = run.window->findChild<InfoView *>()) && !view->descrizione().isEmpty(); }, 5000))
            return 1;
        filled.append(double(t.nsecsElapsed()) / 1e6);
        if (!waitFor([&] { return !view->busyIndicatorVisible(); }, 5000))
            return 1;
        loaded.append(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("opening a place, %d runs, loopback sandbox, offscreen window\n", Runs);
    reportTimes("push to details filled", filled);
    reportTimes("push to photo loaded", loaded);
    return 0;
}
