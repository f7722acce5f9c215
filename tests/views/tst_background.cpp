/*
 * Creates a small QML window holding one BackgroundSkin and counts how often sfondo.png is read
 * until that window is exposed. The log lives in an inner block, so later reads are outside the
 * count, while the list copied from it outlives the window for the failure message.
 */
#include "support/PictureReadLog.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

// The views' background is decoded once, at the window's size, for the first view that shows it.
class TestBackground : public QObject
{
    Q_OBJECT

private slots:
    void firstViewDecodesTheBackgroundOnce();
};

void TestBackground::firstViewDecodesTheBackgroundOnce()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Allodra.Skins\n"
                      "Window { width: 480; height: 800; visible: true\n"
                      "    BackgroundSkin { objectName: \"view\"; anchors.fill: parent } }",
                      QUrl(QStringLiteral("view.qml")));
    QStringList background;
    {
        const PictureReadLog log;
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(window.get())));
        // No read fails the check just as two do, so the picture must really have been loaded by
        // now.
        background = log.readsOf(QStringLiteral("sfondo.png"));
    }
    QVERIFY2(background.size() == 1, qPrintable(background.join(u'\n')));
}

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
