// The emergency page: the stored position, its age and its updates, the position button by the
// device's sensor and the search it starts and its time-out, the call and its fallbacks, the
// device labels; and the page itself on screen, tapped as a person taps it.
#include "core/BusEvents.h"
#include "core/StoreKeys.h"
#include "core/StoredTexts.h"
#include "platform/QtUrlOpener.h"
#include "screens/emergency/PositionAge.h"
#include "screens/emergency/SoccorsoView.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/home/HomeLocation.h"
#include "screens/shell/MessageBox.h"
#include "screens/shell/ViewStack.h"
#include "support/TestApp.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Clicks at the middle of the item, worked out in scene coordinates, which are what the window
// expects. The click goes to the window and not to the item, so whatever lies on top at that point
// receives it; dialBoxOnScreen relies on this.
void tapCentre(QQuickWindow *window, QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Gives the full path for a screenshot, in the folder named by ALLODRA_SCREENSHOTS or else in one
// under the system's temporary folder. The folder is created on demand; should that fail, it shows
// only when the caller's save() returns false.
QString shotPath(const char *name)
{
    const QString shots = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QDir().mkpath(shots);
    return QDir(shots).filePath(QString::fromLatin1(name));
}

// The emergency page alone in a window, as the Soccorso tab shows it.
struct PageWindow
{
    // Builds the window from inline QML and hands it pointers to the app and the stack. Both must
    // outlive this object, so the tests declare it after them.
    PageWindow(TestApp &t, ViewStack &stack)
    {
        // The style has to be chosen before any QML that imports Qt Quick Controls is loaded; a
        // later call has no effect.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Window\nimport Allodra.Core\nimport Allodra.Views\nimport Allodra.Ui\n"
                          "Window { id: root; required property Allodra app; required property ViewStack nav\n"
                          "  width: 480; height: 800; visible: true; color: 'black'\n"
                          "  SoccorsoView { objectName: 'page'; anchors.fill: parent; app: root.app; navigator: root.nav } }",
                          QUrl(QStringLiteral("qrc:/soccorso-test.qml")));
        // The window declares app and nav as required, so they must be given at creation; setting
        // them afterwards would be too late and creation would fail. On failure the result is
        // null.
        root.reset(component.createWithInitialProperties(
            {{QStringLiteral("app"), QVariant::fromValue(&t.app())}, {QStringLiteral("nav"), QVariant::fromValue(&stack)}}));
        // Read after creation, so that it holds errors from creating the objects as well as from
        // compiling the text.
        error = component.errorString();
        window = qobject_cast<QQuickWindow *>(root.get());
    }
    // Finds an item by its objectName anywhere below the window, or gives null when there is none.
    // It goes through root without a check, so a test first verifies that window is not null.
    QQuickItem *item(const char *name) const { return root->findChild<QQuickItem *>(QString::fromLatin1(name)); }

    // Declared before root so that it is destroyed after it: the QML objects must be gone before
    // their engine. window only points into what root owns.
    QQmlApplicationEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow *window = nullptr;
    QString error;
};

} // namespace

// Qt Test runs each private slot as a test and takes a slot ending in _data as the source of rows
// for the test of the same name. makeView is no slot, so it is not run as one. Tests build their
// own TestApp, so stored values and listeners do not carry over from one to the next.
class TestSoccorsoView : public QObject
{
    Q_OBJECT

private slots:
    void positionIsEmptyUntilTheFirstUpdate();
    void gpsButtonFollowsTheSensor_data();
    void gpsButtonFollowsTheSensor();
    void searchShowsUntilItsEnd_data();
    void searchShowsUntilItsEnd();
    void searchEndsWhenNobodyListens();
    void positionAgeInWords_data();
    void positionAgeInWords();
    void positionAgeKeepsCurrent();
    void callOpensTheEmergencyNumber_data();
    void callOpensTheEmergencyNumber();
    void callFallsBackToDiallerThenBox_data();
    void callFallsBackToDiallerThenBox();
    void systemHandlerGetsTheCallAsWritten_data();
    void systemHandlerGetsTheCallAsWritten();
    void deviceLabelsAndActionBar();
    void pageOnScreen();
    void dialBoxOnScreen();
    void positionTimeoutOnScreen();

private:
    std::unique_ptr<SoccorsoView> makeView(TestApp &t, ViewStack &stack);
};

// Makes the view in the order it needs: app and navigator first, then start(). The view keeps
// using both, so callers declare it after them and it is destroyed first.
std::unique_ptr<SoccorsoView> TestSoccorsoView::makeView(TestApp &t, ViewStack &stack)
{
    auto view = std::make_unique<SoccorsoView>();
    view->setApp(&t.app());
    view->setNavigator(&stack);
    view->start();
    return view;
}

void TestSoccorsoView::positionIsEmptyUntilTheFirstUpdate()
{
    TestApp t;
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    QCOMPARE(view->lblLat(), QString());
    QCOMPARE(view->lblLong(), QString());

    SharedStore *store = t->sharedStore();
    // Both coordinates are stored before the event goes out, because the event carries none: the
    // view has to take them from the store. The labels are compared straight after the call, so
    // the event must have reached the view by the time dispatchEvent returns.
    const auto fix = [&](const char *lat, const char *lon) {
        store->setValue(StoreKeys::currentLatitude, QString::fromLatin1(lat));
        store->setValue(StoreKeys::currentLongitude, QString::fromLatin1(lon));
        t->dispatchEvent(BusEvents::updateMyPosition);
    };
    fix("44.380000", "9.0400000");
    QCOMPARE(view->lblLat(), QStringLiteral("44.380000"));
    fix("44.384000", "9.0440000");
    QCOMPARE(view->lblLat(), QStringLiteral("44.384000"));
    QCOMPARE(view->lblLong(), QStringLiteral("9.0440000"));

    // A page made afresh shows what the store holds at that moment.
    auto again = makeView(t, stack);
    // No event is sent after this second view is made, so its text can only come from the store as
    // it was when the view was set up.
    QCOMPARE(again->lblLong(), QStringLiteral("9.0440000"));
}

void TestSoccorsoView::gpsButtonFollowsTheSensor_data()
{
    QTest::addColumn<bool>("sensor");
    QTest::newRow("sensor") << true;
    QTest::newRow("no sensor") << false;
}

void TestSoccorsoView::gpsButtonFollowsTheSensor()
{
    QFETCH(bool, sensor);
    TestApp t;
    // Set before the view is made, so that the right answer is there whenever the view asks for
    // it.
    t.location.supported = sensor;
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    QCOMPARE(view->imgGpsEnabled(), sensor);
    QObject listener;
    int active = 0;
    t->bus().addEventListener(BusEvents::activeGps, &listener, BusEvents::activeGps, [&](const BusEvent &) { ++active; });
    // The handler is called directly, past any disabled button on the page. With no sensor it
    // still must not send activeGps, so the handler itself has to refuse.
    view->imgGps_clickHandler();
    QCOMPARE(active, sensor ? 1 : 0);
}

void TestSoccorsoView::searchShowsUntilItsEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("searchingAfterTap");
    QTest::addColumn<QString>("text"); // once the search has ended
    const QString noFix = QStringLiteral("Posizione non rilevata: riprova tra poco.");
    const QString off = QStringLiteral("Localizzazione spenta o non consentita: attivala nelle impostazioni del dispositivo.");
    // The first column names the way the search ends, which the test below turns into an event, a
    // fix or a change of access. An empty text means success: the page then has nothing to say
    // about the search.
    QTest::newRow("position stored") << "update" << true << "";
    QTest::newRow("no fix in time") << "time-out" << true << "Posizione non disponibile";
    QTest::newRow("fix without latitude") << "no latitude" << true << noFix;
    QTest::newRow("switched off while searching") << "switched off" << true << off;
    QTest::newRow("refused before the tap") << "refused before" << false << off;
}

void TestSoccorsoView::searchShowsUntilItsEnd()
{
    QFETCH(QString, end);
    QFETCH(bool, searchingAfterTap);
    QFETCH(QString, text);
    TestApp t;
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    QVERIFY(!view->searching());
    QCOMPARE(view->searchText(), QString());
    // This row has its failure in place before the tap, so the search must never show as running,
    // and none of the endings further down applies to it.
    if (end == QLatin1String("refused before"))
        t.location.setAccess(LocationSource::Access::Refused);

    // The home view listens on the tap; here the test does.
    QObject home;
    // A listener is needed for the search to stay open: with none, it ends within the tap, as
    // searchEndsWhenNobodyListens shows.
    t->bus().addEventListener(BusEvents::activeGps, &home, BusEvents::activeGps,
                              [&](const BusEvent &) { t.location.startListening(); });
    view->imgGps_clickHandler();
    QCOMPARE(view->searching(), searchingAfterTap);
    if (searchingAfterTap)
        QCOMPARE(view->searchText(), QStringLiteral("Ricerca della posizione in corso..."));
    // Each branch ends the search in its own way. For "update" nothing new is put in the store, so
    // the event alone has to end the search. For "no latitude" the source does answer, but with a
    // longitude only, and that counts as a failure with its own text.
    if (end == QLatin1String("update"))
        t->dispatchEvent(BusEvents::updateMyPosition);
    else if (end == QLatin1String("no latitude"))
        t.location.deliver(std::nullopt, 9.04);
    else if (end == QLatin1String("switched off"))
        t.location.setAccess(LocationSource::Access::SwitchedOff);
    else if (end == QLatin1String("time-out"))
        t->dispatchEvent(BusEvents::posizioneNonDisponibile);
    QVERIFY(!view->searching());
    QCOMPARE(view->searchText(), text);

    // A failure stays until the next tap, which searches again.
    if (end != QLatin1String("refused before")) {
        // The "switched off" row has left the access off, and with it off the tap would fail again
        // instead of starting a search.
        t.location.setAccess(LocationSource::Access::Available);
        view->imgGps_clickHandler();
        QVERIFY(view->searching());
    }
}

void TestSoccorsoView::searchEndsWhenNobodyListens()
{
    // Before the map has loaded the home view hears no BusEvents::activeGps: the page must not wait.
    TestApp t;
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    view->imgGps_clickHandler();
    // Between the tap and this check no time is advanced and no event is sent, so the search has
    // to end inside the handler. The text is the same one a time-out gives.
    QVERIFY(!view->searching());
    QCOMPARE(view->searchText(), QStringLiteral("Posizione non disponibile"));
}

void TestSoccorsoView::positionAgeInWords_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("old");
    const qint64 minute = 60 * 1000;
    // Ages are counted back from 12:00 on 2 January 2027, and the words use whole units rounded
    // down: 59 seconds is still less than a minute.
    QTest::newRow("just now") << qint64(59 * 1000) << "Rilevata meno di un minuto fa" << false;
    QTest::newRow("one minute") << minute << "Rilevata 1 minuto fa" << false;
    QTest::newRow("ten minutes, not yet old") << 10 * minute << "Rilevata 10 minuti fa" << false;
    // The limit is compared in milliseconds and not in the minutes shown: 600000 ms is not yet
    // old, 600001 ms is, though both read as 10 minutes.
    QTest::newRow("just over ten minutes") << 10 * minute + 1 << "Rilevata 10 minuti fa" << true;
    // 61 minutes before 12:00 is 10:59, and 61 / 60 rounds down to 1 hour.
    QTest::newRow("one hour") << 61 * minute << "Rilevata 1 ora fa, alle 10:59" << true;
    // One millisecond short of 24 hours rounds down to 23 hours. The fix lies at 12:00:00.001 the
    // day before, so the clock time shown is 12:00.
    QTest::newRow("almost a day") << 24 * 60 * minute - 1 << "Rilevata 23 ore fa, alle 12:00" << true;
    QTest::newRow("a day or more: the date") << 24 * 60 * minute << "Rilevata il 1/1/2027 alle 12:00" << true;
    // A negative age puts the fix five minutes after now, at 12:05. No "minutes ago" can describe
    // that, so the date is given, and a fix ahead of the clock does not count as old.
    QTest::newRow("ahead of the clock: the date") << -5 * minute << "Rilevata il 2/1/2027 alle 12:05" << false;
}

void TestSoccorsoView::positionAgeInWords()
{
    QFETCH(qint64, ageMs);
    QFETCH(QString, text);
    QFETCH(bool, old);
    const QDateTime now(QDate(2027, 1, 2), QTime(12, 0), Qt::UTC);
    const QDateTime fixed = now.addMSecs(-ageMs);
    QCOMPARE(PositionAge::text(fixed, now), text);
    QCOMPARE(PositionAge::isOld(fixed, now), old);
    // An invalid time, as for a position stored without one, gives no words at all.
    QCOMPARE(PositionAge::text(QDateTime(), now), QString());
}

void TestSoccorsoView::positionAgeKeepsCurrent()
{
    TestApp t;
    // Called before the view is made, so that the view works by the test's clock from its start
    // and advance() can stand for real waiting.
    t.driveClock();
    SharedStore *store = t->sharedStore();
    store->setValue(StoreKeys::currentLatitude, QStringLiteral("44.380000"));
    store->setValue(StoreKeys::currentLongitude, QStringLiteral("9.0400000"));
    store->setValue(StoreKeys::currentPositionTime, StoredTexts::fixTimeText(t.clock.now().addSecs(-9 * 60)));
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    QCOMPARE(view->positionAge(), QStringLiteral("Rilevata 9 minuti fa"));
    QVERIFY(!view->positionOld());
    // The page stays open while time passes: the age follows.
    t.clock.advance(2 * 60 * 1000);
    // 9 + 2 = 11 minutes, past the limit of ten, so both the words and the old mark change. No
    // event was sent, so the view has to bring its age up to date as the clock moves.
    QCOMPARE(view->positionAge(), QStringLiteral("Rilevata 11 minuti fa"));
    QVERIFY(view->positionOld());
    // A fresh fix is young again; a position stored without its time tells no age.
    store->setValue(StoreKeys::currentPositionTime, StoredTexts::fixTimeText(t.clock.now()));
    t->dispatchEvent(BusEvents::updateMyPosition);
    QCOMPARE(view->positionAge(), QStringLiteral("Rilevata meno di un minuto fa"));
    // An invalid QVariant takes the place of the stored time while the coordinates stay. The age
    // must become empty and not keep the words of the fix before.
    store->setValue(StoreKeys::currentPositionTime, QVariant());
    t->dispatchEvent(BusEvents::updateMyPosition);
    QCOMPARE(view->positionAge(), QString());
}

void TestSoccorsoView::callOpensTheEmergencyNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("opened"); // empty: nothing is opened
    QTest::newRow("international") << "+391234567890"
                                   << "callto://+391234567890";
    QTest::newRow("short, not an address") << "112"
                                           << "callto://112";
    QTest::newRow("spaces, dashes, brackets") << "+39 (010) 123-456"
                                              << "callto://+39 (010) 123-456";
    QTest::newRow("empty") << ""
                           << "";
    // Every character here is allowed in a number, but without a digit there is nothing to call.
    QTest::newRow("no digit") << "+ ()"
                              << "";
    // A "?" or "&" would add parameters to the address, so the whole number is refused and not cut
    // short.
    QTest::newRow("query") << "+39123?action=call&x=1"
                           << "";
    QTest::newRow("another address") << "//evil.example/+39"
                                     << "";
    // Guards the end of the check: in a regular expression "$" also matches just before a final
    // newline, so a pattern closed that way would let this one through.
    QTest::newRow("trailing newline") << "+39123\n"
                                      << "";
    // These are Arabic-Indic digits, which QChar::isDigit() accepts. Only 0 to 9 may count here.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0661\u0662") << "";
}

void TestSoccorsoView::callOpensTheEmergencyNumber()
{
    QFETCH(QString, number);
    QFETCH(QString, opened);
    Settings settings = Settings::defaults();
    settings.emergencyNumber = number;
    TestApp t(settings);
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    QCOMPARE(view->callEnabled(), !opened.isEmpty());
    // Called even when callEnabled() is false, so a refused number has to be stopped in the
    // handler too, not just by the disabled control.
    view->imgSkype_clickHandler();
    QCOMPARE(t.urlOpener.openedTexts, opened.isEmpty() ? QStringList() : QStringList{opened});
    QVERIFY(t.urlOpener.opened.isEmpty());
}

void TestSoccorsoView::callFallsBackToDiallerThenBox_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("unhandled"); // schemes the device has no handler for
    QTest::addColumn<QStringList>("tried");
    QTest::addColumn<bool>("box");
    const QString n = QStringLiteral("+391234567890");
    const QString call = QStringLiteral("callto://") + n;
    const QString tel = QStringLiteral("tel:") + n;
    QTest::newRow("call handler opens") << n << QStringList() << QStringList{call} << false;
    QTest::newRow("no call handler, dialler opens") << n << QStringList{"callto"} << QStringList{call, tel} << false;
    QTest::newRow("neither opens: the box") << n << QStringList{"callto", "tel"} << QStringList{call, tel} << true;
    // The two addresses differ for the same number: callto keeps it as written, while tel loses
    // its spaces and keeps brackets and dash, which the tel scheme allows as separators.
    QTest::newRow("the dialler gets no spaces") << "+39 (010) 123-456" << QStringList{"callto", "tel"}
                                                << QStringList{"callto://+39 (010) 123-456", "tel:+39(010)123-456"} << true;
}

void TestSoccorsoView::callFallsBackToDiallerThenBox()
{
    QFETCH(QString, number);
    QFETCH(QStringList, unhandled);
    QFETCH(QStringList, tried);
    QFETCH(bool, box);
    Settings settings = Settings::defaults();
    settings.emergencyNumber = number;
    TestApp t(settings);
    t.urlOpener.unhandledSchemes = unhandled;
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    view->imgSkype_clickHandler();
    QCOMPARE(t.urlOpener.openedTexts, tried);
    QCOMPARE(view->dialBoxShown(), box);
    // Run for the rows without a box too, so closing when nothing is shown must do no harm.
    view->dialBox_closeHandler();
    QVERIFY(!view->dialBoxShown());
    // Each tap tries the whole chain again.
    view->imgSkype_clickHandler();
    // The record of openings is not cleared between the taps, so it must hold the same sequence
    // twice. A scheme that failed at the first tap is tried again.
    QCOMPARE(t.urlOpener.openedTexts, tried + tried);
    QCOMPARE(view->dialBoxShown(), box);
}

void TestSoccorsoView::systemHandlerGetsTheCallAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("then"); // what the stand-in opener does after writing its argument
    QTest::addColumn<bool>("handed");     // false: refused before reaching the opener
    QTest::addColumn<bool>("opened");
    QTest::newRow("international") << "callto://+391234567890" << QByteArray("exit 0") << true << true;
    QTest::newRow("short") << "callto://112" << QByteArray("exit 0") << true << true;
    QTest::newRow("spaces and brackets") << "callto://+39 (010) 123-456" << QByteArray("exit 0") << true << true;
    // xdg-open's "no method available for opening" ends with 3, a failed handler with 4.
    QTest::newRow("no handler for the scheme") << "callto://112" << QByteArray("exit 3") << true << false;
    QTest::newRow("handler failed") << "tel:112" << QByteArray("exit 4") << true << false;
    // Some openers wait for the handler they start: still running, it has taken the call.
    QTest::newRow("handler still running") << "tel:112" << QByteArray("sleep 2; exit 3") << true << true;
    // An opener would take text starting with dashes as an option of its own, so it must be turned
    // down before any process is started.
    QTest::newRow("an option, not an address") << "--manual" << QByteArray("exit 0") << false << false;
    QTest::newRow("no opener installed") << "callto://112" << QByteArray() << false << false;
}

void TestSoccorsoView::systemHandlerGetsTheCallAsWritten()
{
    // A stand-in xdg-open on the PATH writes down the one argument it was given.
    QFETCH(QString, text);
    QFETCH(QByteArray, then);
    QFETCH(bool, handed);
    QFETCH(bool, opened);
    QTemporaryDir bin;
    const QString got = bin.filePath(QStringLiteral("got"));
    const QByteArray path = qgetenv("PATH");
    if (!then.isEmpty()) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script records its argument only if it got exactly one, so an address split at its
        // spaces leaves no file. It writes to a ".part" file and then renames it, so the test
        // never reads a half-written one. printf adds no newline, which lets the contents be
        // compared exactly.
        script.write(
            QStringLiteral("#!/bin/sh\n[ $# -eq 1 ] && printf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(got).toUtf8()
            + then + '\n');
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    } else {
        // Only the empty folder is left on the PATH, so an xdg-open installed on the machine is
        // not found by name.
        qputenv("PATH", bin.path().toLocal8Bit());
    }
    QtUrlOpener opener(300);
    QObject asker;
    // Kept optional so that "no answer yet" differs from the answer false; the answer may come
    // later, from the event loop.
    std::optional<bool> outcome;
    opener.openUrlString(text, &asker, [&](bool o) { outcome = o; });
    QTRY_VERIFY(outcome.has_value());
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once and
    // the tests after it would run with the changed PATH.
    qputenv("PATH", path);
    QCOMPARE(*outcome, opened);
    if (!handed) {
        QVERIFY(!QFile::exists(got));
        return;
    }
    // An answer does not prove that the script has ended, as in the row where it is still asleep,
    // so the file is waited for.
    QTRY_VERIFY(QFile::exists(got));
    QFile written(got);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), text);
}

void TestSoccorsoView::deviceLabelsAndActionBar()
{
    TestApp t;
    t.device.currentCharacteristics.pixelAspectRatio = 1.5;
    // A fractional density shows that the label gives whole dots only: 320.4 becomes "320", while
    // the pixel aspect ratio keeps its decimals.
    t.device.currentCharacteristics.dpi = 320.4;
    ViewStack stack(ScreenId::SoccorsoView);
    QVERIFY(stack.actionBarVisible());
    auto view = makeView(t, stack);
    // Making and starting the view is what hides the bar; the stack was checked just before to
    // have it visible.
    QVERIFY(!stack.actionBarVisible());
    QCOMPARE(view->lblOperativeSystem(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    QCOMPARE(view->lblCpu(), QStringLiteral("x86_64"));
    QCOMPARE(view->lblManufact(), QStringLiteral("linux"));
    QCOMPARE(view->lblDPI(), QStringLiteral("320"));
    QCOMPARE(view->lblPixelAspectRatio(), QStringLiteral("1.5"));
    QCOMPARE(view->lblScreenResolutionX(), QStringLiteral("720"));
    QCOMPARE(view->lblScreenResolutionY(), QStringLiteral("1280"));
    QCOMPARE(view->lblTouchscreenType(), QStringLiteral("dito"));
    QCOMPARE(view->lblVersion(), QStringLiteral("Qt 6.4.2"));
}

void TestSoccorsoView::pageOnScreen()
{
    TestApp t;
    t.driveClock();
    SharedStore *store = t->sharedStore();
    store->setValue(StoreKeys::currentLatitude, QStringLiteral("44.380000"));
    store->setValue(StoreKeys::currentLongitude, QStringLiteral("9.0400000"));
    store->setValue(StoreKeys::currentPositionTime, StoredTexts::fixTimeText(t.clock.now().addSecs(-25 * 60)));
    ViewStack stack(ScreenId::SoccorsoView);
    PageWindow page(t, stack);
    // Ends the test with the QML error as its message; the lookups below would otherwise go
    // through a null root.
    QVERIFY2(page.window, qPrintable(page.error));
    QQuickWindow *window = page.window;
    // Clicks and screenshots need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *lat = page.item("lblLat");
    QVERIFY(lat);
    QCOMPARE(lat->property("text").toString(), QStringLiteral("44.380000"));
    // An old position says how old it is, in words a reader also hears.
    auto *age = page.item("lblPositionAge");
    QVERIFY(age && age->isVisible());
    // 25 minutes is over the limit of ten. The words in brackets are added by the page: the view's
    // positionAge() gives the age without them, and its old mark is separate.
    QCOMPARE(age->property("text").toString(), QStringLiteral("Rilevata 25 minuti fa (posizione vecchia)"));
    QAccessibleInterface *ageSpoken = QAccessible::queryAccessibleInterface(age);
    QVERIFY(ageSpoken);
    QCOMPARE(ageSpoken->text(QAccessible::Name), age->property("text").toString());

    // The call control is a large target, and a tap on it places the call.
    auto *call = page.item("imgSkype");
    QVERIFY(call);
    QVERIFY(call->height() >= 100);
    tapCentre(window, call);
    // The list must hold this one entry, so the dialler was not tried after the call handler took
    // the address.
    QTRY_COMPARE(t.urlOpener.openedTexts, QStringList{QStringLiteral("callto://") + t->settings().emergencyNumber});
    QVERIFY(!page.item("dialBox")->isVisible());
    QVERIFY(window->grabWindow().save(shotPath("soccorso.png")));

    // A tap on the position button shows the search under way, in words a reader also hears.
    QObject home;
    t->bus().addEventListener(BusEvents::activeGps, &home, BusEvents::activeGps,
                              [&](const BusEvent &) { t.location.startListening(); });
    auto *gps = page.item("imgGps");
    auto *state = page.item("searchState");
    QVERIFY(gps && state);
    QVERIFY(!state->isVisible());
    tapCentre(window, gps);
    QTRY_VERIFY(state->isVisible());
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(state);
    QVERIFY(spoken);
    // The interface belongs to Qt's accessibility cache and is not to be deleted here. The role
    // has to be plain text and the name the message itself, so that a screen reader can read it
    // out.
    QCOMPARE(spoken->role(), QAccessible::StaticText);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Ricerca della posizione in corso..."));
    QVERIFY(window->grabWindow().save(shotPath("soccorso-searching.png")));
}

void TestSoccorsoView::dialBoxOnScreen()
{
    TestApp t;
    // With no handler for either scheme, a tap runs through the whole chain and ends at the box.
    t.urlOpener.unhandledSchemes = QStringList{QStringLiteral("callto"), QStringLiteral("tel")};
    ViewStack stack(ScreenId::SoccorsoView);
    PageWindow page(t, stack);
    QVERIFY2(page.window, qPrintable(page.error));
    QVERIFY(QTest::qWaitForWindowExposed(page.window));
    auto *box = page.item("dialBox");
    QVERIFY(box && !box->isVisible());
    tapCentre(page.window, page.item("imgSkype"));
    QTRY_VERIFY(box->isVisible());
    const QString number = t->settings().emergencyNumber;
    QCOMPARE(t.urlOpener.openedTexts, (QStringList{QStringLiteral("callto://") + number, QStringLiteral("tel:") + number}));
    // The number in large figures, whole on the line.
    auto *figures = page.item("lblDialNumber");
    QVERIFY(figures && figures->isVisible());
    QCOMPARE(figures->property("text").toString(), number);
    QVERIFY(figures->property("font").value<QFont>().pixelSize() >= 32);
    // A Text item reports truncated when its text is cut or elided, so the full "text" property
    // alone would not prove that the whole number can be read.
    QVERIFY(!figures->property("truncated").toBool());
    // The item's own rectangle is mapped to the scene, so the check also catches figures that are
    // whole but run past the window's edge.
    const QRectF onScreen = figures->mapRectToScene(QRectF(0, 0, figures->width(), figures->height()));
    QVERIFY(QRectF(0, 0, page.window->width(), page.window->height()).contains(onScreen));
    QVERIFY(page.window->grabWindow().save(shotPath("soccorso-dial-box.png")));

    // The page behind takes no tap while the box is up; "Chiudi" closes it.
    tapCentre(page.window, page.item("imgGps"));
    // The click lands at the button's own place in the window, so it is the box in front that has
    // to keep it from the button.
    QVERIFY(!page.item("searchState")->isVisible());
    tapCentre(page.window, page.item("btnCloseDialBox"));
    QTRY_VERIFY(!box->isVisible());
}

void TestSoccorsoView::positionTimeoutOnScreen()
{
    // The home view behind the page asks for the fix; the fix never comes.
    TestApp t;
    t.driveClock();
    BasicMapHomeView homeView;
    homeView.setApp(&t.app());
    homeView.start();
    // The home view answers activeGps only once the map has loaded; without this call the search
    // would end at the tap and no time-out could be seen.
    homeView.myMap_loadHandler();
    ViewStack stack(ScreenId::SoccorsoView);
    PageWindow page(t, stack);
    QVERIFY2(page.window, qPrintable(page.error));
    QVERIFY(QTest::qWaitForWindowExposed(page.window));
    auto *state = page.item("searchState");
    tapCentre(page.window, page.item("imgGps"));
    QTRY_VERIFY(state->isVisible());
    QVERIFY(t.location.listening);
    // The driven clock does not move between the tap and this line, so one step of the full
    // time-out is enough to reach it. The source must have stopped listening by the time advance()
    // returns.
    t.clock.advance(HomeLocation::FixTimeoutMs);
    QVERIFY(!t.location.listening);
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(state);
    QVERIFY(spoken);
    QTRY_COMPARE(spoken->text(QAccessible::Name), QStringLiteral("Posizione non disponibile"));
    QVERIFY(page.window->grabWindow().save(shotPath("soccorso-timeout.png")));
    // The map's own box does not say it again: the page asked, and the page has said it.
    QVERIFY(homeView.titleWindow1()->text() != QStringLiteral("Posizione non disponibile"));
}

// Supplies main() with the application object that windows need, and runs the slots. The moc file
// is included below because the class with Q_OBJECT is defined in a .cpp file and not in a header.
QTEST_MAIN(TestSoccorsoView)
#include "tst_soccorsoview.moc"
