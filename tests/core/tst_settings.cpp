// The time-outs of the settings file: whole milliseconds above zero, anything else the default;
// the example file names today's values.
#include "core/Settings.h"

#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void timeouts_data();
    void timeouts();
    void exampleNamesTheDefaults();
};

// Each bad value must fall back on its own to 20000 or 10000, without an error being reported.
void TestSettings::timeouts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("probe");
    QTest::newRow("absent") << QByteArray("{}") << 20000 << 10000;
    QTest::newRow("given") << QByteArray(R"({"requestTimeoutMs": 1500, "probeTimeoutMs": 800})") << 1500 << 800;
    QTest::newRow("zero, negative") << QByteArray(R"({"requestTimeoutMs": 0, "probeTimeoutMs": -5})") << 20000 << 10000;
    // The quoted "1500" is a text, not a number, and 2.5 is not whole.
    QTest::newRow("text, fraction") << QByteArray(R"({"requestTimeoutMs": "1500", "probeTimeoutMs": 2.5})") << 20000 << 10000;
    // An hour is 3600000 ms and 1e12 is far past it. The probe time-out is absent here and takes
    // its default.
    QTest::newRow("past an hour") << QByteArray(R"({"requestTimeoutMs": 1e12})") << 20000 << 10000;
}

void TestSettings::timeouts()
{
    QFETCH(QByteArray, json);
    QString error;
    const Settings s = Settings::fromJson(json, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // QTEST compares with the column of the given name, so no QFETCH is needed.
    QTEST(s.requestTimeoutMs, "request");
    QTEST(s.probeTimeoutMs, "probe");
}

void TestSettings::exampleNamesTheDefaults()
{
    QString error;
    // ALLODRA_SOURCE_DIR is a macro holding a string literal, which the compiler joins to the
    // path.
    const Settings example = Settings::fromFile(QStringLiteral(ALLODRA_SOURCE_DIR "/settings/example.json"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Changing one of these defaults means changing example.json too, or this test fails.
    const Settings defaults = Settings::defaults();
    QCOMPARE(example.requestTimeoutMs, defaults.requestTimeoutMs);
    QCOMPARE(example.probeTimeoutMs, defaults.probeTimeoutMs);
    QCOMPARE(example.mapServerUrl, defaults.mapServerUrl);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
