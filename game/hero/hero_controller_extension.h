#pragma once
// Sits on the robot next to HeroCtrl: the robot's health, its weapon and
// flight-effect objects, and the moments of its animations (a person lifted or
// switched, a landing touchdown, the end of the pick-up move) turned into
// channels for the gameplay manager.

#include <vector>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/setup_check.h"

class HeroControllerExtension : public sky::Component {
 public:
  using NormalizedHealth = sky::Channel<float>;
  using PickedUpPerson = sky::Channel<>;
  using SwitchPerson = sky::Channel<>;
  using LandingEffect = sky::Channel<>;
  using SetPosition = sky::Channel<>;
  static inline NormalizedHealth NormalizedHealthLeft{"HeroControllerExtension.NormalizedHealthLeft"};
  static inline PickedUpPerson HasPickedUpPerson{"HeroControllerExtension.HasPickedUpPerson"};
  static inline SwitchPerson SwitchPersons{"HeroControllerExtension.SwitchPersons"};
  static inline LandingEffect OnLandingEffect{"HeroControllerExtension.OnLandingEffect"};
  static inline SetPosition OnSetPosition{"HeroControllerExtension.OnSetPosition"};

  float healthLeft = 0;
  float totalHealth = 0;
  sky::Handle<sky::GameObject> miniGun;
  sky::Handle<sky::GameObject> rocketLauncher;
  std::vector<sky::Handle<sky::GameObject>> flyParticles;

  void ApplyDamage(float damage);
  void AddHealth(float amount);
  void ShowWeaponary();
  void SetFlyParticles(bool check);

  // Called by events in the robot's animation clips.
  void pickupAnimHandler();
  void HasPickedUp() { HasPickedUpPerson.raise(); }
  void SwitchPersonInHand() { SwitchPersons.raise(); }
  void HandleLandingEffect() { OnLandingEffect.raise(); }

  bool onMessage(std::string_view name) override;
  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onEnable() override;

 private:
  float normalizedHealth() const { return totalHealth > 0 ? healthLeft / totalHealth : 0; }
  struct State {
    bool healthDoubled = false;  // the double-health bonus was applied
  };
  sky::Fresh<State> state_;
};
