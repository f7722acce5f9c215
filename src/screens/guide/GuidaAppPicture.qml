import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The drawn guide to the app; built when its section opens.
Image {
    required property V.GuidaView logic
    objectName: "imgGuidaUsoApplicazione"
    height: status === Image.Ready ? width * implicitHeight / Math.max(1, implicitWidth) : 0
    fillMode: Image.PreserveAspectFit
    // Decoded at the width shown: the drawn picture is tall.
    sourceSize.width: width
    source: Theme.asset(logic.imgGuidaUsoApplicazione)
    Accessible.role: Accessible.Graphic
    Accessible.name: "Come si usa l'app: la mappa, le allerte, le informazioni e la guida"
}
