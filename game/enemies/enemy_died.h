#pragma once
// The death of a hand-to-hand fighter, answering the melee character's death
// message on its object: two seconds later the player's own fighter (named
// "Bat3rdPerson Instance") has the level failed (PlayerFighterDown) and is
// destroyed, and any other fighter is switched off; the scene's OnDead
// actions run in between.

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/sequence.h"
#include "platform/ui/ui_event.h"

class EnemyDied : public sky::Component {
 public:
  static constexpr double kDeathDelay = 2.0;
  using FighterDown = sky::Channel<>;
  static inline FighterDown PlayerFighterDown{"EnemyDied.PlayerFighterDown"};

  sky::UiEvent<> OnDead;  // the scene's actions, run once the fighter is down

  // `dead` is the fallen fighter (this component's object).
  void OnDeadHandle(sky::GameObject& dead);

  void onCloned(const sky::CloneMap& map) override { OnDead.remap(map); }
  bool onMessage(std::string_view name) override;

 private:
  sky::Sequence afterDeath();
};
