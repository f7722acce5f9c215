import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The map home: layout and bindings only; V.BasicMapHomeView decides.
Item {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    readonly property var shown: logic.visibility
    readonly property var enabledMap: logic.enabledControls
    readonly property var pic: logic.pictures

    V.BasicMapHomeView { id: logic }

    ActionBar {
        id: actionBar
        objectName: "homeActionBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        z: 5
        title: logic.title
        leftName: "btnClose"
        leftPicture: logic.closeButtonIcon
        leftVisible: logic.closeButtonVisible
        decoration: view.pic.imgAction || ""
        onLeftTapped: logic.btnClose_clickHandler()
    }

    Item {
        id: content
        anchors { left: parent.left; right: parent.right; top: actionBar.bottom; bottom: parent.bottom }

        MapPane {
            id: myMap
            objectName: "myMap"
            anchors.fill: parent
            model: logic.map
            interactive: view.enabledMap.myMap
            onLoadedOnce: logic.myMap_loadHandler()
        }

        PictureButton {
            id: btnOptions
            objectName: "btnOptions"
            visible: view.shown.btnOptions
            enabledControl: view.enabledMap.btnOptions
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
            width: Theme.dp(76); height: Theme.dp(34)
            picture: view.pic.btnOptions || ""
            onPressedDown: logic.btnOptions_clickHandler()
        }
        PictureButton {
            objectName: "btnComune"
            visible: view.shown.btnComune
            enabledControl: view.enabledMap.btnComune
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: Theme.dp(34); height: Theme.dp(110)
            picture: view.pic.btnComune || ""
            onPressedDown: logic.btnComune_clickHandler()
        }
        PictureButton {
            objectName: "btnInfo"
            visible: view.shown.btnInfo
            enabledControl: view.enabledMap.btnInfo
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: Theme.dp(34); height: Theme.dp(110)
            picture: view.pic.btnInfo || ""
            onPressedDown: logic.btnInfo_clickHandler()
        }
        PictureButton {
            objectName: "imgMeteo"
            visible: view.shown.imgMeteo
            anchors { left: parent.left; top: parent.top; margins: Theme.dp(8) }
            width: Theme.dp(48); height: Theme.dp(48)
            picture: view.pic.imgMeteo || ""
            onTapped: logic.imgMeteo_clickHandler()
        }

        Column {
            id: zoomColumn
            anchors { right: parent.right; top: parent.top; margins: Theme.dp(8) }
            spacing: Theme.dp(6)
            PictureButton {
                objectName: "btnZoomIn"
                visible: view.shown.btnZoomIn
                enabledControl: view.enabledMap.btnZoomIn
                width: Theme.dp(44); height: Theme.dp(44)
                picture: view.pic.btnZoomIn || ""
                onTapped: logic.map.zoomIn()
            }
            PictureButton {
                objectName: "btnZoomOut"
                visible: view.shown.btnZoomOut
                enabledControl: view.enabledMap.btnZoomOut
                width: Theme.dp(44); height: Theme.dp(44)
                picture: view.pic.btnZoomOut || ""
                onTapped: logic.map.zoomOut()
            }
            PictureButton {
                objectName: "btnZoomToCurrentLocation"
                visible: view.shown.btnZoomToCurrentLocation
                enabledControl: view.enabledMap.btnZoomToCurrentLocation
                width: Theme.dp(44); height: Theme.dp(44)
                picture: view.pic.btnZoomToCurrentLocation || ""
            }
        }

        AlertIconRow {
            id: alertIcons
            objectName: "alertIcons"
            logic: logic
            anchors { horizontalCenter: parent.horizontalCenter; bottom: banner.top; bottomMargin: Theme.dp(8) }
            iconVisible: view.shown.btnIdrogeologico
            iconEnabled: view.enabledMap.btnIdrogeologico
        }

        PictureButton {
            objectName: "imgMenuRisorse"
            visible: view.shown.imgMenuRisorse
            anchors { left: parent.left; bottom: alertIcons.top; margins: Theme.dp(8) }
            width: Theme.dp(56); height: Theme.dp(56)
            picture: view.pic.imgMenuRisorse || ""
            onTapped: logic.imgMenuRisorse_clickHandler()
        }
        PictureButton {
            objectName: "imgMenuRischi"
            visible: view.shown.imgMenuRischi
            anchors { right: parent.right; bottom: alertIcons.top; margins: Theme.dp(8) }
            width: Theme.dp(56); height: Theme.dp(56)
            picture: view.pic.imgMenuRischi || ""
        }

        Image {
            id: banner
            objectName: "imgBannerBasso"
            visible: view.shown.imgBannerBasso
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: visible ? width * sourceSize.height / Math.max(1, sourceSize.width) : 0
            source: Theme.asset(view.pic.imgBannerBasso || "")
            fillMode: Image.PreserveAspectFit
        }

        StatusRow {
            objectName: "groupMessage"
            logic: logic
            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: Theme.dp(60) }
        }

        ResourcePanel {
            objectName: "groupSearchResource"
            logic: logic
            visible: view.shown.groupSearchResource
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: parent.height * 0.4
        }

        StartupPanel {
            objectName: "panelLogin"
            logic: logic
            anchors.fill: parent
        }

        AlertPanel {
            objectName: "ttbShowAllerta"
            logic: logic
            visible: view.shown.ttbShowAllerta
            anchors.fill: parent
        }
    }

    MessageBoxPopup { objectName: "titleWindow1"; box: logic.titleWindow1; parent: view }
    MessageBoxPopup { objectName: "titleWindow3"; box: logic.titleWindow3; parent: view }
}
