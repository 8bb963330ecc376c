#pragma once
// What the four robot battles share: the opening seen from a camera over the
// place under attack (the first group of drones already there, a second
// group swooping in), the spawn points on a ring of air over the place, the
// battle's own machine as the template its waves copy, and the battle
// handler on the level object.

#include <glm/glm.hpp>

#include "content/city/city_map.h"
#include "content/levels/enemy_robots.h"
#include "content/levels/level_site.h"
#include "missions/robot_battle_handler.h"

namespace level_parts {

struct BattleSetup {
  const city_map::Place& place;
  EnemyRobot robot;
  float spawnRadius = 22;           // metres from the place, across the ground
  float spawnHeight = 24;           // metres over the place: above the roofs round it
  int spawnPoints = 8;              // on the ring, the first due north-east of the place
  int firstWaveAvoids = 0;          // the point the previous wave stands for before the first one
  glm::vec3 cameraFrom{0, 34, 22};  // the opening camera, over the roofs south of the place
};

RobotBattleHandler& buildBattle(LevelSite& site, const BattleSetup& setup);

}  // namespace level_parts
