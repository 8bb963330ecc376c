/*
 * Each handler takes held() before it changes the finger count or the key flag, then report()
 * compares the two, so onHold fires only when the combined state flips.
 */
#include "hud/hold_button.h"

void HoldButton::report(bool wasHeld) {
  if (held() != wasHeld) onHold.invoke(held());
}

void HoldButton::hold(bool down) {
  if (down && !isInteractable()) return;
  const bool wasHeld = held();
  state_->key = down;
  holdByKey(down);
  report(wasHeld);
}

void HoldButton::pointerDown(const sky::PointerEvent& event) {
  const bool wasHeld = held();
  const bool had = holds(event.fingerId);
  sky::Selectable::pointerDown(event);
  // The base class may refuse the press, so only a newly registered finger counts.
  if (!had && holds(event.fingerId)) ++state_->fingers;
  report(wasHeld);
}

void HoldButton::pointerUp(const sky::PointerEvent& event) {
  const bool wasHeld = held();
  const bool had = holds(event.fingerId);
  release(event.fingerId);  // lifting never clicks
  if (had) --state_->fingers;
  report(wasHeld);
}

void HoldButton::onDisable() {
  const bool wasHeld = held();
  sky::Button::onDisable();
  state_->fingers = 0;
  state_->key = false;
  report(wasHeld);
}
