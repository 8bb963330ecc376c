// The criminal trios played through the controls on several seeds: the
// autopilot waits out the shooting, flies the first victim to the drop spot,
// waits through the fade, brings the gang down at their hideout, and flies the
// second victim to safety.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include <fmt/format.h>

#include "content/levels/level_table.h"
#include "state/hud_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

using autopilot::Outcome;

class TrioLevel : public PlayFixture, public testing::WithParamInterface<std::tuple<int, uint64_t>> {
 protected:
  TrioLevel() : PlayFixture(std::get<1>(GetParam())) {}
  int level() const { return std::get<0>(GetParam()); }
  bool said(const std::string& step) { return log().find(step) != std::string::npos; }
};

TEST_P(TrioLevel, IsWonThroughTheControls) {
  const LevelEntry& entry = levelTable()[static_cast<size_t>(level())];
  openLevel(level());
  startPilot();
  // Each stage in its turn: the lift, the fade, the kills, the second lift.
  int lifts = 0;
  bool held = false, faded = false, heldAfterTheFade = false;
  std::string counterWhenFaded;
  ASSERT_TRUE(clock.advanceUntil(300, [&] {
    const bool holding = screen().isShown(entry.people.carried);
    if (holding && !held) ++lifts;
    held = holding;
    if (!faded && screen().isShown(hud_names::kScreenFade)) {
      faded = true;
      counterWhenFaded = screen().textOf(hud_names::kCriminalCount);
      EXPECT_EQ(lifts, 1) << "the fade comes with the first victim dropped";
    }
    heldAfterTheFade = heldAfterTheFade || (faded && holding);
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  EXPECT_EQ(pilot->outcome(), Outcome::Won) << log();
  EXPECT_TRUE(faded) << log();
  EXPECT_EQ(counterWhenFaded, "0/" + std::to_string(entry.criminals)) << "the gang shows only after the drop";
  EXPECT_EQ(lifts, 2) << log();
  EXPECT_TRUE(heldAfterTheFade) << log();
  EXPECT_TRUE(said(fmt::format("enemy down: {0}/{0}", entry.criminals))) << log();
}

INSTANTIATE_TEST_SUITE_P(Levels, TrioLevel,
                         testing::Combine(testing::Values(14, 15, 16), testing::Values(1, 7, 42)),
                         [](const testing::TestParamInfo<std::tuple<int, uint64_t>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace skytest
