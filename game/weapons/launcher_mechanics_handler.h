#pragma once
// The robot's rocket launcher. A press fires one homing rocket and locks the
// rocket button for kCoolDown seconds: SetRocketButton goes out with false at
// the press and with true once the cool-down is over (the gameplay manager
// passes it to the HUD's button). The launch sound starts at the press, from
// the launcher, once per button cycle; a copy of `rocket` appears at
// `rocketSpawn_Point` kLaunchDelay seconds later and flies on its own.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"

class LauncherMechanics_Handler : public sky::Component {
 public:
  using SetRocketFireButton = sky::Channel<bool>;
  static inline SetRocketFireButton SetRocketButton{"LauncherMechanics_Handler.SetRocketButton"};

  static constexpr double kCoolDown = 10;    // seconds the button stays locked after a press
  static constexpr double kLaunchDelay = 1;  // seconds from the press to the rocket leaving

  sky::Handle<sky::GameObject> rocketSpawn_Point;  // where, and facing which way, rockets appear
  sky::Handle<sky::GameObject> rocket;             // the rocket template, switched off

  void rocketLauncher_Clicked();

  void handles(sky::HandleFields& fields) const override;

 private:
  sky::Sequence activeRocketButton();
  sky::Sequence delayedRocketFire();
};
