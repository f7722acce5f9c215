import QtQuick
import Allodra.Ui
import Allodra.Skins

// One contact of the news, captioned; a tap opens it (dialler, browser, mail program).
CaptionedCard {
    id: link
    property string value
    signal tapped()

    visible: value !== ""
    height: valueText.implicitHeight + Theme.dp(36)
    Accessible.name: caption + ": " + value
    Accessible.role: Accessible.Link
    Accessible.focusable: true
    Accessible.onPressAction: link.tapped()

    MyLabel {
        id: valueText
        anchors { left: parent.left; right: parent.right; top: link.captionLabel.bottom; margins: Theme.dp(12); topMargin: Theme.dp(2) }
        text: link.value
        // Addresses have no spaces: they break where they must rather than lose their end.
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        color: Theme.cardLink
        font.underline: true
        font.pixelSize: Theme.textBody
    }
    TapHandler { onTapped: link.tapped() }
}
