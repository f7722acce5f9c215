import QtQuick
import QtQuick.Controls
import Allodra.Ui

// A share button with a text label, on the accent colour.
Button {
    id: button
    height: Math.max(Theme.dp(40), implicitHeight)
    font.pixelSize: Theme.textNote
    font.bold: true
    palette.button: Theme.accent
    palette.buttonText: "white"
    Accessible.role: Accessible.Button
}
