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
        anchors.fill: parent
        source: BackgroundPicture.source
        fillMode: BackgroundPicture.fillMode
        sourceSize.width: BackgroundPicture.widthFor(skin.Window.width, skin.Window.height)
        sourceSize.height: skin.Window.height
    }
    V.SwipeArea {
        id: group
        anchors.fill: parent
    }
}
