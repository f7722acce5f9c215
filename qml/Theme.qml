pragma Singleton
import QtQuick

// Colours, text sizes, fonts and the 160-dpi layout unit.
QtObject {
    // Dark enough for white text on it, and for it as text on white (4.5:1 both ways).
    readonly property color accent: "#C45000"
    readonly property color accentText: "#FFFFFF"
    readonly property color accentPressed: "#CC5500"
    readonly property color accentDark: "#B84A00"
    readonly property color actionBar: "#12325A"
    readonly property color actionBarText: "#FFFFFF"
    readonly property color actionBarPressed: "#0E2747"
    readonly property color actionBarChecked: "#1D4A80"
    readonly property color actionBarButtonBorder: "#5C86B8"
    readonly property color tabTextInactive: "#B8C7DC"
    readonly property color busyIndicator: "#F7E300"

    // Panels over the map and their texts.
    readonly property color panel: "#E6102A4C"
    readonly property color panelTranslucent: "#99102A4C"
    readonly property color panelBorder: "#FFFFFF"
    readonly property color panelText: "#FFFFFF"
    readonly property color panelSecondaryText: "#C9D8EE"
    readonly property color panelMutedText: "#B0BEC5"
    readonly property color panelHighlight: "#FFD54F"
    readonly property color panelErrorText: "#FFAB91"
    readonly property color checkPassedText: "#A8F0B4"
    readonly property color checkFailedText: "#FF9C9C"
    readonly property color errorText: "#B3261E"
    readonly property color switchOn: "#2E9E4F"
    readonly property color mapLand: "#EDEAE2"

    // White cards with content from the server.
    readonly property color card: "#F2FFFFFF"
    readonly property color cardText: "#1E2A38"
    readonly property color cardLink: "#0B5CAD"
    readonly property color guideCard: "#F5FFFFFF"
    readonly property color guideCardPressed: "#FFE3CC"
    readonly property color guideCardDetail: "#3A4654"
    readonly property color guideRules: "#FFF4E5"
    readonly property color guideRulesCaption: "#B34700"

    // Message boxes and the notification prompt.
    readonly property color boxTitle: "#12325A"
    readonly property color box: "#FFFFFF"
    readonly property color boxBorder: "#C8CDD4"
    readonly property color boxText: "#1E2733"
    readonly property color modalDim: "#99000000"
    readonly property color prompt: "#F7F7FA"
    readonly property color promptIconDisc: "#DCE6F5"
    readonly property color promptTitle: "#1B1B1F"
    readonly property color promptText: "#45464F"
    readonly property color promptButton: "#E6EBF4"
    readonly property color promptButtonPressed: "#D5DDEC"
    readonly property color promptButtonText: "#2F5AA8"

    // Alert levels, the bulletin's notices and the alert panel.
    readonly property color levelRed: "#D7191C"
    readonly property color levelOrange: "#F07F00"
    readonly property color levelYellow: "#F2C500"
    readonly property color levelGreen: "#2E9E44"
    readonly property color levelUnknown: "#90A4AE"
    readonly property color notice: "#FFF3D1"
    readonly property color noticeOnMap: "#E6FFF3D1"
    readonly property color noticeFailed: "#F2FFF3D1"
    readonly property color noticeBorder: "#E0A800"
    readonly property color noticeText: "#263238"
    readonly property color noticeDetailText: "#37474F"
    readonly property color noticeUnknown: "#ECEFF1"
    readonly property color noticeUnknownOnMap: "#E6ECEFF1"
    readonly property color noticeUnknownBorder: "#90A4AE"
    readonly property color dayBadge: "#F2FF6A00"
    readonly property color dayBadgeText: "#FFFFFF"
    readonly property color alertPanel: "#F4F6F9"
    readonly property color alertRow: "#E6FFFFFF"
    readonly property color alertRowDetail: "#444444"
    readonly property color alertSwatchBorder: "#40000000"
    readonly property color alertImpact: "#33FFFFFF"
    readonly property color alertBanner: "#C21B1F"
    readonly property color alertBannerNote: "#FFE9A8"
    readonly property color alertBannerHint: "#FFD7D9"
    readonly property color safetyWarning: "#E6B71C1C"

    // The resource list's rows.
    readonly property color resourceRow: "#FFFFFF"
    readonly property color resourceRowPressed: "#FF6A00"
    readonly property color resourceRowPressedText: "#FFFFFF"
    readonly property color resourceRowDivider: "#D5D9DE"

    // The emergency page and its dial box.
    readonly property color emergency: "#D0161F"
    readonly property color emergencyPressed: "#A3101A"
    readonly property color dialBoxDim: "#CC000000"
    readonly property color dialBoxText: "#222222"

    // Photos, videos and web pages.
    readonly property color photoBackdrop: "#F0000000"
    readonly property color playButtonDisc: "#8C000000"
    readonly property color playerBackground: "#333333"
    readonly property color webNotice: "#E6101820"

    // Yellow with a dark edge on either side reads on the map, the panels and white boxes alike.
    readonly property color focusRing: "#FFD400"
    readonly property string fontFamily: "Arial"

    // Layout sizes are given for a 160 dpi screen; denser screens scale them up.
    property real density: 1
    function dp(v: real): real { return v * density }
    function asset(path) { return path ? "qrc:/" + path : "" }

    // Text sizes grow with the system's text scale (2 at 200 %); layouts grow with them.
    property real fontScale: 1
    readonly property real textCaption: dp(12) * fontScale
    readonly property real textSmall: dp(13) * fontScale
    readonly property real textNote: dp(14) * fontScale
    readonly property real textBody: dp(15) * fontScale
    readonly property real textLarge: dp(16) * fontScale
    readonly property real textEmphasis: dp(17) * fontScale
    readonly property real textTitle: dp(18) * fontScale
    readonly property real textDialogTitle: dp(19) * fontScale
    readonly property real textHeading: dp(20) * fontScale
    readonly property real textHeadingLarge: dp(22) * fontScale
    readonly property real textDisplay: dp(24) * fontScale
    readonly property real textDisplayLarge: dp(28) * fontScale
    readonly property real textDialNumber: dp(40) * fontScale
}
