/*
 * Stages a robot battle's cut-scene and spawns its waves from a template. Each wave goes through
 * ManageEnemies, which first draws the wave's size and spawn points and then copies one robot to
 * each point. The two steps share newPositions, while lastSpawnPosition and the state's last count
 * carry the previous wave over, so that a new one avoids its points. HandlerCutScene brings the
 * first wave on at its end.
 */
#include "missions/robot_battle_handler.h"

#include <algorithm>
#include <random>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

void RobotBattleHandler::handles(sky::HandleFields& fields) const {
  fields.required("enemyTemplate", enemyTemplate)
      .required("spawnPositions", spawnPositions)
      .required("cutScene", cutScene)
      .optional("group2Objects", group2Objects)
      .optional("liveEnvironment", liveEnvironment, sky::kSceneWide)
      .optional("traffic", traffic, sky::kSceneWide);
}

void RobotBattleHandler::checkSetup(sky::SetupCheck& check) const {
  if (minimumEnemiesToSpawn < 0 || maximumEnemiesToSpawn < minimumEnemiesToSpawn)
    check.fail("maximumEnemiesToSpawn", "must not lie below minimumEnemiesToSpawn");
  // A free spawn point must always be left by the wave before.
  if (int(spawnPositions.size()) < maximumEnemiesToSpawn)
    check.fail("spawnPositions", "must hold more points than the largest wave");
  if (lastSpawnPosition.empty()) check.fail("lastSpawnPosition", "needs entry 0 for the first wave");
}

// The order matters: SpawnEnemy reads the points that SelectSpawnPositions has just drawn.
void RobotBattleHandler::ManageEnemies() {
  SelectSpawnPositions();
  SpawnEnemy();
}

void RobotBattleHandler::SelectSpawnPositions() {
  State& s = *state_;
  std::mt19937_64& random = engine().random();
  // Equal bounds give that size; the upper bound itself is never drawn.
  const int largest = std::max(minimumEnemiesToSpawn, maximumEnemiesToSpawn - 1);
  // With bounds 2 and 5 the wave has 2, 3 or 4 robots; with 3 and 3 it has 3.
  numberOfEnemiesToSpawn = std::uniform_int_distribution<int>(minimumEnemiesToSpawn, largest)(random);
  newPositions.assign(size_t(numberOfEnemiesToSpawn), 0);
  bool crowded = false;
  for (int& position : newPositions) {
    position = drawSpawnPoint();
    crowded = crowded || s.positionMatched;
  }
  if (crowded)
    sky::log::warn("Battle '{}': the last wave held every spawn point, so this one comes where it can",
                   gameObject().name);
  // The list grows but never shrinks, so after a wave of 4 and then one of 2 its last two entries
  // are stale. lastEnemiesCount tells usedLastWave how many to read.
  if (lastSpawnPosition.size() < newPositions.size()) lastSpawnPosition.resize(newPositions.size());
  std::copy(newPositions.begin(), newPositions.end(), lastSpawnPosition.begin());
  // Stored only after the draws, which still need the previous wave's count.
  s.lastEnemiesCount = numberOfEnemiesToSpawn;
  SetEnemiesToKill.raise(numberOfEnemiesToSpawn);
}

// One robot's point, off the previous wave's points; points within a wave may repeat.
int RobotBattleHandler::drawSpawnPoint() {
  State& s = *state_;
  if (spawnPositions.empty()) return 0;
  std::uniform_int_distribution<int> pick(0, int(spawnPositions.size()) - 1);
  int index = pick(engine().random());
  s.positionMatched = usedLastWave(index);
  // The redraws are limited because the last wave may hold every point, and an unlimited loop
  // would then never end. When the limit is reached the last draw stands, and positionMatched
  // stays true to tell the caller.
  for (int tries = 1; s.positionMatched && tries < kRedrawLimit; ++tries) {
    index = pick(engine().random());
    s.positionMatched = usedLastWave(index);
  }
  return index;
}

bool RobotBattleHandler::usedLastWave(int index) const {
  // The count is kept between 0 and the list's length, so the search never runs past the end.
  const auto count = std::min(size_t(std::max(state_->lastEnemiesCount, 0)), lastSpawnPosition.size());
  return std::find(lastSpawnPosition.begin(), lastSpawnPosition.begin() + std::ptrdiff_t(count), index) !=
         lastSpawnPosition.begin() + std::ptrdiff_t(count);
}

void RobotBattleHandler::SpawnEnemy() {
  State& s = *state_;
  ++s.waves;
  // From here the list holds this wave's robots alone.
  s.wave.clear();
  const sky::GameObject* original = enemyTemplate.get();
  if (!original) {
    sky::log::warn("Battle '{}' has no enemy robot to copy: the wave is empty", gameObject().name);
    return;
  }
  for (const int index : newPositions) {
    const sky::GameObject* point = spawnPositions[size_t(index)].get();
    if (!point) continue;
    // At the top of the scene: the robots outlive the battle's object.
    sky::GameObject& robot = scene().instantiate(*original);
    robot.transform().setPosition(point->transform().position());
    robot.transform().setRotation(point->transform().rotation());
    // Switched on after it is placed, so a copy of an inactive template first wakes at its spawn
    // point.
    robot.setActive(true);
    s.wave.emplace_back(&robot);
  }
}

sky::Sequence RobotBattleHandler::HandlerCutScene() {
  SoundManager* sound = SoundManager::instance.get();
  if (sound) sound->SetCutScene3(true);
  sky::setActive(liveEnvironment, false);
  sky::setActive(traffic, false);
  co_await sky::wait(group2ActiveTime);

  for (const auto& object : group2Objects) sky::setActive(object, true);
  // This wait starts once the second group is on, so group2ActiveTime 3 and cutSceneLength 5 end
  // the scene at 8 s.
  co_await sky::wait(cutSceneLength);

  ManageEnemies();
  sky::setActive(cutScene, false);
  ShowLevelObjective.raise();
  sky::setActive(liveEnvironment, true);
  sky::setActive(traffic, true);
  // Looked up again because the manager found at the start may have gone during the waits.
  if ((sound = SoundManager::instance.get())) sound->SetCutScene3(false);
}
