import QtQuick
import QtQuick.Window
import Allodra.Core
import Allodra.Views as V
import Allodra.Ui

// The one full-screen window: the splash, then the app's shell under it.
Window {
    id: window
    required property Allodra app
    property V.ViewStack mainStack: V.ViewStack { firstScreen: V.ScreenId.BasicMapHomeView }

    width: 480
    height: 800
    visible: true
    visibility: Qt.platform.os === "android" || Qt.platform.os === "ios" ? Window.FullScreen : Window.AutomaticVisibility
    title: "Allodra"
    color: "black"

    Component.onCompleted: {
        Theme.density = Math.max(1, Screen.pixelDensity * 25.4 / 160)
    }

    // The first frame shows the splash alone; the rest is built once it is on screen.
    property bool shellWanted: false
    readonly property bool shellBuilt: shell.status === Loader.Ready

    // A closed popup hands the focus to the window's root; the shell takes it back, so that
    // the back key reaches the screen in view.
    onActiveFocusItemChanged: if (activeFocusItem === contentItem) shell.forceActiveFocus()

    Loader {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        focus: true
        active: window.shellWanted
        Component.onCompleted: setSource(Qt.resolvedUrl("AppShell.qml"), { app: window.app, mainStack: window.mainStack })
    }

    // The splash, let go once faded out.
    Loader {
        id: splashLoader
        anchors.fill: parent
        z: 100
        source: "Splash.qml"
    }
    Connections {
        target: splashLoader.item as Splash
        function onFaded() { splashLoader.active = false }
    }
}
