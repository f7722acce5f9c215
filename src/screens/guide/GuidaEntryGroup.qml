pragma ComponentBehavior: Bound
import QtQuick
import Allodra.Views as V
import Allodra.Ui

// The rows of a section that opens in place; built when the section opens.
Column {
    id: group
    required property V.GuidaView logic
    required property V.GuidaList entries
    spacing: Theme.dp(4)
    Repeater {
        model: group.entries
        GuidaEntryRow { onTapped: (control) => group.logic.entry_clickHandler(control) }
    }
}
