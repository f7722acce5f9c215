import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui
import Allodra.Skins

// The news video: its thumbnail with the play mark and its share buttons, or the note that
// there is none.
Item {
    id: area
    required property V.NewsView logic
    height: Math.round(width * 0.62) + (socialVideo.visible ? socialVideo.height + Theme.dp(8) : 0)

    Item {
        id: frame
        width: parent.width
        height: Math.round(width * 0.62)

        MyImage {
            objectName: "imgVideo"
            anchors.fill: parent
            visible: area.logic.hasVideo
            source: area.logic.thumbnail
            fillMode: Image.PreserveAspectCrop
            // A thumbnail that cannot load stops the indicator too: the video still plays.
            onStatusChanged: if (status === Image.Ready || status === Image.Error) area.logic.imgVideo_completeHandler()
            Accessible.name: "Guarda il video del Sindaco"
            Accessible.role: Accessible.Button
            Accessible.onPressAction: area.logic.imgVideo_clickHandler()
            TapHandler { onTapped: area.logic.imgVideo_clickHandler() }

            PlayMark { share: 0.3 }
        }
        Label {
            objectName: "txtNoVideo"
            anchors.centerIn: parent
            visible: area.logic.txtNoVideoVisible
            text: "Nessun video per questa comunicazione"
            color: "white"
            font.pixelSize: Theme.textLarge
            font.italic: true
            Accessible.name: text
            Accessible.role: Accessible.StaticText
        }
        BusySpinner {
            objectName: "busyIndicator"
            anchors.centerIn: parent
            visible: area.logic.busyIndicatorVisible || area.logic.content.busy
            running: visible
            color: Theme.busyIndicator
            Accessible.name: "Caricamento della comunicazione"
            Accessible.role: Accessible.Indicator
        }
    }

    Row {
        id: socialVideo
        objectName: "socialVideo"
        anchors { right: parent.right; top: frame.bottom; topMargin: Theme.dp(8) }
        visible: area.logic.socialVideoVisible
        spacing: Theme.dp(10)
        PictureButton {
            objectName: "btnFacebookVideo"
            width: Theme.dp(40); height: Theme.dp(40)
            picture: area.logic.facebookPicture
            Accessible.name: "Condividi il video su Facebook"
            onTapped: area.logic.btnFacebookVideo_clickHandler()
        }
        PictureButton {
            objectName: "btnTwitterVideo"
            width: Theme.dp(40); height: Theme.dp(40)
            picture: area.logic.twitterPicture
            Accessible.name: "Condividi il video su Twitter"
            onTapped: area.logic.btnTwitterVideo_clickHandler()
        }
    }
}
