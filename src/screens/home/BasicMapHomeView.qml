pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The map home: layout and bindings only; V.BasicMapHomeView decides.
Item {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic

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
        decoration: logic.homePictures.imgAction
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
            interactive: logic.enabledControls.myMap
            onLoadedOnce: logic.myMap_loadHandler()
            onLongPressed: (latitude, longitude) => logic.myMap_longPressHandler(latitude, longitude)
        }

        // The first home is the map and the panels; the controls over the map and the status row
        // are built after it, piece by piece between the start's events, long before the splash
        // has gone. Each keeps its place in the tree: the reading and Tab order, the stacking.
        BuiltLater {
            objectName: "homeControls"
            anchors.fill: parent
            part: Component {
                Item {
                    anchors.fill: parent
                    PictureButton {
                        id: btnOptions
                        objectName: "btnOptions"
                        Accessible.name: "Comunicazioni"
                        visible: view.logic.visibility.btnOptions
                        enabledControl: view.logic.enabledControls.btnOptions
                        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
                        width: Theme.dp(76); height: Theme.dp(34)
                        picture: view.logic.homePictures.btnOptions
                        onPressedDown: view.logic.btnOptions_clickHandler()
                    }
                    PictureButton {
                        objectName: "btnComune"
                        Accessible.name: "Cerca comune"
                        visible: view.logic.visibility.btnComune
                        enabledControl: view.logic.enabledControls.btnComune
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: Theme.dp(34); height: Theme.dp(110)
                        picture: view.logic.homePictures.btnComune
                        onPressedDown: view.logic.btnComune_clickHandler()
                    }
                    PictureButton {
                        objectName: "btnInfo"
                        Accessible.name: "Informazioni sul comune"
                        visible: view.logic.visibility.btnInfo
                        enabledControl: view.logic.enabledControls.btnInfo
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: Theme.dp(34); height: Theme.dp(110)
                        picture: view.logic.homePictures.btnInfo
                        onPressedDown: view.logic.btnInfo_clickHandler()
                    }
                    Button {
                        objectName: "btnSicuro"
                        visible: view.logic.visibility.btnOptions
                        enabled: view.logic.enabledControls.btnOptions
                        opacity: enabled ? 1 : 0.5
                        anchors { horizontalCenter: parent.horizontalCenter; top: btnOptions.bottom; topMargin: Theme.dp(6) }
                        text: "Sono al sicuro?"
                        palette.button: Theme.accent
                        palette.buttonText: Theme.accentText
                        font.pixelSize: Theme.textBody
                        font.bold: true
                        Accessible.name: "Sono al sicuro? I miei luoghi, le zone a rischio e l'area di attesa più vicina"
                        // A screen reader's press reaches a Controls button only through this.
                        Accessible.onPressAction: clicked()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: view.logic.btnSicuro_clickHandler()
                        FocusRing {}
                    }
                    PictureButton {
                        objectName: "imgMeteo"
                        Accessible.name: "Previsioni meteo"
                        visible: view.logic.visibility.imgMeteo
                        anchors { left: parent.left; top: parent.top; margins: Theme.dp(8) }
                        width: Theme.dp(48); height: Theme.dp(48)
                        picture: view.logic.homePictures.imgMeteo
                        onTapped: view.logic.imgMeteo_clickHandler()
                    }

                    Column {
                        id: zoomColumn
                        anchors { right: parent.right; top: parent.top; margins: Theme.dp(8) }
                        spacing: Theme.dp(6)
                        PictureButton {
                            objectName: "btnZoomIn"
                            Accessible.name: "Ingrandisci la mappa"
                            visible: view.logic.visibility.btnZoomIn
                            enabledControl: view.logic.enabledControls.btnZoomIn
                            width: Theme.dp(44); height: Theme.dp(44)
                            picture: view.logic.homePictures.btnZoomIn
                            onTapped: view.logic.location.btnZoomIn_clickHandler()
                        }
                        PictureButton {
                            objectName: "btnZoomOut"
                            Accessible.name: "Riduci la mappa"
                            visible: view.logic.visibility.btnZoomOut
                            enabledControl: view.logic.enabledControls.btnZoomOut
                            width: Theme.dp(44); height: Theme.dp(44)
                            picture: view.logic.homePictures.btnZoomOut
                            onTapped: view.logic.location.btnZoomOut_clickHandler()
                        }
                        PictureButton {
                            objectName: "btnZoomToCurrentLocation"
                            Accessible.name: "La mia posizione"
                            visible: view.logic.visibility.btnZoomToCurrentLocation && view.logic.location.positionButtonShown
                            enabledControl: view.logic.enabledControls.btnZoomToCurrentLocation
                            width: Theme.dp(44); height: Theme.dp(44)
                            picture: view.logic.homePictures.btnZoomToCurrentLocation
                            onTapped: view.logic.location.zoomToCurrentLocation_clickHandler()
                        }
                    }

                    AlertIconRow {
                        id: alertIcons
                        objectName: "alertIcons"
                        logic: view.logic
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: banner.top; bottomMargin: Theme.dp(8) }
                        iconVisible: view.logic.visibility.btnIdrogeologico
                        iconEnabled: view.logic.enabledControls.btnIdrogeologico
                    }
                    Rectangle {
                        objectName: "lblSafetyLine"
                        visible: view.logic.safetyLine !== "" && view.logic.visibility.btnIdrogeologico
                        anchors { left: parent.left; right: parent.right; bottom: alertIcons.top; margins: Theme.dp(8); leftMargin: Theme.dp(60); rightMargin: Theme.dp(60) }
                        height: safetyText.implicitHeight + Theme.dp(10)
                        radius: Theme.dp(6)
                        color: Theme.safetyWarning
                        Accessible.role: Accessible.Button
                        Accessible.name: view.logic.safetyLine
                        Accessible.onPressAction: view.logic.btnSicuro_clickHandler()
                        activeFocusOnTab: visible
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                                event.accepted = true
                                view.logic.btnSicuro_clickHandler()
                            }
                        }
                        FocusRing {}
                        Label {
                            id: safetyText
                            anchors { fill: parent; margins: Theme.dp(5) }
                            text: view.logic.safetyLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: "white"
                            font.pixelSize: Theme.textSmall
                            font.bold: true
                        }
                        TapHandler { onTapped: view.logic.btnSicuro_clickHandler() }
                    }

                    PictureButton {
                        objectName: "imgMenuRisorse"
                        Accessible.name: "Menu delle risorse"
                        visible: view.logic.visibility.imgMenuRisorse
                        anchors { left: parent.left; bottom: alertIcons.top; margins: Theme.dp(8) }
                        width: Theme.dp(56); height: Theme.dp(56)
                        picture: view.logic.homePictures.imgMenuRisorse
                        onTapped: view.logic.imgMenuRisorse_clickHandler()
                    }
                    PictureButton {
                        id: imgMenuRischi
                        objectName: "imgMenuRischi"
                        Accessible.name: "Menu dei rischi"
                        visible: view.logic.visibility.imgMenuRischi
                        anchors { right: parent.right; bottom: alertIcons.top; margins: Theme.dp(8) }
                        width: Theme.dp(56); height: Theme.dp(56)
                        picture: view.logic.homePictures.imgMenuRischi
                        onTapped: groupRischi.toggle()
                    }
                    HomeRisks {
                        id: groupRischi
                        objectName: "groupRischi"
                        logic: view.logic
                        visible: view.logic.visibility.groupRischi && menuScale > 0
                        anchors { right: imgMenuRischi.right; bottom: imgMenuRischi.top; bottomMargin: Theme.dp(6) }
                    }

                    Image {
                        id: banner
                        objectName: "imgBannerBasso"
                        visible: view.logic.visibility.imgBannerBasso
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: visible ? width * sourceSize.height / Math.max(1, sourceSize.width) : 0
                        source: Theme.asset(view.logic.homePictures.imgBannerBasso)
                        fillMode: Image.PreserveAspectFit
                    }
                }
            }
        }
        BuiltLater {
            objectName: "homeStatus"
            anchors.fill: parent
            z: 2
            part: Component {
                Item {
                    anchors.fill: parent
                    StatusRow {
                        id: statusRow
                        objectName: "groupMessage"
                        logic: view.logic
                        anchors { left: parent.left; right: parent.right; top: parent.top
                                  topMargin: view.logic.visibility.groupSearchResource ? parent.height * 0.4 + Theme.dp(6) : Theme.dp(60) }
                    }

                    MapQueryNotice {
                        objectName: "groupRiskQuery"
                        anchors { left: parent.left; right: parent.right; margins: Theme.dp(8)
                                  top: statusRow.visible ? statusRow.bottom : statusRow.top; topMargin: Theme.dp(6) }
                        loading: view.logic.risks.loadingText
                        failure: view.logic.risks.queryFailure
                        closable: true
                        onRetry: view.logic.risks.riprova()
                        onDismiss: view.logic.risks.dismissFailure()
                    }
                }
            }
        }

        // The panels hidden at start are built when first shown, and kept.
        Loader {
            visible: logic.visibility.groupSearchResource
            active: logic.visibility.groupSearchResource || status === Loader.Ready
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: Math.max(parent.height * 0.4, implicitHeight)
            Component.onCompleted: setSource(Qt.resolvedUrl("HomeResources.qml"), { objectName: "groupSearchResource", logic: view.logic })
        }

        StartupPanel {
            objectName: "panelLogin"
            logic: view.logic
            anchors.fill: parent
        }

        Loader {
            visible: logic.visibility.ttbShowAllerta
            active: logic.visibility.ttbShowAllerta || status === Loader.Ready
            anchors.fill: parent
            Component.onCompleted: setSource(Qt.resolvedUrl("HomeAlerts.qml"), { objectName: "ttbShowAllerta", logic: view.logic })
        }
    }

    BuiltLater {
        objectName: "homeBoxes"
        part: Component {
            Item {
                MessageBoxPopup { objectName: "titleWindow1"; box: view.logic.titleWindow1; parent: view }
                MessageBoxPopup { objectName: "titleWindow3"; box: view.logic.titleWindow3; parent: view }
            }
        }
    }
}
