import QtQuick

// A view skin: the background picture behind the view's content; "disabled" dims the view.
Item {
    id: skin
    default property alias content: group.data
    state: enabled ? "normal" : "disabled"
    states: [
        State { name: "normal"; PropertyChanges { target: skin; opacity: 1 } },
        State { name: "disabled"; PropertyChanges { target: skin; opacity: 0.5 } }
    ]
    Image {
        anchors.fill: parent
        source: "qrc:/assets/sfondo.png"
        fillMode: Image.PreserveAspectCrop
    }
    Item { id: group; anchors.fill: parent }
}
