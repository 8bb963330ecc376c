/*
 * Follows the launcher's lock and unlock calls while enabled, and turns the time since the lock
 * into the ring's fill.
 */
#include "hud/rocket_cool_down_ring.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/time.h"
#include "weapons/launcher_mechanics_handler.h"

void RocketCoolDownRing::handles(sky::HandleFields& fields) const {
  fields.required("button", button).required("ring", ring);
}

void RocketCoolDownRing::onEnable() {
  subscriptions_.add<&RocketCoolDownRing::SetRocketButton>(LauncherMechanics_Handler::SetRocketButton, this);
  // Nothing is heard while disabled, so an unlock may have been missed; the button's own state
  // settles it.
  if (button && button->interactable()) state_->waiting = false;
  show(state_->waiting);
}

void RocketCoolDownRing::SetRocketButton(bool check) {
  state_->waiting = !check;
  if (!check) state_->lockedAt = time().time;
  show(state_->waiting);
}

void RocketCoolDownRing::onUpdate() {
  if (!state_->waiting || !ring) return;
  // Halfway through kCoolDown the share is 0.5; the clamp keeps the ring full if the unlock comes
  // later.
  const double share = (time().time - state_->lockedAt) / LauncherMechanics_Handler::kCoolDown;
  ring->setFillAmount(static_cast<float>(std::clamp(share, 0.0, 1.0)));
}

void RocketCoolDownRing::show(bool on) {
  if (!ring) return;
  if (on) ring->setFillAmount(0);
  ring->gameObject().setActive(on);
}
