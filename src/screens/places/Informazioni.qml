import QtQuick
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The information tabs of one place: Info, Galleria and Video, with back, map and search.
BackgroundSkin {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic

    onVisibleChanged: if (!visible) logic.viewHidden()

    ActionBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: logic.title
        leftName: "btnBack"
        leftPicture: logic.btnBackPicture
        onLeftTapped: logic.btnBack_clickHandler()
    }
    // Swipes over the tab bar and around the tabs; a tab's view decides over its own content.
    swipes.directions: V.SwipeArea.Horizontal
    swipes.onSwiped: (dx, dy) => view.app.swipe(dx, dy)
    TabArea {
        id: tabs
        objectName: "tbbViewNav"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        container: logic
        app: view.app
    }
    // Sees every tap inside the selected tab beside the tab's own tap handlers. Off while a
    // tab hides the map button: its photo viewer or video is open, and its controls are its own.
    Item {
        anchors { fill: tabs; bottomMargin: Theme.dp(64) }
        TapHandler {
            enabled: logic.btnMappaVisible
            gesturePolicy: TapHandler.DragThreshold
            grabPermissions: PointerHandler.ApprovesTakeOverByAnything
            onTapped: logic.tabContent_clickHandler(logic.selectedIndex)
        }
    }
    PictureButton {
        objectName: "btnMappa"
        visible: logic.btnMappaVisible
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        picture: logic.btnMappaPicture
        onPressedDown: logic.btnMappa_pressHandler()
        Accessible.name: "Mappa"
        Accessible.role: Accessible.Button
    }
    PictureButton {
        objectName: "btnRicerca"
        visible: logic.btnRicercaVisible
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        picture: logic.btnRicercaPicture
        onPressedDown: logic.btnRicerca_pressHandler()
        Accessible.name: "Cerca comune"
        Accessible.role: Accessible.Button
    }

    // Last, so that it is completed first: the view is created, and announces its place, before
    // the selected tab builds its view.
    V.Informazioni { id: logic }
}
