import QtQuick
import Allodra.Views as V

// A photo opened full-size: centred and letterboxed in its box, zoomed by pinching within the
// viewer's bounds and dragged freely. The place details and the gallery share it.
Item {
    id: area
    required property V.PhotoViewer viewer
    clip: true

    Binding { target: area.viewer; property: "areaWidth"; value: area.width }

    PinchArea {
        anchors.fill: parent
        onPinchStarted: (pinch) => area.viewer.pinchStarted(pinch.point1, pinch.point2)
        onPinchUpdated: (pinch) => area.viewer.pinchUpdated(pinch.point1, pinch.point2)

        Image {
            id: photo
            objectName: "photoView"
            width: area.viewer.boxWidth
            height: area.viewer.boxHeight
            x: (area.width - width) / 2
            y: (area.height - height) / 2
            source: area.viewer.source
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            transform: Scale {
                origin.x: photo.width / 2
                origin.y: photo.height / 2
                xScale: area.viewer.scaleX
                yScale: area.viewer.scaleY
            }
            onStatusChanged: if (status === Image.Ready) area.viewer.loaded()
            Accessible.name: "Foto ingrandita"
            Accessible.role: Accessible.Graphic

            MouseArea {
                anchors.fill: parent
                drag.target: photo
                drag.threshold: 0
                onPressed: area.viewer.pressed()
                onReleased: area.viewer.released()
                onCanceled: area.viewer.released()
            }
        }
    }
}
