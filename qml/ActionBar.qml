import QtQuick
import Allodra.Ui

// The action bar of a screen: title in the middle, an optional picture button on each side.
Rectangle {
    id: bar
    property string title
    property string leftPicture
    property bool leftVisible: leftPicture !== ""
    property string decoration
    property string leftName: "btnBack" // objectName of the left button
    property string leftAccessibleName: leftName === "btnClose" ? "Chiudi" : "Indietro"
    signal leftPressed()
    signal leftTapped()

    height: Math.max(Theme.dp(52), titleLabel.implicitHeight + Theme.dp(8))
    color: Theme.actionBar

    PictureButton {
        id: left
        objectName: bar.leftName
        visible: bar.leftVisible
        anchors.left: parent.left
        anchors.leftMargin: Theme.dp(6)
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.dp(40); height: Theme.dp(40)
        picture: bar.leftPicture
        Accessible.name: bar.leftAccessibleName
        onPressedDown: bar.leftPressed()
        onTapped: bar.leftTapped()
    }
    Text {
        id: titleLabel
        anchors.centerIn: parent
        width: parent.width - Theme.dp(110)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        text: bar.title
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
        color: Theme.actionBarText
        font.family: Theme.fontFamily
        font.pixelSize: Theme.textTitle
        font.bold: true
    }
    Image {
        visible: bar.decoration !== ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.dp(10)
        anchors.verticalCenter: parent.verticalCenter
        height: Theme.dp(26)
        fillMode: Image.PreserveAspectFit
        source: Theme.asset(bar.decoration)
    }
}
