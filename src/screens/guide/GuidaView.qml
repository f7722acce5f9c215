pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The civil-protection guide: six sections that open in place, and the page of each entry.
BackgroundSkin {
    id: view
    objectName: "GuidaView"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.GuidaView { id: logic }

    readonly property string shownState: logic.currentState
    readonly property bool listShown: !shownState.startsWith("ShowInfo")
    // A page that could not come shows its notice instead.
    readonly property bool pageFailed: logic.content.failed

    // The guide hears its swipe up before the communication screen: it forgets its page first.
    swipes.directions: V.SwipeArea.Up
    Connections {
        target: view.swipes
        function onSwiped(dx: int, dy: int) { logic.swipeHandler(dx, dy) }
    }

    Flickable {
        id: list
        objectName: "guidaList"
        visible: view.listShown
        anchors { fill: parent; margins: Theme.dp(10) }
        contentHeight: sections.height + Theme.dp(60) // clear of the return-home button
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        Column {
            id: sections
            width: list.width
            spacing: Theme.dp(8)

            Repeater {
                model: logic.headers
                Column {
                    id: section
                    required property string name
                    required property string arrowName
                    required property string caption
                    required property bool open
                    width: sections.width
                    spacing: Theme.dp(6)

                    Rectangle {
                        objectName: section.name
                        width: parent.width
                        height: Theme.dp(56)
                        radius: Theme.dp(6)
                        color: headerTap.pressed ? Theme.accent : Theme.actionBar
                        Label {
                            anchors { left: parent.left; leftMargin: Theme.dp(14); right: arrow.left; verticalCenter: parent.verticalCenter }
                            text: section.caption
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: "white"
                            font.family: Theme.fontFamily
                            font.bold: true
                            font.pixelSize: Theme.textTitle
                        }
                        Image {
                            id: arrow
                            objectName: section.arrowName
                            anchors { right: parent.right; rightMargin: Theme.dp(12); verticalCenter: parent.verticalCenter }
                            height: Theme.dp(24); width: height
                            fillMode: Image.PreserveAspectFit
                            rotation: section.open ? 90 : 0
                            source: Theme.asset("assets/low-res/Freccia.png")
                        }
                        MouseArea {
                            id: headerTap
                            anchors.fill: parent
                            Accessible.role: Accessible.Button
                            Accessible.name: (section.open ? "Chiudi la sezione " : "Apri la sezione ") + section.caption
                            Accessible.onPressAction: logic.header_clickHandler(section.name)
                            onClicked: logic.header_clickHandler(section.name)
                        }
                    }

                    Column {
                        objectName: "groupStatiDiAllerta"
                        visible: section.open && section.name === "openColseAllerta"
                        width: parent.width
                        spacing: Theme.dp(4)
                        Repeater {
                            model: visible ? logic.alertEntries : null
                            GuidaEntryRow { onTapped: (control) => logic.entry_clickHandler(control) }
                        }
                    }
                    Column {
                        objectName: "groupElementiDelPiano"
                        visible: section.open && section.name === "openColseElementiDelPiano"
                        width: parent.width
                        spacing: Theme.dp(4)
                        Repeater {
                            model: visible ? logic.planEntries : null
                            GuidaEntryRow { onTapped: (control) => logic.entry_clickHandler(control) }
                        }
                    }
                    Image {
                        objectName: "imgGuidaUsoApplicazione"
                        visible: section.open && section.name === "openColseGuidaUsoApp"
                        width: parent.width
                        height: visible && status === Image.Ready ? width * implicitHeight / Math.max(1, implicitWidth) : 0
                        fillMode: Image.PreserveAspectFit
                        // Decoded at the width shown: the drawn picture is tall.
                        sourceSize.width: width
                        source: visible ? Theme.asset(logic.imgGuidaUsoApplicazione) : ""
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Come si usa l'app: la mappa, le allerte, le informazioni e la guida"
                    }
                }
            }
        }
    }

    GuidaPage {
        objectName: "ShowInfoStatiAllerta"
        visible: view.shownState === "ShowInfoStatiAllerta" && !view.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        rich: true
        pictureName: "imgInfoAllerta"; picture: logic.imgInfoAllerta
        titleName: "titoloAllerta"; titleText: logic.titoloAllerta
        bodyName: "corpoAllerta"; body: logic.corpoAllerta
        rulesName: "descrizioneLivelloImpatto"; rules: logic.descrizioneLivelloImpatto
        rulesCaption: "Che cosa succede e che cosa fare"
    }
    GuidaPage {
        objectName: "ShowInfoElementiDelPiano"
        readonly property bool associations: view.shownState === "ShowInfoAssociazioniDiVolontariato"
        visible: (view.shownState === "ShowInfoElementiDelPiano" || associations) && !view.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        pictureName: "imgInfoElementiDelPiano"; picture: logic.imgInfoElementiDelPiano
        titleName: "titoloElementiDelPiano"; titleText: logic.titoloElementiDelPiano
        bodyName: "corpoElementiDelPiano"; body: logic.corpoElementiDelPiano
        rulesName: "descrizioneElementiDelPiano"; rules: associations ? "" : logic.descrizioneElementiDelPiano
    }
    GuidaPage {
        objectName: "ShowInfoZoneARischioAllagamento"
        visible: view.shownState === "ShowInfoZoneARischioAllagamento" && !view.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        bodyBoxHeight: Theme.dp(200)
        pictureName: "imgInfoZoneRischioAllagamento"; picture: logic.imgInfoZoneRischioAllagamento
        titleName: "titoloZoneRischioAllagamento"; titleText: logic.titoloZoneRischioAllagamento
        bodyName: "corpoZoneRischioAllagamento"; body: logic.corpoZoneRischioAllagamento
        GuidaLegendGroup { objectName: "groupLegendZoneARischioAllagamenti"; legend: logic.floodLegend }
    }
    GuidaPage {
        objectName: "ShowInfoZoneARischioFrana"
        visible: view.shownState === "ShowInfoZoneARischioFrana" && !view.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        bodyBoxHeight: Theme.dp(200)
        pictureName: "imgInfoZoneRischioFrana"; picture: logic.imgInfoZoneRischioFrana
        titleName: "titoloZoneRischioFrana"; titleText: logic.titoloZoneRischioFrana
        bodyName: "corpoZoneRischioFrana"; body: logic.corpoZoneRischioFrana
        GuidaLegendGroup { objectName: "groupLegendZoneARischioFrana"; legend: logic.landslideLegend }
    }
    GuidaPage {
        objectName: "ShowInfoRischioSismico"
        visible: view.shownState === "ShowInfoRischioSismico" && !view.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        pictureName: "imgInfoRischioSismico"; picture: logic.imgInfoRischioSismico
        titleName: "titoloRischioSismico"; titleText: logic.titoloRischioSismico
        bodyName: "corpoRischioSismico"; body: logic.corpoRischioSismico
        rulesName: "descrizioneRischioSismico"; rules: logic.descrizioneRischioSismico
    }

    BusyIndicator {
        objectName: "busyIndicatorGuida"
        anchors.centerIn: parent
        visible: logic.content.busy
        running: visible
        palette.dark: Theme.busyIndicator
        Accessible.name: "Caricamento della pagina della guida"
        Accessible.role: Accessible.Indicator
    }
    ContentNotice {
        anchors.centerIn: parent
        fetch: logic.content
        showsMissing: false
        visible: !view.listShown && view.pageFailed
    }

    MessageBoxPopup {
        objectName: "guidaAlert"
        box: logic.alertBox
    }
}
