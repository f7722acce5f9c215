import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The social network's login page, over the screen from 60 pixels below its top, as wide as
// the window; every address it goes to reaches the view, which knows our redirect. Its web view
// is made for each login and released when the login ends or is closed (no address).
Rectangle {
    id: login
    required property V.NewsView logic
    visible: logic.loginPageVisible
    parent: Window.window ? Window.window.contentItem : null
    x: 0
    y: Theme.dp(logic.loginPageTop)
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 100
    color: "white"

    WebPageView {
        objectName: "loginWebPage"
        anchors.fill: parent
        app: login.logic.app
        url: login.logic.loginPageUrl
        accessibleName: "Accesso a Facebook"
        onLocationChanged: location => login.logic.loginPage_locationChangeHandler(location)
    }
}
