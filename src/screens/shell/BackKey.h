#pragma once

class EventBus;
class SharedStore;
class QString;

// The device's back key on every screen: the screens' remembered states decide which event
// goes back one page; whatever they do not claim is left to the platform.
namespace BackKey {

// Returns true when a row claimed the press, so the platform's own handling is suppressed.
bool handle(SharedStore &store, EventBus &bus);

// The guide's three rows, shared with the back button of the communication screen; false
// when the state is none of them.
bool dispatchGuideBack(const QString &guideState, EventBus &bus);

} // namespace BackKey
