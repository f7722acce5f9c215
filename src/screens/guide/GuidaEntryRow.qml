import QtQuick
import Allodra.Ui

// One entry of a guide section: its caption, a second line (the alert level) and an arrow;
// a tap anywhere on it names the control that was touched.
Rectangle {
    id: entry
    required property int index
    required property string name
    required property string levelName
    required property string arrowName
    required property string caption
    required property string detail
    required property string colour
    signal tapped(string control)

    objectName: "riga" + name
    width: parent ? parent.width : 0
    height: Math.max(Theme.dp(58), texts.implicitHeight + Theme.dp(12))
    radius: Theme.dp(6)
    color: tap.pressed ? Theme.guideCardPressed : Theme.guideCard

    Rectangle {
        id: swatch
        visible: entry.colour !== ""
        anchors { left: parent.left; leftMargin: Theme.dp(8); verticalCenter: parent.verticalCenter }
        width: visible ? Theme.dp(12) : 0
        height: parent.height - Theme.dp(16)
        radius: Theme.dp(3)
        color: entry.colour === "" ? "transparent" : entry.colour
    }
    Column {
        id: texts
        anchors { left: swatch.right; leftMargin: Theme.dp(10); right: arrow.left; rightMargin: Theme.dp(6); verticalCenter: parent.verticalCenter }
        Text {
            objectName: entry.name
            width: parent.width
            text: entry.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.boxTitle
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Theme.textLarge
        }
        Text {
            objectName: entry.levelName !== "" ? entry.levelName : "lblDettaglio" + entry.name
            width: parent.width
            text: entry.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.guideCardDetail
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textNote
        }
    }
    Image {
        id: arrow
        objectName: entry.arrowName
        visible: entry.arrowName !== ""
        anchors { right: parent.right; rightMargin: Theme.dp(10); verticalCenter: parent.verticalCenter }
        height: Theme.dp(22); width: visible ? height : 0
        fillMode: Image.PreserveAspectFit
        source: Theme.asset("assets/low-res/Freccia.png")
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: entry.caption + (entry.detail !== "" ? ", " + entry.detail : "")
        Accessible.onPressAction: entry.tapped(entry.name)
        onClicked: entry.tapped(entry.name)
    }
}
