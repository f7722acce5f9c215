import QtQuick
import Qt5Compat.GraphicalEffects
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

    Image {
        id: glowSource
        anchors.fill: parent
        source: Theme.asset(root.picture)
        fillMode: Image.PreserveAspectFit
        visible: false
    }
    Glow {
        objectName: "glow"
        anchors.fill: parent
        visible: root.glowing
        source: glowSource
        color: "#FFF205"
        radius: 6
        samples: 13
        spread: 0.6
        transparentBorder: true
    }
    PictureButton {
        id: button
        anchors.fill: parent
        picture: root.picture
        enabledControl: root.enabledControl
        Accessible.name: root.Accessible.name
        Accessible.ignored: true
        onTapped: root.tapped()
    }
}
