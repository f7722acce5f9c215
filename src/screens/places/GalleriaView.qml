pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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
        Item {
            id: grid
            width: 0.68 * photo.height
            height: photo.height
            anchors.horizontalCenter: parent.horizontalCenter

            Repeater {
                model: logic.busyIndicatorsVisible ? logic.photo : null
                BusyIndicator {
                    required property int cellX
                    required property int cellY
                    required property real cellWidth
                    objectName: "busyIndicatorGalleria"
                    x: cellX; y: cellY
                    width: cellWidth; height: cellWidth
                    running: true
                    palette.dark: Theme.busyIndicator
                    Accessible.name: "Caricamento della foto"
                    Accessible.role: Accessible.Indicator
                }
            }
            Repeater {
                model: logic.photo
                Item {
                    id: thumbnail
                    required property int index
                    required property int cellX
                    required property int cellY
                    required property real cellWidth
                    required property url source
                    x: cellX; y: cellY
                    width: cellWidth; height: cellWidth
                    Accessible.name: "Foto " + (index + 1) + " della galleria"
                    Accessible.role: Accessible.Button
                    MyImage {
                        id: picture
                        objectName: "imgGalleria" + thumbnail.index
                        anchors.fill: parent
                        source: thumbnail.source
                        fillMode: Image.PreserveAspectCrop
                        onStatusChanged: {
                            if (status === Image.Ready)
                                logic.thumbnail_completeHandler()
                            else if (status === Image.Error)
                                logic.thumbnail_errorHandler()
                        }
                    }
                    TapHandler { onTapped: logic.photo_clickHandler(thumbnail.index, picture.naturalSize) }
                }
            }
        }
    }

    // While the place's item is asked for again, and what is said when it holds nothing.
    BusyIndicator {
        objectName: "busyIndicatorContent"
        anchors.centerIn: parent
        visible: logic.content.busy
        running: visible
        palette.dark: Theme.busyIndicator
        Accessible.name: "Caricamento delle foto"
        Accessible.role: Accessible.Indicator
    }
    ContentNotice {
        anchors.centerIn: parent
        fetch: logic.content
        emptyText: logic.emptyNotice
        showsMissing: false
    }

    Rectangle {
        id: groupPhoto
        objectName: "groupPhoto"
        anchors.fill: parent
        visible: logic.groupPhotoVisible
        color: Theme.photoBackdrop

        // Takes the presses the photo does not, so that no thumbnail below opens.
        MouseArea { anchors.fill: parent }
        PhotoViewerArea {
            anchors.fill: parent
            viewer: logic.photoView
        }
        BusyIndicator {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            visible: logic.photoView !== null && logic.photoView.busy
            running: visible
            Accessible.name: "Caricamento della foto"
        }
        PictureButton {
            objectName: "imgCloseViewPhoto"
            anchors { right: parent.right; top: parent.top; margins: Theme.dp(10) }
            width: Theme.dp(40); height: Theme.dp(40)
            picture: logic.closePicture
            onTapped: logic.imgCloseViewPhoto_clickHandler()
            Accessible.name: "Chiudi la foto"
            Accessible.role: Accessible.Button
        }
    }
}
