// How long the start takes ("Applicazione pronta!", the bulletin in) while every tile answers
// late: a slow tile server must not hold the other requests back.
// Usage: bench_slow_tiles [tile delay ms ...]   (default: 0 3000 10000)
#include "screens/home/BasicMapHomeView.h"
#include "support/RunningApp.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

namespace {

const QString TilePath = QStringLiteral("/arcgis/rest/services/Allodra/BaseMap/MapServer/tile");

// A delay of zero or less adds no fault and still counts as success, which gives the undelayed run
// that the others are compared with.
bool delayTiles(RunningApp &run, int ms)
{
    if (ms <= 0)
        return true;
    return run.addFault(
        {{QStringLiteral("path"), TilePath}, {QStringLiteral("kind"), QStringLiteral("delay")}, {QStringLiteral("delayMs"), ms}});
}

void measure(int delayMs)
{
    // Each delay gets its own RunningApp, so the fault and the request counts of one measurement
    // do not reach the next. The fault and the stored choice are set before the clock starts,
    // which keeps their cost out of both times.
    RunningApp run;
    if (!delayTiles(run, delayMs)) {
        std::printf("tiles %5d ms: the fault could not be set\n", delayMs);
        return;
    }
    run.storeChoice(QStringLiteral("A002"), QStringLiteral("Àrola"), QStringLiteral("ITA1"));
    QElapsedTimer clock;
    clock.start();
    run.load();
    BasicMapHomeView *home = run.home();
    // -1 means not reached yet. It is also what gets printed for a time still missing when the 60
    // s wait runs out, since the result of the wait is ignored.
    qint64 ready = -1;
    qint64 bulletin = -1;
    int tilesWaiting = 0;
    const QString feed = QStringLiteral("allerta\\.xml");
    (void)QTest::qWaitFor(
        [&] {
            // The -1 test keeps the first sighting only. Tiles in flight are counted at that same
            // moment, because a later count would miss those answered in between.
            if (ready < 0 && home->lblMsgReg() == QLatin1String("Applicazione pronta!")) {
                ready = clock.elapsed();
                tilesWaiting = run.network.inFlight(QStringLiteral("/tile/"));
            }
            // Nothing is in flight before the feed is requested either, so the sent count must be
            // above zero before an idle feed can mean an answered one.
            if (bulletin < 0 && run.network.sentCount(feed) > 0 && run.network.inFlight(feed) == 0)
                bulletin = clock.elapsed();
            return ready >= 0 && bulletin >= 0;
        },
        60000);
    std::printf("tiles %5d ms: ready after %6lld ms (%d tiles still waiting), bulletin in after %6lld ms\n", delayMs,
                static_cast<long long>(ready), tilesWaiting, static_cast<long long>(bulletin));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QList<int> delays;
    // Text that is not a number converts to 0, and so runs as the undelayed case.
    for (int i = 1; i < argc; ++i)
        delays << QByteArray(argv[i]).toInt();
    if (delays.isEmpty())
        delays = {0, 3000, 10000};
    for (int ms : delays)
        measure(ms);
    return 0;
}
