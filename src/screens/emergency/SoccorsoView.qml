import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The emergency page: one large call control, the position in large figures, then the
// device's characteristics.
BackgroundSkin {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    objectName: "SoccorsoView"
    V.SoccorsoView { id: logic }

    readonly property bool positionKnown: logic.lblLat !== "" && logic.lblLong !== ""

    Flickable {
        anchors.fill: parent
        // Only down: long texts wrap instead of widening the page.
        contentWidth: width
        contentHeight: column.implicitHeight + Theme.dp(24)
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(16) }
            spacing: Theme.dp(14)

            Label {
                Layout.fillWidth: true
                text: "SOCCORSO"
                color: "white"
                font.pixelSize: Theme.textHeadingLarge
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
            }

            // The call control: the whole red band is the button.
            AbstractButton {
                id: imgSkype
                objectName: "imgSkype"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(Theme.dp(132), implicitContentHeight + Theme.dp(24))
                enabled: logic.callEnabled
                opacity: enabled ? 1 : 0.45
                Accessible.role: Accessible.Button
                Accessible.name: enabled ? "Chiama il numero di emergenza " + logic.emergencyNumber
                                         : "Numero di emergenza non disponibile"
                onClicked: logic.imgSkype_clickHandler()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                background: Rectangle {
                    radius: Theme.dp(18)
                    color: imgSkype.pressed ? Theme.emergencyPressed : Theme.emergency
                    border.color: "white"
                    border.width: Theme.dp(3)
                    FocusRing { control: imgSkype }
                }
                contentItem: RowLayout {
                    spacing: Theme.dp(14)
                    Image {
                        Layout.leftMargin: Theme.dp(14)
                        Layout.preferredWidth: Theme.dp(84)
                        Layout.preferredHeight: Theme.dp(84)
                        source: Theme.asset("assets/low-res/call.png")
                        fillMode: Image.PreserveAspectFit
                        smooth: true
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Theme.dp(2)
                        Label {
                            Layout.fillWidth: true
                            text: "CHIAMA IL SOCCORSO"
                            color: "white"
                            font.pixelSize: Theme.textDisplay
                            font.bold: true
                            wrapMode: Text.WordWrap
                        }
                        Label {
                            Layout.fillWidth: true
                            text: logic.callEnabled ? logic.emergencyNumber : "Numero non disponibile"
                            color: "white"
                            font.pixelSize: Theme.textHeading
                            // A number is not broken across lines: it shrinks to fit.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.textBody
                        }
                    }
                }
            }

            // The position, readable at a glance.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: positionColumn.implicitHeight + Theme.dp(24)
                radius: Theme.dp(12)
                color: Theme.panel

                ColumnLayout {
                    id: positionColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12) }
                    spacing: Theme.dp(6)

                    Label {
                        text: "LA TUA POSIZIONE"
                        color: Theme.panelText
                        font.pixelSize: Theme.textBody
                        font.bold: true
                    }
                    GridLayout {
                        columns: 2
                        columnSpacing: Theme.dp(12)
                        rowSpacing: Theme.dp(2)
                        visible: view.positionKnown
                        Label { text: "Latitudine"; color: Theme.panelText; font.pixelSize: Theme.textBody }
                        Label {
                            objectName: "lblLat"
                            text: logic.lblLat
                            color: "white"
                            font.pixelSize: Theme.textDisplayLarge
                            font.bold: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Latitudine " + logic.lblLat
                        }
                        Label { text: "Longitudine"; color: Theme.panelText; font.pixelSize: Theme.textBody }
                        Label {
                            objectName: "lblLong"
                            text: logic.lblLong
                            color: "white"
                            font.pixelSize: Theme.textDisplayLarge
                            font.bold: true
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Longitudine " + logic.lblLong
                        }
                    }
                    // An old position may be far from where the person is now.
                    Label {
                        objectName: "lblPositionAge"
                        Layout.fillWidth: true
                        visible: view.positionKnown && logic.positionAge !== ""
                        text: logic.positionOld ? logic.positionAge + " (posizione vecchia)" : logic.positionAge
                        color: logic.positionOld ? Theme.panelHighlight : Theme.panelText
                        font.pixelSize: Theme.textLarge
                        font.bold: logic.positionOld
                        wrapMode: Text.WordWrap
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !view.positionKnown && !logic.searching
                        text: logic.imgGpsEnabled ? "Posizione non ancora nota: tocca il pulsante qui sotto."
                                                  : "Posizione non disponibile su questo dispositivo."
                        color: Theme.panelText
                        font.pixelSize: Theme.textEmphasis
                        wrapMode: Text.WordWrap
                    }
                    // The search started by the button below, and what became of it.
                    RowLayout {
                        objectName: "searchState"
                        Layout.fillWidth: true
                        visible: logic.searchText !== ""
                        spacing: Theme.dp(10)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: logic.searchText
                        BusySpinner {
                            Layout.preferredWidth: Theme.dp(32)
                            Layout.preferredHeight: Theme.dp(32)
                            visible: logic.searching
                            running: logic.searching
                            Accessible.ignored: true
                        }
                        Label {
                            Layout.fillWidth: true
                            text: logic.searchText
                            color: logic.searching ? "white" : Theme.panelHighlight
                            font.pixelSize: Theme.textEmphasis
                            font.bold: true
                            wrapMode: Text.WordWrap
                            Accessible.ignored: true
                        }
                    }
                    AbstractButton {
                        id: imgGps
                        objectName: "imgGps"
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.max(Theme.dp(56), implicitContentHeight + Theme.dp(12))
                        enabled: logic.imgGpsEnabled
                        opacity: enabled ? 1 : 0.45
                        Accessible.role: Accessible.Button
                        Accessible.name: !enabled ? "Rilevamento della posizione non disponibile"
                                                  : logic.searching ? "Rileva la mia posizione, ricerca in corso"
                                                                    : "Rileva la mia posizione"
                        onClicked: logic.imgGps_clickHandler()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        background: Rectangle {
                            radius: Theme.dp(10)
                            color: imgGps.pressed ? Theme.actionBarPressed : Theme.actionBar
                            border.color: Theme.actionBarButtonBorder
                            FocusRing { control: imgGps }
                        }
                        contentItem: RowLayout {
                            spacing: Theme.dp(10)
                            Image {
                                Layout.leftMargin: Theme.dp(8)
                                Layout.preferredWidth: Theme.dp(40)
                                Layout.preferredHeight: Theme.dp(40)
                                source: Theme.asset("assets/low-res/gps.png")
                                fillMode: Image.PreserveAspectFit
                            }
                            Label {
                                Layout.fillWidth: true
                                text: imgGps.enabled ? "RILEVA LA MIA POSIZIONE" : "GPS NON PRESENTE"
                                color: "white"
                                font.pixelSize: Theme.textEmphasis
                                font.bold: true
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
            }

            NotificationPanel { Layout.fillWidth: true; app: view.app }

            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Caratteristiche del dispositivo"
                color: "white"
                font.pixelSize: Theme.textBody
                font.bold: true
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: deviceGrid.implicitHeight + Theme.dp(16)
                radius: Theme.dp(8)
                color: Theme.panelTranslucent
                GridLayout {
                    id: deviceGrid
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(8) }
                    columns: 2
                    columnSpacing: Theme.dp(10)
                    rowSpacing: Theme.dp(3)
                    DeviceRow { objectName: "lblOperativeSystem"; caption: "Sistema operativo"; value: logic.lblOperativeSystem }
                    DeviceRow { objectName: "lblCpu"; caption: "Processore"; value: logic.lblCpu }
                    DeviceRow { objectName: "lblManufact"; caption: "Produttore"; value: logic.lblManufact }
                    DeviceRow { objectName: "lblDPI"; caption: "Densità (dpi)"; value: logic.lblDPI }
                    DeviceRow { objectName: "lblPixelAspectRatio"; caption: "Proporzioni dei pixel"; value: logic.lblPixelAspectRatio }
                    DeviceRow { objectName: "lblScreenResolutionX"; caption: "Larghezza schermo (pixel)"; value: logic.lblScreenResolutionX }
                    DeviceRow { objectName: "lblScreenResolutionY"; caption: "Altezza schermo (pixel)"; value: logic.lblScreenResolutionY }
                    DeviceRow { objectName: "lblTouchscreenType"; caption: "Schermo tattile"; value: logic.lblTouchscreenType }
                    DeviceRow { objectName: "lblVersion"; caption: "Versione della piattaforma"; value: logic.lblVersion }
                }
            }
        }
    }

    // Neither the call handler nor the dialler opened the call: the number, large enough to
    // read while dialling it by hand on another phone.
    Rectangle {
        id: dialBox
        objectName: "dialBox"
        anchors.fill: parent
        visible: logic.dialBoxShown
        color: Theme.dialBoxDim
        // The page behind takes no taps while the box is up.
        MouseArea { anchors.fill: parent }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.86
            implicitHeight: dialColumn.implicitHeight + Theme.dp(32)
            radius: Theme.dp(16)
            color: "white"
            border.color: Theme.emergency
            border.width: Theme.dp(4)
            Accessible.role: Accessible.Dialog
            Accessible.name: "Chiamata non riuscita"

            ColumnLayout {
                id: dialColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(16) }
                spacing: Theme.dp(12)
                Label {
                    Layout.fillWidth: true
                    text: "Chiamata non riuscita"
                    color: Theme.emergency
                    font.pixelSize: Theme.textHeadingLarge
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                Label {
                    Layout.fillWidth: true
                    text: "Questo dispositivo non ha potuto avviare la chiamata. Componi a mano il numero di emergenza:"
                    color: Theme.dialBoxText
                    font.pixelSize: Theme.textEmphasis
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                Label {
                    objectName: "lblDialNumber"
                    Layout.fillWidth: true
                    text: logic.emergencyNumber
                    color: "black"
                    font.pixelSize: Theme.textDialNumber
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.dp(24)
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Numero di emergenza " + logic.emergencyNumber
                }
                Button {
                    objectName: "btnCloseDialBox"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Theme.dp(160)
                    Layout.preferredHeight: Theme.dp(52)
                    text: "Chiudi"
                    font.pixelSize: Theme.textTitle
                    Accessible.role: Accessible.Button
                    Accessible.name: "Chiudi il messaggio"
                    onClicked: logic.dialBox_closeHandler()
                }
            }
        }
    }

    component DeviceRow: Label {
        property string caption
        property string value
        Layout.columnSpan: 2
        Layout.fillWidth: true
        text: caption + ": " + value
        color: "white"
        font.pixelSize: Theme.textSmall
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
