/*
 * Drives the whole app window from a test. The constructor starts the sandbox server, points the
 * settings at its port and builds the app on them; load() then creates the window, on which the
 * finding, tapping and waiting methods work, so it has to come before them. Items are found by
 * object name among the visible ones, and input goes in as mouse and key events at window
 * positions.
 */
#include "support/RunningApp.h"
#include "core/StoreKeys.h"

#include "app/AppRoot.h"
#include "screens/home/BasicMapHomeView.h"
#include "screens/shell/ViewStack.h"
#include "support/QuietWindow.h"
#include "support/SandboxConfig.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

RunningApp::RunningApp(bool probeUp, bool recorded, const SettingsEdit &edit)
    : m_recorded(recorded)
{
    server.setProbeUp(probeUp);
    // Listening comes first: port 0 lets the system pick a free port, and the settings and the
    // layer configuration below need the number it picked.
    server.listen(0);
    Settings settings = Settings::defaults(server.port());
    settings.layerConfigFile = writeConfigForPort(server.port(), dir.path());
    // Applied last, so the edit can override the sandbox values, but before the app is built from
    // them.
    if (edit)
        edit(settings);
    test = std::make_unique<TestApp>(settings, &reachability, recorded ? &network : nullptr);
    app = &test->app();
}

void RunningApp::storeChoice(const QString &id, const QString &name, const QString &areaCode)
{
    EncryptedStore &secure = app->encryptedStore();
    secure.setText(StoreKeys::selezioneComuneEffettuata, QStringLiteral("True"));
    secure.setText(StoreKeys::nomeComuneSelezionato, name);
    secure.setText(StoreKeys::idComuneSelezionato, id);
    secure.setText(StoreKeys::codiceAreaComuneSelezionato, areaCode);
}

bool RunningApp::load(double textScale, int timeoutMs)
{
    window = AppRoot::loadMainWindow(engine, *app, textScale);
    return window != nullptr && waitForHome(window, timeoutMs) != nullptr;
}

QQuickItem *RunningApp::item(const QString &name, QQuickItem *from) const
{
    if (!from)
        from = window->contentItem();
    // A hidden item ends the search of its whole subtree. The search is depth first, so a match
    // deep in an early child comes before a shallow one in a later child.
    if (!from->isVisible())
        return nullptr;
    if (from->objectName() == name)
        return from;
    const QList<QQuickItem *> children = from->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = item(name, child))
            return found;
    }
    return nullptr;
}

static QPoint centreOf(QQuickItem *target)
{
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
}

bool RunningApp::tap(const QString &name)
{
    QQuickItem *target = item(name);
    // False means that no visible item has the name, not that the tap had no effect.
    if (target)
        tap(target);
    return target != nullptr;
}

void RunningApp::tap(QQuickItem *target)
{
    waitLaidOut();
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
}

void RunningApp::press(QQuickItem *target)
{
    waitLaidOut();
    // Worked out once, so the release lands where the press did even if the press moves the target
    // or removes it.
    const QPoint centre = centreOf(target);
    QTest::mousePress(window, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(window, Qt::LeftButton, {}, centre);
}

void RunningApp::backKey()
{
    QTest::keyClick(window, Qt::Key_Escape);
}

bool RunningApp::waitLaidOut(int timeoutMs)
{
    return QQuickTest::qWaitForPolish(window, timeoutMs);
}

bool RunningApp::waitQuiet(int timeoutMs)
{
    // Without recording, the app's own requests go through a plain manager and cannot be counted:
    // quiet then covers just the probe's.
    if (m_recorded)
        return ::waitQuiet(window, {&network, &probeNetwork}, timeoutMs);
    return ::waitQuiet(window, {&probeNetwork}, timeoutMs);
}

bool RunningApp::shot(const QString &fileName)
{
    if (!waitQuiet())
        return false;
    const QString folder = qEnvironmentVariable("ALLODRA_SCREENSHOTS", QDir::temp().filePath(QStringLiteral("allodra-shots")));
    QDir().mkpath(folder);
    return window->grabWindow().save(QDir(folder).filePath(fileName));
}

BasicMapHomeView *RunningApp::home() const
{
    return window ? window->findChild<BasicMapHomeView *>() : nullptr;
}

ViewStack *RunningApp::mainStack() const
{
    return window->property("mainStack").value<ViewStack *>();
}

QQuickItem *RunningApp::stackView() const
{
    return item(QStringLiteral("mainStack"));
}

bool RunningApp::settled(int depth) const
{
    const QQuickItem *stack = stackView();
    // Both depths are compared because the model and the drawn stack are separate objects. During
    // a slide the drawn stack is busy, and a hidden stack is not found, so both give false.
    return mainStack()->depth() == depth && stack && !stack->property("busy").toBool()
           && stack->property("depth").toInt() == depth;
}

QString RunningApp::text(const QString &name) const
{
    const QQuickItem *i = item(name);
    return i ? i->property("text").toString() : QStringLiteral("<none>");
}

bool RunningApp::addFault(const QJsonObject &fault)
{
    // A manager of its own keeps this request out of the records and in-flight counts of the two
    // replay networks.
    QNetworkAccessManager control;
    QNetworkRequest request(QUrl(server.baseUrl() + QStringLiteral("/__sandbox/fault")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(control.post(request, QJsonDocument(fault).toJson()));
    // Attached after post() without missing the signal, since the answer arrives through the event
    // loop that wait() runs.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    return finished.wait(5000) && reply->error() == QNetworkReply::NoError;
}
