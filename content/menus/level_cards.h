#pragma once
// What the level selection's cards say: each level's number, a short title
// taken from its mission, and the kind of mission it is. Level 0 (the
// training) has no card; cards 1 to GameConstants::TotalLevels are the simple
// levels, the rest the contracts.

#include <span>

struct LevelCardText {
  int level = 0;
  const char* title = "";
};

// Every card, level 1 to the last, in order.
std::span<const LevelCardText> levelCardTexts();

// "RESCUE", "SHOOTING", ... for the level's kind (from the level table).
const char* levelKindCaption(int level);

// Whether the level has its mission built (a scene of its own in the level table). A card of
// a level still to come says so and cannot be chosen: there would be nothing to win.
bool levelIsBuilt(int level);
