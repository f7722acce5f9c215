import QtQuick
import QtQuick.Controls

// A value label: always bold, whatever style it is given.
Label {
    font.bold: true
    onFontChanged: if (!font.bold) font.bold = true
}
