import QtQuick
import Allodra.Ui

PlainTabView {
    objectName: "VideoView"
    title: "VIDEO"
}
