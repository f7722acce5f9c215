import QtQuick
import QtQuick.Controls
import Allodra.Ui

// The alert panel over the map, with the today and tomorrow tabs.
Rectangle {
    id: panel
    property var logic
    color: "#F4F6F9"

    TabBar {
        id: tabs
        objectName: "ttbShowAllertaTabs"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        TabButton { objectName: "tbOggi"; text: "OGGI" }
        TabButton { objectName: "tbDomani"; text: "DOMANI" }
    }
    Label {
        anchors.centerIn: parent
        text: tabs.currentIndex === 0 ? "OGGI" : "DOMANI"
        font.pixelSize: Theme.dp(18)
    }
}
