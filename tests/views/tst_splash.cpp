/*
 * Loads the splash layout in a real window of a given size and checks which picture file gets
 * read. Each data row pairs a window size with the drawing expected to be read and the one that
 * must stay unread. The test waits until the picture is ready, copies the logged reads into lists,
 * and judges them after the window and the log are gone.
 */
#include "support/PictureReadLog.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

namespace {

// Depth-first search through the visual children, the item itself first; returns the first image
// found, or null if there is none.
QQuickItem *pictureUnder(QQuickItem *item)
{
    if (item->inherits("QQuickImage"))
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = pictureUnder(child))
            return found;
    return nullptr;
}

} // namespace

// The splash picture is read once, at the size shown, from the drawing that fits the window.
class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void readOnceFromTheDrawingThatFits_data();
    void readOnceFromTheDrawingThatFits();
};

void TestSplash::readOnceFromTheDrawingThatFits_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("unread");
    QTest::newRow("phone-sized window") << QSize(480, 800) << "splash-small.png"
                                        << "splash.png";
    QTest::newRow("smaller window") << QSize(360, 640) << "splash-small.png"
                                    << "splash.png";
    QTest::newRow("large screen") << QSize(1080, 1920) << "splash.png"
                                  << "splash-small.png";
}

void TestSplash::readOnceFromTheDrawingThatFits()
{
    QFETCH(QSize, window);
    QFETCH(QString, read);
    QFETCH(QString, unread);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    // The loader fills the window, so the row's size reaches the splash: 480 and 800 replace %1
    // and %2.
    component.setData(QStringLiteral("import QtQuick\nimport Allodra.Ui\n"
                                     "Window { width: %1; height: %2; visible: true\n"
                                     "    Loader { anchors.fill: parent; source: \"qrc:/qt/qml/Allodra/Ui/Splash.qml\" } }")
                          .arg(window.width())
                          .arg(window.height())
                          .toUtf8(),
                      QUrl(QStringLiteral("splash.qml")));
    QStringList reads, others;
    {
        // Declared before the component is created, so the log exists before any picture can load.
        const PictureReadLog log;
        std::unique_ptr<QObject> built(component.create());
        QVERIFY2(built, qPrintable(component.errorString()));
        auto *shown = qobject_cast<QQuickWindow *>(built.get());
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QQuickItem *picture = nullptr;
        // The search runs again on each try, since the image may not exist yet when the window is
        // exposed.
        QTRY_VERIFY((picture = pictureUnder(shown->contentItem())));
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
        reads = log.readsOf(read);
        // Keeps only entries where the name follows a slash directly, so a longer file name ending
        // the same way does not count.
        others = log.readsOf(unread).filter(QStringLiteral("/") + unread);
    }
    QVERIFY2(reads.size() == 1, qPrintable(reads.join(u'\n')));
    QVERIFY2(others.isEmpty(), qPrintable(others.join(u'\n')));
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
