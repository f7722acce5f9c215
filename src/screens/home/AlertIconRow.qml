pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The seven alert icons of the map: today's levels, as the home view computes them, and a line
// under them when the levels are not known or are not the latest.
Column {
    id: column
    required property V.BasicMapHomeView logic
    property bool iconVisible: true
    property bool iconEnabled: true
    readonly property V.HomeAlerts alerts: logic.alerts
    spacing: Theme.dp(4)
    visible: iconVisible

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.dp(4)

        Repeater {
            model: ListModel {
                ListElement { control: "btnIdrogeologico" }
                ListElement { control: "btnIdraulico" }
                ListElement { control: "btnTemporali" }
                ListElement { control: "btnVento" }
                ListElement { control: "btnNeve" }
                ListElement { control: "btnGhiaccio" }
                ListElement { control: "btnMareggiate" }
            }
            PictureButton {
                required property string control
                objectName: control
                enabledControl: column.iconEnabled
                width: Theme.dp(42); height: Theme.dp(42)
                picture: column.alerts.alertIcons[control] || ""
                Accessible.name: column.alerts.alertNames[control] || ""
                Accessible.description: "Apre i livelli di allerta di oggi e di domani"
                onTapped: column.logic.btnAllerta_clickHandler()
            }
        }
    }

    Rectangle {
        objectName: "groupDataBollettino"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: column.alerts.bulletinDay !== ""
        width: dayLabel.implicitWidth + Theme.dp(14)
        height: dayLabel.implicitHeight + Theme.dp(6)
        radius: height / 2
        color: Theme.dayBadge
        Label {
            id: dayLabel
            objectName: "lblDataBollettino"
            anchors.centerIn: parent
            text: column.alerts.bulletinDay
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Theme.textSmall
            color: Theme.dayBadgeText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Rectangle {
        objectName: "groupAvvisoIcone"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: column.alerts.bulletinNotice !== ""
        width: noticeLabel.implicitWidth + Theme.dp(14)
        height: noticeLabel.implicitHeight + Theme.dp(6)
        radius: height / 2
        color: column.alerts.bulletinAvailable ? Theme.noticeOnMap : Theme.noticeUnknownOnMap
        border.color: column.alerts.bulletinAvailable ? Theme.noticeBorder : Theme.noticeUnknownBorder
        Label {
            id: noticeLabel
            objectName: "lblAvvisoIcone"
            anchors.centerIn: parent
            text: column.alerts.bulletinNotice
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Theme.textCaption
            color: Theme.noticeText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
