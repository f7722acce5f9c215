import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// One row of the resource list: the name on the colours the list gives, orange while the
// finger is on it, and an info button that opens the place.
Rectangle {
    id: row
    required property V.HomeResources resources
    required property int index
    required property string title
    required property color bgColor
    required property color txtColor
    readonly property bool hovered: touch.pressed
    readonly property color normalBg: Theme.resourceRow
    // The list recycles rows: one waiting in the pool, or kept out of sight, is not told.
    property bool pooled: false
    readonly property ListView list: ListView.view as ListView
    readonly property bool inSight: list !== null && y + height > list.contentY && y < list.contentY + list.height
    readonly property bool told: visible && !pooled && inSight

    height: Math.max(Theme.dp(48), titleText.implicitHeight + Theme.dp(12))
    color: hovered ? Theme.resourceRowPressed : bgColor
    ListView.onPooled: pooled = true
    ListView.onReused: pooled = false
    Accessible.ignored: !told
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    Accessible.focusable: true
    Accessible.onPressAction: row.resources.clickSearchResourceResult(row.index)
    activeFocusOnTab: told
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            row.resources.clickSearchResourceResult(row.index)
        }
    }
    FocusRing { outside: false }

    MouseArea {
        id: touch
        anchors.fill: parent
        onClicked: row.resources.clickSearchResourceResult(row.index)
    }
    Label {
        id: titleText
        anchors { left: parent.left; leftMargin: Theme.dp(12); right: info.left; verticalCenter: parent.verticalCenter }
        text: row.title
        textFormat: Text.PlainText
        Accessible.ignored: true // the row says it
        color: row.hovered ? Theme.resourceRowPressedText : row.txtColor
        font.pixelSize: Theme.textBody
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    Rectangle {
        id: info
        anchors { right: parent.right; rightMargin: Theme.dp(8); verticalCenter: parent.verticalCenter }
        width: Theme.dp(30); height: Theme.dp(30)
        radius: width / 2
        color: row.hovered || !Qt.colorEqual(row.bgColor, row.normalBg) ? Theme.accentDark : Theme.accent
        PictureButton {
            objectName: "btnInfoResource"
            Accessible.name: "Informazioni su " + row.title
            Accessible.ignored: !row.told
            anchors { fill: parent; margins: Theme.dp(3) }
            picture: "assets/low-res/info.png"
            onTapped: row.resources.infoSearchResourceResult(row.index)
        }
    }
    Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.resourceRowDivider }
}
