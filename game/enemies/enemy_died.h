#pragma once
// The death of a hand-to-hand fighter, called by the melee character when it
// falls: two seconds later the player's own fighter (named "Bat3rdPerson
// Instance") is destroyed and any other fighter is switched off; the scene's
// OnDead actions run in between.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/sequence.h"
#include "platform/ui/ui_event.h"

class EnemyDied : public sky::Component {
 public:
  static constexpr double kDeathDelay = 2.0;

  sky::UiEvent<> OnDead;  // the scene's actions, run once the fighter is down

  // `dead` is the fallen fighter (this component's object).
  void OnDeadHandle(sky::GameObject& dead);

  void onCloned(const sky::CloneMap& map) override { OnDead.remap(map); }

 private:
  sky::Sequence afterDeath();
};
