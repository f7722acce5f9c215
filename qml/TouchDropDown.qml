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
    popup.height: Theme.dp(44) * Math.min(6, count) + Theme.dp(4)
    Accessible.role: Accessible.ComboBox
    delegate: NameDelegate {
        required property string desc
        required property int index
        width: dropDown.width
        height: Theme.dp(44)
        text: desc
        highlighted: dropDown.highlightedIndex === index
    }
}
