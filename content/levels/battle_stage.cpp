/*
 * Stages a drone battle round one place and returns its handler, which callers may still tune, as
 * some do with the wave sizes. Staged drones and spawn points share one ring formula. All that
 * belongs to the opening hangs under the cut-scene object, while the spawn points and the template
 * hang under the level and so outlast it.
 */
#include "content/levels/battle_stage.h"

#include <glm/gtc/constants.hpp>

#include "content/levels/staging.h"
#include "content/scenes/switched_off.h"

namespace level_parts {

namespace {
constexpr float kGroup2Time = 2.5f;      // the first drones hover alone this long
constexpr float kCutSceneLength = 4.0f;  // then the second group swoops in before the fight
constexpr int kStagedPerGroup = 3;
}  // namespace

RobotBattleHandler& buildBattle(LevelSite& site, const BattleSetup& setup) {
  sky::Scene& scene = site.scene;
  sky::GameObject& level = site.level;
  const glm::vec3 centre = setup.place.position;
  // Slot 0 sits at 45 degrees and the rest follow in equal steps. With radius 22, slot 0 is about
  // 15.6 metres from the centre along both x and z.
  const auto onRing = [&](int i, int of, float radius, float height) {
    const float a = glm::quarter_pi<float>() + glm::two_pi<float>() * float(i) / float(of);
    return centre + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius);
  };

  // The opening: the rig goes off as the fight starts, and its staged drones with it.
  sky::GameObject& cutScene = scene.create("BattleCutScene", &level);
  cutSceneCamera(scene, cutScene, "BattleCamera", centre + setup.cameraFrom, centre);
  for (int i = 0; i < kStagedPerGroup; ++i)
    enemyRobotLooks(scene, cutScene, setup.robot,
                    onRing(i * 2, kStagedPerGroup * 2, 8, setup.spawnHeight * 0.7f));

  auto& battle = level.add<RobotBattleHandler>();
  // The odd slots of the same six: the first group holds 45, 165 and 285 degrees, this one 105,
  // 225 and 345.
  for (int i = 0; i < kStagedPerGroup; ++i)
    battle.group2Objects.emplace_back(&switchedOff(enemyRobotLooks(
        scene, cutScene, setup.robot, onRing(i * 2 + 1, kStagedPerGroup * 2, 12, setup.spawnHeight), 180)));

  sky::GameObject& points = scene.create("SpawnPoints", &level);
  for (int i = 0; i < setup.spawnPoints; ++i) {
    const glm::vec3 at = onRing(i, setup.spawnPoints, setup.spawnRadius, setup.spawnHeight);
    const glm::vec3 in = centre - at;
    // Turns the point to face the centre: from slot 0 both in.x and in.z are negative, which gives
    // -135 degrees.
    battle.spawnPositions.emplace_back(
        &point(scene, points, "SpawnPoint", at, glm::degrees(std::atan2(in.x, in.z))));
  }
  battle.enemyTemplate = &enemyRobotTemplate(scene, level, setup.robot);
  battle.lastSpawnPosition = {setup.firstWaveAvoids};
  battle.cutScene = &cutScene;
  battle.group2ActiveTime = kGroup2Time;
  battle.cutSceneLength = kCutSceneLength;
  return battle;
}

}  // namespace level_parts
