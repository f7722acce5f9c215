import QtQuick

// Reports one-finger swipes: dx and dy are -1, 0 or +1 (right and down positive).
MouseArea {
    id: area
    property real threshold: 60
    signal swiped(int dx, int dy)
    property point start
    onPressed: (mouse) => { start = Qt.point(mouse.x, mouse.y) }
    onReleased: (mouse) => {
        const dx = mouse.x - start.x
        const dy = mouse.y - start.y
        if (Math.abs(dx) < threshold && Math.abs(dy) < threshold)
            return
        if (Math.abs(dx) > Math.abs(dy))
            swiped(dx > 0 ? 1 : -1, 0)
        else
            swiped(0, dy > 0 ? 1 : -1)
    }
}
