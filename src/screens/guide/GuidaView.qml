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
    Connections {
        target: view.swipes
        function onSwiped(dx: int, dy: int) { logic.swipeHandler(dx, dy) }
    }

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

        Column {
            id: sections
            width: list.width
            spacing: Theme.dp(8)

            Repeater {
                model: logic.headers
                Column {
                    id: section
                    required property string name
                    required property string arrowName
                    required property string caption
                    required property bool open
                    width: sections.width
                    spacing: Theme.dp(6)

                    Rectangle {
                        objectName: section.name
                        width: parent.width
                        height: Math.max(Theme.dp(56), headerCaption.implicitHeight + Theme.dp(16))
                        radius: Theme.dp(6)
                        color: headerTap.pressed ? Theme.accent : Theme.actionBar
                        Text {
                            id: headerCaption
                            anchors { left: parent.left; leftMargin: Theme.dp(14); right: arrow.left; rightMargin: Theme.dp(6); verticalCenter: parent.verticalCenter }
                            text: section.caption
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: "white"
                            font.family: Theme.fontFamily
                            font.bold: true
                            font.pixelSize: Theme.textTitle
                        }
                        Image {
                            id: arrow
                            objectName: section.arrowName
                            anchors { right: parent.right; rightMargin: Theme.dp(12); verticalCenter: parent.verticalCenter }
                            height: Theme.dp(24); width: height
                            fillMode: Image.PreserveAspectFit
                            rotation: section.open ? 90 : 0
                            source: Theme.asset("assets/low-res/Freccia.png")
                        }
                        MouseArea {
                            id: headerTap
                            anchors.fill: parent
                            Accessible.role: Accessible.Button
                            Accessible.name: (section.open ? "Chiudi la sezione " : "Apri la sezione ") + section.caption
                            Accessible.onPressAction: logic.header_clickHandler(section.name)
                            onClicked: logic.header_clickHandler(section.name)
                        }
                    }

                    // Three sections open in place, one at a time: a body is built when its
                    // section opens and dropped when it closes.
                    Loader {
                        id: body
                        // A closed body leaves the Loader at its last height: hidden, it takes no room.
                        visible: item !== null
                        width: parent.width
                        readonly property bool wanted: section.open && (section.name === "openColseAllerta"
                            || section.name === "openColseElementiDelPiano" || section.name === "openColseGuidaUsoApp")
                        function load() {
                            if (!wanted)
                                setSource("")
                            else if (section.name === "openColseGuidaUsoApp")
                                setSource(Qt.resolvedUrl("GuidaAppPicture.qml"), { logic: logic })
                            else if (section.name === "openColseAllerta")
                                setSource(Qt.resolvedUrl("GuidaEntryGroup.qml"),
                                          { logic: logic, entries: logic.alertEntries, objectName: "groupStatiDiAllerta" })
                            else
                                setSource(Qt.resolvedUrl("GuidaEntryGroup.qml"),
                                          { logic: logic, entries: logic.planEntries, objectName: "groupElementiDelPiano" })
                        }
                        onWantedChanged: load()
                        Component.onCompleted: if (wanted) load()
                    }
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
        Component.onCompleted: load()
    }
}
