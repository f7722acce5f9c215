/*
 * Checks the rules that turn a device's system text, maker text, screen height and dpi into image
 * folders, pictures and a bottom distance. Each row of the first table is tried twice: straight
 * through the DeviceProfile functions, then through the command-line tool started by runCheck,
 * whose JSON has to agree with the same columns. The second table feeds the tool malformed
 * argument lists and expects a refusal with a message and no output.
 */
#include "core/DeviceProfile.h"
#include "support/CheckCommand.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The folders end in a slash because the rows append a file name directly: Low + "back.png" is
// "assets/low-res/back.png".
const QString Low = QStringLiteral("assets/low-res/");
const QString Med = QStringLiteral("assets/med-res/");
const QString Big = QStringLiteral("assets/banner_big.png");
const QString Small = QStringLiteral("assets/banner_small.png");

// An empty table cell stands for "no picture", which the tool reports as JSON null. A default
// QJsonValue is null, and that differs from both an empty string and a missing key when the
// objects are compared.
QJsonValue orNull(const QString &s)
{
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

} // namespace

// Qt Test runs the private slots as tests and takes the slot with the same name plus "_data" as
// the table, so the names of a pair must change together.
class TestDeviceProfile : public QObject
{
    Q_OBJECT

private slots:
    void rulesPickFoldersAndPictures_data();
    void rulesPickFoldersAndPictures();
    void toolRejectsBadArguments_data();
    void toolRejectsBadArguments();
};

// Rows come in pairs on both sides of a limit: heights 969 and 970 move from row 3 to row 4, and
// at height 1500 a dpi of 281 or 280 gives row 5 or 6.
void TestDeviceProfile::rulesPickFoldersAndPictures_data()
{
    // The order of the columns is the order of the << values in each row, and the types must match
    // as well. QFETCH later finds a column by its name, so a rename has to be made in both
    // functions.
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("maker");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shortFolder");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("banner");   // empty: the layout's picture stays
    QTest::addColumn<QString>("btnClose"); // empty: the layout's picture stays
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("closeBack");
    QTest::addColumn<int>("bottom");

    const QString desktop = QStringLiteral("Debian GNU/Linux 12");
    const QString deskMaker = QStringLiteral("debian");
    const QString android = QStringLiteral("Android 13");
    // clang-format off
    QTest::newRow("969") << desktop << deskMaker << 969 << 160.0 << 3 << Low << Low << Low << Small << "" << Low + "back.png" << Low + "back.png" << 52;
    // Compared with the row above, the Android maker text leaves folders and banner alone but
    // brings in the quit.png close button and raises the bottom from 52 to 62.
    QTest::newRow("969 Android") << "Android" << android << 969 << 160.0 << 3 << Low << Low << Low << Small << Low + "quit.png" << Low + "quit.png" << Low + "back.png" << 62;
    // The folders move to Med here, yet the original close icon stays in Low for a maker that is
    // not Android. The Android row below takes it from Med.
    QTest::newRow("970") << desktop << deskMaker << 970 << 400.0 << 4 << Med << Med << Med << Big << "" << Low + "back.png" << Low + "back.png" << 70;
    QTest::newRow("970 Android") << "Android" << android << 970 << 400.0 << 4 << Med << Med << Med << Big << Med + "quit.png" << Med + "quit.png" << Med + "back.png" << 70;
    QTest::newRow("1200") << desktop << deskMaker << 1200 << 400.0 << 4 << Med << Med << Med << Big << "" << Low + "back.png" << Low + "back.png" << 70;
    // The system text is a desktop's and the maker text names Android. The quit.png pictures are
    // still expected, so the maker text decides them.
    QTest::newRow("1500 at 281 dpi") << desktop << android << 1500 << 281.0 << 5 << Low << Low << Low << Big << Low + "quit.png" << Low + "quit.png" << Low + "back.png" << 53;
    // The one row without a banner of its own: the profile must return an empty text, which
    // becomes null in the tool's JSON.
    QTest::newRow("1500 at 280 dpi") << desktop << android << 1500 << 280.0 << 6 << Med << Med << Med << "" << Med + "quit.png" << Med + "quit.png" << Med + "back.png" << 68;
    QTest::newRow("1700 at 281 dpi") << desktop << deskMaker << 1700 << 281.0 << 5 << Low << Low << Low << Big << "" << Low + "back.png" << Low + "back.png" << 53;
    // The short folder parts from the full one here: Low beside Med for the other two.
    QTest::newRow("1920 at 440 dpi") << desktop << deskMaker << 1920 << 440.0 << 7 << Med << Low << Med << Big << "" << Low + "back.png" << Low + "back.png" << 60;
    QTest::newRow("1920 at 440 dpi Android") << desktop << android << 1920 << 440.0 << 7 << Med << Low << Med << Big << Med + "quit.png" << Med + "quit.png" << Med + "back.png" << 60;
    // The system text holds both "iPhone" and "iPad" and must land in row 1, so the iPad match has
    // to win over the iPhone one. Height 800 would otherwise fall under the 970 limit.
    QTest::newRow("iPad and iPhone") << "iPhone OS on iPad" << "Apple" << 800 << 132.0 << 1 << Med << Low << Low << Big << "" << Med + "back.png" << Med + "back.png" << 60;
    QTest::newRow("iPhone") << "iPhone 14" << "Apple" << 2532 << 460.0 << 2 << Low << Low << Med << Small << "" << Low + "back.png" << Low + "back.png" << 48;
    // With "iPhone" in the system text, an Android maker does not bring quit.png, although the
    // tool still reports android as true.
    QTest::newRow("iPhone text, Android maker") << "iPhone" << android << 1100 << 300.0 << 2 << Low << Med << Med << Small << "" << Low + "back.png" << Low + "back.png" << 48;
    // clang-format on
}

void TestDeviceProfile::rulesPickFoldersAndPictures()
{
    QFETCH(QString, system);
    QFETCH(QString, maker);
    QFETCH(int, height);
    QFETCH(double, dpi);
    QFETCH(int, row);
    QFETCH(QString, full);
    QFETCH(QString, shortFolder);
    QFETCH(QString, band);
    QFETCH(QString, banner);
    QFETCH(QString, btnClose);
    QFETCH(QString, original);
    QFETCH(QString, closeBack);
    QFETCH(int, bottom);

    DeviceFacts f;
    f.systemText = system;
    f.makerText = maker;
    f.screenHeight = height;
    f.screenDpi = dpi;
    QCOMPARE(DeviceProfile::fullRow(f), row);
    QCOMPARE(DeviceProfile::fullFolder(f), full);
    QCOMPARE(DeviceProfile::shortFolder(f), shortFolder);
    QCOMPARE(DeviceProfile::bandFolder(f), band);
    // Emptiness is compared first, so a missing or unexpected picture shows up as such before the
    // texts are compared. Null and empty QStrings compare equal, so either form of "none" passes.
    QCOMPARE(DeviceProfile::bannerPicture(f).isEmpty(), banner.isEmpty());
    QCOMPARE(DeviceProfile::bannerPicture(f), banner.isEmpty() ? QString() : banner);
    QCOMPARE(DeviceProfile::closeButtonPicture(f), btnClose.isEmpty() ? QString() : btnClose);
    QCOMPARE(DeviceProfile::originalIconClose(f), original);
    // This rule works from the icon already chosen, not from the device facts: a quit.png turns
    // into the back.png of the same folder, and a back.png stays as it is.
    QCOMPARE(DeviceProfile::closeBackIcon(original), closeBack);
    QCOMPARE(DeviceProfile::returnHomeBottom(f), bottom);

    // The same facts go in as text; QString::number writes 160.0 as "160".
    const CheckRun r =
        runCheck({QStringLiteral("profile"), QStringLiteral("--system"), system, QStringLiteral("--maker"), maker,
                  QStringLiteral("--height"), QString::number(height), QStringLiteral("--dpi"), QString::number(dpi)});
    QCOMPARE(r.exitCode, 0);
    QJsonParseError error;
    // A failed parse yields an empty object, so the parse error is compared on its own before the
    // contents.
    const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The whole object is compared, so a key that is missing, extra or of another type fails the
    // row just as a wrong value does.
    const QJsonObject expected{
        {QStringLiteral("fullRow"), row},
        {QStringLiteral("full"), full},
        {QStringLiteral("short"), shortFolder},
        {QStringLiteral("band"), band},
        {QStringLiteral("android"), maker.contains(QStringLiteral("Android"))},
        {QStringLiteral("btnReturnHomeBottom"), bottom},
        {QStringLiteral("imgBannerBasso"), orNull(banner)},
        {QStringLiteral("btnClose"), orNull(btnClose)},
        {QStringLiteral("originalIconClose"), original},
        {QStringLiteral("closeBackIcon"), closeBack},
    };
    QCOMPARE(json, expected);
}

void TestDeviceProfile::toolRejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("args");
    // Eight arguments that are valid together. Each row built on them adds a single fault, so the
    // refusal can be put down to that fault.
    const QStringList ok{QStringLiteral("--system"), QStringLiteral("Linux"), QStringLiteral("--maker"), QStringLiteral("x"),
                         QStringLiteral("--height"), QStringLiteral("1000"),  QStringLiteral("--dpi"),   QStringLiteral("160")};
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{QStringLiteral("profiles")} + ok;
    QTest::newRow("no options") << QStringList{QStringLiteral("profile")};
    // The first six entries stop before "--dpi"; the first seven, in the next row, keep "--dpi"
    // but not its value.
    QTest::newRow("missing dpi") << QStringList{QStringLiteral("profile")} + ok.mid(0, 6);
    QTest::newRow("option without value") << QStringList{QStringLiteral("profile")} + ok.mid(0, 7);
    // replaceInStrings changes the text inside every entry, which works because "1000" and "160"
    // each occur in just one of them.
    QTest::newRow("height not a number")
        << (QStringList{QStringLiteral("profile")} + ok).replaceInStrings(QStringLiteral("1000"), QStringLiteral("1000px"));
    QTest::newRow("negative height")
        << (QStringList{QStringLiteral("profile")} + ok).replaceInStrings(QStringLiteral("1000"), QStringLiteral("-1"));
    QTest::newRow("dpi not a number")
        << (QStringList{QStringLiteral("profile")} + ok).replaceInStrings(QStringLiteral("160"), QStringLiteral("abc"));
    QTest::newRow("dpi nan")
        << (QStringList{QStringLiteral("profile")} + ok).replaceInStrings(QStringLiteral("160"), QStringLiteral("nan"));
    QTest::newRow("dpi inf")
        << (QStringList{QStringLiteral("profile")} + ok).replaceInStrings(QStringLiteral("160"), QStringLiteral("inf"));
    QTest::newRow("unknown option") << QStringList{QStringLiteral("profile"), QStringLiteral("--width"), QStringLiteral("3")}
                                           + ok;
    QTest::newRow("stray argument") << QStringList{QStringLiteral("profile"), QStringLiteral("extra")} + ok;
}

void TestDeviceProfile::toolRejectsBadArguments()
{
    QFETCH(QStringList, args);
    const CheckRun r = runCheck(args);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.out.isEmpty());
    QVERIFY2(r.err.startsWith("allodra-check: "), r.err.constData());
    // The message must say something after the prefix: the bare prefix trims to 14 characters, and
    // more than 15 are asked for.
    QVERIFY(r.err.trimmed().size() > QByteArray("allodra-check: ").size());
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestDeviceProfile)
#include "tst_deviceprofile.moc"
