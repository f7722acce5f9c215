import QtQuick
import Allodra.Ui

// A picture control. `pressed` fires on touch-down (a press), `tapped` on release (a tap).
// Give each one an Italian Accessible.name; an accessible press, Enter and Space do what a
// touch does. The picture is the control itself: every screen has many of them.
Image {
    id: root
    property string picture
    property bool enabledControl: true
    signal pressedDown()
    signal tapped()

    source: Theme.asset(root.picture)
    fillMode: Image.PreserveAspectFit
    smooth: true
    opacity: enabledControl ? 1 : 0.45
    activeFocusOnTab: enabledControl
    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: root.activate()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            root.activate()
        }
    }

    function activate() {
        if (!root.enabledControl)
            return
        root.pressedDown()
        root.tapped()
    }

    FocusRing {}
    MouseArea {
        anchors.fill: parent
        enabled: root.enabledControl
        onPressed: root.pressedDown()
        onClicked: root.tapped()
    }
}
