import QtQuick
import Allodra.Ui

PlainTabView {
    objectName: "InfoView"
    title: "INFO"
}
