/*
 * Checks the level's clock, a bar that starts at a share of full and loses some with each tick
 * until it is empty. runsOutAfter() ticks it frame by frame; the table gives the settings and the
 * expected seconds, and two single tests look at the empty clock and the seconds left.
 */
#include "rules/level_clock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace skytest {
namespace {

constexpr float kFrame = 0.02f;

// Seconds of play, frame by frame, until the clock reports that it ran out; none within `limit`.
std::optional<double> runsOutAfter(LevelClock& clock, double limit) {
  // The time comes from the frame number, not from a running sum, so it gathers no rounding error
  // of its own.
  for (int frame = 1; frame * kFrame <= limit; ++frame)
    if (clock.tick(kFrame)) return frame * kFrame;
  return std::nullopt;
}

struct ClockCase {
  const char* name;
  LevelClock::Settings settings;
  std::optional<double> runsOut;  // seconds of play; none: never
};

class LevelClockTable : public testing::TestWithParam<ClockCase> {};

TEST_P(LevelClockTable, RunsOutWhenTheBarIsEmpty) {
  const ClockCase& c = GetParam();
  LevelClock clock(c.settings);
  const std::optional<double> after = runsOutAfter(clock, 1000);
  ASSERT_EQ(after.has_value(), c.runsOut.has_value());
  if (!c.runsOut) {
    EXPECT_EQ(clock.share(), c.settings.share) << "a clock that does not run never moves";
    return;
  }
  EXPECT_NEAR(*after, *c.runsOut, *c.runsOut / 1000 + kFrame);  // frame times add up in floats
  EXPECT_EQ(clock.share(), 0.0f);
}

// The default drain is 0.01 of the bar a second: 1 / 0.01 = 100 s, 200 with one halving, 400 with
// both, and 0.5 / 0.01 = 50 from half a bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelClockTable,
    testing::Values(ClockCase{"AHundredthASecondLastsAHundredSeconds", {}, 100},
                    ClockCase{"TheLevelHalvesTheDrain", {.halvedByLevel = true}, 200},
                    ClockCase{"TheSavedDoubleTimeHalvesTheDrain", {.halvedBySave = true}, 200},
                    ClockCase{"BothHalvingsMakeAQuarter", {.halvedByLevel = true, .halvedBySave = true}, 400},
                    ClockCase{"AHalfFullBarLastsHalfAsLong", {.share = 0.5f}, 50},
                    ClockCase{"AContractLevelHasNoClock", {.runs = false}, std::nullopt},
                    ClockCase{"NoDrainNeverRunsOut", {.drainPerSecond = 0}, std::nullopt}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(LevelClock, AnEmptyClockSaysSoOnEveryTick) {
  // One second takes 0.01, more than the 0.001 left, so the share is held at 0 instead of going
  // below.
  LevelClock clock({.share = 0.001f});
  EXPECT_EQ(clock.tick(1), FailureReason::TimeRanOut);
  EXPECT_EQ(clock.tick(1), FailureReason::TimeRanOut);
  EXPECT_EQ(clock.share(), 0.0f);
}

TEST(LevelClock, TheSecondsLeftRoundUp) {
  LevelClock clock({.share = 0.5f});
  EXPECT_EQ(clock.secondsLeft(), 50);
  // 0.5 - 0.0025 = 0.4975 leaves 49.75 s, given as 50; another second leaves 48.75, given as 49.
  clock.tick(0.25f);
  EXPECT_EQ(clock.secondsLeft(), 50);
  clock.tick(1);
  EXPECT_EQ(clock.secondsLeft(), 49);
  EXPECT_EQ(LevelClock({.drainPerSecond = 0}).secondsLeft(), std::nullopt);
  EXPECT_EQ(LevelClock({.runs = false}).secondsLeft(), std::nullopt);
}

}  // namespace
}  // namespace skytest
