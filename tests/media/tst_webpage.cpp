/*
 * Builds a WebPageView inside a small QML window and checks its two outcomes: the address goes to
 * the browser, or the page loads in the app. One server, one TestApp and one QML engine are set up
 * first and shared by the tests, while make() creates a new window on them for each case. Each
 * test reads the view's available property and skips itself when the platform gives the other
 * outcome. Addresses sent to the browser are read from the TestApp's urlOpener, whose list lasts
 * from one case to the next until it is cleared.
 */
#include "SandboxServer.h"
#include "support/TestApp.h"
#include "support/WebTestMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The web page view drawn over the app. Offscreen it cannot start: the page goes to the
// browser, and only a web page does. In a real window (scripts/test runs this under Xvfb) the
// page loads in the app and answers scripts.
class TestWebPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutWebViewThePageOpensInTheBrowser_data();
    void withoutWebViewThePageOpensInTheBrowser();
    void pageInTheWebView();

private:
    std::unique_ptr<QObject> make(const QUrl &url, const QUrl &browserUrl = QUrl());
    QQuickItem *page(QObject *root) const { return root->findChild<QQuickItem *>(QStringLiteral("page")); }

    // Members are destroyed in reverse order: the engine first, then the app handed to its
    // windows, then the server whose port is in the app's settings.
    SandboxServer m_server;
    std::unique_ptr<TestApp> m_app;
    QQmlApplicationEngine m_engine;
};

void TestWebPage::initTestCase()
{
    // Port 0 leaves the choice of a free port to the system, so the server must be listening
    // before port() is read for the settings.
    QVERIFY(m_server.listen(0));
    m_app = std::make_unique<TestApp>(Settings::defaults(m_server.port()));
    // Qt Quick Controls takes its style when it is first imported, so this has to come before
    // make() compiles any QML.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

// Gives null after printing the QML errors, so a caller checks the result before using it. The
// caller owns the window.
std::unique_ptr<QObject> TestWebPage::make(const QUrl &url, const QUrl &browserUrl)
{
    QQmlComponent component(&m_engine);
    // The objectName is what page() searches for, as a QML id cannot be found from C++.
    // runJavaScript hands its value to a callback, so ask() leaves the answer in result for the
    // test to poll.
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Allodra.Core\nimport Allodra.Ui\n"
                      "Window { id: root; required property Allodra app; required property url address\n"
                      "  required property url browser; property var result: null\n"
                      "  width: 480; height: 360; visible: true; color: 'black'\n"
                      "  function ask(script) { return page.runJavaScript(script, r => root.result = r) }\n"
                      "  WebPageView { id: page; objectName: 'page'; x: 10; y: 20; width: 460; height: 320\n"
                      "    app: root.app; url: root.address; browserUrl: root.browser } }",
                      QUrl(QStringLiteral("qrc:/webpage-test.qml")));
    if (!component.isReady()) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    // Required properties must have their values at creation; without them the component gives no
    // object. The app is passed as a pointer, so the view works on the same TestApp whose
    // urlOpener the tests read.
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&m_app->app())},
                                               {QStringLiteral("address"), url},
                                               {QStringLiteral("browser"), browserUrl}}));
    if (!root)
        qWarning().noquote() << component.errorString();
    return root;
}

void TestWebPage::withoutWebViewThePageOpensInTheBrowser_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("browserUrl");
    // An empty value means that nothing may reach the browser and that the view must report a
    // failure.
    QTest::addColumn<QString>("opened");
    QTest::newRow("the page itself") << "http://127.0.0.1:9/video/embed/abc?autoplay=1"
                                     << ""
                                     << "http://127.0.0.1:9/video/embed/abc?autoplay=1";
    QTest::newRow("the address for the browser") << "http://127.0.0.1:9/video/embed/abc?autoplay=1"
                                                 << "https://127.0.0.1:9/video/watch?v=abc"
                                                 << "https://127.0.0.1:9/video/watch?v=abc";
    QTest::newRow("a local file") << "file:///etc/passwd"
                                  << ""
                                  << "";
    QTest::newRow("a script") << "javascript:alert(1)"
                              << ""
                              << "";
    // A refused browser address is not replaced by the page's own, though that one is plain http.
    QTest::newRow("a browser address that is a file") << "http://127.0.0.1:9/video/apiplayer"
                                                      << "file:///etc/passwd"
                                                      << "";
}

void TestWebPage::withoutWebViewThePageOpensInTheBrowser()
{
    QFETCH(QString, url);
    QFETCH(QString, browserUrl);
    QFETCH(QString, opened);
    // The app is shared by the rows, so the previous row's address would otherwise still be in the
    // list.
    m_app->urlOpener.opened.clear();
    std::unique_ptr<QObject> root = make(QUrl(url), QUrl(browserUrl));
    QVERIFY(root);
    if (page(root.get())->property("available").toBool())
        QSKIP("the web view starts here");
    QVERIFY(!page(root.get())->findChild<QQuickItem *>(QStringLiteral("webPageEngine"))->property("item").value<QObject *>());
    const bool shown = !opened.isEmpty();
    // Connected after make() has returned, so the view has to report a failure later, from the
    // event loop. One emitted during creation would be missed, and the refused rows would run into
    // the time-out.
    QSignalSpy failed(page(root.get()), SIGNAL(failed(QString)));
    QTRY_VERIFY(page(root.get())->property("openedInBrowser").toBool() || failed.size() == 1);
    QCOMPARE(m_app->urlOpener.opened, shown ? QList<QUrl>{QUrl(opened)} : QList<QUrl>{});
    QCOMPARE(failed.size(), shown ? 0 : 1);
    QCOMPARE(page(root.get())->findChild<QQuickItem *>(QStringLiteral("webPageInBrowser"))->isVisible(), shown);

    if (!shown)
        return;
    // The same page again is not opened twice; another one is, with its own browser address.
    root->setProperty("address", QUrl(url));
    // For a moment the view holds the new address with the old browser address. The checks below
    // pass only if it waits for both: opening at once would hand over an address other than
    // watch?v=xyz.
    root->setProperty("address", QUrl(QStringLiteral("http://127.0.0.1:9/video/embed/xyz")));
    root->setProperty("browser", QUrl(QStringLiteral("http://127.0.0.1:9/video/watch?v=xyz")));
    QTRY_COMPARE(m_app->urlOpener.opened.size(), 2);
    QCOMPARE(m_app->urlOpener.opened.last(), QUrl(QStringLiteral("http://127.0.0.1:9/video/watch?v=xyz")));
}

void TestWebPage::pageInTheWebView()
{
    const QUrl embed(QStringLiteral("http://127.0.0.1:%1/video/embed/abc?autoplay=1").arg(m_server.port()));
    // Created without an address so that the spy is in place before the page starts to load.
    std::unique_ptr<QObject> root = make(QUrl());
    QVERIFY(root);
    if (!page(root.get())->property("available").toBool())
        QSKIP("no web view on this platform: the browser fallback is tested instead");
    QSignalSpy loaded(page(root.get()), SIGNAL(loaded()));
    root->setProperty("address", embed);
    QVERIFY(loaded.wait(20000));
    // No clearing is needed here: where a web view exists, the earlier rows empty the list before
    // they skip.
    QVERIFY(m_app->urlOpener.opened.isEmpty());
    QTRY_COMPARE(page(root.get())->property("title").toString(), QStringLiteral("Video incorporato"));

    // The clip plays on its own: the frames it has drawn keep growing.
    // Asked again until it has grown: a loaded machine may draw slowly, but it must draw.
    const auto framesNow = [&root]() {
        // Without this reset the previous count would pass for a fresh answer.
        root->setProperty("result", QVariant());
        QMetaObject::invokeMethod(root.get(), "ask", Q_ARG(QVariant, QStringLiteral("video.frames")));
        if (!QTest::qWaitFor([&root] { return root->property("result").isValid(); }, 5000))
            return -1;
        return root->property("result").toInt();
    };
    const int frames = framesNow();
    QVERIFY(frames >= 0);
    // Each try sends the script again. With 12 frames at first, answers of 12 and then -1 (none
    // within 5 s) keep it trying, and 15 ends it.
    QTRY_VERIFY_WITH_TIMEOUT(framesNow() > frames, 20000);
    const QString shots = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(
        qobject_cast<QQuickWindow *>(root.get())->grabWindow().save(QDir(shots).filePath(QStringLiteral("webpage_embed.png"))));
}

ALLODRA_WEB_TEST_MAIN(TestWebPage)

#include "tst_webpage.moc"
