pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// One day's alert panel: the seven risk rows and the explanation page of a risk.
BackgroundSkin {
    id: view
    required property V.AlertDayView logic
    property bool showsDate: false
    readonly property bool infoShown: logic.infoShown

    // Large text makes the seven rows taller than the panel: they scroll.
    Flickable {
        visible: !view.infoShown
        anchors.fill: parent
        contentHeight: list.implicitHeight + Theme.dp(20)
        clip: interactive
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: list
            objectName: "groupRischi"
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(10) }
            spacing: Theme.dp(6)

            Flow {
                visible: view.showsDate && view.logic.lblDataXml !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, dateCaption.implicitWidth + spacing + dateValue.implicitWidth)
                spacing: Theme.dp(6)
                Label {
                    id: dateCaption
                    text: "Bollettino:"
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textNote
                }
                Label {
                    id: dateValue
                    objectName: "lblDataXml"
                    text: view.logic.lblDataXml
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: Theme.textNote
                }
            }

            // Not available, or not the latest: said before the levels, in the citizen's words.
            Rectangle {
                objectName: "groupAvvisoBollettino"
                visible: view.logic.avvisoBollettino !== "" || view.logic.dettaglioBollettino !== ""
                width: list.width
                height: notice.implicitHeight + Theme.dp(16)
                radius: Theme.dp(6)
                color: view.logic.rowsFilled ? Theme.notice : Theme.noticeUnknown
                border.color: view.logic.rowsFilled ? Theme.noticeBorder : Theme.noticeUnknownBorder
                Accessible.role: Accessible.StaticText
                Accessible.name: view.logic.avvisoBollettino
                                 + (view.logic.avvisoBollettino !== "" && view.logic.dettaglioBollettino !== "" ? ". " : "")
                                 + view.logic.dettaglioBollettino
                Column {
                    id: notice
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.dp(10) }
                    spacing: Theme.dp(4)
                    Label {
                        objectName: "lblAvvisoBollettino"
                        width: parent.width
                        visible: text !== ""
                        wrapMode: Text.Wrap
                        text: view.logic.avvisoBollettino
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.bold: true
                        font.pixelSize: Theme.textLarge
                        color: Theme.boxTitle
                    }
                    Label {
                        objectName: "lblDettaglioBollettino"
                        width: parent.width
                        visible: text !== ""
                        wrapMode: Text.Wrap
                        text: view.logic.dettaglioBollettino
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSmall
                        color: Theme.noticeDetailText
                    }
                    Label {
                        objectName: "lblSpiegazioneBollettino"
                        width: parent.width
                        visible: !view.logic.rowsFilled
                        wrapMode: Text.Wrap
                        text: "I livelli di allerta non sono noti: le icone grigie non vogliono dire assenza di rischio. "
                              + "L'app riprova a ogni tocco su un'icona e quando cambia la rete; intanto seguite le indicazioni della Protezione Civile."
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.textSmall
                        color: Theme.noticeDetailText
                    }
                }
            }

            Repeater {
                model: view.logic.rows
                Rectangle {
                    id: rowItem
                    required property int index
                    required property string campo
                    required property string lblAllerta
                    required property string lblLivelloAllerta
                    required property string solidColor
                    required property string spokenName
                    objectName: campo
                    visible: view.logic.rowsFilled
                    width: list.width
                    height: Math.max(Theme.dp(54), rowTexts.implicitHeight + Theme.dp(8))
                    radius: Theme.dp(6)
                    color: Theme.alertRow

                    Rectangle {
                        objectName: "rect" + rowItem.campo
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.dp(8) }
                        width: Theme.dp(34); height: Theme.dp(34)
                        radius: Theme.dp(4)
                        border.color: Theme.alertSwatchBorder
                        color: rowItem.solidColor
                    }
                    Column {
                        id: rowTexts
                        anchors { left: parent.left; leftMargin: Theme.dp(54); right: arrow.left; verticalCenter: parent.verticalCenter }
                        Label {
                            objectName: "lblAllerta" + rowItem.campo
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: rowItem.lblAllerta
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.bold: true
                            font.pixelSize: Theme.textLarge
                            color: Theme.boxTitle
                        }
                        Label {
                            objectName: "lblLivelloAllerta" + rowItem.campo
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: rowItem.lblLivelloAllerta
                            textFormat: Text.PlainText
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.textSmall
                            color: Theme.alertRowDetail
                        }
                    }
                    Image {
                        id: arrow
                        objectName: "imgAllerta" + rowItem.campo
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.dp(8) }
                        height: Theme.dp(24)
                        fillMode: Image.PreserveAspectFit
                        source: Theme.asset("assets/low-res/Freccia.png")
                    }
                    MouseArea {
                        anchors.fill: parent
                        Accessible.role: Accessible.Button
                        Accessible.name: rowItem.spokenName
                        Accessible.description: "Apre la spiegazione del livello"
                        Accessible.onPressAction: view.logic.campo_clickHandler(rowItem.index)
                        onClicked: view.logic.campo_clickHandler(rowItem.index)
                    }
                }
            }
        }
    }

    // A tapped level's page on its way, or the page that could not come.
    BusySpinner {
        objectName: "busyIndicatorInfoAllerta"
        anchors.centerIn: parent
        z: 1
        visible: view.logic.content.busy
        running: visible
        color: Theme.busyIndicator
        Accessible.name: "Caricamento della spiegazione dell'allerta"
        Accessible.role: Accessible.Indicator
    }
    ContentNotice {
        anchors.centerIn: parent
        fetch: view.logic.content
        visible: view.infoShown && shownText !== "" && !fetch.busy
    }

    Flickable {
        objectName: "infoAllerta"
        visible: view.infoShown && view.logic.content.notice === ""
        anchors { fill: parent; margins: Theme.dp(10) }
        contentHeight: info.implicitHeight
        clip: true
        Column {
            id: info
            width: parent.width
            spacing: Theme.dp(10)
            Image {
                objectName: "imgInfoAllerta"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, Theme.dp(320))
                height: status === Image.Ready ? width * implicitHeight / Math.max(1, implicitWidth) : 0
                fillMode: Image.PreserveAspectFit
                source: view.logic.imgInfoAllerta
            }
            Label {
                objectName: "titoloAllerta"
                width: parent.width
                wrapMode: Text.Wrap
                text: view.logic.titoloAllerta
                textFormat: Text.PlainText
                color: "white"
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.textTitle
            }
            Label {
                objectName: "corpoAllerta"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.RichText
                text: view.logic.corpoAllerta
                Accessible.role: Accessible.StaticText
                Accessible.name: V.SpokenText.plain(text)
                color: "white"
                font.family: Theme.fontFamily
                font.pixelSize: Theme.textNote
            }
            Rectangle {
                width: parent.width
                height: impact.implicitHeight + Theme.dp(16)
                radius: Theme.dp(6)
                color: Theme.alertImpact
                Label {
                    id: impact
                    objectName: "descrizioneLivelloImpatto"
                    anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.dp(8) }
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    text: view.logic.descrizioneLivelloImpatto
                    Accessible.role: Accessible.StaticText
                    Accessible.name: V.SpokenText.plain(text)
                    color: "white"
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textNote
                }
            }
        }
    }
}
