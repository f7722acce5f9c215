import QtQuick

// Builds its item the first time it is shown, at once, and keeps it: a screen's hidden pages
// cost nothing until a person opens one.
Loader {
    property bool shown: false
    property bool kept: false
    visible: shown
    active: shown || kept
    onLoaded: kept = true
}
