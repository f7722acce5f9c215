pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Ui

// The seven alert icons of the map: today's levels, as the home view computes them.
Row {
    id: row
    property var logic
    property bool iconVisible: true
    property bool iconEnabled: true
    readonly property var icons: logic.alertPanel.alertIcons
    readonly property var names: ["btnIdrogeologico", "btnIdraulico", "btnTemporali", "btnVento", "btnNeve",
                                  "btnGhiaccio", "btnMareggiate"]
    spacing: Theme.dp(4)
    visible: iconVisible

    Repeater {
        model: row.names
        PictureButton {
            required property string modelData
            objectName: modelData
            enabledControl: row.iconEnabled
            width: Theme.dp(42); height: Theme.dp(42)
            picture: row.icons[modelData] || ""
            onTapped: row.logic.btnAllerta_clickHandler()
        }
    }
}
