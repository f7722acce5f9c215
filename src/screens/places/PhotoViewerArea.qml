import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// A photo opened full-size: centred and letterboxed in its box, zoomed by pinching within the
// viewer's bounds and dragged freely. The place details and the gallery share it.
Item {
    id: area
    // Null while no photo is open; each photo opened comes with a viewer of its own.
    required property V.PhotoViewer viewer
    clip: true
    visible: viewer !== null

    Binding { target: area.viewer; property: "areaWidth"; value: area.width; when: area.viewer !== null }
    onViewerChanged: {
        photo.x = Qt.binding(() => (area.width - photo.width) / 2)
        photo.y = Qt.binding(() => (area.height - photo.height) / 2)
    }

    PinchArea {
        anchors.fill: parent
        enabled: area.viewer !== null
        onPinchStarted: (pinch) => area.viewer.pinchStarted(pinch.point1, pinch.point2)
        onPinchUpdated: (pinch) => area.viewer.pinchUpdated(pinch.point1, pinch.point2)

        Image {
            id: photo
            objectName: "photoView"
            width: area.viewer ? area.viewer.boxWidth : 0
            height: area.viewer ? area.viewer.boxHeight : 0
            x: (area.width - width) / 2
            y: (area.height - height) / 2
            source: area.viewer ? area.viewer.source : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            transform: Scale {
                origin.x: photo.width / 2
                origin.y: photo.height / 2
                xScale: area.viewer ? area.viewer.scaleX : 1
                yScale: area.viewer ? area.viewer.scaleY : 1
            }
            onStatusChanged: {
                if (!area.viewer)
                    return
                if (status === Image.Ready)
                    area.viewer.loaded()
                else if (status === Image.Error)
                    area.viewer.loadFailed()
            }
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

    Label {
        objectName: "txtPhotoFailed"
        anchors.centerIn: parent
        visible: area.viewer !== null && area.viewer.failed
        text: "Foto non disponibile"
        color: Theme.panelText
        font.pixelSize: Theme.textLarge
        font.italic: true
        Accessible.name: text
        Accessible.role: Accessible.StaticText
    }
}
