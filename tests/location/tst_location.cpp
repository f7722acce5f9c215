// The stored position texts, and the Qt location source reading the sandbox's NMEA socket.
#include "NmeaSource.h"
#include "SandboxServer.h"
#include "core/StoreKeys.h"
#include "core/StoredTexts.h"
#include "platform/QtLocationSource.h"
#include "support/CheckCommand.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// Checks position texts and location fixes from two ends. The text tests compare the formatting
// function directly with a table, then run the separate check program and read the same texts back
// from its JSON output. The socket test starts a sandbox server, points the Qt source at the
// address its NMEA feed reports, and waits for a fix to arrive as a signal. Qt calls the private
// slots as tests, with initTestCase first, and hands each table row to the test of the same name.
class TestLocation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void positionText_data();
    void positionText();
    void checkCommandPrintsStoredTexts();
    void nmeaSentencesCarryTheirChecksum();
    void qtSourceReadsTheNmeaSocket();
    void qtSourceWithoutSupport();
};

void TestLocation::initTestCase()
{
    // Qt Positioning offers only its "testable" plugins to a QtTest run; the NMEA plugin is not
    // one of them, and it is the one under test here.
    qunsetenv("QT_QTESTLIB_RUNNING");
}

void TestLocation::positionText_data()
{
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QString>("text");
    // The rows expect eight significant digits, so the number of decimals shrinks as the integer
    // part grows: 43.1 gets six, 7.65432199 seven and 179.123456789 five. A leading zero does not
    // count as a digit, hence eight decimals for 0.5.
    QTest::newRow("latitude, trailing zeros kept") << 43.1 << "43.100000";
    QTest::newRow("longitude below 10, rounded") << 7.65432199 << "7.6543220";
    QTest::newRow("negative") << -7.65432199 << "-7.6543220";
    QTest::newRow("negative above 10") << -43.123456789 << "-43.123457";
    QTest::newRow("rounds up to a new digit") << 9.999999999 << "10.000000";
    QTest::newRow("three integer digits") << 179.123456789 << "179.12346";
    QTest::newRow("below 1") << 0.5 << "0.50000000";
    QTest::newRow("zero") << 0.0 << "0.0000000";
    QTest::newRow("whole") << 44.0 << "44.000000";
}

void TestLocation::positionText()
{
    QFETCH(double, degrees);
    QFETCH(QString, text);
    QCOMPARE(StoredTexts::positionText(degrees), text);
}

void TestLocation::checkCommandPrintsStoredTexts()
{
    const CheckRun check = runCheck({QStringLiteral("position"), QStringLiteral("--latitude"), QStringLiteral("43.1"),
                                     QStringLiteral("--longitude"), QStringLiteral("-7.65432199")});
    QCOMPARE(check.exitCode, 0);
    const QJsonObject out = QJsonDocument::fromJson(check.out).object();
    QCOMPARE(out.value(StoreKeys::currentLatitude).toString(), QStringLiteral("43.100000"));
    QCOMPARE(out.value(StoreKeys::currentLongitude).toString(), QStringLiteral("-7.6543220"));

    QCOMPARE(runCheck({QStringLiteral("position"), QStringLiteral("--latitude"), QStringLiteral("nord"),
                       QStringLiteral("--longitude"), QStringLiteral("7")})
                 .exitCode,
             2);
}

void TestLocation::nmeaSentencesCarryTheirChecksum()
{
    const QByteArray text = NmeaSource::sentences(true, 44.38, -9.04, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    const QList<QByteArray> lines = text.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    for (QByteArray line : lines) {
        line = line.trimmed();
        const qsizetype star = line.indexOf('*');
        char sum = 0;
        // An NMEA checksum is the XOR of the characters between the leading sign and the star,
        // both left out, written as two hex digits after the star.
        for (char c : line.mid(1, star - 1))
            sum ^= c;
        QCOMPARE(line.mid(star + 1).toInt(nullptr, 16), int(quint8(sum)));
    }
    // NMEA writes degrees and minutes together: 0.38 degrees are 22.8 minutes, so 44.38 becomes
    // 4422.8000, and -9.04 becomes 00902.4000 with W in place of the sign.
    QVERIFY(lines[0].contains(",4422.8000,N,00902.4000,W,1,"));
}

void TestLocation::qtSourceReadsTheNmeaSocket()
{
    SandboxServer server;
    QVERIFY(server.listen());
    QVERIFY(server.listenServices());
    NmeaSource *nmea = NmeaSource::of(server);
    nmea->setMode(NmeaSource::Silent);

    QtLocationSource source(nmea->source());
    QVERIFY(source.hasLocationSupport());
    QCOMPARE(source.access(), LocationSource::Access::Available);
    QSignalSpy fixes(&source, &LocationSource::fixReceived);
    source.startListening();
    // A second start while already listening must be harmless.
    source.startListening();
    QVERIFY(source.isListening());
    // The plugin connects on its own time; keep sending until a fix arrives.
    QTRY_VERIFY_WITH_TIMEOUT((nmea->setMode(NmeaSource::Fixed, 44.41, 9.123456), !fixes.isEmpty()), 10000);
    const LocationFix fix = fixes.last().at(0).value<LocationFix>();
    QVERIFY(fix.hasCoordinates());
    // Rounding to five decimals absorbs what the minutes lose: 0.123456 degrees are 7.40736
    // minutes, sent as 7.4074, which reads back as 9.1234567 and still rounds to 912346.
    QCOMPARE(qRound(*fix.latitude * 1e5), 4441000);
    QCOMPARE(qRound(*fix.longitude * 1e5), 912346);

    source.stopListening();
    QVERIFY(!source.isListening());
}

void TestLocation::qtSourceWithoutSupport()
{
    // A socket address the plugin cannot use: no source, so no location support.
    QtLocationSource source(QStringLiteral("socket://"));
    QVERIFY(!source.hasLocationSupport());
    // Missing support must stay distinct from a source that is switched off or refused.
    QVERIFY(!source.isSwitchedOffOrRefused());
    source.startListening();
    QVERIFY(!source.isListening());
}

QTEST_GUILESS_MAIN(TestLocation)
#include "tst_location.moc"
