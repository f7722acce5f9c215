pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The video list: the place's videos as a grid of the video service's thumbnails, two across;
// a tap plays the one tapped.
BackgroundSkin {
    id: view
    objectName: "VideoView"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.VideoView { id: logic }

    onVisibleChanged: if (!visible) logic.viewHidden()

    // Swipes over the whole list, its thumbnails included.
    swipes.directions: V.SwipeArea.Horizontal
    Connections {
        target: view.swipes
        function onSwiped(dx: int, dy: int) { view.app.swipe(dx, dy) }
    }

    Item {
        id: video
        objectName: "video"
        anchors { fill: parent; topMargin: Theme.dp(16); bottomMargin: Theme.dp(16) }
        opacity: logic.currentState === "ViewVideo" ? 0.6 : 1
        Binding { target: logic; property: "gridHeight"; value: video.height }

        // Centred across: two thumbnails and the gap between them.
        MediaGrid {
            width: 0.72 * video.height
            height: video.height
            anchors.horizontalCenter: parent.horizontalCenter
            cells: logic.video
            busyIndicatorsVisible: logic.busyIndicatorsVisible
            busyObjectName: "busyIndicatorVideo"
            busyName: "Caricamento del video"
            thumbnailObjectName: "imgVideo"
            thumbnailName: "Guarda il video %1"
            playMarks: true
            onThumbnailReady: logic.thumbnail_completeHandler()
            onThumbnailFailed: logic.thumbnail_errorHandler()
            onThumbnailTapped: (index) => logic.thumbnail_clickHandler(index)
        }
    }

    // While the place's item is asked for again, and what is said when it holds nothing.
    BusySpinner {
        objectName: "busyIndicatorContent"
        anchors.centerIn: parent
        visible: logic.content.busy
        running: visible
        color: Theme.busyIndicator
        Accessible.name: "Caricamento dei video"
        Accessible.role: Accessible.Indicator
    }
    ContentNotice {
        anchors.centerIn: parent
        fetch: logic.content
        emptyText: logic.emptyNotice
        showsMissing: false
    }

    // The video in play: the embed page in a web page view at its rectangle over the dimmed
    // list, and the close button beside it.
    Item {
        id: groupVideo
        objectName: "groupVideo"
        anchors.fill: parent
        visible: logic.currentState === "ViewVideo"

        MouseArea { anchors.fill: parent }
        WebPageView {
            id: pageView
            objectName: "videoPage"
            // The rectangle is in screen pixels; where this view lies is read again with each
            // page, when the view has settled.
            readonly property point origin: logic.pageRect.width > -1 ? groupVideo.mapToItem(null, 0, 0) : Qt.point(0, 0)
            x: logic.pageRect.x - origin.x
            y: logic.pageRect.y - origin.y
            width: logic.pageRect.width
            height: logic.pageRect.height
            app: view.app
            url: logic.pageUrl
            browserUrl: logic.watchUrl
            accessibleName: "Video"
            onLoaded: logic.page_loadedHandler()
            onFailed: logic.page_loadedHandler()
            onOpenedInBrowserChanged: if (openedInBrowser) logic.page_loadedHandler()
        }
        PictureButton {
            id: close
            objectName: "imgCloseViewVideo"
            anchors { right: parent.right; top: parent.top; margins: Theme.dp(6) }
            width: Theme.dp(40); height: Theme.dp(40)
            picture: logic.closePicture
            onTapped: logic.imgCloseViewVideo_clickHandler()
            Accessible.name: "Chiudi il video"
            Accessible.role: Accessible.Button
        }
    }

    BusySpinner {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        visible: logic.busyIndicatorVisible
        running: visible
        Accessible.name: "Apertura del video"
        Accessible.role: Accessible.Indicator
    }

    Binding { target: logic; property: "stageHeight"; value: view.Window.height }
    Binding { target: logic; property: "viewSize"; value: Qt.size(view.width, view.height) }
    Binding { target: logic; property: "closeButtonWidth"; value: close.width }
}
