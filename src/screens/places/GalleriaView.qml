pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The photo gallery: the place's photos as a grid of square thumbnails; a tap opens one
// full-size in the same viewer as the place details.
BackgroundSkin {
    id: view
    objectName: "GalleriaView"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.GalleriaView { id: logic }

    // Swipes over the whole grid, its thumbnails included; the open viewer keeps its drags.
    swipes.directions: V.SwipeArea.Horizontal
    swipes.active: !logic.groupPhotoVisible
    Connections {
        target: view.swipes
        function onSwiped(dx: int, dy: int) { view.app.swipe(dx, dy) }
    }

    Item {
        id: photo
        objectName: "photo"
        anchors { fill: parent; topMargin: Theme.dp(16); bottomMargin: Theme.dp(16) }
        Binding { target: logic; property: "gridHeight"; value: photo.height }

        // Centred across: three thumbnails and the two gaps between them.
        MediaGrid {
            width: 0.68 * photo.height
            height: photo.height
            anchors.horizontalCenter: parent.horizontalCenter
            cells: logic.photo
            busyIndicatorsVisible: logic.busyIndicatorsVisible
            busyObjectName: "busyIndicatorGalleria"
            busyName: "Caricamento della foto"
            thumbnailObjectName: "imgGalleria"
            thumbnailName: "Foto %1 della galleria"
            onThumbnailReady: logic.thumbnail_completeHandler()
            onThumbnailFailed: logic.thumbnail_errorHandler()
            onThumbnailTapped: (index, naturalSize) => logic.photo_clickHandler(index, naturalSize)
        }
    }

    // While the place's item is asked for again, and what is said when it holds nothing.
    BusySpinner {
        objectName: "busyIndicatorContent"
        anchors.centerIn: parent
        visible: logic.content.busy
        running: visible
        color: Theme.busyIndicator
        Accessible.name: "Caricamento delle foto"
        Accessible.role: Accessible.Indicator
    }
    ContentNotice {
        anchors.centerIn: parent
        fetch: logic.content
        emptyText: logic.emptyNotice
        showsMissing: false
    }

    PhotoOverlay {
        anchors.fill: parent
        visible: logic.groupPhotoVisible
        viewer: logic.photoView
        closePicture: logic.closePicture
        takesPresses: true
        onCloseTapped: logic.imgCloseViewPhoto_clickHandler()
    }
}
