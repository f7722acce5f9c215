import QtQuick
import Allodra.Ui
import Allodra.Skins
import Allodra.Views as V

// The place's web site in a card; a tap opens it.
CaptionedCard {
    id: card
    required property V.InfoView logic

    height: siteText.implicitHeight + Theme.dp(36)
    caption: "Sito internet"
    MyLabel {
        id: siteText
        objectName: "txtSitoInternet"
        anchors { left: parent.left; right: parent.right; top: card.captionLabel.bottom; margins: Theme.dp(12); topMargin: Theme.dp(2) }
        text: card.logic.sito
        elide: Text.ElideRight
        color: Theme.cardLink
        font.underline: true
        font.pixelSize: Theme.textBody
        Accessible.name: "Sito internet: " + text
        Accessible.role: Accessible.Link
        TapHandler { onTapped: card.logic.txtSitoInternet_clickHandler() }
    }
}
