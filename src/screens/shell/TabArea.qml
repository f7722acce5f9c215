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
    // colour, the others on the action bar's blue, a pixel of the accent between them.
    Rectangle {
        id: tabBar
        objectName: "tabBar"
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Schede"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        readonly property ViewStack shown: tabStack.model
        readonly property int spacing: 1
        visible: shown === null || shown.tabBarVisible
        height: visible ? tabRow.implicitHeight : 0
        color: Theme.accent
        Row {
            id: tabRow
            spacing: tabBar.spacing
            Repeater {
                model: area.container.tabs
                Rectangle {
                    id: tab
                    required property int index
                    required property string modelData
                    readonly property bool checked: area.container.selectedIndex === index
                    readonly property color base: checked ? Theme.accent : Theme.actionBar
                    function select() { area.container.selectedIndex = index }
                    objectName: "tab_" + modelData
                    width: area.tabWidth
                    // The picture, 6 pixels and the name, centred with 6 pixels round them.
                    readonly property real contentHeight: 24 + 6 + label.implicitHeight
                    implicitHeight: Math.max(40, contentHeight + 12)
                    // Pressed, half the style's mid grey over it.
                    color: press.pressed ? Qt.tint(base, Qt.rgba(0.741, 0.741, 0.741, 0.5)) : base
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: modelData
                    Accessible.focusable: true
                    Accessible.checkable: true
                    Accessible.checked: checked
                    Accessible.onPressAction: select()
                    // Space selects a tab on release, as a button; Enter does what it does on
                    // every other control.
                    Keys.onSpacePressed: (event) => { event.accepted = true }
                    Keys.onReleased: (event) => { if (event.key === Qt.Key_Space && !event.isAutoRepeat) { event.accepted = true; select() } }
                    Keys.onReturnPressed: select()
                    Keys.onEnterPressed: select()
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
                        anchors { left: parent.left; right: parent.right; margins: 6 }
                        y: icon.y + 24 + 6
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: tab.modelData
                        color: tab.checked ? "white" : Theme.tabTextInactive
                        font: area.tabFont
                        Accessible.ignored: true
                    }
                    MouseArea {
                        id: press
                        anchors.fill: parent
                        onPressed: tab.forceActiveFocus(Qt.MouseFocusReason)
                        onClicked: tab.select()
                    }
                    FocusRing { outside: false }
                }
            }
        }
    }
}
