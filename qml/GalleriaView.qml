import QtQuick
import Allodra.Ui

PlainTabView {
    objectName: "GalleriaView"
    title: "GALLERIA"
}
