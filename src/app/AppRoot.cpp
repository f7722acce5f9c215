#include "app/AppRoot.h"
#include "app/PictureNetwork.h"

#include "core/Allodra.h"
#include "screens/shell/EngineApp.h"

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

QQuickWindow *loadMainWindow(QQmlApplicationEngine &engine, Allodra &app, double textScale)
{
    // The style can be set once per process, before the first window.
    if (QQuickStyle::name() != QLatin1String("Basic"))
        QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Qt 6.4 does not look in the resource folder of the compiled modules by itself, and the
    // modules made only of QML files (the skins) are found through it.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    static PictureNetworkFactory pictures;
    engine.setNetworkAccessManagerFactory(&pictures);
    EngineApp::set(engine, app);
    engine.setInitialProperties({{QStringLiteral("app"), QVariant::fromValue(&app)}, {QStringLiteral("textScale"), textScale}});
    engine.load(QUrl(QString::fromLatin1(MainQml)));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
}

} // namespace AppRoot
