#pragma once
// Swaps the person lying at the pick-up spot for the same person held in the
// robot's hands, by level: the moment of the pick-up animation where the robot
// grasps the person. The current level number decides which pair is swapped.

#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"

class PersonSwitchingHandler : public sky::Component {
 public:
  using Person = sky::Handle<sky::GameObject>;
  Person level1LyingPerson, level1PersonInHand;
  Person level3LyingPerson, level3PersonInHand;
  Person level22LyingPerson, level22PersonInHand;
  Person level6LyingPerson, level6PersonInHand;
  Person level8LyingPerson, level8PersonInHand;
  Person level9LyingPerson, level9PersonInHand;
  Person level10LyingPerson, level10PersonInHand;
  Person level13LyingPerson, level13PersonInHand;
  Person level14LyingPerson1, level14LyingPerson2, level14PersonInHand;
  Person level15LyingPerson1, level15LyingPerson2, level15PersonInHand;
  Person level16LyingPerson1, level16LyingPerson2, level16PersonInHand;

  void SwitchPersons();
  void HidePersonInHand();
  int currentLevel() const { return state_->currentLevel; }

 private:
  struct State {
    int currentLevel = 0;
  };
  sky::Fresh<State> state_;
};
