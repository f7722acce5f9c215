import QtQuick
import Allodra.Ui

// The seven alert icons of the map.
Row {
    id: row
    property var logic
    property bool iconVisible: true
    property bool iconEnabled: true
    readonly property var types: ["Idrogeologico", "Idraulico", "Temporali", "Vento", "Neve", "Ghiaccio", "Mareggiate"]
    spacing: Theme.dp(4)
    visible: iconVisible

    Repeater {
        model: row.types
        PictureButton {
            required property string modelData
            objectName: "btn" + modelData
            enabledControl: row.iconEnabled
            width: Theme.dp(42); height: Theme.dp(42)
            picture: "assets/Alerts/" + modelData + "_0.png"
        }
    }
}
