import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The embedded video page over the news, placed by the view's rule in screen pixels, with its
// close button beside it.
Item {
    id: group
    objectName: "groupVideo"
    required property V.NewsView logic
    visible: logic.currentState === "ViewVideo"

    readonly property real closeWidth: Theme.dp(40)
    readonly property point origin: visible ? group.mapToItem(null, 0, 0) : Qt.point(0, 0)
    readonly property rect pageRect: group.logic.videoPageRect(group.Window.height, Theme.density,
                                                               group.width / Theme.density,
                                                               group.height / Theme.density, closeWidth)

    MouseArea { anchors.fill: parent } // the dimmed news takes no taps

    Rectangle {
        objectName: "videoPage"
        x: group.pageRect.x - group.origin.x
        y: Math.max(0, group.pageRect.y - group.origin.y)
        width: group.pageRect.width
        height: group.pageRect.height
        color: "#101820"
        Label {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.dp(20) }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: Theme.dp(16)
            text: "Il video si apre qui con la pagina web dell'app."
            Accessible.name: text
            Accessible.role: Accessible.StaticText
        }
    }
    PictureButton {
        objectName: "imgCloseViewVideo"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(5) }
        width: group.closeWidth; height: group.closeWidth
        picture: group.logic.closePicture
        onTapped: group.logic.imgCloseViewVideo_clickHandler()
        Accessible.name: "Chiudi il video"
    }
}
