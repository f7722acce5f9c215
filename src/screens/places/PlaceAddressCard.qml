import QtQuick
import QtQuick.Controls
import Allodra.Ui
import Allodra.Views as V

// The place's address in a card, selectable, at most 84 dp high and scrolled beyond. A plain
// text edit in a flickable: the scroll bar is built only when the address does not fit.
CaptionedCard {
    id: card
    required property V.InfoView logic

    height: Math.min(addressText.implicitHeight, Theme.dp(84)) + Theme.dp(36)
    caption: "Indirizzo"

    Flickable {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: card.captionLabel.bottom; bottom: parent.bottom
                  leftMargin: Theme.dp(8); rightMargin: Theme.dp(8); bottomMargin: Theme.dp(4) }
        clip: true
        contentWidth: width
        contentHeight: addressText.implicitHeight
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: barLoader.item as ScrollBar
        TextEdit {
            id: addressText
            objectName: card.logic.addressName
            width: scroller.width
            topPadding: 6; bottomPadding: 6; leftPadding: 10; rightPadding: 6
            readOnly: true
            selectByMouse: true
            activeFocusOnTab: true
            wrapMode: TextEdit.Wrap
            text: card.logic.indirizzo
            color: Theme.cardText
            selectionColor: card.palette.highlight
            selectedTextColor: card.palette.highlightedText
            font.pixelSize: Theme.textBody
            Accessible.name: "Indirizzo: " + text
            Accessible.role: Accessible.EditableText
        }
    }
    Loader {
        id: barLoader
        active: scroller.contentHeight > scroller.height
        anchors { right: scroller.right; top: scroller.top; bottom: scroller.bottom }
        sourceComponent: ScrollBar {}
    }
}
