#pragma once
// A trigger volume round an enemy or a piece of solid scenery that blows up
// the rockets flying into it. A rocket (tagged "Rocket") that enters vanishes at
// once, its blast is heard from where it is, and it is removed kRemoveDelay
// seconds later; anything else passes through. A volume that belongs to an
// enemy (`isEnemy`) also reports RocketHitArea with itself, and whoever
// listens deals the enemy the rocket's damage. A rocket already removed (an
// enemy hit got there first) is left alone.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/sequence.h"

class RocketDamage_AreaHandler : public sky::Component {
 public:
  using RocketAreaHit = sky::Channel<sky::GameObject&>;
  static inline RocketAreaHit RocketHitArea{"RocketDamage_AreaHandler.RocketHitArea"};

  static constexpr double kRemoveDelay = 1;

  bool isEnemy = false;

 protected:
  void onTriggerEnter(sky::Collider& other) override;

 private:
  sky::Sequence DestroyMissile(sky::Handle<sky::GameObject> missile);
};
