pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The seven alert icons of the map: today's levels, as the home view computes them.
Row {
    id: row
    required property V.BasicMapHomeView logic
    property bool iconVisible: true
    property bool iconEnabled: true
    spacing: Theme.dp(4)
    visible: iconVisible

    Repeater {
        model: ListModel {
            ListElement { control: "btnIdrogeologico"; risk: "idrogeologica" }
            ListElement { control: "btnIdraulico"; risk: "idraulica" }
            ListElement { control: "btnTemporali"; risk: "temporali" }
            ListElement { control: "btnVento"; risk: "vento" }
            ListElement { control: "btnNeve"; risk: "neve" }
            ListElement { control: "btnGhiaccio"; risk: "ghiaccio" }
            ListElement { control: "btnMareggiate"; risk: "mareggiate" }
        }
        PictureButton {
            required property string control
            required property string risk
            objectName: control
            enabledControl: row.iconEnabled
            width: Theme.dp(42); height: Theme.dp(42)
            picture: row.logic.alertPanel.alertIcons[control] || ""
            Accessible.name: "Allerta " + risk
            onTapped: row.logic.btnAllerta_clickHandler()
        }
    }
}
