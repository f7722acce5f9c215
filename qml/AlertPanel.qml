import QtQuick
import QtQuick.Controls
import Allodra.Ui

// The alert panel over the map: the today and tomorrow tabs, each with its own stack. Only the
// selected tab's view exists; a tap anywhere inside it also refreshes it.
Rectangle {
    id: panel
    property var logic
    readonly property var tabs: logic.alertPanel.ttbShowAllerta
    color: "#F4F6F9"

    TabBar {
        id: tabBar
        objectName: "ttbShowAllertaTabs"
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
                objectName: index === 0 ? "tbOggi" : "tbDomani"
                text: modelData
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.dp(15)
                contentItem: Label {
                    text: tabButton.text
                    font: tabButton.font
                    color: panel.tabs.labelColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: tabButton.checked ? 1 : 0.6
                }
                background: Rectangle {
                    color: tabButton.checked ? "#1D4A80" : Theme.actionBar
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
        objectName: panel.tabs.selectedIndex === 0 ? "viewnavigator2" : "viewnavigator1"
        anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: parent.bottom }

        Loader {
            id: tabLoader
            anchors.fill: parent
            active: panel.tabs.created
            property int tabIndex: panel.tabs.selectedIndex
            sourceComponent: tabStackComponent
            onTabIndexChanged: { sourceComponent = null; sourceComponent = tabStackComponent }
        }
        Component {
            id: tabStackComponent
            SlideStack {
                app: panel.logic.app
                model: panel.tabs.tabStacks[tabLoader.tabIndex]
                Component.onCompleted: push(viewUrl(model.currentView), props(model.currentPayload), StackView.Immediate)
            }
        }
        // Sees every tap inside the tab and passes it on to what lies below.
        MouseArea {
            anchors.fill: parent
            z: 10
            propagateComposedEvents: true
            onClicked: (mouse) => {
                if (panel.tabs.selectedIndex === 0)
                    panel.logic.alertPanel.viewnavigator2_clickHandler()
                else
                    panel.logic.alertPanel.viewnavigator1_clickHandler()
                mouse.accepted = false
            }
        }
    }
}
