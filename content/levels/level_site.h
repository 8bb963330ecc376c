#pragma once
// What a level's content is built with: the level object it fills (switched
// off until the level handler brings it on), the robot it may hang a carried
// person on, the scene's person swap and the heist handlers the gameplay
// manager calls during play.

#include "hero/person_switching_handler.h"
#include "levels/level_model.h"
#include "missions/hiest_handler.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/scene.h"

// The heist scenarios the gameplay manager opens the rescue stage of, by the
// kind of heist; empty where no level of that kind is built.
struct HeistHandlers {
  sky::Handle<HiestHandler> police, museum, streetTerror, roofTop;
};

struct LevelSite {
  sky::Scene& scene;
  sky::GameObject& level;
  LevelModel& model;
  sky::GameObject& robot;
  PersonSwitchingHandler& persons;
  HeistHandlers& heists;
};

// The levels with scenes of their own, one file each.
void buildAtmHeist(LevelSite& site);     // level 1
void buildRooftopFire(LevelSite& site);  // level 3
void buildPoliceHeist(LevelSite& site);  // level 8
