pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The civil-protection guide: six sections that open in place, and the page of each entry.
BackgroundSkin {
    id: view
    objectName: "GuidaView"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.GuidaView { id: logic }

    readonly property string shownState: logic.currentState
    readonly property bool listShown: !shownState.startsWith("ShowInfo")
    // A page that could not come shows its notice instead.
    readonly property bool pageFailed: logic.content.failed

    // The guide hears its swipe up before the communication screen: it forgets its page first.
    swipes.directions: V.SwipeArea.Up
    swipes.onSwiped: (dx, dy) => logic.swipeHandler(dx, dy)

    Flickable {
        id: list
        objectName: "guidaList"
        visible: view.listShown
        // Placed by bindings on the view, not anchors: anchors take hold only once the whole
        // view is complete, and the headers built before would lay their texts out at each
        // width on the way.
        x: Theme.dp(10); y: Theme.dp(10)
        width: view.width - 2 * x; height: view.height - 2 * y
        contentHeight: sections.height + Theme.dp(60) // clear of the return-home button
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        // The headers are plain rectangles: one tap area under them all finds the header
        // pressed. The open section's rows lie above it and take their own taps.
        MouseArea {
            id: headerTaps
            width: sections.width
            height: sections.height
            property string pressedName
            readonly property string downName: pressed ? pressedName : ""
            function headerAt(y: real): string {
                for (let i = 0; i < sections.headers.length; ++i) {
                    const header = sections.headers[i]
                    if (y >= header.y && y < header.y + header.height)
                        return header.objectName
                }
                return ""
            }
            onPressed: (mouse) => pressedName = headerAt(mouse.y)
            onClicked: (mouse) => {
                if (pressedName !== "" && headerAt(mouse.y) === pressedName)
                    logic.header_clickHandler(pressedName)
            }
        }

        Column {
            id: sections
            width: list.width
            spacing: Theme.dp(8)
            // The six headers written out, not repeated from a model: built with the list, without
            // a delegate model and its objects. Their names are the ones the guide's logic knows.
            readonly property list<Item> headers: [h0, h1, h2, h3, h4, h5]
            readonly property int openRow: logic.headers.openRow

            GuidaHeader { id: h0; objectName: "openColseAllerta"; caption: "Stati di allerta"; width: sections.width
                          open: sections.openRow === 0; pressed: headerTaps.downName === objectName
                          onPressAction: logic.header_clickHandler(objectName) }
            GuidaHeader { id: h1; objectName: "openColseElementiDelPiano"; caption: "Elementi del piano di emergenza"; width: sections.width
                          open: sections.openRow === 1; pressed: headerTaps.downName === objectName
                          onPressAction: logic.header_clickHandler(objectName) }
            GuidaHeader { id: h2; objectName: "openColseZoneARischioAllagamento"; caption: "Zone a rischio allagamento"; width: sections.width
                          open: sections.openRow === 2; pressed: headerTaps.downName === objectName
                          onPressAction: logic.header_clickHandler(objectName) }
            GuidaHeader { id: h3; objectName: "openColseZoneARischioFrana"; caption: "Zone a rischio frana"; width: sections.width
                          open: sections.openRow === 3; pressed: headerTaps.downName === objectName
                          onPressAction: logic.header_clickHandler(objectName) }
            GuidaHeader { id: h4; objectName: "openColseRischioSismico"; caption: "Rischio sismico"; width: sections.width
                          open: sections.openRow === 4; pressed: headerTaps.downName === objectName
                          onPressAction: logic.header_clickHandler(objectName) }
            GuidaHeader { id: h5; objectName: "openColseGuidaUsoApp"; caption: "Come si usa l'app"; width: sections.width
                          open: sections.openRow === 5; pressed: headerTaps.downName === objectName
                          onPressAction: logic.header_clickHandler(objectName) }
            // Three sections open in place, one at a time: the open one's rows or picture are
            // built when it opens, dropped when it closes, and shown right under its header.
            V.GuidaBodySlot {
                id: bodySlot
                readonly property int openRow: logic.headers.openRow
                after: openRow >= 0 && openRow < sections.headers.length ? sections.headers[openRow] : null
                // Hidden while empty, it takes no room; 6 under its header, where sections are 8 apart.
                visible: body.item !== null
                width: parent.width
                height: body.height - Theme.dp(2)
                Loader {
                    id: body
                    y: -Theme.dp(2)
                    width: parent.width
                    readonly property string section: bodySlot.after ? bodySlot.after.objectName : ""
                    function load() {
                        if (section === "openColseGuidaUsoApp")
                            setSource(Qt.resolvedUrl("GuidaAppPicture.qml"), { logic: logic })
                        else if (section === "openColseAllerta")
                            setSource(Qt.resolvedUrl("GuidaEntryGroup.qml"),
                                      { logic: logic, entries: logic.alertEntries, objectName: "groupStatiDiAllerta" })
                        else if (section === "openColseElementiDelPiano")
                            setSource(Qt.resolvedUrl("GuidaEntryGroup.qml"),
                                      { logic: logic, entries: logic.planEntries, objectName: "groupElementiDelPiano" })
                        else
                            setSource("")
                    }
                    onSectionChanged: load()
                }
            }
        }
    }

    // The pages, with their busy indicator, notice and box, are built the first time a page is
    // asked for, then kept: most visits to the guide open one page or none.
    Loader {
        id: pages
        anchors.fill: parent
        readonly property bool wanted: !view.listShown || logic.content.busy || logic.alertBox.shown
        function load() {
            if (wanted && status === Loader.Null)
                setSource(Qt.resolvedUrl("GuidaPages.qml"), { logic: logic })
        }
        onWantedChanged: load()
    }
}
