import QtQuick
import QtQuick.Controls
import Allodra.Core
import Allodra.Ui

// A pushed alert over the top of the app: its title and text, and a note when the system could
// not show it; a tap on it leads to the alert panel, the cross only closes it.
Rectangle {
    id: bar
    property AlertBanner banner
    signal alertPanelWanted()
    objectName: "alertBanner"
    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(8) }
    height: content.implicitHeight + Theme.dp(20)
    radius: Theme.dp(12)
    color: Theme.alertBanner
    border.color: "white"
    border.width: Theme.dp(2)
    visible: banner !== null && banner.shown
    z: 50

    AbstractButton {
        id: openButton
        objectName: "btnApriAllerta"
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: bar.banner ? "Avviso: " + bar.banner.title + ". " + bar.banner.text + ". Apri le allerte" : ""
        onClicked: {
            bar.banner.open()
            bar.alertPanelWanted()
        }
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing {}
    }

    // A plain column: the banner is built at start, and would load the Layouts module alone.
    Column {
        id: content
        anchors { left: parent.left; right: closeButton.left; top: parent.top; margins: Theme.dp(10) }
        spacing: Theme.dp(4)
        Label {
            objectName: "lblBannerTitle"
            width: parent.width
            text: bar.banner ? bar.banner.title : ""
            color: "white"
            font.pixelSize: Theme.textEmphasis
            font.bold: true
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "lblBannerText"
            width: parent.width
            text: bar.banner ? bar.banner.text : ""
            color: "white"
            font.pixelSize: Theme.textBody
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "lblBannerNote"
            width: parent.width
            visible: text !== ""
            text: bar.banner ? bar.banner.note : ""
            color: Theme.alertBannerNote
            font.pixelSize: Theme.textCaption
            wrapMode: Text.WordWrap
        }
        Label {
            width: parent.width
            text: "Tocca per aprire le allerte"
            color: Theme.alertBannerHint
            font.pixelSize: Theme.textCaption
        }
    }

    AbstractButton {
        id: closeButton
        objectName: "btnChiudiAvviso"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(4) }
        // A finger's size, larger with large text.
        width: Math.max(Theme.dp(40), implicitContentHeight)
        height: width
        Accessible.role: Accessible.Button
        Accessible.name: "Chiudi avviso"
        onClicked: bar.banner.dismiss()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        FocusRing {}
        contentItem: Label {
            text: "\u2715"
            color: "white"
            font.pixelSize: Theme.textHeading
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
