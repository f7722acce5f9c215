pragma Singleton
import QtQuick

// Colours, fonts and the 160-dpi layout unit.
QtObject {
    // Dark enough for white text on it, and for it as text on white (4.5:1 both ways).
    readonly property color accent: "#C45000"
    readonly property color accentText: "#FFFFFF"
    readonly property color actionBar: "#12325A"
    readonly property color actionBarText: "#FFFFFF"
    readonly property color panel: "#E6102A4C"
    readonly property color panelText: "#FFFFFF"
    readonly property color boxTitle: "#12325A"
    readonly property color box: "#FFFFFF"
    readonly property color mapLand: "#EDEAE2"
    // Yellow with a dark edge on either side reads on the map, the panels and white boxes alike.
    readonly property color focusRing: "#FFD400"
    readonly property string fontFamily: "Arial"

    // Layout sizes are given for a 160 dpi screen; denser screens scale them up.
    property real density: 1
    function dp(v) { return v * density }
    function asset(path) { return path ? "qrc:/" + path : "" }
}
