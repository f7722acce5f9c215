#include "BusySpinner.h"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtMath>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

namespace {

// The dots of one step drawn on black, read back as the dots whose centres are lit.
QString litDots(QSize size, int step)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    BusySpinner::drawStep(&painter, size, Qt::yellow, step);
    painter.end();
    const qreal side = qMin(size.width(), size.height()) - 12;
    const int radius = int(side / 12);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    QString lit;
    for (int dot = 0; dot < 10; ++dot) {
        const qreal angle = qDegreesToRadians(36.0 * dot);
        const qreal distance = side / 2 - radius;
        const QPoint at = (centre + QPointF(distance * qSin(angle), -distance * qCos(angle))).toPoint();
        lit += image.pixelColor(at).red() > 128 ? QLatin1Char('#') : QLatin1Char('.');
    }
    return lit;
}

} // namespace

// The busy indicator: its steps, and that it moves only while it is shown and running.
class TestBusySpinner : public QObject
{
    Q_OBJECT

private slots:
    void stepsFillThenEmptyTheRing_data();
    void stepsFillThenEmptyTheRing();
    void outlinesShowAtEveryStep_data();
    void outlinesShowAtEveryStep();
    void turnsOnlyWhileShownAndRunning_data();
    void turnsOnlyWhileShownAndRunning();
};

void TestBusySpinner::stepsFillThenEmptyTheRing_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("lit");
    QTest::newRow("first tenth: the top dot") << 0 << "#.........";
    QTest::newRow("half a turn filled") << 4 << "#####.....";
    QTest::newRow("all filled") << 9 << "##########";
    QTest::newRow("emptying from the top") << 10 << ".#########";
    QTest::newRow("the last dot left") << 18 << ".........#";
    QTest::newRow("none before the next turn") << 19 << "..........";
}

void TestBusySpinner::stepsFillThenEmptyTheRing()
{
    QFETCH(int, step);
    QFETCH(QString, lit);
    QCOMPARE(litDots(QSize(60, 60), step), lit);
    // A box wider than tall keeps the ring round, centred.
    QCOMPARE(litDots(QSize(100, 60), step), lit);
}

void TestBusySpinner::outlinesShowAtEveryStep_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("least");
    QTest::newRow("the style's size") << 60 << 40;
    // Beside a line of text, too small for the style's padding: it still shows a ring.
    QTest::newRow("20 pixels") << 20 << 20;
}

void TestBusySpinner::outlinesShowAtEveryStep()
{
    QFETCH(int, side);
    QFETCH(int, least);
    // An empty dot still shows its outline, so the ring is never blank while running.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    BusySpinner::drawStep(&painter, image.size(), Qt::yellow, 19);
    painter.end();
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            lit += image.pixelColor(x, y).red() > 128;
    }
    QVERIFY2(lit > least, qPrintable(QString::number(lit)));
}

void TestBusySpinner::turnsOnlyWhileShownAndRunning_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("shown"); // its parent visible
    QTest::addColumn<bool>("turning");
    QTest::newRow("running and shown") << true << true << true;
    QTest::newRow("running, parent hidden") << true << false << false;
    QTest::newRow("stopped and shown") << false << true << false;
}

void TestBusySpinner::turnsOnlyWhileShownAndRunning()
{
    QFETCH(bool, running);
    QFETCH(bool, shown);
    QFETCH(bool, turning);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Allodra.Ui\n"
                      "Window { width: 100; height: 100; visible: true\n"
                      "    property alias running: spinner.running\n"
                      "    property alias shown: box.visible\n"
                      "    Item { id: box; anchors.fill: parent\n"
                      "        BusySpinner { id: spinner; objectName: \"spinner\"; anchors.fill: parent } } }",
                      QUrl(QStringLiteral("spinner.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *spinner = window->findChild<BusySpinner *>(QStringLiteral("spinner"));
    QVERIFY(spinner->turning());
    root->setProperty("running", running);
    root->setProperty("shown", shown);
    QCOMPARE(spinner->turning(), turning);
    if (turning) {
        // It draws again as it steps on.
        QSignalSpy frames(window, &QQuickWindow::frameSwapped);
        QVERIFY(frames.wait(2000));
        QVERIFY(frames.wait(2000));
    }
    // Shown and running again, it turns again; out of its window it stops.
    root->setProperty("running", true);
    root->setProperty("shown", true);
    QVERIFY(spinner->turning());
    spinner->setParentItem(nullptr);
    QVERIFY(!spinner->turning());
}

QTEST_MAIN(TestBusySpinner)
#include "tst_busyspinner.moc"
