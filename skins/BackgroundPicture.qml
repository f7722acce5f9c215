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
    property size windowSize
    // Keeps the picture decoded at `size`, the window's, as the views ask for it. The holder's
    // size is set whole and before its source: its width and height set one after the other
    // would decode the picture twice for the first view.
    function hold(size: size) {
        if (size.width <= 0 || size.height <= 0 || (size.width === windowSize.width && size.height === windowSize.height))
            return
        windowSize = size
        holder.sourceSize = size
        holder.source = source
    }
    readonly property Image holder: Image {
        fillMode: picture.fillMode
        visible: false
    }
}
