import QtQuick
import QtQuick.Controls

// A list entry showing a name from outside as it is: an "&" is a character, not a shortcut.
ItemDelegate {
    id: entry
    Accessible.name: text
    contentItem: Label {
        objectName: "nameText"
        text: entry.text
        textFormat: Text.PlainText
        font: entry.font
        color: entry.highlighted ? entry.palette.highlightedText : entry.palette.text
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
