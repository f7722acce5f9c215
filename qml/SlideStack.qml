import QtQuick
import QtQuick.Controls
import Allodra.Core
import Allodra.Views

// Shows a ViewStack: pushes, pops and replaces the view files named after its entries, with
// the stack's slide transitions.
StackView {
    id: stack
    property ViewStack model
    property Allodra app
    property var viewTransition: ({ direction: 2, cover: false, duration: 600 })

    function viewUrl(view) { return Qt.resolvedUrl(view + ".qml") }
    function props(payload) { return { app: stack.app, navigator: stack.model, payload: payload } }
    // Moving direction of the incoming view: Up, Down, Left, Right.
    readonly property real vx: viewTransition.direction === 2 ? -1 : viewTransition.direction === 3 ? 1 : 0
    readonly property real vy: viewTransition.direction === 0 ? -1 : viewTransition.direction === 1 ? 1 : 0
    readonly property int ms: viewTransition.duration

    Connections {
        target: stack.model
        function onPushed(view, payload, transition, replacesTop) {
            stack.viewTransition = transition
            if (replacesTop)
                stack.replace(stack.viewUrl(view), stack.props(payload))
            else
                stack.push(stack.viewUrl(view), stack.props(payload))
        }
        function onPoppedToFirst(transition) {
            stack.viewTransition = transition
            stack.pop(null)
        }
        function onPoppedTop(view, payload) {
            stack.viewTransition = { direction: 3, cover: false, duration: 600 }
            if (stack.model.depth === 1)
                stack.pop(null)
            else
                stack.replace(stack.viewUrl(view), stack.props(payload))
        }
    }

    pushEnter: Transition {
        XAnimator { from: -stack.vx * stack.width; to: 0; duration: stack.ms; easing.type: Easing.OutCubic }
        YAnimator { from: -stack.vy * stack.height; to: 0; duration: stack.ms; easing.type: Easing.OutCubic }
    }
    pushExit: Transition {
        XAnimator { from: 0; to: stack.viewTransition.cover ? 0 : stack.vx * stack.width; duration: stack.ms; easing.type: Easing.OutCubic }
        YAnimator { from: 0; to: stack.viewTransition.cover ? 0 : stack.vy * stack.height; duration: stack.ms; easing.type: Easing.OutCubic }
    }
    popEnter: Transition {
        XAnimator { from: -stack.vx * stack.width; to: 0; duration: stack.ms; easing.type: Easing.OutCubic }
        YAnimator { from: -stack.vy * stack.height; to: 0; duration: stack.ms; easing.type: Easing.OutCubic }
    }
    popExit: Transition {
        XAnimator { from: 0; to: stack.vx * stack.width; duration: stack.ms; easing.type: Easing.OutCubic }
        YAnimator { from: 0; to: stack.vy * stack.height; duration: stack.ms; easing.type: Easing.OutCubic }
    }
    replaceEnter: pushEnter
    replaceExit: popExit
}
