// The park brawl played through the controls on several seeds: the autopilot
// walks the fighter up to the gang, punches its way through them one after
// the other and wins before the gang wears the fighter down.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

using autopilot::Outcome;

class ParkFight : public PlayFixture, public testing::WithParamInterface<uint64_t> {
 protected:
  ParkFight() : PlayFixture(GetParam()) {}
};

TEST_P(ParkFight, IsWonHandToHandThroughTheControls) {
  openLevel(11);
  startPilot();
  ASSERT_TRUE(clock.advanceUntil(120, [&] { return pilot->outcome() != Outcome::Playing; })) << log();
  EXPECT_EQ(pilot->outcome(), Outcome::Won) << log();
  EXPECT_NE(log().find("close in on an opponent"), std::string::npos) << log();
  EXPECT_NE(log().find("strike"), std::string::npos) << log();
}

INSTANTIATE_TEST_SUITE_P(Seeds, ParkFight, testing::Values(1, 7, 42),
                         [](const testing::TestParamInfo<uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace skytest
