import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The place details: photo, description and, by kind, the address with the route button or
// the web site; a tap on the photo opens it full-size.
BackgroundSkin {
    id: view
    objectName: "InfoView"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.InfoView { id: logic }

    readonly property bool placeShown: logic.placeState !== "Base"
    readonly property real side: Theme.dp(40) // room for the map and search buttons

    // Swipes over the whole page, its list and taps included; the open viewer keeps its drags.
    swipes.directions: V.SwipeArea.Horizontal
    swipes.active: !logic.groupPhotoVisible
    Connections {
        target: view.swipes
        function onSwiped(dx: int, dy: int) { view.app.swipe(dx, dy) }
    }

    Flickable {
        id: page
        // A failed or missing place shows its notice instead of empty boxes.
        visible: view.placeShown && logic.content.notice === ""
        anchors { fill: parent; leftMargin: view.side; rightMargin: view.side; topMargin: Theme.dp(12) }
        contentHeight: column.height + Theme.dp(24)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: page.width
            spacing: Theme.dp(12)

            Item {
                width: parent.width
                height: Math.round(width * 0.62)
                MyImage {
                    id: photo
                    objectName: logic.controlNames[0]
                    anchors.fill: parent
                    source: logic.photoSource
                    onStatusChanged: {
                        if (status === Image.Ready)
                            logic.photo_completeHandler()
                        else if (status === Image.Error)
                            logic.photo_errorHandler()
                    }
                    Accessible.name: "Foto del luogo"
                    Accessible.role: Accessible.Button
                    // Taps are handlers, not mouse areas, so that the information tabs see them too.
                    TapHandler { onTapped: logic.ShowPhotoViewr(logic.foto, photo.naturalSize) }
                }
                BusyIndicator {
                    objectName: logic.controlNames[1]
                    anchors.centerIn: parent
                    visible: logic.busyIndicatorVisible || logic.content.busy
                    running: visible
                    palette.dark: Theme.busyIndicator
                    Accessible.name: "Caricamento della foto"
                }
                Label {
                    objectName: "txtNoPhoto"
                    anchors.centerIn: parent
                    visible: logic.txtNoPhotoVisible
                    text: "Foto non disponibile"
                    color: "white"
                    font.pixelSize: Theme.textLarge
                    font.italic: true
                    Accessible.name: text
                    Accessible.role: Accessible.StaticText
                }
            }

            Rectangle {
                width: parent.width
                height: description.implicitHeight + Theme.dp(24)
                radius: Theme.dp(6)
                color: Theme.card
                Text {
                    id: description
                    objectName: logic.controlNames[2]
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12) }
                    text: logic.descrizione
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

            CaptionedCard {
                id: addressCard
                visible: logic.controlNames[3] !== ""
                width: parent.width
                height: Math.min(addressText.implicitHeight, Theme.dp(84)) + Theme.dp(36)
                caption: "Indirizzo"
                ScrollView {
                    anchors { left: parent.left; right: parent.right; top: addressCard.captionLabel.bottom; bottom: parent.bottom
                              leftMargin: Theme.dp(8); rightMargin: Theme.dp(8); bottomMargin: Theme.dp(4) }
                    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                    TextArea {
                        id: addressText
                        objectName: logic.controlNames[3]
                        readOnly: true
                        wrapMode: TextEdit.Wrap
                        text: logic.indirizzo
                        color: Theme.cardText
                        font.pixelSize: Theme.textBody
                        background: null
                        Accessible.name: "Indirizzo: " + text
                        Accessible.role: Accessible.EditableText
                    }
                }
            }

            Rectangle {
                objectName: logic.controlNames[4]
                visible: logic.controlNames[4] !== "" && logic.btnSearchRouteVisible
                anchors.horizontalCenter: parent.horizontalCenter
                width: routeRow.implicitWidth + Theme.dp(32)
                height: Theme.dp(48)
                radius: height / 2
                color: routeTap.pressed ? Theme.accentPressed : Theme.accent
                Accessible.name: "Calcola il percorso"
                Accessible.role: Accessible.Button
                Row {
                    id: routeRow
                    anchors.centerIn: parent
                    spacing: Theme.dp(8)
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.dp(30); height: Theme.dp(30)
                        source: Theme.asset(logic.routePicture)
                        fillMode: Image.PreserveAspectFit
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Calcola il percorso"
                        color: "white"
                        font.pixelSize: Theme.textLarge
                        font.bold: true
                    }
                }
                TapHandler {
                    id: routeTap
                    onTapped: logic.btnSearchRoute_clickHandler()
                }
            }

            // What became of the route asked above: it waits for a position fix.
            Row {
                objectName: "routeStatus"
                visible: logic.controlNames[4] !== "" && logic.btnSearchRouteVisible && logic.route !== null
                         && logic.route.status !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.dp(8)
                Accessible.role: Accessible.StaticText
                Accessible.name: logic.route ? logic.route.status : ""
                BusyIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.dp(28); height: Theme.dp(28)
                    visible: running
                    running: logic.route !== null && logic.route.waiting
                    palette.dark: "white"
                    Accessible.ignored: true
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, column.width - Theme.dp(36))
                    text: logic.route ? logic.route.status : ""
                    color: logic.route !== null && logic.route.waiting ? Theme.panelText : Theme.errorText
                    font.pixelSize: Theme.textBody
                    font.bold: true
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
            }

            CaptionedCard {
                id: siteCard
                visible: logic.sito !== ""
                width: parent.width
                height: siteText.implicitHeight + Theme.dp(36)
                caption: "Sito internet"
                MyLabel {
                    id: siteText
                    objectName: "txtSitoInternet"
                    anchors { left: parent.left; right: parent.right; top: siteCard.captionLabel.bottom; margins: Theme.dp(12); topMargin: Theme.dp(2) }
                    text: logic.sito
                    elide: Text.ElideRight
                    color: Theme.cardLink
                    font.underline: true
                    font.pixelSize: Theme.textBody
                    Accessible.name: "Sito internet: " + text
                    Accessible.role: Accessible.Link
                    TapHandler { onTapped: logic.txtSitoInternet_clickHandler() }
                }
            }
        }
    }

    ContentNotice {
        anchors.centerIn: parent
        fetch: logic.content
        visible: view.placeShown && shownText !== "" && !fetch.busy && !logic.groupPhotoVisible
    }

    // The full-size viewer is built the first time a photo is opened, then kept.
    Loader {
        id: overlayLoader
        anchors.fill: parent
        visible: logic.groupPhotoVisible
        readonly property PhotoOverlay overlay: item as PhotoOverlay
        onVisibleChanged: {
            if (visible && status === Loader.Null)
                setSource(Qt.resolvedUrl("PhotoOverlay.qml"), { viewer: logic.photoView, closePicture: logic.closePicture })
        }
        Binding { target: overlayLoader.overlay; property: "viewer"; value: logic.photoView; when: overlayLoader.overlay !== null }
        Connections {
            target: overlayLoader.overlay
            function onCloseTapped() { logic.imgCloseViewPhoto_clickHandler() }
        }
    }
}
