/*
 * Steps a Stamina meter in fixed 0.02 s frames, flying or resting throughout a case, and compares
 * the share left with a table of expected values. A separate test pins the threshold from which
 * resting fills the bar at once.
 */
#include "rules/stamina.h"

#include <gtest/gtest.h>

#include <string>

namespace skytest {
namespace {

constexpr float kFrame = 0.02f;

struct StaminaCase {
  const char* name;
  Stamina::Settings settings;
  bool flying;
  double seconds;
  float share;  // afterwards
  bool empty;   // the last frame in the air said the robot must land
};

class StaminaTable : public testing::TestWithParam<StaminaCase> {};

TEST_P(StaminaTable, DrainsInTheAirAndComesBackOnFoot) {
  const StaminaCase& c = GetParam();
  Stamina stamina(c.settings);
  bool empty = false;
  // The small margin keeps rounding from dropping the last frame: 2 s gives 100 frames, and a case
  // of kFrame seconds gives exactly one.
  for (int frame = 1; frame * kFrame <= c.seconds + 1e-6; ++frame) {
    if (c.flying)
      empty = stamina.fly(kFrame);
    else
      stamina.rest(kFrame);
  }
  EXPECT_NEAR(stamina.share(), c.share, 1e-4);
  EXPECT_EQ(empty, c.empty);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaminaTable,
    testing::Values(
        StaminaCase{"RegainsOnFoot", {.share = 0.5f}, false, 2, 0.6f, false},
        StaminaCase{"BelowNearlyFullOnlyTheRateComesBack", {.share = 0.98f}, false, kFrame, 0.981f, false},
        StaminaCase{"NearlyFullIsToppedUpAtOnce", {.share = 0.995f}, false, kFrame, 1, false},
        StaminaCase{"NeverMoreThanFull", {.share = 0.989f}, false, 1, 1, false},
        StaminaCase{"DrainsInFlight", {}, true, 10, 0.6f, false},
        StaminaCase{"TheSavedDoubleStaminaHalvesTheDrain", {.halvedBySave = true}, true, 10, 0.8f, false},
        StaminaCase{"AnEmptyBarLandsTheRobot", {.share = 0.01f}, true, 1, 0, true}),
    [](const testing::TestParamInfo<StaminaCase>& info) { return std::string(info.param.name); });

TEST(Stamina, NearlyFullMeansFullExactly) {
  // Starting right on the threshold shows that the bound itself counts as nearly full.
  Stamina stamina({.share = Stamina::kNearlyFull});
  stamina.rest(kFrame);
  EXPECT_EQ(stamina.share(), 1.0f);
}

}  // namespace
}  // namespace skytest
