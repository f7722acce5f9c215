import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Allodra.Core
import Allodra.Views as V
import Allodra.Ui

// The one full-screen window: the main view stack with the map home as its first view.
ApplicationWindow {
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
        // Controls without a text size of their own (drop-downs, tab names, buttons) grow too.
        if (textScale !== 1 && font.pointSize > 0)
            font.pointSize = font.pointSize * textScale
    }

    function home(): BasicMapHomeView { return stack.get(0, StackView.DontLoad) as BasicMapHomeView }

    // The device's back key; Escape stands in for it on the desktop. A key no focused control
    // took comes here from the screens and from the alert banner above them.
    function backKey(event: KeyEvent) {
        if (event.key !== Qt.Key_Back && event.key !== Qt.Key_Escape)
            return
        const homeView = window.home()
        if (homeView && homeView.logic.stageKeyUpHandler(Qt.Key_Back)) {
            event.accepted = true
            return
        }
        event.accepted = window.mainStack.popTop()
    }

    SlideStack {
        id: stack
        objectName: "mainStack"
        anchors.fill: parent
        app: window.app
        model: window.mainStack
        focus: true
        initialItem: BasicMapHomeView { app: window.app; navigator: window.mainStack }

        Keys.onPressed: (event) => window.backKey(event)
    }

    PushPermissionPopup { prompt: window.app.pushPrompt }

    AlertBannerView {
        banner: window.app.alertBanner
        Keys.onPressed: (event) => window.backKey(event)
        onAlertPanelWanted: {
            while (window.mainStack.popTop()) {}
            const homeView = window.home()
            if (homeView)
                homeView.logic.btnAllerta_clickHandler()
        }
    }

    // Letterbox splash: the whole picture, scaled to fit, with bars where proportions differ.
    Rectangle {
        id: splash
        objectName: "splash"
        anchors.fill: parent
        color: "black"
        z: 100
        // Decoded off the UI thread at the size shown, and let go once faded out.
        Image {
            anchors.fill: parent
            source: splash.visible ? Theme.asset("assets/splash.png") : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            sourceSize.width: width
            sourceSize.height: height
        }
        OpacityAnimator on opacity { id: fade; running: false; from: 1; to: 0; duration: 400 }
        Timer { interval: 900; running: true; onTriggered: fade.start() }
        visible: opacity > 0
    }
}
