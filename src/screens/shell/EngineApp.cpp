#include "screens/shell/EngineApp.h"

#include "core/Allodra.h"

#include <QQmlEngine>

namespace {

constexpr char Key[] = "allodraApp";

} // namespace

namespace EngineApp {

void set(QQmlEngine &engine, Allodra &app)
{
    engine.setProperty(Key, QVariant::fromValue(&app));
    // An app that ends first leaves no dangling pointer behind.
    QObject::connect(&app, &QObject::destroyed, &engine, [&engine] { engine.setProperty(Key, QVariant()); });
}

Allodra *of(const QObject *object)
{
    const QQmlEngine *engine = object ? qmlEngine(object) : nullptr;
    return engine ? engine->property(Key).value<Allodra *>() : nullptr;
}

} // namespace EngineApp
