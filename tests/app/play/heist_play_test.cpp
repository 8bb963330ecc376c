// The heists at the second police station and the museum played end to end
// through the player's controls: the autopilot brings down the four criminals,
// lands by the wounded, lifts them and flies them to the ambulance.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "state/game_constants.h"
#include "state/hud_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

using autopilot::Outcome;

struct HeistCase {
  int level;
  const char* carried;  // the wounded in the robot's arms
  uint64_t seed;
};

class HeistPlay : public PlayFixture, public testing::WithParamInterface<HeistCase> {
 protected:
  HeistPlay() : PlayFixture(GetParam().seed) {}
  bool shown(const char* name) { return screen().isShown(name); }
  bool said(const std::string& step) { return log().find(step) != std::string::npos; }
};

TEST_P(HeistPlay, IsWonThroughTheControls) {
  const HeistCase& c = GetParam();
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, c.level);
  openLevel(c.level);
  startPilot();
  bool carried = false, slowed = false;
  ASSERT_TRUE(clock.advanceUntil(200, [&] {
    carried = carried || shown(c.carried);
    slowed = slowed || engine.timeScale() == 0.3;
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  ASSERT_EQ(pilot->outcome(), Outcome::Won) << log();
  EXPECT_TRUE(said("enemy down: 4/4")) << log();
  EXPECT_TRUE(said("touch down at the pick-up spot")) << "four kills open the pick-up stage\n" << log();
  EXPECT_TRUE(carried);
  EXPECT_FALSE(slowed) << "a dual level has no slow-motion finish";
  EXPECT_TRUE(shown(hud_names::kLevelCompleteDialogue));
  // The last of the simple levels unlocks nothing further.
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0),
            std::min(c.level + 1, GameConstants::TotalLevels));
}

INSTANTIATE_TEST_SUITE_P(
    Heists, HeistPlay,
    testing::Values(HeistCase{9, "SecondStationOfficerInHand", 1},
                    HeistCase{9, "SecondStationOfficerInHand", 7},
                    HeistCase{9, "SecondStationOfficerInHand", 42}, HeistCase{10, "MuseumGuardInHand", 2},
                    HeistCase{10, "MuseumGuardInHand", 7}, HeistCase{10, "MuseumGuardInHand", 1234}),
    [](const testing::TestParamInfo<HeistCase>& info) {
      return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
    });

}  // namespace
}  // namespace skytest
