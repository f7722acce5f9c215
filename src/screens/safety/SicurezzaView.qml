pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// "Sono al sicuro?": one card for the position and for each saved place.
BackgroundSkin {
    id: view
    objectName: "SicurezzaView"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.SicurezzaView { id: logic }

    function levelColour(level: int): color {
        return level >= 3 ? Theme.levelRed : level === 2 ? Theme.levelOrange : level === 1 ? Theme.levelYellow : level === 0 ? Theme.levelGreen : Theme.levelUnknown
    }

    ActionBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        z: 2
        title: logic.title
        leftName: "btnBack"
        leftPicture: logic.btnBackPicture
        onLeftTapped: logic.btnBack_clickHandler()
    }

    Label {
        id: note
        objectName: "lblNote"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: Theme.dp(10) }
        visible: logic.note !== ""
        text: logic.note
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.panelText
        font.pixelSize: Theme.textSmall
        Accessible.name: text
        Accessible.role: Accessible.StaticText
    }

    ListView {
        id: list
        objectName: "listSicurezza"
        anchors { left: parent.left; right: parent.right; top: note.visible ? note.bottom : bar.bottom; bottom: addHere.top
                  margins: Theme.dp(10) }
        clip: true
        spacing: Theme.dp(10)
        model: logic.rows
        Accessible.name: "Luoghi e loro sicurezza"
        Accessible.role: Accessible.List
        delegate: Rectangle {
            id: card
            required property int index
            required property string name
            required property string municipality
            required property string oggi
            required property string domani
            required property string zones
            required property string nearest
            required property string status
            required property int level
            required property bool busy
            required property bool failed
            required property bool removable
            required property bool hasNearest
            required property string spoken
            objectName: "rigaSicurezza" + index
            width: list.width
            height: column.implicitHeight + Theme.dp(20)
            radius: Theme.dp(8)
            color: Theme.panel
            Accessible.role: Accessible.ListItem
            Accessible.name: spoken

            Rectangle {
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: Theme.dp(8)
                radius: Theme.dp(4)
                color: view.levelColour(card.level)
            }
            Column {
                id: column
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(10); leftMargin: Theme.dp(18) }
                spacing: Theme.dp(4)
                Row {
                    spacing: Theme.dp(8)
                    Label {
                        text: card.name
                        textFormat: Text.PlainText
                        color: Theme.panelText
                        font.pixelSize: Theme.textEmphasis
                        font.bold: true
                    }
                    BusySpinner {
                        visible: card.busy
                        running: card.busy
                        width: Theme.dp(20); height: Theme.dp(20)
                        Accessible.name: "Verifica in corso"
                        Accessible.role: Accessible.Indicator
                    }
                }
                Repeater {
                    model: [card.municipality, card.oggi, card.domani, card.zones]
                    delegate: Label {
                        required property string modelData
                        visible: modelData !== ""
                        width: column.width
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Theme.panelText
                        font.pixelSize: Theme.textNote
                    }
                }
                Label {
                    objectName: "lblAreaAttesa" + card.index
                    visible: card.nearest !== ""
                    width: column.width
                    text: card.nearest
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: card.hasNearest ? Theme.panelHighlight : Theme.panelText
                    font.pixelSize: Theme.textNote
                    font.underline: card.hasNearest
                    Accessible.role: Accessible.Link
                    Accessible.name: text
                    Accessible.onPressAction: logic.btnAreaAttesa_clickHandler(card.index)
                    TapHandler { enabled: card.hasNearest; onTapped: logic.btnAreaAttesa_clickHandler(card.index) }
                    activeFocusOnTab: card.hasNearest
                    Keys.onPressed: (event) => {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                            event.accepted = true
                            logic.btnAreaAttesa_clickHandler(card.index)
                        }
                    }
                    FocusRing {}
                }
                Label {
                    objectName: "lblStato" + card.index
                    width: column.width
                    text: card.status
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: card.failed ? Theme.panelErrorText : Theme.panelMutedText
                    font.pixelSize: Theme.textCaption
                }
                TextField {
                    id: renameField
                    objectName: "txtNomeLuogo" + card.index
                    visible: false
                    width: column.width
                    maximumLength: 40
                    placeholderText: "Nome del luogo"
                    Accessible.name: "Nuovo nome del luogo " + card.name
                    onAccepted: {
                        if (logic.btnRinomina_clickHandler(card.index, text))
                            visible = false
                    }
                    Keys.onEscapePressed: visible = false
                }
                Row {
                    spacing: Theme.dp(8)
                    Button {
                        objectName: "btnRiprova" + card.index
                        visible: card.failed
                        text: "Riprova"
                        Accessible.name: "Riprova la verifica di " + card.name
                        onClicked: logic.btnRiprova_clickHandler(card.index)
                        FocusRing {}
                    }
                    Button {
                        objectName: "btnRinomina" + card.index
                        visible: card.removable && !renameField.visible
                        text: "Rinomina"
                        Accessible.name: "Rinomina il luogo " + card.name
                        onClicked: {
                            renameField.text = card.name
                            renameField.visible = true
                            renameField.forceActiveFocus()
                        }
                        FocusRing {}
                    }
                    Button {
                        objectName: "btnRimuovi" + card.index
                        visible: card.removable
                        text: "Rimuovi"
                        Accessible.name: "Rimuovi il luogo " + card.name
                        onClicked: logic.btnRimuovi_clickHandler(card.index)
                        FocusRing {}
                    }
                }
            }
        }
    }

    Button {
        id: addHere
        objectName: "btnAggiungiQui"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.dp(10) }
        enabled: logic.canAddHere
        text: logic.addHereText
        Accessible.name: text
        onClicked: logic.btnAggiungiQui_clickHandler()
        // The place's name is in the text: it wraps rather than lose its end.
        contentItem: Label {
            text: addHere.text
            font: addHere.font
            color: addHere.palette.buttonText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        FocusRing {}
    }
}
