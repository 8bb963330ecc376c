#pragma once
// An opponent's mind in a hand-to-hand fight. Opponents take turns: one at a
// time closes in and throws a run of blows, the others circle the player at a
// distance, facing them, until the turn passes. Each blow the player throws
// within reach is blocked now and then.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/handle.h"

class MeleeCharacter;

class MeleeOpponent : public sky::Component {
 public:
  sky::Handle<MeleeCharacter> target;  // the player's fighter
  float circleDistance = 3.2f;
  float blockChance = 0.3f;
  float restBetweenTurns = 1.2f;  // seconds an opponent waits after its turn

  void handles(sky::HandleFields& fields) const override;

 protected:
  void onDisable() override;
  void onUpdate() override;

 private:
  struct State {
    int blowsLeft = 0;
    float rest = 0;
    float circleSide = 1;
    bool sawStrike = false;  // the player's current blow was weighed for a block
  };
  sky::Fresh<State> state_;
};
