import QtQuick
import QtQuick.Controls
import Allodra.Views
import Allodra.Ui

// Shows a MessageBox of the view: 70 % of the view's width, centred, with a close control.
Popup {
    id: popup
    required property MessageBox box
    modal: box ? box.modal : true
    closePolicy: Popup.NoAutoClose
    // A box shown while its view is not yet in a window opens once the view is in one.
    visible: box !== null && box.shown && parent !== null && parent.Window.window !== null
    width: parent ? parent.width * (box ? box.widthFraction : 0.7) : 300
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 0

    background: Rectangle { color: Theme.box; radius: Theme.dp(6); border.color: Theme.boxBorder }

    // The close control takes the focus, so Enter or Space answer the box at once, and a
    // screen reader reads the box as it appears; on closing, the focus goes back where it was.
    focus: true
    onOpened: ScreenReader.alert(contentItem)

    contentItem: Column {
        Accessible.role: Accessible.Dialog
        Accessible.name: popup.box ? popup.box.title : ""
        Accessible.description: popup.box ? popup.box.text : ""
        Rectangle {
            width: popup.width
            height: Theme.dp(44)
            color: Theme.boxTitle
            radius: Theme.dp(6)
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: parent.radius; color: parent.color }
            Label {
                anchors.left: parent.left; anchors.leftMargin: Theme.dp(14)
                anchors.right: parent.right
                anchors.rightMargin: Theme.dp(40) // clear of the close control
                anchors.verticalCenter: parent.verticalCenter
                text: popup.box ? popup.box.title : ""
                textFormat: Text.PlainText
                color: "white"; font.bold: true; font.pixelSize: Theme.textEmphasis; elide: Text.ElideRight
            }
            ToolButton {
                objectName: "messageBoxClose"
                focus: true
                anchors.right: parent.right
                anchors.rightMargin: Theme.dp(4)
                anchors.verticalCenter: parent.verticalCenter
                background: Item {}
                text: "\u2715"
                // Named after its box: the screen's own "Chiudi" is still in the tree behind it.
                Accessible.name: "Chiudi il messaggio «" + (popup.box ? popup.box.title : "") + "»"
                font.pixelSize: Theme.textTitle
                palette.buttonText: "white"
                onClicked: popup.box.close()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing {}
            }
        }
        Label {
            objectName: "lblTitleWindows1"
            width: popup.width
            padding: Theme.dp(18)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: popup.box ? popup.box.text : ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.textLarge
            color: Theme.boxText
        }
    }
}
