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

    // Builds a part of the page from its file when it is first wanted.
    function build(part: Loader, file: string) {
        if (part.status === Loader.Null)
            part.setSource(Qt.resolvedUrl(file), { logic: view.logic })
    }

    // Swipes over the whole page, its list and taps included; the open viewer keeps its drags.
    swipes.directions: V.SwipeArea.Horizontal
    swipes.active: !logic.groupPhotoVisible
    swipes.onSwiped: (dx, dy) => view.app.swipe(dx, dy)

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
                    objectName: logic.photoName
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
                // Built only while the photo or the place is loading.
                Loader {
                    objectName: logic.busyName
                    anchors.centerIn: parent
                    active: logic.busyIndicatorVisible || logic.content.busy
                    visible: active
                    sourceComponent: BusyIndicator {
                        running: true
                        palette.dark: Theme.busyIndicator
                        Accessible.name: "Caricamento della foto"
                    }
                }
                Text {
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
                    objectName: logic.textName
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

            // Only the kinds with an address build its card, the route's only where it shows,
            // the web site's only where there is one; each is kept once built.
            Loader {
                id: addressPart
                readonly property bool wanted: logic.addressName !== ""
                visible: wanted
                width: parent.width
                onWantedChanged: if (wanted) view.build(addressPart, "PlaceAddressCard.qml")
            }
            Loader {
                id: routePart
                readonly property bool wanted: logic.routeName !== "" && logic.btnSearchRouteVisible
                visible: wanted
                width: parent.width
                onWantedChanged: if (wanted) view.build(routePart, "PlaceRouteButton.qml")
            }
            Loader {
                id: sitePart
                readonly property bool wanted: logic.sito !== ""
                visible: wanted
                width: parent.width
                onWantedChanged: if (wanted) view.build(sitePart, "PlaceSiteCard.qml")
            }
        }
    }

    // The notice of a failed or missing place, built the first time there is one.
    Loader {
        id: noticePart
        readonly property bool wanted: view.placeShown && (logic.content.failed || logic.content.missing)
        anchors.centerIn: parent
        width: Math.min(parent.width - Theme.dp(32), Theme.dp(320)) // the notice's own width
        visible: wanted && !logic.content.busy && !logic.groupPhotoVisible
        onWantedChanged: if (wanted && status === Loader.Null) setSource(Qt.resolvedUrl("ContentNotice.qml"), { fetch: logic.content })
    }

    // The full-size viewer is built the first time a photo is opened, then kept.
    // Its viewer and close button are tied when it loads: nothing of it waits idle before.
    Loader {
        anchors.fill: parent
        visible: logic.groupPhotoVisible
        onVisibleChanged: {
            if (visible && status === Loader.Null)
                setSource(Qt.resolvedUrl("PhotoOverlay.qml"), { viewer: logic.photoView, closePicture: logic.closePicture })
        }
        onLoaded: {
            const overlay = item as PhotoOverlay
            overlay.viewer = Qt.binding(() => logic.photoView)
            overlay.closeTapped.connect(logic.imgCloseViewPhoto_clickHandler)
        }
    }
}
