import QtQuick
import QtQuick.Controls
import Allodra.Views as V
import Allodra.Ui

// A web page drawn over the app at the rectangle this item covers. The web view itself comes
// through a Loader, so that a machine without it (no module, no real window) opens the page
// in the system browser instead and says so here.
Item {
    id: page
    property alias app: support.app
    property alias url: support.url
    // Where the browser goes when the web view cannot start; the page itself when empty.
    property alias browserUrl: support.browserUrl
    property string accessibleName: "Pagina web"
    readonly property bool available: support.available
    readonly property bool openedInBrowser: support.openedInBrowser
    readonly property bool running: engine.status === Loader.Ready
    // The page's title, kept up to date by the web view.
    property string title: ""

    signal loaded()
    signal failed(string reason)
    // Every address the page goes to, redirects included (a login's return to the app).
    signal locationChanged(url location)
    // For the web view: a script to run in the page, and what to call with its result.
    signal javaScriptRequested(string script, var callback)

    // Runs `script` in the page; `callback` gets its result. Nothing runs without a web view.
    function runJavaScript(script: string, callback: var): bool {
        if (!running)
            return false
        javaScriptRequested(script, callback)
        return true
    }

    Accessible.name: accessibleName
    Accessible.role: Accessible.Pane

    V.WebPage {
        id: support
        onFailed: page.failed("La pagina non si può aprire")
    }

    Loader {
        id: engine
        objectName: "webPageEngine"
        anchors.fill: parent
        function load() {
            if (support.available && support.hasPage)
                setSource(Qt.resolvedUrl("WebPageEngine.qml"), { host: page })
            else
                source = ""
        }
        onStatusChanged: {
            if (status === Loader.Error) {
                support.engineFailed()
                page.failed("La pagina web non si può mostrare nell'app")
            }
        }
        Connections {
            target: support
            function onAvailableChanged() { engine.load() }
            function onUrlChanged() { engine.load() }
        }
        Component.onCompleted: load()
    }

    Rectangle {
        objectName: "webPageInBrowser"
        anchors.centerIn: parent
        visible: support.openedInBrowser
        width: Math.min(parent.width - Theme.dp(20), Theme.dp(300))
        height: inBrowser.implicitHeight + Theme.dp(32)
        radius: Theme.dp(8)
        color: Theme.webNotice
        Label {
            id: inBrowser
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.dp(16) }
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: "white"
            font.pixelSize: Theme.textLarge
            text: "La pagina si è aperta nel browser"
            Accessible.name: text
            Accessible.role: Accessible.StaticText
        }
    }
}
