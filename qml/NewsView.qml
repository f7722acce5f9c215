import QtQuick
import Allodra.Ui

PlainTabView {
    objectName: "NewsView"
    title: "NEWS"
}
