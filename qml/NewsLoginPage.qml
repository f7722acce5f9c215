import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// The social network's login page, over the screen from 60 pixels below its top, as wide as
// the window; every address it shows goes to the view, which knows our redirect.
Item {
    id: login
    objectName: "loginPage"
    required property V.NewsView logic
    visible: logic.loginPageVisible
    parent: Window.window ? Window.window.contentItem : null
    x: 0
    y: Theme.dp(logic.loginPageTop)
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 100

    Rectangle { anchors.fill: parent; color: "white" }
    Label {
        anchors.centerIn: parent
        text: "Accesso a Facebook"
        Accessible.name: text
        Accessible.role: Accessible.StaticText
    }
}
