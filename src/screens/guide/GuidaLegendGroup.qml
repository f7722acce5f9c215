pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views
import Allodra.Ui

// A zone page's legend: up to ten pictures with their captions; an empty entry is not drawn.
Rectangle {
    id: group
    required property GuidaLegend legend
    width: parent ? parent.width : 0
    height: entries.implicitHeight + Theme.dp(24)
    radius: Theme.dp(6)
    color: Theme.guideCard

    Column {
        id: entries
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12) }
        spacing: Theme.dp(8)
        Text {
            text: "Legenda"
            textFormat: Text.PlainText
            color: Theme.boxTitle
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Theme.textEmphasis
        }
        Repeater {
            model: group.legend
            Row {
                id: entry
                required property string imageName
                required property string labelName
                required property string picture
                required property string caption
                visible: picture !== "" || caption !== ""
                width: entries.width
                spacing: Theme.dp(10)
                Image {
                    objectName: entry.imageName
                    width: Theme.dp(44); height: Theme.dp(44)
                    fillMode: Image.PreserveAspectFit
                    source: entry.picture
                }
                Text {
                    objectName: entry.labelName
                    width: entry.width - Theme.dp(54)
                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.caption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.cardText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBody
                }
            }
        }
    }
}
