import QtQuick
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The player view: the video service's player component in a web page view below an action
// bar with back, play and pause. The view only relays: the component's calls become scripts
// run in the page, and the events the page queues are taken from it and handed back.
BackgroundSkin {
    id: view
    objectName: "YouTubePlayer"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic

    onVisibleChanged: if (!visible) logic.viewHidden()

    V.PagePlayerComponent {
        id: component
        onScriptRequested: script => page.runJavaScript(script, null)
    }

    Rectangle {
        id: bar
        objectName: "playerActionBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: view.navigator !== null && view.navigator.actionBarVisible
        height: visible ? Theme.dp(40) : 0
        z: 2
        color: Theme.actionBar

        PictureButton {
            objectName: "btnBack"
            anchors { left: parent.left; leftMargin: Theme.dp(4); verticalCenter: parent.verticalCenter }
            width: Theme.dp(34); height: Theme.dp(34)
            picture: logic.btnBackPicture
            onTapped: logic.btnBack_clickHandler()
            Accessible.name: "Indietro"
        }
        Row {
            anchors { right: parent.right; rightMargin: Theme.dp(6); verticalCenter: parent.verticalCenter }
            spacing: Theme.dp(10)
            PictureButton {
                objectName: "btnPlay"
                width: Theme.dp(34); height: Theme.dp(34)
                picture: logic.btnPlayPicture
                onTapped: logic.btnPlay_clickHandler()
                Accessible.name: "Riproduci il video"
            }
            PictureButton {
                objectName: "btnPause"
                width: Theme.dp(34); height: Theme.dp(34)
                picture: logic.btnPausePicture
                onTapped: logic.btnPause_clickHandler()
                Accessible.name: "Metti in pausa il video"
            }
        }
    }

    // The container: dark grey, the picture scaled to fit by the component's page.
    Rectangle {
        id: content
        objectName: "playerContainer"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        color: Theme.playerBackground

        WebPageView {
            id: page
            objectName: "playerPage"
            anchors.fill: parent
            app: view.app
            url: component.source
            browserUrl: logic.watchUrl
            accessibleName: "Lettore video"
            onLoaded: component.page_loadedHandler()
            onOpenedInBrowserChanged: if (openedInBrowser) component.page_inBrowserHandler()
        }
        // The page queues its events; they are taken from it while it is there.
        Timer {
            interval: 100
            repeat: true
            running: page.running
            onTriggered: page.runJavaScript(component.takeEventsScript(), r => component.page_eventsHandler(String(r)))
        }
        BusySpinner {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            visible: logic.busyIndicatorVisible
            running: visible
            color: Theme.busyIndicator
            Accessible.name: "Caricamento del lettore video"
            Accessible.role: Accessible.Indicator
        }
    }

    V.YouTubePlayer {
        id: logic
        component: component
        viewSize: Qt.size(content.width, content.height)
    }
}
