/*
 * Keeps the robot's health between zero and its total and announces each change made by damage or
 * healing as a fraction. It also switches weapon and flight-effect objects, and turns named
 * animation events into channel calls through onMessage. The end of the pick-up move goes back
 * into HeroCtrl before it is announced.
 */
#include "hero/hero_controller_extension.h"

#include <algorithm>

#include "hero/hero_anim_params.h"
#include "hero/hero_ctrl.h"
#include "platform/engine.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"

void HeroControllerExtension::handles(sky::HandleFields& fields) const {
  fields.required("miniGun", miniGun)
      .required("rocketLauncher", rocketLauncher)
      .optional("flyParticles", flyParticles);
}

void HeroControllerExtension::checkSetup(sky::SetupCheck& check) const {
  if (totalHealth <= 0) check.fail("totalHealth", "must be above 0");
}

void HeroControllerExtension::onEnable() {
  // The bonus doubles the robot's health once; switching the robot off and on again
  // (a cut-scene, a reload of the hero) must not keep doubling it.
  if (state_->healthDoubled || engine().prefs().getInt(MyPlayerPrefs::doubleHealth, 0) != 1) return;
  // Both numbers double, so the fraction stays the same: 50 of 100 becomes 100 of 200. Nothing is
  // raised here.
  state_->healthDoubled = true;
  healthLeft *= 2;
  totalHealth *= 2;
}

// Once the level is won or lost, damage changes nothing and listeners hear nothing.
void HeroControllerExtension::ApplyDamage(float damage) {
  if (GameConstants::levelComplete || GameConstants::levelFailed) return;
  healthLeft = std::max(healthLeft - damage, 0.0f);
  NormalizedHealthLeft.raise(normalizedHealth());
}

// Healing stops at the total: 80 of 100 plus 30 gives 100 and raises 1.
void HeroControllerExtension::AddHealth(float amount) {
  healthLeft = std::min(healthLeft + amount, totalHealth);
  NormalizedHealthLeft.raise(normalizedHealth());
}

void HeroControllerExtension::ShowWeaponary() {
  if (miniGun) miniGun->setActive(true);
  if (rocketLauncher) rocketLauncher->setActive(true);
}

void HeroControllerExtension::SetFlyParticles(bool check) {
  for (const auto& particles : flyParticles)
    if (particles) particles->setActive(check);
}

void HeroControllerExtension::pickupAnimHandler() {
  // PickUp is cleared before the controller is swapped. OnSetPosition goes out even without a
  // HeroCtrl, and after the swap, so its listeners find the new controller in place.
  if (HeroCtrl* hero = gameObject().get<HeroCtrl>()) {
    hero->SetPickUpAnimValue(false);
    hero->ChangeAnimator();
  }
  OnSetPosition.raise();
}

bool HeroControllerExtension::onMessage(std::string_view name) {
  if (name == hero_events::kPickupAnimHandler) {
    pickupAnimHandler();
  } else if (name == hero_events::kHasPickedUp) {
    HasPickedUp();
  } else if (name == hero_events::kSwitchPersonInHand) {
    SwitchPersonInHand();
  } else if (name == hero_events::kHandleLandingEffect) {
    HandleLandingEffect();
  } else {
    // False tells the caller that the name is not one of these events.
    return false;
  }
  return true;
}
