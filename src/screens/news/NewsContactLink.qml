import QtQuick
import QtQuick.Controls
import Allodra.Ui
import Allodra.Skins

// One contact of the news, captioned; a tap opens it (dialler, browser, mail program).
Rectangle {
    id: link
    property string caption
    property string value
    signal tapped()

    visible: value !== ""
    height: valueText.implicitHeight + Theme.dp(36)
    radius: Theme.dp(6)
    color: Theme.card
    Accessible.name: caption + ": " + value
    Accessible.role: Accessible.Link
    Accessible.focusable: true
    Accessible.onPressAction: link.tapped()

    Label {
        id: captionText
        anchors { left: parent.left; top: parent.top; leftMargin: Theme.dp(12); topMargin: Theme.dp(6) }
        text: link.caption
        color: Theme.accent
        font.pixelSize: Theme.textCaption
        font.bold: true
    }
    MyLabel {
        id: valueText
        anchors { left: parent.left; right: parent.right; top: captionText.bottom; margins: Theme.dp(12); topMargin: Theme.dp(2) }
        text: link.value
        elide: Text.ElideRight
        color: Theme.cardLink
        font.underline: true
        font.pixelSize: Theme.textBody
    }
    TapHandler { onTapped: link.tapped() }
}
