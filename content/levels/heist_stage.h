#pragma once
// A dual level's heist, as its scene hands it over: the camera of the opening,
// the staged gang and officers it shows and the real ones that take their
// place, the officer who is shot (where one is), the opening's two blasts
// (where there are any) and the rescue's pick-up spot. The opening and its tune
// come from the level's row of the table.

#include "content/levels/level_site.h"
#include "missions/hiest_handler.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"

namespace level_parts {

struct HeistCast {
  sky::GameObject* camera = nullptr;
  sky::GameObject* stagedCriminals = nullptr;
  sky::GameObject* criminals = nullptr;
  sky::GameObject* stagedOfficers = nullptr;
  sky::GameObject* officers = nullptr;
  sky::GameObject* pickUpSpot = nullptr;
  float delay = 4.5f;                      // the opening's first part plus 2.5 s
  sky::Animation* officerToDie = nullptr;  // plays "GotShot"
  sky::GameObject* blast1 = nullptr;
  sky::GameObject* blast2 = nullptr;
};

HiestHandler& stageHeist(LevelSite& site, const HeistCast& cast);

}  // namespace level_parts
