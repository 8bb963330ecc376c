// The contract heists on the main avenue and the roof terrace, played through
// the controls on several seeds: the autopilot waits out the raid, brings down
// the four criminals, which opens the rescue, lifts the wounded officer or the
// hostage and sets them down safe.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/levels/level_table.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

using autopilot::Outcome;

class ContractHeist : public PlayFixture, public testing::WithParamInterface<std::tuple<int, uint64_t>> {
 protected:
  ContractHeist() : PlayFixture(std::get<1>(GetParam())) {}
  int level() const { return std::get<0>(GetParam()); }
  bool said(const std::string& step) { return log().find(step) != std::string::npos; }
};

TEST_P(ContractHeist, IsWonThroughTheControls) {
  const char* carried = levelTable()[static_cast<size_t>(level())].people.carried;
  ASSERT_NE(carried, nullptr);
  openLevel(level());
  startPilot();
  bool held = false;
  ASSERT_TRUE(clock.advanceUntil(200, [&] {
    held = held || screen().isShown(carried);
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  ASSERT_EQ(pilot->outcome(), Outcome::Won) << log();
  EXPECT_TRUE(said("enemy down: 4/4")) << log();
  EXPECT_TRUE(said("press pick up")) << "four kills open the pick-up stage\n" << log();
  EXPECT_TRUE(held) << carried << " was never in the robot's arms";
}

INSTANTIATE_TEST_SUITE_P(Levels, ContractHeist,
                         testing::Combine(testing::Values(12, 13), testing::Values(1, 7, 42)),
                         [](const testing::TestParamInfo<std::tuple<int, uint64_t>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace skytest
