pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Core
import Allodra.Views
import Allodra.Ui

// The tabs of a container: a tab bar and, for the selected tab only, its own view stack, so
// that a tab's view is built anew each time its tab is selected.
Item {
    id: area
    required property TabbedContainer container
    required property Allodra app
    // Controls that float over the tab's page just above the tab bar; Tab reaches them after
    // the page and before the tabs, as they read.
    default property alias floating: floating.data

    // Built anew from the file on every tab change: a fresh stack shows the tab's current view.
    Loader {
        id: tabLoader
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabBar.top }
        property int tabIndex: area.container.selectedIndex
        function load() {
            setSource("", {})
            setSource(Qt.resolvedUrl("SlideStack.qml"),
                      { app: area.app, model: area.container.tabStack(tabIndex), startsWithCurrent: true })
        }
        onTabIndexChanged: load()
        Component.onCompleted: load()
    }

    Item {
        id: floating
        anchors.fill: parent
    }

    TabBar {
        id: tabBar
        objectName: "tabBar"
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Schede"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        readonly property ViewStack shown: area.container.tabStack(tabLoader.tabIndex)
        visible: shown === null || shown.tabBarVisible
        height: visible ? implicitHeight : 0
        // Selected tab in the accent colour, the others on the action bar's blue.
        palette.window: Theme.accent
        palette.dark: Theme.actionBar
        palette.windowText: "white"
        palette.brightText: Theme.tabTextInactive
        currentIndex: area.container.selectedIndex
        onCurrentIndexChanged: area.container.selectedIndex = currentIndex
        Repeater {
            model: area.container.tabs
            TabButton {
                required property int index
                required property string modelData
                objectName: "tab_" + modelData
                text: modelData
                icon.source: Theme.asset(area.container.tabIcons[index] ?? "")
                icon.color: "transparent"
                // A width of its own from the start: each new width while the bar lays its
                // buttons out would decode the tab's picture again at that size.
                width: (area.width - tabBar.spacing * (area.container.tabs.length - 1)) / Math.max(1, area.container.tabs.length)
                display: AbstractButton.TextUnderIcon
                Accessible.name: modelData
                // Space selects a tab by itself; Enter does what it does on every other control.
                Keys.onReturnPressed: area.container.selectedIndex = index
                Keys.onEnterPressed: area.container.selectedIndex = index
                FocusRing { anchors.margins: 0 }
            }
        }
    }
}
