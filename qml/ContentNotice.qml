import QtQuick
import QtQuick.Controls
import Allodra.Core
import Allodra.Ui

// What a content screen says instead of its content: the request failed, with "Riprova" to ask
// again, or the server has nothing (`emptyText`, or the fetch's own words for a missing node).
Rectangle {
    id: notice
    required property ContentFetch fetch
    // Said when the content came and holds nothing to show (no photos, no videos).
    property string emptyText
    property bool showsMissing: true
    readonly property string shownText: fetch.failed ? fetch.notice
                                       : (showsMissing && fetch.missing ? fetch.notice : emptyText)

    objectName: fetch.failed ? "contentFailed" : "contentEmpty"
    visible: shownText !== "" && !fetch.busy
    width: Math.min(parent ? parent.width - Theme.dp(32) : Theme.dp(300), Theme.dp(320))
    height: column.implicitHeight + Theme.dp(28)
    radius: Theme.dp(8)
    color: Theme.panel
    Accessible.role: Accessible.StaticText
    Accessible.name: fetch.failed ? fetch.spoken : shownText

    Column {
        id: column
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.dp(14) }
        spacing: Theme.dp(12)
        Label {
            objectName: "lblContentNotice"
            width: parent.width
            text: notice.shownText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.panelText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.textLarge
            font.bold: notice.fetch.failed
        }
        Button {
            objectName: "btnRiprova"
            visible: notice.fetch.failed
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Riprova"
            font.pixelSize: Theme.textBody
            font.bold: true
            palette.button: Theme.accent
            palette.buttonText: Theme.panelText
            Accessible.role: Accessible.Button
            Accessible.name: "Riprova"
            onClicked: notice.fetch.retry()
        }
    }
}
