// Opening a place: from the push of the information tabs with the place's item (what a tap on
// a symbol does) to the details filled and the photo loaded, in the real window against the
// loopback sandbox.
#include "support/RunningApp.h"
#include "views/InfoView.h"
#include "views/ViewStack.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

namespace {

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    RunningApp run;
    run.storeChoice(QStringLiteral("A001"), QStringLiteral("Borgo d'Allodra"), QStringLiteral("ITA1"));
    if (!run.load())
        return 1;
    auto *stack = run.window->property("mainStack").value<ViewStack *>();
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
        run.app->sharedStore()->setValue(QStringLiteral("currentItemToInfo"), item);
        QElapsedTimer t;
        t.start();
        stack->push(QStringLiteral("Informazioni"), item, Transition::coverSlide(Transition::Left));
        InfoView *view = nullptr;
        if (!waitFor([&] { return (view = run.window->findChild<InfoView *>()) && !view->descrizione().isEmpty(); }, 5000))
            return 1;
        filled.append(double(t.nsecsElapsed()) / 1e6);
        if (!waitFor([&] { return !view->busyIndicatorVisible(); }, 5000))
            return 1;
        loaded.append(double(t.nsecsElapsed()) / 1e6);
    }
    const auto report = [](const char *what, QList<double> v) {
        std::sort(v.begin(), v.end());
        std::printf("%-34s median %7.2f ms  p90 %7.2f ms  max %7.2f ms\n", what, v.at(v.size() / 2),
                    v.at(v.size() * 9 / 10), v.last());
    };
    std::printf("opening a place, %d runs, loopback sandbox, offscreen window\n", Runs);
    report("push to details filled", filled);
    report("push to photo loaded", loaded);
    return 0;
}
