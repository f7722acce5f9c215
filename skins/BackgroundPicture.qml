pragma Singleton
import QtQuick

// The views' background, kept decoded from the first view that shows it. The picture is larger
// than Qt Quick's cache of unused pictures: without a holder, closing the last view with a
// background would drop it (and every picture before it), and each later view would decode it
// again on the UI thread while opening. The holder asks for it as the views do (same source,
// fill mode and sourceSize): the cache tells entries apart by all three.
QtObject {
    id: picture
    readonly property url source: "qrc:/assets/sfondo.png"
    readonly property int fillMode: Image.PreserveAspectCrop
    // Decoded once to cover the window: a view as wide as the window crops it unscaled, and the
    // software renderer copies an unscaled picture many times faster than it scales one.
    property int windowWidth
    property int windowHeight
    // The width to decode at for a view in a window of `width` × `height` (its height is the
    // window's); the views' images bind their sourceSize to it, and the holder follows.
    function widthFor(width: int, height: int): int {
        if (width > 0 && height > 0) {
            windowWidth = width
            windowHeight = height
        }
        return width
    }
    readonly property Image holder: Image {
        source: picture.windowWidth > 0 ? picture.source : ""
        fillMode: picture.fillMode
        sourceSize.width: picture.windowWidth
        sourceSize.height: picture.windowHeight
        visible: false
    }
}
