pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The resource panel across the top of the map: the resource menu and its guide picture.
Item {
    id: panel
    required property V.BasicMapHomeView logic

    Image { anchors.fill: parent; source: Theme.asset("assets/sfondo.png"); fillMode: Image.PreserveAspectCrop; clip: true }

    Row {
        id: menu
        objectName: "groupMenu"
        anchors.centerIn: parent
        spacing: Theme.dp(12)
        PictureButton {
            objectName: "btnResource1"
            Accessible.name: "Aree di attesa"
            width: Theme.dp(68); height: Theme.dp(68)
            picture: panel.logic.homePictures.btnResource1
        }
        PictureButton {
            objectName: "btnResource2"
            Accessible.name: "Centri di comando"
            width: Theme.dp(68); height: Theme.dp(68)
            picture: panel.logic.homePictures.btnResource2
        }
        PictureButton {
            objectName: "btnResource3"
            Accessible.name: "Tutto il comune"
            width: Theme.dp(68); height: Theme.dp(68)
            picture: panel.logic.homePictures.btnResource3
        }
        PictureButton {
            objectName: "btnAssocDiVolontariato"
            Accessible.name: "Associazioni di volontariato"
            width: Theme.dp(68); height: Theme.dp(68)
            picture: panel.logic.homePictures.btnAssocDiVolontariato
        }
    }
    PictureButton {
        objectName: "closeSearchResourceGroup"
        Accessible.name: "Chiudi il pannello delle risorse"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(8) }
        width: Theme.dp(36); height: Theme.dp(36)
        picture: panel.logic.homePictures.closeSearchResourceGroup
        onTapped: panel.logic.imgMenuRisorse_clickHandler()
    }
    PictureButton {
        objectName: "imgInfo"
        Accessible.name: "Guida"
        anchors { left: parent.left; top: parent.top; margins: Theme.dp(8) }
        width: Theme.dp(30); height: Theme.dp(30)
        picture: "assets/low-res/guideInfo.png"
        onTapped: panel.logic.imgInfo_clickHandler()
    }
}
