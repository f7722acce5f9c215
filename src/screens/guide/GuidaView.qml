pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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
        anchors { fill: parent; margins: Theme.dp(10) }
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
                        Label {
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

                    // The rows' models follow the section, not the visibility, which changes many
                    // times while the list is built.
                    Column {
                        id: alertGroup
                        objectName: "groupStatiDiAllerta"
                        readonly property bool shows: section.open && section.name === "openColseAllerta"
                        visible: shows
                        width: parent.width
                        spacing: Theme.dp(4)
                        Repeater {
                            model: alertGroup.shows ? logic.alertEntries : null
                            GuidaEntryRow { onTapped: (control) => logic.entry_clickHandler(control) }
                        }
                    }
                    Column {
                        id: planGroup
                        objectName: "groupElementiDelPiano"
                        readonly property bool shows: section.open && section.name === "openColseElementiDelPiano"
                        visible: shows
                        width: parent.width
                        spacing: Theme.dp(4)
                        Repeater {
                            model: planGroup.shows ? logic.planEntries : null
                            GuidaEntryRow { onTapped: (control) => logic.entry_clickHandler(control) }
                        }
                    }
                    Image {
                        objectName: "imgGuidaUsoApplicazione"
                        visible: section.open && section.name === "openColseGuidaUsoApp"
                        width: parent.width
                        height: visible && status === Image.Ready ? width * implicitHeight / Math.max(1, implicitWidth) : 0
                        fillMode: Image.PreserveAspectFit
                        // Decoded at the width shown: the drawn picture is tall.
                        sourceSize.width: width
                        source: visible ? Theme.asset(logic.imgGuidaUsoApplicazione) : ""
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Come si usa l'app: la mappa, le allerte, le informazioni e la guida"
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
