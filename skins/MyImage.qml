import QtQuick

// A picture over a dark translucent backdrop that fills the whole box.
Item {
    id: root
    property alias source: picture.source
    property alias fillMode: picture.fillMode
    property alias status: picture.status
    readonly property size naturalSize: Qt.size(picture.implicitWidth, picture.implicitHeight)
    Rectangle { anchors.fill: parent; color: "black"; opacity: 0.6; radius: 0 }
    Image {
        id: picture
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
}
