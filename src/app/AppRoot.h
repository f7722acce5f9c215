#pragma once

#include <QString>

class Allodra;
class QQmlApplicationEngine;
class QQuickWindow;

// Loads the main window of the app for an application object; shared by the app and the
// end-to-end tests.
namespace AppRoot {

inline const char *MainQml = "qrc:/qt/qml/Allodra/Ui/Main.qml";
inline const char *ShellQml = "qrc:/qt/qml/Allodra/Ui/AppShell.qml";

// Null when the QML did not load. `textScale`: text against the layout (TextScale).
QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, Allodra &app, double textScale = 1);

} // namespace AppRoot
