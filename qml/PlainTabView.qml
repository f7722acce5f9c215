import QtQuick
import QtQuick.Controls
import Allodra.Core
import Allodra.Views
import Allodra.Ui
import Allodra.Skins

// A tab's first view with its title; the screens that fill it come later.
BackgroundSkin {
    id: view
    property Allodra app
    property ViewStack navigator
    property string payload
    property string title

    Label {
        anchors.centerIn: parent
        text: view.title
        color: "white"
        font.pixelSize: Theme.textHeadingLarge
        font.bold: true
    }
}
