// The robot battles played through the player's controls: the autopilot holds
// out through three waves of each, which a battle pays for wave by wave, and
// no level-complete screen ever shows, since a battle has no end.

#include <gtest/gtest.h>

#include <string>

#include "content/levels/level_table.h"
#include "state/hud_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

struct BattleCase {
  int level;
  uint64_t seed;
};

class BattlePlay : public PlayFixture, public testing::WithParamInterface<BattleCase> {
 protected:
  BattlePlay() : PlayFixture(GetParam().seed) {}
};

TEST_P(BattlePlay, SurvivesThreeWavesThroughTheControls) {
  const int level = GetParam().level;
  const int coins = prefs->getInt(MyPlayerPrefs::coins, 0);
  openLevel(level);
  startPilot();
  bool completeShown = false;
  ASSERT_TRUE(clock.advanceUntil(400, [&] {
    completeShown = completeShown || screen().isShown(hud_names::kLevelCompleteDialogue);
    return pilot->outcome() != autopilot::Outcome::Playing;
  })) << log();
  EXPECT_EQ(pilot->outcome(), autopilot::Outcome::Won) << log();
  EXPECT_EQ(pilot->wavesCleared(), 3);
  EXPECT_EQ(pilot->outcomeLine(), "survived: 3 waves");
  EXPECT_FALSE(completeShown);
  // Two robots downed in one blast clear a wave the counter never shows: at least three paid.
  const int perWave = levelTable()[size_t(level)].waveCoins;
  const int earned = prefs->getInt(MyPlayerPrefs::coins, 0) - coins;
  EXPECT_GE(earned, 3 * perWave);
  EXPECT_EQ(earned % perWave, 0) << "only whole waves pay";
}

constexpr BattleCase kBattles[] = {{17, 1}, {17, 42}, {18, 1}, {18, 42},
                                   {19, 1}, {19, 42}, {20, 1}, {20, 42}};

INSTANTIATE_TEST_SUITE_P(LevelsAndSeeds, BattlePlay, testing::ValuesIn(kBattles),
                         [](const testing::TestParamInfo<BattleCase>& info) {
                           return "Level" + std::to_string(info.param.level) + "Seed" +
                                  std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace skytest
