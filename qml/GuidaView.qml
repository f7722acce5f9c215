import QtQuick
import Allodra.Ui

PlainTabView {
    objectName: "GuidaView"
    title: "GUIDA"
}
