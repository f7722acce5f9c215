pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The municipality search screen: the current municipality, the drop-down that changes it
// and the municipality's civil-protection card.
BackgroundSkin {
    id: view
    objectName: "Ricerche"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.Ricerche { id: logic }

    readonly property real side: Theme.dp(40) // room for the two arrows
    readonly property bool cardShown: logic.currentState === "Base" && logic.groupInfoComuneVisible

    ActionBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: logic.title
        leftName: "btnBack"
        leftPicture: logic.btnBackPicture
        onLeftTapped: logic.btnBack_clickHandler()
    }
    // Swipes over the whole screen, its card, links and list included.
    swipes.directions: V.SwipeArea.Horizontal
    Connections {
        target: view.swipes
        function onSwiped(dx: int, dy: int) { logic.swipeHandler(dx, dy) }
    }

    Rectangle {
        id: chooser
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: Theme.dp(10); leftMargin: view.side; rightMargin: view.side }
        height: chooserColumn.implicitHeight + Theme.dp(24)
        radius: Theme.dp(8)
        color: Theme.panel
        Column {
            id: chooserColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12) }
            spacing: Theme.dp(8)
            Label {
                objectName: "currentComune"
                width: parent.width
                text: logic.currentComune
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.panelText
                font.pixelSize: Theme.textLarge
                font.bold: true
                Accessible.name: text
                Accessible.role: Accessible.StaticText
            }
            TouchDropDown {
                id: ddListComuni
                objectName: "ddListComuni"
                width: parent.width
                model: logic.listaComuni
                currentIndex: logic.selectedIndex
                Accessible.name: "Scegli il comune"
                // The tap that opens the list.
                Connections {
                    target: ddListComuni.popup
                    function onAboutToShow() { logic.ddListComuni_clickHandler() }
                }
                onActivated: (index) => {
                    if (index === logic.selectedIndex)
                        return
                    logic.ddListComuni_changingHandler()
                    logic.ddListComuni_valueCommitHandler(index)
                }
            }
        }
    }

    BusySpinner {
        objectName: "busyIndicator"
        anchors { horizontalCenter: parent.horizontalCenter; top: chooser.bottom; topMargin: Theme.dp(60) }
        z: 1
        visible: logic.busyIndicatorVisible || logic.content.busy
        running: visible
        color: Theme.busyIndicator
        width: Theme.dp(48); height: Theme.dp(48)
        Accessible.name: "Caricamento della scheda del comune"
        Accessible.role: Accessible.Animation
    }

    Flickable {
        id: groupInfoComune
        objectName: "groupInfoComune"
        visible: view.cardShown
        anchors { left: parent.left; right: parent.right; top: chooser.bottom; bottom: parent.bottom
                  leftMargin: view.side; rightMargin: view.side; topMargin: Theme.dp(10) }
        contentHeight: card.height + Theme.dp(16)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: card
            width: groupInfoComune.width
            spacing: Theme.dp(10)

            Item {
                width: parent.width
                height: Theme.dp(130)
                MyImage {
                    id: imgComune
                    objectName: "imgComune"
                    anchors.fill: parent
                    source: logic.imgComune
                    onStatusChanged: if (status === Image.Ready || status === Image.Error) logic.imgComune_completeHandler()
                    Accessible.name: "Stemma del comune"
                    Accessible.role: Accessible.Graphic
                }
                Label {
                    objectName: "txtNoLogo"
                    anchors.centerIn: parent
                    visible: !logic.hasLogo
                    text: "Stemma non disponibile"
                    color: "white"
                    font.pixelSize: Theme.textBody
                    font.italic: true
                    Accessible.name: text
                    Accessible.role: Accessible.StaticText
                }
            }

            CaptionedCard {
                id: descCard
                width: parent.width
                height: description.implicitHeight + Theme.dp(40)
                caption: "Protezione civile"
                Text {
                    id: description
                    objectName: "txtDescProtezioneCivile"
                    anchors { left: parent.left; right: parent.right; top: descCard.captionLabel.bottom; margins: Theme.dp(12); topMargin: Theme.dp(2) }
                    text: logic.txtDescProtezioneCivile
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    color: Theme.cardText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBody
                    lineHeight: 1.15
                    Accessible.name: V.SpokenText.plain(text)
                    Accessible.role: Accessible.StaticText
                }
            }

            Rectangle {
                width: parent.width
                height: fieldsColumn.implicitHeight + Theme.dp(16)
                radius: Theme.dp(6)
                color: Theme.card
                Column {
                    id: fieldsColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12); topMargin: Theme.dp(8) }
                    spacing: Theme.dp(8)
                    Repeater {
                        model: logic.fields
                        delegate: Column {
                            id: pair
                            required property string name
                            required property string caption
                            required property string value
                            required property bool tappable
                            width: fieldsColumn.width
                            spacing: Theme.dp(1)
                            Label {
                                text: pair.caption
                                color: Theme.accent
                                font.pixelSize: Theme.textCaption
                                font.bold: true
                            }
                            MyLabel {
                                objectName: pair.name
                                width: parent.width
                                text: pair.value
                                wrapMode: Text.Wrap
                                color: pair.tappable ? Theme.cardLink : Theme.cardText
                                font.underline: pair.tappable
                                font.pixelSize: Theme.textBody
                                Accessible.name: pair.caption + ": " + pair.value
                                Accessible.role: pair.tappable ? Accessible.Link : Accessible.StaticText
                                Accessible.onPressAction: logic.field_clickHandler(pair.name)
                                TapHandler {
                                    enabled: pair.tappable
                                    onTapped: logic.field_clickHandler(pair.name)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ContentNotice {
        anchors { horizontalCenter: parent.horizontalCenter; top: chooser.bottom; topMargin: Theme.dp(40) }
        z: 1
        fetch: logic.content
        visible: logic.currentState === "Base" && !logic.groupInfoComuneVisible && shownText !== "" && !fetch.busy
    }

    PictureButton {
        objectName: "btnInfo"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        z: 2
        picture: logic.btnInfoPicture
        Accessible.name: "Informazioni"
        onPressedDown: logic.btnInfo_clickHandler()
    }
    PictureButton {
        objectName: "btnMappa"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: Theme.dp(34); height: Theme.dp(110)
        z: 2
        picture: logic.btnMappaPicture
        Accessible.name: "Mappa"
        onPressedDown: logic.btnMappa_clickHandler()
    }
}
