#include "app/AppRoot.h"

#include "core/Allodra.h"

#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Allodra_CorePlugin)
Q_IMPORT_QML_PLUGIN(Allodra_ViewsPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_MapPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_SkinsPlugin)
Q_IMPORT_QML_PLUGIN(Allodra_UiPlugin)

namespace AppRoot {

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, Allodra &app)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Qt 6.4 does not look for the app's own modules (the skins) in the resources by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&app)}});
    engine.load(QUrl(QString::fromLatin1(MainQml)));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
}

} // namespace AppRoot
