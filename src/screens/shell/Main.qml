import QtQuick
import QtQuick.Window
import Allodra.Core
import Allodra.Views as V
import Allodra.Ui

// The one full-screen window: the splash, then the app's shell under it. A plain window: the
// first frame loads no Controls; the controls' text scale is the application font's.
Window {
    id: window
    required property Allodra app
    property V.ViewStack mainStack: V.ViewStack { firstScreen: V.ScreenId.BasicMapHomeView }

    // Text against the layout: the system's text scale or the command line's.
    property real textScale: 1
    readonly property bool phoneLike: Qt.platform.os === "android" || Qt.platform.os === "ios"
    // The offscreen platform's made-up 800 x 600 screen is no screen to fit.
    readonly property bool realScreen: Qt.platform.pluginName !== "offscreen" && Qt.platform.pluginName !== "minimal"

    // A phone-sized window on the desktop, never larger than the screen's free area.
    width: phoneLike ? Screen.desktopAvailableWidth : realScreen ? Math.min(480, Screen.desktopAvailableWidth) : 480
    height: phoneLike ? Screen.desktopAvailableHeight : realScreen ? Math.min(800, Screen.desktopAvailableHeight) : 800
    visible: true
    visibility: phoneLike ? Window.FullScreen : Window.AutomaticVisibility
    title: "Allodra"
    color: "black"

    Component.onCompleted: {
        Theme.density = Math.max(1, Screen.pixelDensity * 25.4 / 160)
        Theme.fontScale = textScale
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
