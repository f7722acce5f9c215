#pragma once

#include "SandboxServer.h"
#include "platform/QtReachability.h"
#include "support/ReplayNetwork.h"
#include "support/TestApp.h"

#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class BasicMapHomeView;
class QJsonObject;
class QQuickItem;
class ViewStack;

// The real window of the app against an in-process sandbox, with the real probe check and the
// layer configuration pointed at that sandbox. Store a choice first, then load().
class RunningApp
{
public:
    // `recorded`: the app's requests go through `network`, which records them and knows which
    // are in flight; otherwise through a plain manager. `edit` changes the settings the app
    // starts with (shorter time-outs, another layer configuration).
    using SettingsEdit = std::function<void(Settings &)>;
    explicit RunningApp(bool probeUp = true, bool recorded = false, const SettingsEdit &edit = {});

    void storeChoice(const QString &id, const QString &name, const QString &areaCode);
    // `textScale`: text against the layout, as --text-scale gives it. Waits for the home view,
    // which is built after the splash's first frame, up to `timeoutMs`.
    bool load(double textScale = 1, int timeoutMs = 5000);

    // The first visible item of that name below `from` (the window's content by default):
    // a view being released may still hold the same names.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const;
    bool tap(const QString &name);
    void tap(QQuickItem *target);
    // Touch-down and release at once: a press acts on touch-down.
    void press(QQuickItem *target);
    void backKey();
    // Saves the window under $ALLODRA_SCREENSHOTS, once it is quiet (no splash, no transition,
    // nothing in flight).
    bool shot(const QString &fileName);
    bool waitQuiet(int timeoutMs = 10000);
    // Columns, rows and layouts place their children at the window's next polish: until then a
    // new or moved item is not where it will be drawn, and a tap aimed at it hits its neighbour.
    bool waitLaidOut(int timeoutMs = 5000);
    BasicMapHomeView *home() const;
    // The window's view stack, and the stack as drawn (its slides, its depth on screen).
    ViewStack *mainStack() const;
    QQuickItem *stackView() const;
    // The main stack holds `depth` views, on screen too, and has stopped sliding.
    bool settled(int depth) const;
    // The `text` of the first visible item of that name, "<none>" when there is none.
    QString text(const QString &name) const;
    // The one live object of that type; none while a released one is still around.
    template<typename T> T *last() const
    {
        const QList<T *> all = window->findChildren<T *>();
        return all.size() == 1 ? all.first() : nullptr;
    }
    // Makes a route of the sandbox misbehave, as `curl -d FAULT .../__sandbox/fault` does.
    bool addFault(const QJsonObject &fault);

    SandboxServer server;
    QTemporaryDir dir;
    // Both pass through to the sandbox; `network` carries the app's requests when recorded.
    ReplayNetwork network;
    ReplayNetwork probeNetwork;
    QtReachability reachability{&probeNetwork, 3000};
    std::unique_ptr<TestApp> test;
    Allodra *app = nullptr;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

private:
    bool m_recorded;
};
