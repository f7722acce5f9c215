// A slow tile server must not hold back the other requests: with every tile answering in 10 s
// the start still reaches "Applicazione pronta!" and the bulletin at once.
#include "screens/home/BasicMapHomeView.h"
#include "support/RunningApp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

class TestSlowTiles : public QObject
{
    Q_OBJECT
private slots:
    void slowTilesDoNotStarveTheStart();
};

void TestSlowTiles::slowTilesDoNotStarveTheStart()
{
    RunningApp run(true, true);
    QVERIFY(run.addFault({{QStringLiteral("path"), QStringLiteral("/arcgis/rest/services/Allodra/BaseMap/MapServer/tile")},
                          {QStringLiteral("kind"), QStringLiteral("delay")},
                          {QStringLiteral("delayMs"), 10000}}));

    run.storeChoice(QStringLiteral("A002"), QStringLiteral("Àrola"), QStringLiteral("ITA1"));
    QVERIFY(run.load());
    const QString feed = QStringLiteral("allerta\\.xml");
    // Far below the tiles' 10 s; at normal priority the start never came within a minute.
    QTRY_COMPARE_WITH_TIMEOUT(run.home()->lblMsgReg(), QStringLiteral("Applicazione pronta!"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(run.network.sentCount(feed) > 0 && run.network.inFlight(feed) == 0, 5000);
    QVERIFY(run.network.inFlight(QStringLiteral("/tile/")) > 0);
}

QTEST_MAIN(TestSlowTiles)
#include "tst_slow_tiles.moc"
