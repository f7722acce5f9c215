import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The embedded video page over the news, placed by the view's rule in screen pixels, with its
// close button beside it. Without a web view the browser plays the watch page.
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

    // Its web view is made for each video and released when the page closes (no address).
    WebPageView {
        objectName: "videoWebPage"
        visible: group.logic.pageVisible
        x: group.pageRect.x - group.origin.x
        y: Math.max(0, group.pageRect.y - group.origin.y)
        width: group.pageRect.width
        height: group.pageRect.height
        app: group.logic.app
        url: group.logic.pageUrl
        browserUrl: group.logic.watchUrl
        accessibleName: "Video del Sindaco"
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
