import QtQuick
import Allodra.Views as V

// A view skin: the background picture behind the view's content; a disabled view is dimmed.
// The content group is the view's swipe layer: a view that swipes names its directions
// (`swipes.directions`) and hears `swipes.swiped`; the others leave it without any.
Item {
    id: skin
    default property alias content: group.data
    readonly property alias swipes: group
    // A plain binding: states would build their objects in every view.
    opacity: enabled ? 1 : 0.5
    Image {
        id: background
        anchors.fill: parent
        fillMode: BackgroundPicture.fillMode
        // Nothing is read until the view is in its window: decoded before that, the picture
        // comes at full size, and dropping it flushes Qt Quick's cache of every other picture.
        // The size is set before the source, so the one decode is at the size shown.
        readonly property size wanted: Qt.size(skin.Window.width, skin.Window.height)
        function follow() {
            if (wanted.width > 0 && wanted.height > 0) {
                BackgroundPicture.hold(wanted)
                sourceSize = wanted
                source = BackgroundPicture.source
            }
        }
        onWantedChanged: follow()
        Component.onCompleted: follow()
    }
    V.SwipeArea {
        id: group
        anchors.fill: parent
    }
}
