import QtQuick
import QtWebView

// The web view of a WebPageView; loaded only where Qt WebView can start.
WebView {
    id: view
    required property WebPageView host

    url: host.url
    Accessible.name: host.accessibleName
    Accessible.role: Accessible.Pane

    onTitleChanged: host.title = title
    onUrlChanged: host.locationChanged(url)
    onLoadingChanged: request => {
        if (request.status === WebView.LoadSucceededStatus)
            host.loaded()
        else if (request.status === WebView.LoadFailedStatus)
            host.failed(request.errorString)
    }
    Connections {
        target: view.host
        function onJavaScriptRequested(script: string, callback: var) {
            view.runJavaScript(script, callback)
        }
    }
}
