// Level 17, the robot battle downtown: grey gun drones with red eyes descend on the
// city's central crossing and keep coming, two to four at a time, from the air
// over the towers round it.

#include "content/levels/battle_stage.h"

void buildBattleDowntown(LevelSite& site) {
  RobotBattleHandler& battle = level_parts::buildBattle(
      site, {.place = city_map::kDowntown, .robot = level_parts::EnemyRobot::Sentinel});
  site.battles.robotBattle = &battle;
}
