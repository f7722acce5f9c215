import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Allodra.Views as V
import Allodra.Ui

// The emergency page's notification card: the "Notifiche" switch and what it does, when the
// last alert arrived, and the delivery test with each step's result.
Rectangle {
    id: panel
    property alias app: logic.app
    readonly property alias logic: logic
    objectName: "notificationPanel"
    implicitHeight: column.implicitHeight + Theme.dp(20)
    radius: Theme.dp(8)
    color: Theme.panelTranslucent
    V.NotificationSettings { id: logic }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(10) }
        spacing: Theme.dp(8)

        Switch {
            id: swNotifiche
            objectName: "swNotifiche"
            Layout.fillWidth: true
            text: "Notifiche"
            checked: logic.notificationsOn
            font.pixelSize: Theme.textEmphasis
            font.bold: true
            palette.dark: Theme.switchOn
            Accessible.role: Accessible.CheckBox
            Accessible.name: "Notifiche, " + (checked ? "attive" : "disattivate")
            onToggled: {
                logic.notificationsOn = checked
                checked = Qt.binding(() => logic.notificationsOn)
            }
            contentItem: Label {
                leftPadding: swNotifiche.indicator.width + swNotifiche.spacing
                text: swNotifiche.text
                font: swNotifiche.font
                color: "white"
                verticalAlignment: Text.AlignVCenter
            }
            FocusRing {}
        }
        Label {
            objectName: "lblNotificheSpiegazione"
            Layout.fillWidth: true
            text: logic.switchText
            color: "white"
            font.pixelSize: Theme.textSmall
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Label {
            objectName: "lblUltimaAllerta"
            Layout.fillWidth: true
            text: logic.lastAlertText
            color: Theme.panelSecondaryText
            font.pixelSize: Theme.textSmall
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: btnProva
            objectName: "btnProvaNotifiche"
            Layout.fillWidth: true
            text: logic.testRunning ? "Prova in corso..." : "Prova le notifiche"
            enabled: !logic.testRunning
            Accessible.role: Accessible.Button
            Accessible.name: "Prova le notifiche"
            onClicked: logic.startTest()
            FocusRing {}
        }
        Repeater {
            model: logic.testLines
            Label {
                required property string modelData
                Layout.fillWidth: true
                text: (modelData.startsWith("Non riuscito") ? "\u2717 " : "\u2713 ") + modelData
                color: modelData.startsWith("Non riuscito") ? Theme.checkFailedText : Theme.checkPassedText
                font.pixelSize: Theme.textSmall
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData
            }
        }
        Label {
            objectName: "lblEsitoProva"
            Layout.fillWidth: true
            visible: text !== ""
            text: logic.testResult
            color: logic.testPassed ? Theme.checkPassedText : Theme.checkFailedText
            font.pixelSize: Theme.textNote
            font.bold: true
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
