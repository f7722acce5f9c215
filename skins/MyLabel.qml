import QtQuick
import QtQuick.Controls

// A value label: always bold, whatever style it is given; plain text unless told otherwise.
Label {
    textFormat: Text.PlainText
    font.bold: true
    onFontChanged: if (!font.bold) font.bold = true
}
