pragma Singleton
import QtQuick

// The views' background, kept decoded from the first view that shows it. The picture is larger
// than Qt Quick's cache of unused pictures: without a holder, closing the last view with a
// background would drop it (and every picture before it), and each later view would decode it
// again on the UI thread while opening. The holder asks for it as the views do (same source and
// fill mode, no sourceSize): the cache tells entries apart by all three.
QtObject {
    readonly property url source: "qrc:/assets/sfondo.png"
    readonly property int fillMode: Image.PreserveAspectCrop
    readonly property Image holder: Image {
        source: BackgroundPicture.source
        fillMode: BackgroundPicture.fillMode
        visible: false
    }
}
