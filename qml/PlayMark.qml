import QtQuick
import QtQuick.Controls
import Allodra.Ui

// The round play mark over a video's thumbnail; `share` is its size against the thumbnail's
// shorter side. The thumbnail under it is the control.
Rectangle {
    property real share: 0.4

    anchors.centerIn: parent
    width: Math.min(parent.width, parent.height) * share; height: width
    radius: width / 2
    color: Theme.playButtonDisc
    Label {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: parent.width * 0.05
        text: "\u25B6"
        Accessible.ignored: true
        color: "white"
        font.pixelSize: parent.height * 0.5
    }
}
