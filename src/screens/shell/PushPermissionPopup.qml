import QtQuick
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

    background: Rectangle { radius: Theme.dp(24); color: "#F7F7FA" }
    Overlay.modal: Rectangle { color: "#99000000" }

    contentItem: ColumnLayout {
        spacing: Theme.dp(14)
        Accessible.role: Accessible.Dialog
        Accessible.name: popup.prompt ? popup.prompt.title : ""
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: Theme.dp(40); height: Theme.dp(40); radius: width / 2
            color: "#DCE6F5"
            Label { anchors.centerIn: parent; text: "\u{1F514}"; font.pixelSize: Theme.dp(20) }
        }
        Label {
            Layout.fillWidth: true
            text: popup.prompt ? popup.prompt.title : ""
            color: "#1B1B1F"
            font.pixelSize: Theme.dp(19)
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            Layout.fillWidth: true
            text: popup.prompt ? popup.prompt.text : ""
            color: "#45464F"
            font.pixelSize: Theme.dp(14)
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
        background: Rectangle { radius: height / 2; color: button.pressed ? "#D5DDEC" : "#E6EBF4" }
        contentItem: Label {
            text: button.text
            color: "#2F5AA8"
            font.pixelSize: Theme.dp(16)
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
