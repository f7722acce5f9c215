#pragma once

class Allodra;
class QObject;
class QQmlEngine;

// The application object of the views an engine builds, set once before the engine loads its
// first file. A view built by QML takes it as it begins, so that the parts it builds with the
// app's services are there before any binding of its layout reads them.
namespace EngineApp {

void set(QQmlEngine &engine, Allodra &app);
// Null for an object no engine built, or built by an engine that was given none.
Allodra *of(const QObject *object);

} // namespace EngineApp
