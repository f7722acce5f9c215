import QtQuick
import Allodra.Views as V
import Allodra.Ui

// A photo opened full-size over the screen, darkened behind it, with its busy indicator until
// it has loaded and the button that closes it.
Rectangle {
    id: overlay
    required property V.PhotoViewer viewer
    property string closePicture
    // The presses the photo does not take stop here, so that nothing below opens.
    property bool takesPresses: false
    signal closeTapped()

    objectName: "groupPhoto"
    color: Theme.photoBackdrop

    MouseArea {
        anchors.fill: parent
        enabled: overlay.takesPresses
    }
    PhotoViewerArea {
        anchors.fill: parent
        viewer: overlay.viewer
    }
    BusySpinner {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        visible: overlay.viewer !== null && overlay.viewer.busy
        running: visible
        Accessible.name: "Caricamento della foto"
        Accessible.role: Accessible.Indicator
    }
    PictureButton {
        objectName: "imgCloseViewPhoto"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(10) }
        width: Theme.dp(40); height: Theme.dp(40)
        picture: overlay.closePicture
        onTapped: overlay.closeTapped()
        Accessible.name: "Chiudi la foto"
        Accessible.role: Accessible.Button
    }
}
