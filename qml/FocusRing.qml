import QtQuick
import Allodra.Ui

// The ring round a control that has the keyboard focus: without it a keyboard user cannot
// see where Enter or Space will land.
Rectangle {
    property Item target: parent
    anchors.fill: target
    anchors.margins: -Theme.dp(3)
    visible: target !== null && target.activeFocus
    color: "transparent"
    radius: Theme.dp(4)
    border.width: Theme.dp(3)
    border.color: Theme.focusRing
    z: 10
}
