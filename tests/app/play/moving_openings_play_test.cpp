// The rescues whose openings move something through the street (the
// kidnappers' car, the crossroads crash, the petrol-station bomber), played
// through the controls on several seeds: the autopilot waits out the opening,
// flies to the pick-up spot, lifts the person and sets them down safe.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/levels/level_table.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

using autopilot::Outcome;

class MovingOpening : public PlayFixture, public testing::WithParamInterface<std::tuple<int, uint64_t>> {
 protected:
  MovingOpening() : PlayFixture(std::get<1>(GetParam())) {}
  int level() const { return std::get<0>(GetParam()); }
};

TEST_P(MovingOpening, IsWonThroughTheControls) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, level());
  const char* carried = levelTable()[static_cast<size_t>(level())].people.carried;
  ASSERT_NE(carried, nullptr);
  openLevel(level());
  startPilot();
  bool held = false;
  ASSERT_TRUE(clock.advanceUntil(150, [&] {
    held = held || screen().isShown(carried);
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  EXPECT_EQ(pilot->outcome(), Outcome::Won) << log();
  EXPECT_TRUE(held) << carried << " was never in the robot's arms";
}

INSTANTIATE_TEST_SUITE_P(Levels, MovingOpening,
                         testing::Combine(testing::Values(2, 4, 21), testing::Values(1, 7, 42)),
                         [](const testing::TestParamInfo<std::tuple<int, uint64_t>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace skytest
