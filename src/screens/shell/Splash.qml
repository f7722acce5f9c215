import QtQuick
import Allodra.Ui

// Letterbox splash: the whole picture, scaled to fit, with bars where proportions differ. It
// fades out after a moment and then says so.
Rectangle {
    id: splash
    signal faded()
    objectName: "splash"
    color: "black"
    // Decoded off the UI thread at the size shown.
    Image {
        anchors.fill: parent
        source: Theme.asset("assets/splash.png")
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: width
        sourceSize.height: height
    }
    OpacityAnimator on opacity {
        id: fade
        running: false
        from: 1
        to: 0
        duration: 400
        onFinished: splash.faded()
    }
    Timer { interval: 900; running: true; onTriggered: fade.start() }
}
