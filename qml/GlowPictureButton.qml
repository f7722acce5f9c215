import QtQuick
import Allodra.Views as V
import Allodra.Ui

// A picture button that glows yellow (#FFF205) around its picture while `glowing` is true: a
// toggle, so it is told as a check box, checked while it glows.
Item {
    id: root
    property string picture
    property bool glowing: false
    property bool enabledControl: true
    signal tapped()

    activeFocusOnTab: enabledControl
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: root.glowing
    Accessible.focusable: true
    Accessible.onPressAction: button.activate()
    Accessible.onToggleAction: button.activate()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            button.activate()
        }
    }

    V.GlowPicture {
        objectName: "glow"
        anchors { fill: parent; margins: -blur }
        visible: root.glowing
        picture: root.picture
        blur: 6
        strength: 20
    }
    PictureButton {
        id: button
        anchors.fill: parent
        picture: root.picture
        enabledControl: root.enabledControl
        activeFocusOnTab: false
        Accessible.ignored: true
        onTapped: root.tapped()
    }
    FocusRing {}
}
