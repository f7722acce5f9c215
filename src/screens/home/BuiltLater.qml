import QtQuick

// Builds its part under itself after the screen it sits in, piece by piece between the events
// that come meanwhile. Unlike a Loader it is no focus scope: the part's controls keep their
// place in the Tab order.
Item {
    id: layer
    required property Component part
    // Held: an incubation the collector took would stop half way.
    property var building: null
    Component.onCompleted: building = part.incubateObject(layer, {}, Qt.Asynchronous)
}
