import QtQuick
import Allodra.Ui

PlainTabView {
    objectName: "SoccorsoView"
    title: "SOCCORSO"
}
