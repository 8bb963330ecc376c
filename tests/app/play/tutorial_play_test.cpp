// The tutorial played through the controls: the walk to the first marker, the
// take-off, the flight to the second marker and the landing, to the
// tutorial-end screen with its coins; afterwards the save knows it is done.

#include <gtest/gtest.h>

#include <string>

#include "state/hud_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

class TutorialPlay : public PlayFixture, public testing::WithParamInterface<uint64_t> {
 protected:
  TutorialPlay() : PlayFixture(GetParam()) {}
  bool said(const std::string& step) { return log().find(step) != std::string::npos; }
};

TEST_P(TutorialPlay, IsFinishedThroughTheControls) {
  const int coins = prefs->getInt(MyPlayerPrefs::coins, 0);
  openLevel(0);
  ASSERT_TRUE(playToTheEnd(120)) << log();
  EXPECT_EQ(pilot->outcome(), autopilot::Outcome::Won) << log();
  for (const char* step : {"walk to the marker", "take off", "come down onto the marker"})
    EXPECT_TRUE(said(step)) << step << "\n" << log();
  EXPECT_TRUE(screen().isShown(hud_names::kTutorialEndDialogue));
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), coins + 50);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::Tutorial_Done, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TutorialPlay, testing::Values(1, 7, 42),
                         [](const testing::TestParamInfo<uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace skytest
