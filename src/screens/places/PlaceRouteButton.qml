import QtQuick
import Allodra.Ui
import Allodra.Views as V

// The route button and, below it, what became of the route asked: it waits for a position
// fix, or the fix did not come. The busy indicator is built only while the route waits.
Column {
    id: section
    required property V.InfoView logic
    readonly property V.PlaceRoute route: logic.route

    spacing: Theme.dp(12)

    Rectangle {
        objectName: section.logic.routeName
        anchors.horizontalCenter: parent.horizontalCenter
        width: routeRow.implicitWidth + Theme.dp(32)
        height: Theme.dp(48)
        radius: height / 2
        color: routeTap.pressed ? Theme.accentPressed : Theme.accent
        Accessible.name: "Calcola il percorso"
        Accessible.role: Accessible.Button
        Row {
            id: routeRow
            anchors.centerIn: parent
            spacing: Theme.dp(8)
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.dp(30); height: Theme.dp(30)
                source: Theme.asset(section.logic.routePicture)
                fillMode: Image.PreserveAspectFit
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Calcola il percorso"
                color: "white"
                font.pixelSize: Theme.textLarge
                font.bold: true
            }
        }
        TapHandler {
            id: routeTap
            onTapped: section.logic.btnSearchRoute_clickHandler()
        }
    }

    Row {
        objectName: "routeStatus"
        visible: section.route !== null && section.route.status !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.dp(8)
        Accessible.role: Accessible.StaticText
        Accessible.name: section.route ? section.route.status : ""
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: section.route !== null && section.route.waiting
            visible: active
            sourceComponent: BusySpinner {
                width: Theme.dp(28); height: Theme.dp(28)
                running: true
                color: "white"
                Accessible.ignored: true
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, section.width - Theme.dp(36))
            text: section.route ? section.route.status : ""
            color: section.route !== null && section.route.waiting ? Theme.panelText : Theme.errorText
            font.pixelSize: Theme.textBody
            font.bold: true
            wrapMode: Text.WordWrap
            Accessible.ignored: true
        }
    }
}
