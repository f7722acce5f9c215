import QtQuick
import Allodra.Views as V
import Allodra.Ui

AlertDayView {
    id: view
    property alias app: logic.app
    property alias navigator: logic.navigator
    property alias payload: logic.payload
    objectName: "DomaniView"
    showsDate: false
    logic: V.DomaniView { id: logic }
}
