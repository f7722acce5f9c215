import QtQuick
import QtQuick.Controls
import Allodra.Ui

// What a map query is doing: a busy line while it runs, or its failure with "Riprova".
// Hidden when neither applies.
Rectangle {
    id: notice
    property string loading
    property string failure
    property bool closable: false
    signal retry()
    signal dismiss()

    readonly property bool failed: failure !== ""
    visible: failed || loading !== ""
    implicitHeight: Math.max(Theme.dp(44), line.implicitHeight + Theme.dp(12))
    radius: Theme.dp(6)
    color: failed ? Theme.noticeFailed : Theme.panel
    border.color: failed ? Theme.noticeBorder : "transparent"

    Row {
        id: line
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: Theme.dp(10); rightMargin: Theme.dp(6) }
        spacing: Theme.dp(8)

        BusySpinner {
            objectName: "busyMapQuery"
            visible: !notice.failed
            running: visible
            width: Theme.dp(28); height: Theme.dp(28)
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.panelText // light on the dark row
            Accessible.name: "Caricamento in corso"
            Accessible.role: Accessible.Indicator
        }
        Label {
            objectName: notice.failed ? "lblQueryFailed" : "lblQueryLoading"
            width: line.width - x - (retryButton.visible ? retryButton.width + line.spacing : 0)
                   - (closeButton.visible ? closeButton.width + line.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: notice.failed ? notice.failure : notice.loading
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: notice.failed ? Theme.noticeText : Theme.panelText
            font.family: Theme.fontFamily
            font.bold: true
            font.pixelSize: Theme.textNote
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Button {
            id: retryButton
            objectName: "btnRiprova"
            visible: notice.failed
            anchors.verticalCenter: parent.verticalCenter
            text: "Riprova"
            font.bold: true
            Accessible.name: "Riprova"
            onClicked: notice.retry()
        }
        PictureButton {
            id: closeButton
            objectName: "btnChiudiAvviso"
            Accessible.name: "Chiudi l'avviso"
            visible: notice.failed && notice.closable
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.dp(24); height: Theme.dp(24)
            picture: "assets/low-res/close.png"
            onTapped: notice.dismiss()
        }
    }
}
