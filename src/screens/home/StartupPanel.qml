pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The start-up panels: the welcome text and busy row while loading, the municipality
// drop-down when a choice is needed.
Item {
    id: root
    required property V.BasicMapHomeView logic
    visible: logic.visibility.panelLogin

    // The drop-down and its list are built when a choice is first wanted: a later start, with
    // its municipality chosen, never builds them. Kept once built, last in the panel's column.
    readonly property bool choosing: logic.visibility.ddListSelectComnune
    property Item chooser: null
    onChoosingChanged: buildChooser()
    Component.onCompleted: buildChooser()
    function buildChooser() {
        if (choosing && !chooser)
            chooser = chooserPart.createObject(column) as Item
    }

    Item {
        id: textPanel
        objectName: "bmpTxtArea"
        visible: root.logic.visibility.bmpTxtArea
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(22); topMargin: Theme.dp(40) }
        height: welcome.implicitHeight + Theme.dp(40)
        Rectangle { objectName: "bmpLogin"; anchors.fill: parent; radius: Theme.dp(10); color: Theme.panel }
        Label {
            id: welcome
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(20) }
            wrapMode: Text.Wrap
            color: Theme.panelText
            font.pixelSize: Theme.textBody
            textFormat: Text.StyledText
            text: "<b>Benvenuto in ALLODRA</b><br><br>L'app della Protezione Civile del tuo comune: "
                  + "livelli di allerta di oggi e di domani, aree di attesa, centri di comando, "
                  + "punti critici e zone a rischio, con la guida ai comportamenti da tenere in emergenza."
            Accessible.role: Accessible.StaticText
            Accessible.name: V.SpokenText.plain(text)
        }
    }

    Rectangle {
        id: loginPanel
        readonly property bool centred: root.logic.visibility.ddListSelectComnune
        anchors.horizontalCenter: parent.horizontalCenter
        y: centred ? (parent.height - height) / 2 : parent.height - height - Theme.dp(24)
        // Narrower while centred, so the side buttons of the map stay clear of it.
        width: parent.width - Theme.dp(centred ? 96 : 44)
        height: column.implicitHeight + Theme.dp(32)
        radius: Theme.dp(10)
        color: Theme.panel

        Column {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(16) }
            spacing: Theme.dp(12)

            Row {
                objectName: "groupLoading"
                visible: root.logic.visibility.groupLoading
                spacing: Theme.dp(10)
                anchors.horizontalCenter: parent.horizontalCenter
                BusySpinner {
                    objectName: "busyIndicator"
                    visible: root.logic.busyIndicatorVisible
                    running: visible
                    color: Theme.panelText
                    width: Theme.dp(36); height: Theme.dp(36)
                }
                Label {
                    objectName: "lblMsgReg"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.logic.lblMsgReg
                    color: Theme.panelText
                    font.pixelSize: Theme.textLarge
                }
            }
            Button {
                objectName: "btnEntra"
                visible: root.logic.visibility.btnEntra
                enabled: root.logic.btnEntraEnabled
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.dp(180)
                text: "ENTRA"
                font.bold: true
                Accessible.name: "Entra"
                Accessible.onPressAction: clicked()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing {}
                onClicked: root.logic.btnEntra_clickHandler()
            }
            Label {
                visible: root.logic.visibility.ddListSelectComnune
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Scegli il tuo comune"
                color: Theme.panelText
                font.pixelSize: Theme.textEmphasis
                font.bold: true
            }
            Component {
                id: chooserPart
                TouchDropDown {
                    id: ddListSelectComnune
                    objectName: "ddListSelectComnune"
                    Accessible.name: "Scegli il tuo comune"
                    visible: root.logic.visibility.ddListSelectComnune
                    width: column.width
                    currentIndex: -1
                    model: root.logic.municipalities.arrComuni
                    // On a slow network the list comes late: the box says so, in full contrast.
                    placeholder: count > 0 ? "Seleziona un comune" : "Caricamento dei comuni..."
                    // A new list selects nothing until the user picks.
                    Connections {
                        target: root.logic.municipalities
                        function onArrComuniChanged() { ddListSelectComnune.currentIndex = -1 }
                    }
                    Component.onCompleted: root.logic.municipalities.ddListSelectComnune_creationCompleteHandler()
                    onActivated: (index) => root.logic.municipalities.ddListSelectComnune_valueCommitHandler(index)
                }
            }
        }
    }
}
