pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views as V
import Allodra.Skins
import Allodra.Ui

// The thumbnails of a place's photos or videos at the cells the grid model gives, with a busy
// indicator in each cell until the view says they have loaded. Each thumbnail is one control.
Item {
    id: grid
    required property V.MediaGridModel cells
    property bool busyIndicatorsVisible
    // Object names: the cells' busy indicators, and each thumbnail's with its index after it.
    property string busyObjectName
    property string thumbnailObjectName
    property string busyName
    // The thumbnail's accessible name; %1 is its place in the grid, from 1.
    property string thumbnailName
    property bool playMarks: false

    signal thumbnailReady()
    signal thumbnailFailed()
    signal thumbnailTapped(int index, size naturalSize)

    Repeater {
        model: grid.busyIndicatorsVisible ? grid.cells : null
        BusySpinner {
            required property int cellX
            required property int cellY
            required property real cellWidth
            required property real cellHeight
            objectName: grid.busyObjectName
            x: cellX; y: cellY
            width: cellWidth; height: cellHeight
            running: true
            color: Theme.busyIndicator
            Accessible.name: grid.busyName
            Accessible.role: Accessible.Indicator
        }
    }
    Repeater {
        model: grid.cells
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
            Accessible.name: grid.thumbnailName.arg(index + 1)
            Accessible.role: Accessible.Button
            MyImage {
                id: picture
                objectName: grid.thumbnailObjectName + thumbnail.index
                anchors.fill: parent
                source: thumbnail.source
                fillMode: Image.PreserveAspectCrop
                onStatusChanged: {
                    if (status === Image.Ready)
                        grid.thumbnailReady()
                    else if (status === Image.Error)
                        grid.thumbnailFailed()
                }
            }
            PlayMark { visible: grid.playMarks }
            TapHandler { onTapped: grid.thumbnailTapped(thumbnail.index, picture.naturalSize) }
        }
    }
}
