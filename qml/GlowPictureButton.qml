import QtQuick
import Allodra.Views as V
import Allodra.Ui

// A picture button that glows yellow (#FFF205) around its picture while `glowing` is true.
Item {
    id: root
    property string picture
    property bool glowing: false
    property bool enabledControl: true
    signal tapped()

    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: button.tapped()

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
        Accessible.ignored: true
        onTapped: root.tapped()
    }
}
