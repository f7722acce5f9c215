import QtQuick
import Allodra.Ui

// One section header of the guide: its caption and an arrow turned while the section is open.
// The list's one tap area finds the header pressed.
Rectangle {
    id: section
    property string caption
    property bool open
    property bool pressed
    signal pressAction()
    height: Math.max(Theme.dp(56), headerCaption.implicitHeight + Theme.dp(16))
    radius: Theme.dp(6)
    color: pressed ? Theme.accent : Theme.actionBar
    Accessible.role: Accessible.Button
    Accessible.name: (open ? "Chiudi la sezione " : "Apri la sezione ") + caption
    Accessible.onPressAction: pressAction()
    Text {
        id: headerCaption
        anchors { left: parent.left; leftMargin: Theme.dp(14); right: arrow.left; rightMargin: Theme.dp(6); verticalCenter: parent.verticalCenter }
        text: section.caption
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "white"
        font.family: Theme.fontFamily
        font.bold: true
        font.pixelSize: Theme.textTitle
    }
    Image {
        id: arrow
        objectName: "imgFreccia" + section.objectName
        anchors { right: parent.right; rightMargin: Theme.dp(12); verticalCenter: parent.verticalCenter }
        height: Theme.dp(24); width: height
        fillMode: Image.PreserveAspectFit
        // Decoded at the size shown: drawn without scaling.
        sourceSize { width: Theme.dp(24); height: Theme.dp(24) }
        rotation: section.open ? 90 : 0
        source: "qrc:/assets/low-res/Freccia.png"
    }
}
