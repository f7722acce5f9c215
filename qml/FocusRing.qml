import QtQuick
import Allodra.Ui

// The ring round a control that has the keyboard focus: without it a keyboard user cannot
// see where Enter or Space will land. It fills its parent; `control` is whose focus it shows.
Rectangle {
    property Item control: parent
    anchors.fill: parent
    anchors.margins: -Theme.dp(3)
    visible: control !== null && control.activeFocus
    color: "transparent"
    radius: Theme.dp(4)
    border.width: Theme.dp(3)
    border.color: Theme.focusRing
    z: 10
}
