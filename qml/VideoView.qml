pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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

    SwipeArea {
        anchors.fill: parent
        onSwiped: (dx, dy) => view.app.swipe(dx, dy)
    }

    Item {
        id: video
        objectName: "video"
        anchors { fill: parent; topMargin: Theme.dp(16); bottomMargin: Theme.dp(16) }
        opacity: logic.currentState === "ViewVideo" ? 0.6 : 1
        Binding { target: logic; property: "gridHeight"; value: video.height }

        // Centred across: two thumbnails and the gap between them.
        Item {
            width: 0.72 * video.height
            height: video.height
            anchors.horizontalCenter: parent.horizontalCenter

            Repeater {
                model: logic.busyIndicatorsVisible ? logic.video : null
                BusyIndicator {
                    required property int cellX
                    required property int cellY
                    required property real cellWidth
                    required property real cellHeight
                    objectName: "busyIndicatorVideo"
                    x: cellX; y: cellY
                    width: cellWidth; height: cellHeight
                    running: true
                    palette.dark: "#F7E300"
                    Accessible.name: "Caricamento del video"
                    Accessible.role: Accessible.Indicator
                }
            }
            Repeater {
                model: logic.video
                Item {
                    id: thumbnail
                    required property int index
                    required property int cellX
                    required property int cellY
                    required property real cellWidth
                    required property real cellHeight
                    required property url source
                    x: cellX; y: cellY
                    width: cellWidth; height: cellHeight
                    Accessible.name: "Guarda il video " + (index + 1)
                    Accessible.role: Accessible.Button
                    MyImage {
                        objectName: "imgVideo" + thumbnail.index
                        anchors.fill: parent
                        source: thumbnail.source
                        fillMode: Image.PreserveAspectCrop
                        onStatusChanged: if (status === Image.Ready) logic.thumbnail_completeHandler()
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: Math.min(parent.width, parent.height) * 0.4; height: width
                        radius: width / 2
                        color: "#8C000000"
                        Label {
                            anchors.centerIn: parent
                            anchors.horizontalCenterOffset: parent.width * 0.05
                            text: "\u25B6"
                            color: "white"
                            font.pixelSize: parent.height * 0.5
                        }
                    }
                    TapHandler { onTapped: logic.thumbnail_clickHandler(thumbnail.index) }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        visible: logic.busyIndicatorVisible
        running: visible
        Accessible.name: "Apertura del video"
        Accessible.role: Accessible.Indicator
    }

    // The video in play. Until the app has a web page view of its own, the video plays in the
    // system browser, and this says so.
    Item {
        id: groupVideo
        objectName: "groupVideo"
        anchors.fill: parent
        visible: logic.currentState === "ViewVideo"

        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width - Theme.dp(60)
            height: message.implicitHeight + Theme.dp(40)
            radius: Theme.dp(8)
            color: "#E6101820"
            Label {
                id: message
                objectName: "lblVideoNelBrowser"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.dp(20) }
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: Theme.dp(16)
                text: "Il video si apre nel browser del telefono.\nChiudi per tornare ai video."
                Accessible.name: text
                Accessible.role: Accessible.StaticText
            }
        }
        PictureButton {
            objectName: "imgCloseViewVideo"
            anchors { right: parent.right; top: parent.top; margins: Theme.dp(10) }
            width: Theme.dp(40); height: Theme.dp(40)
            picture: logic.closePicture
            onTapped: logic.imgCloseViewVideo_clickHandler()
            Accessible.name: "Chiudi il video"
            Accessible.role: Accessible.Button
        }
    }
}
