import QtQuick
import Allodra.Ui

PlainTabView {
    objectName: "NewsView"
    title: "NOTIZIE"
}
