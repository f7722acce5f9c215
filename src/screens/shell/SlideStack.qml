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
    // The slides, built when the stack first changes with one: a tab's stack often never does.
    property Slides slides: null
    function slideWith(transition: transition) {
        if (slides === null) {
            slides = slideSet.createObject(stack, { stack: stack })
            pushEnter = slides.enter
            popEnter = slides.enter
            replaceEnter = slides.enter
            pushExit = slides.pushExit
            popExit = slides.popExit
            replaceExit = slides.popExit
        }
        slides.vx = transition.dx
        slides.vy = transition.dy
        slides.ms = transition.duration
        slides.cover = transition.cover
    }

    Connections {
        target: stack.model
        function onPushed(view: string, payload: string, transition: transition, replacesTop: bool, viewUrl: url) {
            stack.slideWith(transition)
            if (replacesTop)
                stack.replace(viewUrl, stack.props(payload))
            else
                stack.push(viewUrl, stack.props(payload))
        }
        function onPoppedToFirst(transition: transition) {
            stack.slideWith(transition)
            stack.pop(null)
        }
        function onPoppedTop(view: string, payload: string, transition: transition, toFirst: bool, viewUrl: url) {
            stack.slideWith(transition)
            if (toFirst)
                stack.pop(null)
            else
                stack.replace(viewUrl, stack.props(payload))
        }
    }

    // Number animations, not animators: an animator runs on the render thread, and under load its
    // slide could end without the transition ever finishing, the stack left busy for good.
    // The slide of the change at hand: its direction, length and whether the view it leaves
    // stays put under the one that covers it.
    component Slides: QtObject {
        id: set
        required property Item stack
        property real vx
        property real vy
        property int ms
        property bool cover
        readonly property Transition enter: Transition {
            NumberAnimation { property: "x"; from: -set.vx * set.stack.width; to: 0; duration: set.ms; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: -set.vy * set.stack.height; to: 0; duration: set.ms; easing.type: Easing.OutCubic }
        }
        readonly property Transition pushExit: Transition {
            NumberAnimation { property: "x"; from: 0; to: set.cover ? 0 : set.vx * set.stack.width; duration: set.ms; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: 0; to: set.cover ? 0 : set.vy * set.stack.height; duration: set.ms; easing.type: Easing.OutCubic }
        }
        readonly property Transition popExit: Transition {
            NumberAnimation { property: "x"; from: 0; to: set.vx * set.stack.width; duration: set.ms; easing.type: Easing.OutCubic }
            NumberAnimation { property: "y"; from: 0; to: set.vy * set.stack.height; duration: set.ms; easing.type: Easing.OutCubic }
        }
    }
    Component {
        id: slideSet
        Slides {}
    }
}
