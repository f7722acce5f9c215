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

        PictureButton {
            id: btnOptions
            objectName: "btnOptions"
            Accessible.name: "Comunicazioni"
            visible: logic.visibility.btnOptions
            enabledControl: logic.enabledControls.btnOptions
            anchors { top: parent.top; horizontalCenter: parent.horizontalCenter }
            width: Theme.dp(76); height: Theme.dp(34)
            picture: logic.homePictures.btnOptions
            onPressedDown: logic.btnOptions_clickHandler()
        }
        PictureButton {
            objectName: "btnComune"
            Accessible.name: "Cerca comune"
            visible: logic.visibility.btnComune
            enabledControl: logic.enabledControls.btnComune
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: Theme.dp(34); height: Theme.dp(110)
            picture: logic.homePictures.btnComune
            onPressedDown: logic.btnComune_clickHandler()
        }
        PictureButton {
            objectName: "btnInfo"
            Accessible.name: "Informazioni sul comune"
            visible: logic.visibility.btnInfo
            enabledControl: logic.enabledControls.btnInfo
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: Theme.dp(34); height: Theme.dp(110)
            picture: logic.homePictures.btnInfo
            onPressedDown: logic.btnInfo_clickHandler()
        }
        Button {
            objectName: "btnSicuro"
            visible: logic.visibility.btnOptions
            enabled: logic.enabledControls.btnOptions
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
            onClicked: logic.btnSicuro_clickHandler()
            FocusRing {}
        }
        PictureButton {
            objectName: "imgMeteo"
            Accessible.name: "Previsioni meteo"
            visible: logic.visibility.imgMeteo
            anchors { left: parent.left; top: parent.top; margins: Theme.dp(8) }
            width: Theme.dp(48); height: Theme.dp(48)
            picture: logic.homePictures.imgMeteo
            onTapped: logic.imgMeteo_clickHandler()
        }

        Column {
            id: zoomColumn
            anchors { right: parent.right; top: parent.top; margins: Theme.dp(8) }
            spacing: Theme.dp(6)
            PictureButton {
                objectName: "btnZoomIn"
                Accessible.name: "Ingrandisci la mappa"
                visible: logic.visibility.btnZoomIn
                enabledControl: logic.enabledControls.btnZoomIn
                width: Theme.dp(44); height: Theme.dp(44)
                picture: logic.homePictures.btnZoomIn
                onTapped: logic.location.btnZoomIn_clickHandler()
            }
            PictureButton {
                objectName: "btnZoomOut"
                Accessible.name: "Riduci la mappa"
                visible: logic.visibility.btnZoomOut
                enabledControl: logic.enabledControls.btnZoomOut
                width: Theme.dp(44); height: Theme.dp(44)
                picture: logic.homePictures.btnZoomOut
                onTapped: logic.location.btnZoomOut_clickHandler()
            }
            PictureButton {
                objectName: "btnZoomToCurrentLocation"
                Accessible.name: "La mia posizione"
                visible: logic.visibility.btnZoomToCurrentLocation && logic.location.positionButtonShown
                enabledControl: logic.enabledControls.btnZoomToCurrentLocation
                width: Theme.dp(44); height: Theme.dp(44)
                picture: logic.homePictures.btnZoomToCurrentLocation
                onTapped: logic.location.zoomToCurrentLocation_clickHandler()
            }
        }

        AlertIconRow {
            id: alertIcons
            objectName: "alertIcons"
            logic: logic
            anchors { horizontalCenter: parent.horizontalCenter; bottom: banner.top; bottomMargin: Theme.dp(8) }
            iconVisible: logic.visibility.btnIdrogeologico
            iconEnabled: logic.enabledControls.btnIdrogeologico
        }
        Rectangle {
            objectName: "lblSafetyLine"
            visible: logic.safetyLine !== "" && logic.visibility.btnIdrogeologico
            anchors { left: parent.left; right: parent.right; bottom: alertIcons.top; margins: Theme.dp(8); leftMargin: Theme.dp(60); rightMargin: Theme.dp(60) }
            height: safetyText.implicitHeight + Theme.dp(10)
            radius: Theme.dp(6)
            color: Theme.safetyWarning
            Accessible.role: Accessible.Button
            Accessible.name: logic.safetyLine
            Accessible.onPressAction: logic.btnSicuro_clickHandler()
            activeFocusOnTab: visible
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    event.accepted = true
                    logic.btnSicuro_clickHandler()
                }
            }
            FocusRing {}
            Label {
                id: safetyText
                anchors { fill: parent; margins: Theme.dp(5) }
                text: logic.safetyLine
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.pixelSize: Theme.textSmall
                font.bold: true
            }
            TapHandler { onTapped: logic.btnSicuro_clickHandler() }
        }

        PictureButton {
            objectName: "imgMenuRisorse"
            Accessible.name: "Menu delle risorse"
            visible: logic.visibility.imgMenuRisorse
            anchors { left: parent.left; bottom: alertIcons.top; margins: Theme.dp(8) }
            width: Theme.dp(56); height: Theme.dp(56)
            picture: logic.homePictures.imgMenuRisorse
            onTapped: logic.imgMenuRisorse_clickHandler()
        }
        PictureButton {
            id: imgMenuRischi
            objectName: "imgMenuRischi"
            Accessible.name: "Menu dei rischi"
            visible: logic.visibility.imgMenuRischi
            anchors { right: parent.right; bottom: alertIcons.top; margins: Theme.dp(8) }
            width: Theme.dp(56); height: Theme.dp(56)
            picture: logic.homePictures.imgMenuRischi
            onTapped: groupRischi.toggle()
        }
        HomeRisks {
            id: groupRischi
            objectName: "groupRischi"
            logic: logic
            visible: logic.visibility.groupRischi && menuScale > 0
            anchors { right: imgMenuRischi.right; bottom: imgMenuRischi.top; bottomMargin: Theme.dp(6) }
        }

        Image {
            id: banner
            objectName: "imgBannerBasso"
            visible: logic.visibility.imgBannerBasso
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: visible ? width * sourceSize.height / Math.max(1, sourceSize.width) : 0
            source: Theme.asset(logic.homePictures.imgBannerBasso)
            fillMode: Image.PreserveAspectFit
        }

        StatusRow {
            id: statusRow
            objectName: "groupMessage"
            logic: logic
            anchors { left: parent.left; right: parent.right; top: parent.top
                      topMargin: logic.visibility.groupSearchResource ? parent.height * 0.4 + Theme.dp(6) : Theme.dp(60) }
            z: 2
        }

        MapQueryNotice {
            objectName: "groupRiskQuery"
            anchors { left: parent.left; right: parent.right; margins: Theme.dp(8)
                      top: statusRow.visible ? statusRow.bottom : statusRow.top; topMargin: Theme.dp(6) }
            z: 2
            loading: logic.risks.loadingText
            failure: logic.risks.queryFailure
            closable: true
            onRetry: logic.risks.riprova()
            onDismiss: logic.risks.dismissFailure()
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
            logic: logic
            anchors.fill: parent
        }

        Loader {
            visible: logic.visibility.ttbShowAllerta
            active: logic.visibility.ttbShowAllerta || status === Loader.Ready
            anchors.fill: parent
            Component.onCompleted: setSource(Qt.resolvedUrl("HomeAlerts.qml"), { objectName: "ttbShowAllerta", logic: view.logic })
        }
    }

    MessageBoxPopup { objectName: "titleWindow1"; box: logic.titleWindow1; parent: view }
    MessageBoxPopup { objectName: "titleWindow3"; box: logic.titleWindow3; parent: view }
}
