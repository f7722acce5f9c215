pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The risk menu (groupRischi): one button per risk layer, popping out of the risk-menu picture
// with a 500 ms scale animation.
Rectangle {
    id: group
    required property V.BasicMapHomeView logic
    readonly property V.HomeRisks risks: logic.risks
    readonly property bool open: risks.groupRischiOpen
    property real menuScale: 0

    width: risks.groupRischiWidth
    height: risks.groupRischiHeight
    radius: Theme.dp(8)
    color: Theme.panel
    border.color: Theme.panelBorder
    visible: menuScale > 0
    transform: Scale { origin.x: group.width; origin.y: group.height; xScale: group.menuScale; yScale: group.menuScale }

    function toggle() { risks.openRischi(menuScale) }

    NumberAnimation { id: animation; target: group; property: "menuScale"; duration: 500; easing.type: Easing.OutCubic }
    onOpenChanged: {
        animation.stop()
        animation.from = open ? 0 : 1
        animation.to = open ? 1 : 0
        animation.start()
    }
    Component.onCompleted: risks.groupRischi_creationCompleteHandler(btnPuntiCritici.width, btnZoneRisAllagamento.width,
                                                                      btnZoneRisFrana.width, btnPuntiCritici.height)

    MouseArea { anchors.fill: parent } // taps between the buttons stay off the map

    PictureButton {
        objectName: "btnCloseGroupRischi"
        Accessible.name: "Chiudi il menu dei rischi"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(3) }
        width: Theme.dp(20); height: Theme.dp(20)
        picture: "assets/low-res/close.png"
        onTapped: group.toggle()
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.dp(5) }
        spacing: Theme.dp(5)
        GlowPictureButton {
            id: btnPuntiCritici
            objectName: "btnPuntiCritici"
            Accessible.name: "Punti critici"
            width: Theme.dp(56); height: Theme.dp(56)
            picture: group.logic.homePictures.btnPuntiCritici
            glowing: group.logic.resources.glows.btnPuntiCritici
            onTapped: group.risks.btnPuntiCritici_clickHandler()
        }
        GlowPictureButton {
            id: btnZoneRisAllagamento
            objectName: "btnZoneRisAllagamento"
            Accessible.name: "Zone a rischio allagamento"
            width: Theme.dp(56); height: Theme.dp(56)
            picture: group.logic.homePictures.btnZoneRisAllagamento
            glowing: group.logic.resources.glows.btnZoneRisAllagamento
            onTapped: group.risks.btnZoneRisAllagamento_clickHandler()
        }
        GlowPictureButton {
            id: btnZoneRisFrana
            objectName: "btnZoneRisFrana"
            Accessible.name: "Zone a rischio frana"
            width: Theme.dp(56); height: Theme.dp(56)
            picture: group.logic.homePictures.btnZoneRisFrana
            glowing: group.logic.resources.glows.btnZoneRisFrana
            onTapped: group.risks.btnZoneRisFrana_clickHandler()
        }
    }
}
