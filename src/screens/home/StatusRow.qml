import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The timed status row: the topic of the last layer chosen and a picture that opens the guide.
Rectangle {
    id: row
    required property V.BasicMapHomeView logic
    visible: logic.groupMessageVisible
    height: Theme.dp(40)
    color: Theme.panel

    Label {
        objectName: "lblMessage"
        anchors { left: parent.left; leftMargin: Theme.dp(12); verticalCenter: parent.verticalCenter; right: info.left }
        text: row.logic.lblMessage
        textFormat: Text.PlainText
        color: Theme.panelText
        font.pixelSize: Theme.textBody
        font.bold: true
        elide: Text.ElideRight
    }
    PictureButton {
        id: info
        objectName: "imgMessageInfo"
        Accessible.name: "Guida"
        anchors { right: parent.right; rightMargin: Theme.dp(8); verticalCenter: parent.verticalCenter }
        width: Theme.dp(30); height: Theme.dp(30)
        picture: "assets/low-res/guideInfo.png"
        onTapped: row.logic.imgInfo_clickHandler()
    }
}
