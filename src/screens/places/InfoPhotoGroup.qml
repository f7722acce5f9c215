import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The place's photo full-size over its details, with pinch and drag, and the close button.
Rectangle {
    id: groupPhoto
    required property V.InfoView logic
    objectName: "groupPhoto"
    anchors.fill: parent
    visible: groupPhoto.logic.groupPhotoVisible
    color: "#F0000000"

    PhotoViewerArea {
        anchors.fill: parent
        viewer: groupPhoto.logic.photoView
    }
    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        visible: groupPhoto.logic.photoView !== null && groupPhoto.logic.photoView.busy
        running: visible
        Accessible.name: "Caricamento della foto"
    }
    PictureButton {
        objectName: "imgCloseViewPhoto"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(10) }
        width: Theme.dp(40); height: Theme.dp(40)
        picture: groupPhoto.logic.closePicture
        onTapped: groupPhoto.logic.imgCloseViewPhoto_clickHandler()
        Accessible.name: "Chiudi la foto"
        Accessible.role: Accessible.Button
    }
}
