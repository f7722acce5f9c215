import QtQuick
import QtQuick.Shapes
import QtQuick.Controls
import QtQuick.Layouts
import Allodra.Core
import Allodra.Ui

// The question whether the app may send notifications, drawn like the system's permission
// prompt of a phone: a white card over the dimmed app, two plain text buttons.
Popup {
    id: popup
    property PushPermissionPrompt prompt
    objectName: "pushPermissionPopup"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - Theme.dp(48) : Theme.dp(320), Theme.dp(360))
    modal: true
    dim: true
    closePolicy: Popup.NoAutoClose
    visible: prompt !== null && prompt.open
    padding: Theme.dp(22)

    background: Rectangle { radius: Theme.dp(24); color: Theme.prompt }
    Overlay.modal: Rectangle { color: Theme.modalDim }

    contentItem: ColumnLayout {
        spacing: Theme.dp(14)
        Accessible.role: Accessible.Dialog
        Accessible.name: popup.prompt ? popup.prompt.title : ""
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: Theme.dp(40); height: Theme.dp(40); radius: width / 2
            color: Theme.promptIconDisc
            // A drawn bell: the emoji is a missing-glyph box on many desktops. The title says it all.
            Shape {
                anchors.centerIn: parent
                width: Theme.dp(20); height: Theme.dp(20)
                Accessible.ignored: true
                ShapePath {
                    scale: Qt.size(Theme.dp(1), Theme.dp(1))
                    fillColor: Theme.actionBar
                    strokeColor: "transparent"
                    PathSvg { path: "M10 2 C6 2 4.5 5 4.5 9 L4.5 13 L2.5 15.5 L17.5 15.5 L15.5 13 L15.5 9 C15.5 5 14 2 10 2 Z M8 16.5 A2 2 0 0 0 12 16.5 Z" }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: popup.prompt ? popup.prompt.title : ""
            color: Theme.promptTitle
            font.pixelSize: Theme.textDialogTitle
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.fillWidth: true
            text: popup.prompt ? popup.prompt.text : ""
            color: Theme.promptText
            font.pixelSize: Theme.textNote
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        PromptButton {
            objectName: "btnConsenti"
            text: "Consenti"
            onClicked: popup.prompt.allow()
        }
        PromptButton {
            objectName: "btnNonConsentire"
            text: "Non consentire"
            onClicked: popup.prompt.deny()
        }
    }

    component PromptButton: AbstractButton {
        id: button
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.dp(48)
        Accessible.role: Accessible.Button
        Accessible.name: text
        background: Rectangle { radius: height / 2; color: button.pressed ? Theme.promptButtonPressed : Theme.promptButton }
        contentItem: Label {
            text: button.text
            color: Theme.promptButtonText
            font.pixelSize: Theme.textLarge
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
