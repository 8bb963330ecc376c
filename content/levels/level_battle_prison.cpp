// Level 18, the prison escape: the prison's own orange warden drones have turned on
// the town and cover the convicts' break from the air over the yard.

#include "content/levels/battle_stage.h"

void buildBattlePrison(LevelSite& site) {
  RobotBattleHandler& battle = level_parts::buildBattle(
      site, {.place = city_map::kPrisonYard, .robot = level_parts::EnemyRobot::Warden, .firstWaveAvoids = 3});
  battle.maximumEnemiesToSpawn = 4;  // the yard is tight: two or three at a time
  site.battles.prisonEscape = &battle;
}
