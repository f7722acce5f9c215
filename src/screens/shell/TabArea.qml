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
    // Whose font the tab names take, as the window's controls do (it grows with the text size);
    // the theme's body text outside the app's window.
    readonly property ApplicationWindow appWindow: Window.window as ApplicationWindow
    readonly property font tabFont: appWindow ? appWindow.font : Qt.font({ family: Theme.fontFamily, pixelSize: Theme.textBody })
    // A width of its own for each tab from the start: each new width while the bar lays its
    // buttons out would decode the tab's picture again at that size.
    readonly property real tabWidth: (width - tabBar.spacing * (container.tabs.length - 1)) / Math.max(1, container.tabs.length)

    // One stack for every tab, given the selected tab's stack: it shows that tab's current view,
    // built anew each time the tab is selected.
    SlideStack {
        id: tabStack
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabBar.top }
        app: area.app
        model: area.container.tabStack(area.container.selectedIndex)
        startsWithCurrent: true
    }

    Item {
        id: floating
        anchors.fill: parent
    }

    // The tab bar in plain items, drawn as the style's tab bar: the selected tab in the accent
    // colour, the others on the action bar's blue, a pixel of the accent between them. Both
    // containers have three tabs, declared as such: a repeater would build each through a
    // model and a context of its own every time a container opens. One mouse area and one key
    // handler serve them all.
    Rectangle {
        id: tabBar
        objectName: "tabBar"
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Schede"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        readonly property ViewStack shown: tabStack.model
        readonly property int spacing: 1
        // The tab a finger holds down, drawn pressed until it lets go; -1 for none.
        property int pressedIndex: -1
        visible: shown === null || shown.tabBarVisible
        height: visible ? tabRow.implicitHeight : 0
        color: Theme.accent

        // The tab under `x` of the bar (none over the pixel between two tabs), or -1.
        function tabAt(x: real): int {
            const step = area.tabWidth + spacing
            const i = Math.floor(x / step)
            return i >= 0 && i < area.container.tabs.length && x - i * step < area.tabWidth ? i : -1
        }
        function focusedTab(): int {
            return tab0.activeFocus ? 0 : tab1.activeFocus ? 1 : tab2.activeFocus ? 2 : -1
        }
        function select(i: int) { area.container.selectedIndex = i }

        // Space selects a tab on release, as a button; Enter does what it does on every other
        // control. Keys a tab leaves come here.
        Keys.onPressed: (event) => {
            const i = focusedTab()
            if (i < 0)
                return
            if (event.key === Qt.Key_Space) {
                event.accepted = true
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
                select(i)
            }
        }
        Keys.onReleased: (event) => {
            const i = focusedTab()
            if (i >= 0 && event.key === Qt.Key_Space && !event.isAutoRepeat) {
                event.accepted = true
                select(i)
            }
        }
        Row {
            id: tabRow
            spacing: tabBar.spacing
            Tab { id: tab0; index: 0 }
            Tab { id: tab1; index: 1 }
            Tab { id: tab2; index: 2 }
        }
        MouseArea {
            anchors.fill: tabRow
            onPressed: (mouse) => {
                const i = tabBar.tabAt(mouse.x)
                tabBar.pressedIndex = i
                if (i >= 0)
                    [tab0, tab1, tab2][i].forceActiveFocus(Qt.MouseFocusReason)
            }
            // A tap: let go over the tab it pressed.
            onReleased: (mouse) => {
                const i = tabBar.pressedIndex
                tabBar.pressedIndex = -1
                if (i >= 0 && tabBar.tabAt(mouse.x) === i)
                    tabBar.select(i)
            }
            onCanceled: tabBar.pressedIndex = -1
        }
    }

    component Tab: Rectangle {
        id: tab
        required property int index
        readonly property string name: area.container.tabs[index] ?? ""
        readonly property bool checked: area.container.selectedIndex === index
        visible: name !== ""
        objectName: "tab_" + name
        width: area.tabWidth
        // The picture, 6 pixels and the name, centred with 6 pixels round them.
        readonly property real contentHeight: 24 + 6 + label.implicitHeight
        implicitHeight: Math.max(40, contentHeight + 12)
        // Pressed, half the style's mid grey over it.
        color: tabBar.pressedIndex === index ? Qt.tint(checked ? Theme.accent : Theme.actionBar, Qt.rgba(0.741, 0.741, 0.741, 0.5))
                                         : checked ? Theme.accent : Theme.actionBar
        activeFocusOnTab: visible
        Accessible.role: Accessible.PageTab
        Accessible.name: name
        Accessible.focusable: true
        Accessible.checkable: true
        Accessible.checked: checked
        Accessible.onPressAction: tabBar.select(index)
        Image {
            id: icon
            // On whole pixels of the bar, as the style's bar places its buttons' icons.
            x: Math.floor(tab.x) - tab.x + 6 + Math.round((tab.width - 12 - 24) / 2)
            y: Math.round((tab.height - tab.contentHeight) / 2)
            width: 24; height: 24
            sourceSize.width: 24; sourceSize.height: 24
            fillMode: Image.PreserveAspectFit
            source: Theme.asset(area.container.tabIcons[tab.index] ?? "")
        }
        Text {
            id: label
            x: 6
            width: tab.width - 12
            y: icon.y + 24 + 6
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: tab.name
            color: tab.checked ? "white" : Theme.tabTextInactive
            font: area.tabFont
            Accessible.ignored: true
        }
        FocusRing { outside: false }
    }
}
