import QtQuick
import Allodra.MapView
import Allodra.Ui

// The map area of the home view. Reports `loaded` once its base layer has answered.
MapView {
    id: map
    signal loadedOnce()
    property bool reported: false
    background: Theme.mapLand
    onLoaded: {
        if (reported)
            return
        reported = true
        loadedOnce()
    }
}
