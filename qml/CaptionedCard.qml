import QtQuick
import Allodra.Ui

// A light card with a small accent caption at its top left. What it holds is placed below
// `captionLabel` (its sibling); the user sets the height, the held item's and the caption's room.
Rectangle {
    id: card
    property string caption
    readonly property alias captionLabel: captionText

    radius: Theme.dp(6)
    color: Theme.card

    Text {
        id: captionText
        anchors { left: parent.left; top: parent.top; leftMargin: Theme.dp(12); topMargin: Theme.dp(6) }
        text: card.caption
        color: Theme.accent
        font.pixelSize: Theme.textCaption
        font.bold: true
    }
}
