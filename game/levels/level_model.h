#pragma once
// The definition of one level, on its object under the level container. In
// fighting levels it also counts the enemies still standing (raised on
// ShowEnemiesLeft) and, every 1.5 s once none is left, raises
// LevelCompleteHandler for the level to end as won. Its fields are the
// definition; the count of enemies still standing is run-time state, so a copy
// starts from the full count.

#include <string>

#include "hero/person_swap.h"
#include "missions/battle_kind.h"
#include "missions/heist_kind.h"
#include "missions/trio_kind.h"
#include "platform/channel.h"
#include "platform/component.h"
#include "platform/fresh.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/handle_fields.h"
#include "platform/sequence.h"
#include "platform/setup_check.h"

class LevelModel : public sky::Component {
 public:
  using EnemiesLeft = sky::Channel<int>;
  using NoEnemyLeft = sky::Channel<>;
  static inline EnemiesLeft ShowEnemiesLeft{"LevelModel.ShowEnemiesLeft"};
  static inline NoEnemyLeft LevelCompleteHandler{"LevelModel.LevelCompleteHandler"};

  bool isShootingLevel = false;
  bool isRescueLevel = false;
  bool isFightingLevel = false;
  bool isDualLevel = false;
  std::string objectiveText;
  sky::Handle<sky::GameObject> startPosition;
  sky::Handle<sky::GameObject> pickingPosition;
  int criminalCount = 0;
  int enemiesCount = 0;  // fighting levels: the enemies to beat
  // The level's scenario sends its enemies in waves and announces each wave's
  // size (robot battles); every other level announces one kill target at the start.
  bool countsInWaves = false;
  int coinsPerWave = 0;  // waves: paid for each one cleared, as the battle never ends
  // Dual levels: the heist whose pick-up stage opens once the last criminal falls.
  HeistKind rescueStage = HeistKind::None;
  // Trio levels: the criminal trio whose drop, fight and second rescue the level runs.
  TrioKind trio = TrioKind::None;
  // Robot battles: the battle whose next wave comes when a wave is down.
  BattleKind battle = BattleKind::None;
  // The people the robot's pick-up swaps; empty where the level lifts nobody.
  PersonSwap persons;
  bool halvesTimer = false;  // the level clock drains at half the rate

  // Bound to each fighting-level enemy's death.
  void EnemyDied(sky::GameObject& enemy);
  // Fighting levels: the enemies still standing.
  int enemiesLeft() const { return state_->enemiesLeft; }

  void handles(sky::HandleFields& fields) const override;
  void checkSetup(sky::SetupCheck& check) const override;

 protected:
  void onCreate() override { state_->enemiesLeft = enemiesCount; }
  void onStart() override;

 private:
  sky::Sequence LevelCompleteLoop();
  sky::Sequence DestroyEmeny(sky::Handle<sky::GameObject> enemy);
  void showEnemiesLeft();

  struct State {
    int enemiesLeft = 0;
  };
  sky::Fresh<State> state_;
};
