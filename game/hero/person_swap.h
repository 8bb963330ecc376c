#pragma once
// The people of one level's pick-up: who lies at the spot and who the robot
// holds once it has lifted them (the same person, a second object on the
// robot). A level without a pick-up has an empty swap.

#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/handle.h"

struct PersonSwap {
  std::vector<sky::Handle<sky::GameObject>> lying{};
  sky::Handle<sky::GameObject> inHand{};
  std::string note{};  // a debug line written at the swap, where the level has one
};
