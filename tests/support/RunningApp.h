#pragma once

#include "SandboxServer.h"
#include "platform/QtReachability.h"
#include "support/TestApp.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QTemporaryDir>

#include <memory>

class BasicMapHomeView;
class QQuickItem;
class QQuickWindow;

// The real window of the app against an in-process sandbox, with the real probe check and the
// layer configuration pointed at that sandbox. Store a choice first, then load().
class RunningApp
{
public:
    explicit RunningApp(bool probeUp = true);

    void storeChoice(const QString &id, const QString &name, const QString &areaCode);
    bool load();

    // The first visible item of that name below `from` (the window's content by default):
    // a view being released may still hold the same names.
    QQuickItem *item(const QString &name, QQuickItem *from = nullptr) const;
    bool tap(const QString &name);
    void tap(QQuickItem *target);
    // Touch-down and release at once: a press acts on touch-down.
    void press(QQuickItem *target);
    void backKey();
    // Saves the window under $ALLODRA_SCREENSHOTS, once transitions and the splash are done.
    bool shot(const QString &fileName);
    BasicMapHomeView *home() const;

    SandboxServer server;
    QTemporaryDir dir;
    QNetworkAccessManager probeNetwork;
    QtReachability reachability{&probeNetwork, 3000};
    std::unique_ptr<TestApp> test;
    Allodra *app = nullptr;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

private:
    QElapsedTimer m_started;
};
