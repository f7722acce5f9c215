// The emergency page: the stored position and its updates, the position button by the
// device's sensor and the search it starts, the call, the device labels; and the page itself on screen.
#include "platform/QtUrlOpener.h"
#include "support/TestApp.h"
#include "screens/emergency/SoccorsoView.h"
#include "screens/shell/ViewStack.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

class TestSoccorsoView : public QObject
{
    Q_OBJECT

private slots:
    void positionIsEmptyUntilTheFirstUpdate();
    void gpsButtonFollowsTheSensor_data();
    void gpsButtonFollowsTheSensor();
    void searchShowsUntilItsEnd_data();
    void searchShowsUntilItsEnd();
    void callOpensTheEmergencyNumber_data();
    void callOpensTheEmergencyNumber();
    void systemHandlerGetsTheCallAsWritten_data();
    void systemHandlerGetsTheCallAsWritten();
    void deviceLabelsAndActionBar();
    void pageOnScreen();

private:
    std::unique_ptr<SoccorsoView> makeView(TestApp &t, ViewStack &stack);
};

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
    const auto fix = [&](const char *lat, const char *lon) {
        store->setValue(QStringLiteral("currentLatitude"), QString::fromLatin1(lat));
        store->setValue(QStringLiteral("currentLongitude"), QString::fromLatin1(lon));
        t->dispatchEvent(QStringLiteral("updateMyPosition"));
    };
    fix("44.380000", "9.0400000");
    QCOMPARE(view->lblLat(), QStringLiteral("44.380000"));
    fix("44.384000", "9.0440000");
    QCOMPARE(view->lblLat(), QStringLiteral("44.384000"));
    QCOMPARE(view->lblLong(), QStringLiteral("9.0440000"));

    // A page made afresh shows what the store holds at that moment.
    auto again = makeView(t, stack);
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
    t.location.supported = sensor;
    ViewStack stack(ScreenId::SoccorsoView);
    auto view = makeView(t, stack);
    QCOMPARE(view->imgGpsEnabled(), sensor);
    QObject listener;
    int active = 0;
    t->bus().addEventListener(QStringLiteral("activeGps"), &listener, QStringLiteral("activeGps"), [&](const BusEvent &) { ++active; });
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
    QTest::newRow("position stored") << "update" << true << "";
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
    if (end == QLatin1String("refused before"))
        t.location.setAccess(LocationSource::Access::Refused);

    view->imgGps_clickHandler();
    QCOMPARE(view->searching(), searchingAfterTap);
    if (searchingAfterTap)
        QCOMPARE(view->searchText(), QStringLiteral("Ricerca della posizione in corso..."));
    // The home view listens on the tap; here the test does.
    t.location.listening = true;
    if (end == QLatin1String("update"))
        t->dispatchEvent(QStringLiteral("updateMyPosition"));
    else if (end == QLatin1String("no latitude"))
        t.location.deliver(std::nullopt, 9.04);
    else if (end == QLatin1String("switched off"))
        t.location.setAccess(LocationSource::Access::SwitchedOff);
    QVERIFY(!view->searching());
    QCOMPARE(view->searchText(), text);

    // A failure stays until the next tap, which searches again.
    if (end != QLatin1String("refused before")) {
        t.location.setAccess(LocationSource::Access::Available);
        view->imgGps_clickHandler();
        QVERIFY(view->searching());
    }
}

void TestSoccorsoView::callOpensTheEmergencyNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("opened"); // empty: nothing is opened
    QTest::newRow("international") << "+391234567890" << "callto://+391234567890";
    QTest::newRow("short, not an address") << "112" << "callto://112";
    QTest::newRow("spaces, dashes, brackets") << "+39 (010) 123-456" << "callto://+39 (010) 123-456";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no digit") << "+ ()" << "";
    QTest::newRow("query") << "+39123?action=call&x=1" << "";
    QTest::newRow("another address") << "//evil.example/+39" << "";
    QTest::newRow("trailing newline") << "+39123\n" << "";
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
    view->imgSkype_clickHandler();
    QCOMPARE(t.urlOpener.openedTexts, opened.isEmpty() ? QStringList() : QStringList{opened});
    QVERIFY(t.urlOpener.opened.isEmpty());
}

void TestSoccorsoView::systemHandlerGetsTheCallAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("handed"); // false: refused before reaching the handler
    QTest::newRow("international") << "callto://+391234567890" << true;
    QTest::newRow("short") << "callto://112" << true;
    QTest::newRow("spaces and brackets") << "callto://+39 (010) 123-456" << true;
    QTest::newRow("an option, not an address") << "--manual" << false;
}

void TestSoccorsoView::systemHandlerGetsTheCallAsWritten()
{
    // A stand-in xdg-open on the PATH writes down the one argument it was given.
    QFETCH(QString, text);
    QFETCH(bool, handed);
    QTemporaryDir bin;
    const QString got = bin.filePath(QStringLiteral("got"));
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\n[ $# -eq 1 ] && printf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(got).toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    QtUrlOpener opener;
    const bool started = opener.openUrlString(text);
    qputenv("PATH", path);
    QCOMPARE(started, handed);
    if (!handed)
        return;
    QTRY_VERIFY(QFile::exists(got));
    QFile written(got);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), text);
}

void TestSoccorsoView::deviceLabelsAndActionBar()
{
    TestApp t;
    t.device.currentCharacteristics.pixelAspectRatio = 1.5;
    t.device.currentCharacteristics.dpi = 320.4;
    ViewStack stack(ScreenId::SoccorsoView);
    QVERIFY(stack.actionBarVisible());
    auto view = makeView(t, stack);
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
    t->sharedStore()->setValue(QStringLiteral("currentLatitude"), QStringLiteral("44.380000"));
    t->sharedStore()->setValue(QStringLiteral("currentLongitude"), QStringLiteral("9.0400000"));
    ViewStack stack(ScreenId::SoccorsoView);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Allodra.Core\nimport Allodra.Views\nimport Allodra.Ui\n"
                      "Window { id: root; required property Allodra app; required property ViewStack nav\n"
                      "  width: 480; height: 800; visible: true; color: 'black'\n"
                      "  SoccorsoView { objectName: 'page'; anchors.fill: parent; app: root.app; navigator: root.nav } }",
                      QUrl(QStringLiteral("qrc:/soccorso-test.qml")));
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("app"), QVariant::fromValue(&t.app())}, {QStringLiteral("nav"), QVariant::fromValue(&stack)}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *lat = root->findChild<QQuickItem *>(QStringLiteral("lblLat"));
    QVERIFY(lat);
    QCOMPARE(lat->property("text").toString(), QStringLiteral("44.380000"));

    // The call control is a large target, and a tap on it places the call.
    auto *call = root->findChild<QQuickItem *>(QStringLiteral("imgSkype"));
    QVERIFY(call);
    QVERIFY(call->height() >= 100);
    QTest::mouseClick(window, Qt::LeftButton, {}, call->mapToScene(QPointF(call->width() / 2, call->height() / 2)).toPoint());
    QTRY_COMPARE(t.urlOpener.openedTexts, QStringList{QStringLiteral("callto://") + t->settings().emergencyNumber});

    const QString shots = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(window->grabWindow().save(QDir(shots).filePath(QStringLiteral("soccorso.png"))));

    // A tap on the position button shows the search under way, in words a reader also hears.
    auto *gps = root->findChild<QQuickItem *>(QStringLiteral("imgGps"));
    auto *state = root->findChild<QQuickItem *>(QStringLiteral("searchState"));
    QVERIFY(gps && state);
    QVERIFY(!state->isVisible());
    QTest::mouseClick(window, Qt::LeftButton, {}, gps->mapToScene(QPointF(gps->width() / 2, gps->height() / 2)).toPoint());
    QTRY_VERIFY(state->isVisible());
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(state);
    QVERIFY(spoken);
    QCOMPARE(spoken->role(), QAccessible::StaticText);
    QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("Ricerca della posizione in corso..."));
    QVERIFY(window->grabWindow().save(QDir(shots).filePath(QStringLiteral("soccorso-searching.png"))));
}

QTEST_MAIN(TestSoccorsoView)
#include "tst_soccorsoview.moc"
