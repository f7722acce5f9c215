import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The information tabs of one place.
BackgroundSkin {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.Informazioni { id: logic }

    ActionBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        z: 2 // above the swipe area, which would take its presses
        title: logic.title
        leftName: "btnBack"
        leftPicture: logic.pictures.btnBack || ""
        onLeftTapped: logic.btnBack_clickHandler()
    }
    SwipeArea {
        anchors.fill: parent
        onSwiped: (dx, dy) => logic.swipeHandler(dx, dy)
    }
    TabArea {
        objectName: "tbbInfoNav"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        container: logic
        app: view.app
        icons: ["assets/low-res/legend.png", "assets/low-res/layers.png", "assets/low-res/rescuers.png"]
    }
    PictureButton {
        objectName: "btnMappa"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        picture: logic.pictures.btnMappa || ""
        onPressedDown: logic.btnMappa_clickHandler()
    }
    PictureButton {
        objectName: "btnRicerca"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        picture: logic.pictures.btnRicerca || ""
        onPressedDown: logic.btnRicerca_clickHandler()
    }
}
