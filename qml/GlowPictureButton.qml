import QtQuick
import Allodra.Views as V
import Allodra.Ui

// A picture button that glows yellow (#FFF205) around its picture while `glowing` is true: a
// toggle, so it is told as a check box, checked while it glows.
PictureButton {
    id: root
    property bool glowing: false

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: root.glowing
    Accessible.onToggleAction: root.activate()

    // Under the picture: a child below zero is drawn before its parent.
    V.GlowPicture {
        objectName: "glow"
        z: -1
        anchors { fill: parent; margins: -blur }
        visible: root.glowing
        picture: root.picture
        blur: 6
        strength: 20
    }
}
