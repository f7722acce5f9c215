#pragma once

#include <QList>
#include <QString>

class BasicMapHomeView;
class QNetworkAccessManager;
class QQuickWindow;
class ReplayNetwork;

// A window is quiet when the splash has gone, no animation, transition or view change runs, no
// picture is loading and no request is in flight on the given networks: the moment a person
// would see a still screen, and the one to check or photograph it.
bool isQuiet(QQuickWindow *window, const QList<const ReplayNetwork *> &networks = {});
// What keeps it from being quiet, for the failure message; empty when it is quiet.
QString whatMoves(QQuickWindow *window, const QList<const ReplayNetwork *> &networks = {});
// Waits for it, up to timeoutMs; false, with a warning that says why, when it never came.
bool waitQuiet(QQuickWindow *window, const QList<const ReplayNetwork *> &networks = {}, int timeoutMs = 10000);
// The parts of the window's screens built asynchronously that are not built yet.
bool stillBuilding(QQuickWindow *window);
// The home view of a window just loaded, once it is built (after the splash's first frame) with
// the controls built after it; null when it never came.
BasicMapHomeView *waitForHome(QQuickWindow *window, int timeoutMs = 5000);
