// Level 20, the scientific experiment: the laboratory's green test machines broke
// loose and swarm over the block, up to five at once.

#include "content/levels/battle_stage.h"

void buildBattleLaboratory(LevelSite& site) {
  RobotBattleHandler& battle = level_parts::buildBattle(
      site, {.place = city_map::kLaboratory, .robot = level_parts::EnemyRobot::Specimen, .spawnPoints = 7});
  battle.minimumEnemiesToSpawn = 3;
  battle.maximumEnemiesToSpawn = 6;
  site.battles.scientificExperiment = &battle;
}
