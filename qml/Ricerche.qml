import QtQuick
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The municipality search screen.
BackgroundSkin {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.Ricerche { id: logic }

    ActionBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        z: 2 // above the swipe area, which would take its presses
        title: logic.title
        leftName: "btnBack"
        leftPicture: logic.btnBackPicture
        onLeftTapped: logic.btnBack_clickHandler()
    }
    SwipeArea {
        anchors.fill: parent
        onSwiped: (dx, dy) => logic.swipeHandler(dx, dy)
    }
    PictureButton {
        objectName: "btnInfo"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        picture: logic.btnInfoPicture
        Accessible.name: "Informazioni"
        onPressedDown: logic.btnInfo_clickHandler()
    }
    PictureButton {
        objectName: "btnMappa"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        picture: logic.btnMappaPicture
        Accessible.name: "Mappa"
        onPressedDown: logic.btnMappa_clickHandler()
    }
}
