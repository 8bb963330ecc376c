#pragma once
// Swaps the person lying at the pick-up spot for the same person held in the
// robot's hands: the moment of the pick-up animation where the robot grasps
// the person. Who is swapped is the level's own swap, read from its definition
// by the caller.

#include "hero/person_swap.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"

class PersonSwitchingHandler : public sky::Component {
 public:
  using Person = sky::Handle<sky::GameObject>;
  // Hidden when the robot leaves a picking position, whatever the level played:
  // the carried person of the criminal trio on the plaza.
  Person level14PersonInHand;

  // Hides the swap's lying people, shows the one in the robot's hands, and
  // notes the level being played.
  void SwitchPersons(const PersonSwap& swap);
  void HidePersonInHand();
  int currentLevel() const { return state_->currentLevel; }

  void handles(sky::HandleFields& fields) const override;

 private:
  struct State {
    int currentLevel = 0;
  };
  sky::Fresh<State> state_;
};
