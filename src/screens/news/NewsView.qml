import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The mayor's news: the communication, its video, the contacts and the share buttons.
BackgroundSkin {
    id: view
    objectName: "NewsView"
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    readonly property alias logic: logic
    V.NewsView { id: logic }

    readonly property bool videoShown: logic.currentState === "ViewVideo"
    // A communication that failed or is missing shows its notice in the place of the text.
    readonly property bool contentShown: logic.content.notice === ""

    onVisibleChanged: if (!visible) logic.viewHidden()

    Flickable {
        id: page
        objectName: "newsPage"
        anchors { fill: parent; margins: Theme.dp(12) }
        // Room below the last contact for the return-home button, which floats over the tab.
        contentHeight: column.height + Theme.dp(72)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        opacity: view.videoShown ? 0.6 : 1
        enabled: !view.videoShown

        Column {
            id: column
            width: page.width
            spacing: Theme.dp(12)

            Label {
                objectName: "lblTitolo"
                width: parent.width
                text: logic.titolo
                color: "white"
                font.pixelSize: Theme.textHeading
                font.bold: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Accessible.name: text
                Accessible.role: Accessible.Heading
            }

            ContentNotice {
                anchors.horizontalCenter: parent.horizontalCenter
                fetch: logic.content
            }

            NewsVideoArea {
                visible: view.contentShown
                width: parent.width
                logic: logic
            }

            Rectangle {
                visible: view.contentShown
                width: parent.width
                height: description.implicitHeight + socialDesc.height + Theme.dp(36)
                radius: Theme.dp(6)
                color: Theme.card
                Text {
                    id: description
                    objectName: "txtDescrizione"
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12) }
                    text: logic.descrizione
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    color: Theme.cardText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textBody
                    lineHeight: 1.15
                    Accessible.name: V.SpokenText.plain(text)
                    Accessible.role: Accessible.StaticText
                }
                Row {
                    id: socialDesc
                    objectName: "socialDesc"
                    anchors { right: parent.right; bottom: parent.bottom; margins: Theme.dp(10) }
                    spacing: Theme.dp(10)
                    NewsShareButton {
                        objectName: "btnCopiaLink"
                        enabled: logic.shareEnabled
                        text: "Copia link"
                        Accessible.name: "Copia il link e il testo"
                        onClicked: logic.btnCopiaLink_clickHandler()
                    }
                    PictureButton {
                        objectName: "btnFacebookDescrizione"
                        width: Theme.dp(40); height: Theme.dp(40)
                        picture: logic.facebookPicture
                        enabledControl: logic.shareEnabled
                        Accessible.name: "Condividi il testo su Facebook"
                        onTapped: logic.btnFacebookDescrizione_clickHandler()
                    }
                }
            }

            NewsContactLink {
                objectName: "txtTelefono"
                visible: view.contentShown && value !== ""
                width: parent.width
                caption: "Telefono"
                value: logic.telefono
                onTapped: logic.txtTelefono_clickHandler()
            }
            NewsContactLink {
                objectName: "txtSitoInternet"
                visible: view.contentShown && value !== ""
                width: parent.width
                caption: "Sito internet"
                value: logic.sito
                onTapped: logic.txtSitoInternet_clickHandler()
            }
            NewsContactLink {
                objectName: "txtEmail"
                visible: view.contentShown && value !== ""
                width: parent.width
                caption: "E-mail"
                value: logic.email
                onTapped: logic.txtEmail_clickHandler()
            }
        }
    }

    NewsVideoPage {
        anchors.fill: parent
        logic: logic
    }

    NewsLoginPage {
        logic: logic
    }

    MessageBoxPopup {
        objectName: "titleWindow1"
        box: logic.titleWindow1
    }
}
