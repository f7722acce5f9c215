import QtQuick
import QtQuick.Templates as T
import Allodra.Core
import Allodra.Views

// Shows a ViewStack: pushes, pops and replaces the views' QML files the stack names, with the
// stack's slide transitions. The template's stack, not the style's: every transition is ours,
// so the style's own would only be built to be replaced.
T.StackView {
    id: stack
    required property ViewStack model
    required property Allodra app
    property transition viewTransition
    // Shows the stack's current view at once when built, and in place of what it showed when
    // given another stack (a tab's stack: the one stack item serves each tab in turn, each
    // tab's view built anew when shown).
    property bool startsWithCurrent: false
    property bool showsCurrent: false
    Component.onCompleted: if (startsWithCurrent) showFirst()
    onModelChanged: if (showsCurrent) showFirst()

    function props(payload: string): var { return { app: stack.app, navigator: stack.model, payload: payload } }
    function showFirst() {
        showsCurrent = true
        replace(null, model.currentUrl, props(model.currentPayload), T.StackView.Immediate)
    }
    readonly property real vx: viewTransition.dx
    readonly property real vy: viewTransition.dy
    readonly property int ms: viewTransition.duration

    Connections {
        target: stack.model
        function onPushed(view: string, payload: string, transition: transition, replacesTop: bool, viewUrl: url) {
            stack.viewTransition = transition
            if (replacesTop)
                stack.replace(viewUrl, stack.props(payload))
            else
                stack.push(viewUrl, stack.props(payload))
        }
        function onPoppedToFirst(transition: transition) {
            stack.viewTransition = transition
            stack.pop(null)
        }
        function onPoppedTop(view: string, payload: string, transition: transition, toFirst: bool, viewUrl: url) {
            stack.viewTransition = transition
            if (toFirst)
                stack.pop(null)
            else
                stack.replace(viewUrl, stack.props(payload))
        }
    }

    // Number animations, not animators: an animator runs on the render thread, and under load its
    // slide could end without the transition ever finishing, the stack left busy for good.
    pushEnter: Transition {
        NumberAnimation { property: "x"; from: -stack.vx * stack.width; to: 0; duration: stack.ms; easing.type: Easing.OutCubic }
        NumberAnimation { property: "y"; from: -stack.vy * stack.height; to: 0; duration: stack.ms; easing.type: Easing.OutCubic }
    }
    pushExit: Transition {
        NumberAnimation { property: "x"; from: 0; to: stack.viewTransition.cover ? 0 : stack.vx * stack.width; duration: stack.ms; easing.type: Easing.OutCubic }
        NumberAnimation { property: "y"; from: 0; to: stack.viewTransition.cover ? 0 : stack.vy * stack.height; duration: stack.ms; easing.type: Easing.OutCubic }
    }
    popEnter: pushEnter
    popExit: Transition {
        NumberAnimation { property: "x"; from: 0; to: stack.vx * stack.width; duration: stack.ms; easing.type: Easing.OutCubic }
        NumberAnimation { property: "y"; from: 0; to: stack.vy * stack.height; duration: stack.ms; easing.type: Easing.OutCubic }
    }
    replaceEnter: pushEnter
    replaceExit: popExit
}
