import QtQuick
import Allodra.Ui

// What FocusRing draws round a focused control: built only when it first has the focus.
Rectangle {
    property bool outside: true
    anchors.fill: parent
    anchors.margins: outside ? -Theme.dp(3) : 0
    color: "transparent"
    radius: Theme.dp(4)
    border.width: Theme.dp(3)
    border.color: Theme.focusRing
    z: 10
}
