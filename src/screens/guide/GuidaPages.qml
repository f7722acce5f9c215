import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The guide's pages, with the busy indicator, the notice and the box that go with them; built
// by the guide the first time one of its pages is asked for.
Item {
    id: pages
    required property V.GuidaView logic
    readonly property string shownState: logic.currentState
    readonly property bool pageFailed: logic.content.failed
    readonly property bool listShown: !shownState.startsWith("ShowInfo")

    GuidaPage {
        objectName: "ShowInfoStatiAllerta"
        visible: pages.shownState === "ShowInfoStatiAllerta" && !pages.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        rich: true
        pictureName: "imgInfoAllerta"; picture: pages.logic.imgInfoAllerta
        titleName: "titoloAllerta"; titleText: pages.logic.titoloAllerta
        bodyName: "corpoAllerta"; body: pages.logic.corpoAllerta
        rulesName: "descrizioneLivelloImpatto"; rules: pages.logic.descrizioneLivelloImpatto
        rulesCaption: "Che cosa succede e che cosa fare"
    }
    GuidaPage {
        objectName: "ShowInfoElementiDelPiano"
        readonly property bool associations: pages.shownState === "ShowInfoAssociazioniDiVolontariato"
        visible: (pages.shownState === "ShowInfoElementiDelPiano" || associations) && !pages.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        pictureName: "imgInfoElementiDelPiano"; picture: pages.logic.imgInfoElementiDelPiano
        titleName: "titoloElementiDelPiano"; titleText: pages.logic.titoloElementiDelPiano
        bodyName: "corpoElementiDelPiano"; body: pages.logic.corpoElementiDelPiano
        rulesName: "descrizioneElementiDelPiano"; rules: associations ? "" : pages.logic.descrizioneElementiDelPiano
    }
    GuidaPage {
        objectName: "ShowInfoZoneARischioAllagamento"
        visible: pages.shownState === "ShowInfoZoneARischioAllagamento" && !pages.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        bodyBoxHeight: Theme.dp(200) * Theme.fontScale // as many lines at any text size
        pictureName: "imgInfoZoneRischioAllagamento"; picture: pages.logic.imgInfoZoneRischioAllagamento
        titleName: "titoloZoneRischioAllagamento"; titleText: pages.logic.titoloZoneRischioAllagamento
        bodyName: "corpoZoneRischioAllagamento"; body: pages.logic.corpoZoneRischioAllagamento
        GuidaLegendGroup { objectName: "groupLegendZoneARischioAllagamenti"; legend: pages.logic.floodLegend }
    }
    GuidaPage {
        objectName: "ShowInfoZoneARischioFrana"
        visible: pages.shownState === "ShowInfoZoneARischioFrana" && !pages.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        bodyBoxHeight: Theme.dp(200) * Theme.fontScale // as many lines at any text size
        pictureName: "imgInfoZoneRischioFrana"; picture: pages.logic.imgInfoZoneRischioFrana
        titleName: "titoloZoneRischioFrana"; titleText: pages.logic.titoloZoneRischioFrana
        bodyName: "corpoZoneRischioFrana"; body: pages.logic.corpoZoneRischioFrana
        GuidaLegendGroup { objectName: "groupLegendZoneARischioFrana"; legend: pages.logic.landslideLegend }
    }
    GuidaPage {
        objectName: "ShowInfoRischioSismico"
        visible: pages.shownState === "ShowInfoRischioSismico" && !pages.pageFailed
        anchors { fill: parent; margins: Theme.dp(10) }
        pictureName: "imgInfoRischioSismico"; picture: pages.logic.imgInfoRischioSismico
        titleName: "titoloRischioSismico"; titleText: pages.logic.titoloRischioSismico
        bodyName: "corpoRischioSismico"; body: pages.logic.corpoRischioSismico
        rulesName: "descrizioneRischioSismico"; rules: pages.logic.descrizioneRischioSismico
    }

    BusySpinner {
        objectName: "busyIndicatorGuida"
        anchors.centerIn: parent
        visible: pages.logic.content.busy
        running: visible
        color: Theme.busyIndicator
        Accessible.name: "Caricamento della pagina della guida"
        Accessible.role: Accessible.Indicator
    }
    ContentNotice {
        anchors.centerIn: parent
        fetch: pages.logic.content
        showsMissing: false
        visible: !pages.listShown && pages.pageFailed
    }

    MessageBoxPopup {
        objectName: "guidaAlert"
        box: pages.logic.alertBox
    }
}
