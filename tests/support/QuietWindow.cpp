/*
 * Judges whether a window has come to rest, keeping no state between calls. whatMoves() tries its
 * checks in order, from requests in flight to map tiles, and returns the first obstacle as text;
 * isQuiet() is that text being empty, so the verdict and the failure message rest on the same
 * checks. waitQuiet() and waitForHome() poll through QTest::qWaitFor, which keeps the event loop
 * running so that replies, animations and asynchronous building can go on meanwhile.
 */
#include "support/QuietWindow.h"

#include "mapview/MapView.h"
#include "screens/home/BasicMapHomeView.h"
#include "support/ReplayNetwork.h"

#include <QDebug>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

namespace {

bool inherits(const QObject *object, const char *className)
{
    // Climbs from the object's own class to QObject, so a subclass matches by its base's name: a
    // NumberAnimation is caught as a QQuickAbstractAnimation.
    for (const QMetaObject *m = object->metaObject(); m; m = m->superClass()) {
        if (qstrcmp(m->className(), className) == 0)
            return true;
    }
    return false;
}

// QML types whose C++ classes are private: recognised by class name, read through properties.
bool isMoving(const QObject *object)
{
    // An endless animation (a busy indicator) is part of the still screen.
    if (inherits(object, "QQuickAbstractAnimation"))
        return object->property("running").toBool() && object->property("loops").toInt() != -1;
    if (inherits(object, "QQuickTransition"))
        return object->property("running").toBool();
    if (inherits(object, "QQuickStackView"))
        return object->property("busy").toBool();
    // An item's own settle timer (the map redraws crisply once a zoom has settled).
    if (auto *timer = qobject_cast<const QTimer *>(object))
        return timer->isActive() && timer->isSingleShot() && qobject_cast<const QQuickItem *>(timer->parent());
    if (inherits(object, "QQuickImageBase"))
        return object->property("status").toInt() == 2; // Image.Loading
    return false;
}

// Base-map tiles asked for, decoding or waiting for the next frame: the map is not whole yet.
bool tilesComing(const QObject *root)
{
    // A hidden map view, or one without a model yet, does not hold the window back.
    const QList<MapView *> views = root->findChildren<MapView *>();
    return std::any_of(views.begin(), views.end(),
                       [](MapView *v) { return v->isVisible() && v->model() && v->model()->baseLayer().pendingTiles() > 0; });
}

} // namespace

QString whatMoves(QQuickWindow *window, const QList<const ReplayNetwork *> &networks)
{
    // inFlight() counts held replies too: a window waiting on a held answer is not quiet until
    // that answer is released, aborted or timed out.
    for (const ReplayNetwork *network : networks) {
        if (network->inFlight() > 0)
            return QStringLiteral("%1 request(s) in flight").arg(network->inFlight());
    }
    if (const QQuickItem *splash = window->findChild<QQuickItem *>(QStringLiteral("splash")); splash && splash->isVisible())
        return QStringLiteral("the splash");
    for (const QObject *root : {static_cast<const QObject *>(window), static_cast<const QObject *>(window->contentItem())}) {
        // findChildren() leaves out the object it starts from, so the root goes in first.
        QList<const QObject *> all{root};
        for (const QObject *child : root->findChildren<QObject *>())
            all.append(child);
        for (const QObject *object : std::as_const(all)) {
            if (isMoving(object)) {
                const QObject *owner = object->parent();
                return QStringLiteral("%1 \"%2\" of %3 \"%4\"")
                    .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName(),
                         owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("nothing"),
                         owner ? owner->objectName() : QString());
            }
        }
    }
    if (stillBuilding(window))
        return QStringLiteral("parts of a screen still being built");
    if (tilesComing(window->contentItem()))
        return QStringLiteral("base-map tiles");
    return {};
}

bool isQuiet(QQuickWindow *window, const QList<const ReplayNetwork *> &networks)
{
    return whatMoves(window, networks).isEmpty();
}

bool waitQuiet(QQuickWindow *window, const QList<const ReplayNetwork *> &networks, int timeoutMs)
{
    if (QTest::qWaitFor([&] { return isQuiet(window, networks); }, timeoutMs))
        return true;
    // The reason is worked out afresh after the wait, so it can be empty if the last movement
    // stopped just then.
    qWarning().noquote() << "the window is not quiet:" << whatMoves(window, networks);
    return false;
}

bool stillBuilding(QQuickWindow *window)
{
    // A window with no engine, or an engine with no incubation controller, counts as built.
    const QQmlEngine *engine = qmlEngine(window);
    const QQmlIncubationController *controller = engine ? engine->incubationController() : nullptr;
    return controller && controller->incubatingObjectCount() > 0;
}

BasicMapHomeView *waitForHome(QQuickWindow *window, int timeoutMs)
{
    // Looked up again at each poll, since the view may not exist when the wait begins.
    const auto home = [window] { return window->findChild<BasicMapHomeView *>(); };
    // The controls over the map are built after the home itself.
    return QTest::qWaitFor([&] { return home() != nullptr && !stillBuilding(window); }, timeoutMs) ? home() : nullptr;
}
