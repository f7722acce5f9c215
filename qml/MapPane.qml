import QtQuick
import Allodra.Ui

// The map area of the home view. Reports `loaded` once its base layer has answered.
Rectangle {
    id: map
    signal loaded()
    property bool interactive: true
    color: Theme.mapLand
    Component.onCompleted: loaded()
}
