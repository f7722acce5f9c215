pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The resource panel across the top of the map: the resource menu, or the chosen kind's
// results with its guide picture.
Item {
    id: panel
    required property V.BasicMapHomeView logic
    readonly property V.HomeResources resources: logic.resources
    readonly property bool showsResults: logic.currentState === "SearchResourceOpen"

    function menuTapped(control: string) {
        if (control === "btnResource1")
            resources.btnResource1_clickHandler()
        else if (control === "btnResource2")
            resources.btnResource2_clickHandler()
        else if (control === "btnAssocDiVolontariato")
            resources.btnAssocDiVolontariato_clickHandler()
        else
            resources.btnResource3_clickHandler()
    }

    Image {
        anchors.fill: parent
        source: Theme.asset("assets/sfondo.png")
        fillMode: Image.PreserveAspectCrop
        clip: true
        asynchronous: true
        sourceSize.width: width
        sourceSize.height: height
    }
    Rectangle { anchors.fill: parent; color: Theme.panelTranslucent }
    MouseArea { anchors.fill: parent } // taps on the panel stay off the map

    // Room for the menu below the panel's buttons, whatever the text size.
    implicitHeight: menu.implicitHeight + Theme.dp(112)

    // Each entry as wide as its longest word; two rows when four do not fit across.
    TextMetrics { id: longestWord; font.pixelSize: Theme.textCaption; font.bold: true; text: "Associazioni" }
    readonly property real entryWidth: Math.max(Theme.dp(78), Math.ceil(longestWord.advanceWidth) + 2)

    Grid {
        id: menu
        objectName: "groupMenu"
        visible: !panel.showsResults
        anchors.centerIn: parent
        spacing: Theme.dp(14)
        columns: Math.max(1, Math.min(4, Math.floor((panel.width - Theme.dp(16) + spacing) / (panel.entryWidth + spacing))))
        Repeater {
            model: ListModel {
                ListElement { control: "btnResource1"; label: "Aree di attesa" }
                ListElement { control: "btnResource2"; label: "Centri di comando" }
                ListElement { control: "btnAssocDiVolontariato"; label: "Associazioni" }
                ListElement { control: "btnResource3"; label: "Tutto il comune" }
            }
            Column {
                id: entry
                required property string control
                required property string label
                spacing: Theme.dp(4)
                GlowPictureButton {
                    objectName: entry.control
                    Accessible.name: entry.label === "Associazioni" ? "Associazioni di volontariato" : entry.label
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Theme.dp(64); height: Theme.dp(64)
                    picture: panel.logic.homePictures[entry.control] || ""
                    glowing: panel.resources.glows[entry.control] || false
                    onTapped: panel.menuTapped(entry.control)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: panel.entryWidth
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: entry.label
                    color: Theme.panelText
                    font.pixelSize: Theme.textCaption
                    font.bold: true
                }
            }
        }
    }

    Item {
        id: results
        objectName: "groupResults"
        visible: panel.showsResults
        anchors.fill: parent

        Item {
            id: header
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: Theme.dp(52)
            Image {
                id: icon
                objectName: "iconResourceSelected"
                anchors { left: parent.left; leftMargin: Theme.dp(10); verticalCenter: parent.verticalCenter }
                width: Theme.dp(40); height: Theme.dp(40)
                source: Theme.asset(panel.resources.iconResourceSelected)
                fillMode: Image.PreserveAspectFit
            }
            Label {
                objectName: "lblResource"
                anchors { left: icon.right; leftMargin: Theme.dp(10); right: parent.right; rightMargin: Theme.dp(96)
                          verticalCenter: parent.verticalCenter }
                text: panel.resources.lblResource
                textFormat: Text.PlainText
                color: Theme.panelText
                font.pixelSize: Theme.textTitle
                font.bold: true
                elide: Text.ElideRight
            }
        }

        ListView {
            id: list
            objectName: "searchResultDGResource"
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom
                      leftMargin: Theme.dp(8); rightMargin: Theme.dp(8); bottomMargin: Theme.dp(8) }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: panel.resources.searchResultDGResource
            reuseItems: true
            Accessible.role: Accessible.List
            Accessible.name: "Risultati: " + panel.resources.lblResource
            ScrollBar.vertical: ScrollBar { }
            delegate: SearchResultResourceItemRenderer {
                width: list.width
                resources: panel.resources
            }
        }

        BusySpinner {
            objectName: "busyIndicatorList"
            anchors.centerIn: list
            running: panel.resources.busyIndicatorList
            visible: running
            color: Theme.panelText // light on the dark panel
            Accessible.name: "Caricamento in corso"
            Accessible.role: Accessible.Indicator
        }

        MapQueryNotice {
            objectName: "groupResourceFailed"
            anchors { left: list.left; right: list.right; top: list.top; topMargin: Theme.dp(6) }
            failure: panel.resources.queryFailure
            onRetry: panel.resources.riprova()
        }
    }

    PictureButton {
        objectName: "imgInfo"
        Accessible.name: "Guida"
        anchors { right: closeButton.left; rightMargin: Theme.dp(12); verticalCenter: closeButton.verticalCenter }
        width: Theme.dp(30); height: Theme.dp(30)
        picture: "assets/low-res/guideInfo.png"
        onTapped: panel.logic.imgInfo_clickHandler()
    }
    PictureButton {
        id: closeButton
        objectName: "closeSearchResourceGroup"
        Accessible.name: "Chiudi il pannello delle risorse"
        anchors { right: parent.right; top: parent.top; margins: Theme.dp(8) }
        width: Theme.dp(36); height: Theme.dp(36)
        picture: panel.logic.homePictures.closeSearchResourceGroup
        onTapped: panel.resources.closeSearchResourceGroup_clickHandler()
    }
}
