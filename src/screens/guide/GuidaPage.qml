import QtQuick
import QtQuick.Controls
import Allodra.Ui
import Allodra.Views as V

// One page of the guide: picture, title, body and, when there are some, the rules of
// behaviour; extra items (a legend) go below. Only the alert-state page shows rich text.
Flickable {
    id: page
    required property string pictureName
    required property string picture
    required property string titleName
    required property string titleText
    required property string bodyName
    required property string body
    property string rulesName
    property string rules
    property string rulesCaption: "Cosa fare"
    property bool rich: false
    // Above zero, the body keeps to a box of this height and scrolls inside it.
    property real bodyBoxHeight: 0
    default property alias extra: below.data

    contentHeight: column.height + Theme.dp(60) // the end clear of the return-home button
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    clip: true

    Column {
        id: column
        width: page.width
        spacing: Theme.dp(10)

        Rectangle {
            width: parent.width
            height: title.implicitHeight + Theme.dp(20)
            radius: Theme.dp(6)
            color: Theme.actionBar
            Label {
                id: title
                objectName: page.titleName
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.dp(12) }
                text: page.titleText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.family: Theme.fontFamily
                font.bold: true
                font.pixelSize: Theme.textHeading
            }
        }
        Image {
            objectName: page.pictureName
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Theme.dp(360))
            height: status === Image.Ready ? width * implicitHeight / Math.max(1, implicitWidth) : 0
            visible: status === Image.Ready
            fillMode: Image.PreserveAspectFit
            source: page.picture
        }
        Rectangle {
            width: parent.width
            height: bodyBox.height + Theme.dp(24)
            radius: Theme.dp(6)
            color: Theme.guideCard
            visible: page.body !== ""
            Flickable {
                id: bodyBox
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12) }
                height: page.bodyBoxHeight > 0 ? Math.min(bodyText.height, page.bodyBoxHeight) : bodyText.height
                contentHeight: bodyText.height
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar { policy: bodyBox.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                Text {
                    id: bodyText
                    objectName: page.bodyName
                    width: bodyBox.width - Theme.dp(8)
                    // Rich text with a line height draws a little taller than its implicit height.
                    height: contentHeight
                    text: page.body
                    textFormat: page.rich ? Text.RichText : Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.cardText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textLarge
                    lineHeight: 1.2
                    Accessible.name: page.rich ? V.SpokenText.plain(text) : text
                    Accessible.role: Accessible.StaticText
                }
            }
        }
        Rectangle {
            visible: page.rules !== ""
            width: parent.width
            height: rulesColumn.implicitHeight + Theme.dp(24)
            radius: Theme.dp(6)
            color: Theme.guideRules
            border.color: Theme.accent
            border.width: Theme.dp(2)
            Column {
                id: rulesColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.dp(12) }
                spacing: Theme.dp(6)
                Label {
                    width: parent.width
                    text: page.rulesCaption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.guideRulesCaption
                    font.family: Theme.fontFamily
                    font.bold: true
                    font.pixelSize: Theme.textEmphasis
                }
                Text {
                    objectName: page.rulesName
                    width: parent.width
                    height: contentHeight
                    text: page.rules
                    textFormat: page.rich ? Text.RichText : Text.PlainText
                    wrapMode: Text.Wrap
                    color: Theme.cardText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textLarge
                    lineHeight: 1.2
                    Accessible.name: page.rich ? V.SpokenText.plain(text) : text
                    Accessible.role: Accessible.StaticText
                }
            }
        }
        Column {
            id: below
            width: parent.width
            spacing: Theme.dp(6)
        }
    }
}
