#pragma once
// A robot battle: after its opening cut-scene, enemy robots come in waves at
// the spawn points laid out in the scene. Each wave's size is announced on
// SetEnemiesToKill before its robots exist, so whoever counts the kills knows
// the new target first; the gameplay manager calls ManageEnemies once a wave is
// down, and the next one comes. A battle never ends by itself.
//
// A wave avoids the spawn points of the wave before it, so the robots never
// appear where the player has just been shooting. Before the first wave the
// previous wave is one robot at the point the scene put in lastSpawnPosition[0].

#include <vector>

#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"

class RobotBattleHandler : public sky::Component {
 public:
  using EnemiesCount = sky::Channel<int>;
  using ShowObjective = sky::Channel<>;
  static inline EnemiesCount SetEnemiesToKill{"RobotBattleHandler.SetEnemiesToKill"};
  static inline ShowObjective ShowLevelObjective{"RobotBattleHandler.ShowLevelObjective"};

  // Draws of one robot's spawn point before it takes whatever came: a scene
  // whose previous wave covered every point would otherwise never get a wave.
  static constexpr int kRedrawLimit = 64;

  sky::Handle<sky::GameObject> enemyTemplate;                // switched off; each robot is a copy
  std::vector<sky::Handle<sky::GameObject>> spawnPositions;  // each gives a position and a rotation
  int minimumEnemiesToSpawn = 2;
  int maximumEnemiesToSpawn = 5;          // one above the largest wave
  std::vector<int> lastSpawnPosition{0};  // the previous wave's points; the scene sets entry 0
  int numberOfEnemiesToSpawn = 0;
  std::vector<int> newPositions;  // the current wave's points, one per robot
  sky::Handle<sky::GameObject> cutScene;
  float group2ActiveTime = 2;  // seconds before the second group of the cut-scene comes on
  float cutSceneLength = 4;    // seconds from the second group to the fight
  std::vector<sky::Handle<sky::GameObject>> group2Objects;
  sky::Handle<sky::GameObject> liveEnvironment, traffic;  // off during the cut-scene

  // Chooses the next wave's points (announcing its size) and spawns it.
  void ManageEnemies();

  int wavesSpawned() const { return state_->waves; }
  // The robots of the current wave, in spawn order (destroyed ones empty).
  const std::vector<sky::Handle<sky::GameObject>>& currentWave() const { return state_->wave; }

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onStart() override { startSequence("HandlerCutScene", HandlerCutScene()); }

 private:
  void SelectSpawnPositions();
  void SpawnEnemy();
  int drawSpawnPoint();
  bool usedLastWave(int index) const;
  sky::Sequence HandlerCutScene();

  struct State {
    int lastEnemiesCount = 1;
    bool positionMatched = false;
    int waves = 0;
    std::vector<sky::Handle<sky::GameObject>> wave;
  };
  sky::Fresh<State> state_;
};
