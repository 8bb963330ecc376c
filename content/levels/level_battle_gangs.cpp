// Level 19, gang chaos: the gangs fly purple enforcer drones over their district,
// spread wide along the streets they fight over.

#include "content/levels/battle_stage.h"

void buildBattleGangs(LevelSite& site) {
  RobotBattleHandler& battle = level_parts::buildBattle(
      site,
      {.place = city_map::kGangDistrict, .robot = level_parts::EnemyRobot::Enforcer, .spawnRadius = 26});
  site.battles.gangChaos = &battle;
}
