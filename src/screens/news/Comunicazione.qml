import QtQuick
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The communication screen: guide, news and emergency tabs.
BackgroundSkin {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.Comunicazione { id: logic }

    ActionBar {
        id: bar
        objectName: "comunicazioneActionBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: logic.title
        leftName: "btnBack"
        leftPicture: logic.btnBackPicture
        decoration: logic.imgActionPicture
        onLeftTapped: logic.btnBack_clickHandler()
    }
    // A swipe up anywhere inside, its tabs included, returns to the map; a page that can still
    // scroll keeps the drag.
    swipes.directions: V.SwipeArea.Up
    Connections {
        target: view.swipes
        function onSwiped(dx: int, dy: int) { logic.swipeHandler(dx, dy) }
    }
    TabArea {
        objectName: "tbbViewNav"
        visible: logic.tabNavigatorVisible
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        container: logic
        app: view.app
        PictureButton {
            objectName: "btnReturnHome"
            visible: logic.btnReturnHomeVisible
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.dp(logic.btnReturnHomeBottom) }
            width: Theme.dp(76); height: Theme.dp(34)
            picture: logic.btnReturnHomePicture
            Accessible.name: "Torna alla mappa"
            onPressedDown: logic.goTransitionMappa()
        }
    }
}
