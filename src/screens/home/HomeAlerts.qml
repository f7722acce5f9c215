pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The alert panel over the map: the today and tomorrow tabs, each with its own stack. Only the
// selected tab's view exists; a tap anywhere inside it also refreshes it.
Rectangle {
    id: panel
    required property V.BasicMapHomeView logic
    readonly property V.AlertTabs tabs: logic.alerts.ttbShowAllerta
    color: Theme.alertPanel

    TabBar {
        id: tabBar
        objectName: "ttbShowAllertaTabs"
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Giorno dell'allerta"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        currentIndex: panel.tabs.selectedIndex
        onCurrentIndexChanged: panel.tabs.selectedIndex = currentIndex
        background: Rectangle { color: Theme.actionBar }
        Repeater {
            model: panel.tabs.tabs
            TabButton {
                id: tabButton
                required property int index
                required property string modelData
                objectName: panel.tabs.tabNames[index]
                text: modelData
                Accessible.name: "Allerte di " + modelData.toLowerCase()
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.textBody
                contentItem: Label {
                    text: tabButton.text
                    textFormat: Text.PlainText
                    font: tabButton.font
                    color: panel.tabs.labelColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: tabButton.checked ? 1 : 0.6
                }
                background: Rectangle {
                    color: tabButton.checked ? Theme.actionBarChecked : Theme.actionBar
                    Rectangle {
                        visible: tabButton.checked
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: Theme.dp(3)
                        color: Theme.accent
                    }
                }
            }
        }
    }

    Item {
        id: navigator
        objectName: panel.tabs.navigatorName
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: parent.bottom }

        // Built anew from the file on every tab change: a fresh stack shows the tab's current view.
        Loader {
            id: tabLoader
            anchors.fill: parent
            active: panel.tabs.created
            property int tabIndex: panel.tabs.selectedIndex
            function load() {
                setSource("", {})
                setSource(Qt.resolvedUrl("SlideStack.qml"),
                          { app: panel.logic.app, model: panel.tabs.tabStack(tabIndex), startsWithCurrent: true })
            }
            onTabIndexChanged: load()
            Component.onCompleted: load()
        }
        // Sees every tap inside the tab and passes it on to what lies below.
        MouseArea {
            anchors.fill: parent
            z: 10
            propagateComposedEvents: true
            onClicked: (mouse) => {
                panel.tabs.tapInside()
                mouse.accepted = false
            }
        }
    }
}
