import QtQuick
import Allodra.Ui

// Letterbox splash: the whole picture, scaled to fit, with bars where proportions differ. It
// fades out after a moment and then says so.
Rectangle {
    id: splash
    signal faded()
    objectName: "splash"
    color: "black"
    // Decoded off the UI thread at the size shown, once that size is known: asked for before,
    // the whole picture would be decoded first and then again at its size. The picture is drawn
    // at 720 x 1280 and at 450 x 800; the smaller serves where it is shown no larger.
    Image {
        readonly property bool smallEnough: Math.min(width / 720, height / 1280) <= 450 / 720
        anchors.fill: parent
        source: width > 0 && height > 0 ? Theme.asset(smallEnough ? "assets/splash-small.png" : "assets/splash.png") : ""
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
