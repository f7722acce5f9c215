pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Ui

// The resource panel across the top of the map: the resource menu and its guide picture.
Item {
    id: panel
    property var logic
    readonly property var pic: logic.pictures

    Image { anchors.fill: parent; source: Theme.asset("assets/sfondo.png"); fillMode: Image.PreserveAspectCrop; clip: true }

    Row {
        id: menu
        objectName: "groupMenu"
        anchors.centerIn: parent
        spacing: Theme.dp(12)
        Repeater {
            model: ["btnResource1", "btnResource2", "btnResource3", "btnAssocDiVolontariato"]
            PictureButton {
                required property string modelData
                objectName: modelData
                width: Theme.dp(68); height: Theme.dp(68)
                picture: panel.pic[modelData] || ""
            }
        }
    }
    PictureButton {
        objectName: "closeSearchResourceGroup"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(8) }
        width: Theme.dp(36); height: Theme.dp(36)
        picture: panel.pic.closeSearchResourceGroup || ""
        onTapped: panel.logic.imgMenuRisorse_clickHandler()
    }
    PictureButton {
        objectName: "imgInfo"
        anchors { left: parent.left; top: parent.top; margins: Theme.dp(8) }
        width: Theme.dp(30); height: Theme.dp(30)
        picture: "assets/low-res/guideInfo.png"
        onTapped: panel.logic.imgInfo_clickHandler()
    }
}
