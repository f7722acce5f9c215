import QtQuick
import QtQuick.Controls
import Allodra.Core
import Allodra.Views as V
import Allodra.Ui

// Everything of the main window but the splash: the main view stack with the map home as its
// first view, the push permission prompt and the alert banner.
Item {
    id: shell
    required property Allodra app
    required property V.ViewStack mainStack

    function home(): BasicMapHomeView { return stack.get(0, StackView.DontLoad) as BasicMapHomeView }

    // The device's back key; Escape stands in for it on the desktop. A key no focused control
    // took comes here from the screens and from the alert banner above them.
    function backKey(event: KeyEvent) {
        if (event.key !== Qt.Key_Back && event.key !== Qt.Key_Escape)
            return
        const homeView = shell.home()
        if (homeView && homeView.logic.stageKeyUpHandler(Qt.Key_Back)) {
            event.accepted = true
            return
        }
        event.accepted = shell.mainStack.popTop()
    }

    SlideStack {
        id: stack
        objectName: "mainStack"
        anchors.fill: parent
        app: shell.app
        model: shell.mainStack
        focus: true
        initialItem: BasicMapHomeView { app: shell.app; navigator: shell.mainStack }

        Keys.onPressed: (event) => shell.backKey(event)
    }

    // The notification question is asked well after the start: its file and the modules it
    // alone uses load after the home, off the start's way.
    Loader {
        asynchronous: true
        Component.onCompleted: setSource(Qt.resolvedUrl("PushPermissionPopup.qml"), { prompt: shell.app.pushPrompt })
    }

    AlertBannerView {
        banner: shell.app.alertBanner
        Keys.onPressed: (event) => shell.backKey(event)
        onAlertPanelWanted: {
            while (shell.mainStack.popTop()) {}
            const homeView = shell.home()
            if (homeView)
                homeView.logic.btnAllerta_clickHandler()
        }
    }
}
