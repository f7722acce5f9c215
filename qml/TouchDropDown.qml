pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Ui

// The touch drop-down of the municipality choosers: a list of names shown as they are, about
// six rows open at once; a tap on an entry commits it and closes the list.
ComboBox {
    id: dropDown
    property string placeholder: "Seleziona un comune"
    displayText: currentIndex < 0 ? placeholder : currentText
    textRole: "desc"
    // A finger's height, or more where large text needs it (the rows' padding is 12 above and below).
    readonly property real rowHeight: Math.max(Theme.dp(44), Math.ceil(rowText.height) + 24)
    popup.height: rowHeight * Math.min(6, count) + Theme.dp(4)
    FontMetrics { id: rowText; font: dropDown.font }
    Accessible.role: Accessible.ComboBox
    Accessible.description: currentIndex < 0 ? "Nessun comune scelto" : "Scelto: " + currentText
    // The shown name only: the style's text field would be told as an unnamed edit box.
    contentItem: Label {
        leftPadding: Theme.dp(12)
        rightPadding: dropDown.indicator ? dropDown.indicator.width + dropDown.spacing : 0
        text: dropDown.displayText
        textFormat: Text.PlainText
        font: dropDown.font
        color: dropDown.palette.buttonText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    delegate: NameDelegate {
        required property string desc
        required property int index
        width: dropDown.width
        height: dropDown.rowHeight
        text: desc
        highlighted: dropDown.highlightedIndex === index
    }
}
