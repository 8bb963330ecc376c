// Every button of the level's dialogs, pressed on screen: the flags it leaves
// for the router's next load, what it announces, and the time scale back at 1.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/finger_cover.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

namespace names = hud_names;

// Objective is shown straight after the load, Pause by tapping its button on screen, and the other
// three by calling the hud once start() has run.
enum class Open { Objective, Pause, Complete, Fail, TutorialEnd };

// One row of the table. watchVideoLevel is an input, set before the dialog opens; the three flags,
// levelAfter and announced are what must be found after a single tap on button.
struct ButtonCase {
  const char* name;
  Open dialog;
  const char* button;
  bool watchVideoLevel;
  bool takeToSs, playLevel, takeToMm;
  int levelAfter;
  std::vector<std::string> announced;
};

class DialogButtons : public HudFixture, public testing::WithParamInterface<ButtonCase> {};

TEST_P(DialogButtons, LeaveTheFlagsForTheNextLoad) {
  const ButtonCase& c = GetParam();
  // Each row starts from level 3, so levelAfter is 3 where the button keeps the level and 4 where
  // Next moves on.
  play(3);
  GameConstants::isWatchVideoLevel = c.watchVideoLevel;
  switch (c.dialog) {
    case Open::Objective: hud->ShowObjectiveDialogue("Stop them"); break;
    case Open::Pause:
      start();
      tap(names::kPauseButton);
      break;
    case Open::Complete:
      start();
      hud->ShowLevelCompleteDialogue();
      break;
    case Open::Fail:
      start();
      hud->ShowLevelFailDialogue();
      break;
    case Open::TutorialEnd:
      start();
      hud->TutuorialEnd();
      break;
  }
  // The pause dialog comes from the test's own tap, so it needs no settling time, and its row
  // checks the time scale that pausing left. The others get 0.3, so the final check for 1 cannot
  // pass unless the button restores it.
  if (c.dialog != Open::Pause) {
    clock.advance(sky::kUnbiddenSettleSeconds);  // it came up by itself: read before it is tapped
    engine.setTimeScale(0.3);                    // a slow-motion finish
  }
  // Throws away what loading and opening the dialog announced, so that the second take() returns
  // only what the button caused.
  take();
  tap(c.button);
  EXPECT_EQ(GameConstants::TakeToSs, c.takeToSs);
  EXPECT_EQ(GameConstants::PlayLevel, c.playLevel);
  EXPECT_EQ(GameConstants::takeToMm, c.takeToMm);
  EXPECT_EQ(GameConstants::currentLevel, c.levelAfter);
  EXPECT_EQ(take(), c.announced);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
}

using V = std::vector<std::string>;
// Next on level 3 leaves TakeToSs and PlayLevel set and level 4; with watchVideoLevel it also
// gives level 4 but sets takeToMm alone. Home and Restart in the same dialog make the same
// announcement, so only PlayLevel tells them apart: true for Restart, false for Home.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogButtons,
    testing::Values(
        ButtonCase{"ObjectiveOk", Open::Objective, names::kOkButton, false, false, false, false, 3, V{}},
        ButtonCase{"PauseResume", Open::Pause, names::kResumeButton, false, false, false, false, 3, V{}},
        ButtonCase{"PauseRestart", Open::Pause, names::kRestartButton, false, false, true, false, 3,
                   V{HudFixture::kPauseRestart}},
        ButtonCase{"PauseHome", Open::Pause, names::kHomeButton, false, false, false, false, 3,
                   V{HudFixture::kPauseRestart}},
        ButtonCase{"CompleteNext", Open::Complete, names::kNextButton, false, true, true, false, 4,
                   V{HudFixture::kNext}},
        ButtonCase{"CompleteNextAfterAWatchVideoLevel", Open::Complete, names::kNextButton, true, false,
                   false, true, 4, V{HudFixture::kNext}},
        ButtonCase{"CompleteRestart", Open::Complete, names::kRestartButton, false, false, true, false, 3,
                   V{HudFixture::kEndRestart}},
        ButtonCase{"CompleteHome", Open::Complete, names::kHomeButton, false, false, false, false, 3,
                   V{HudFixture::kEndRestart}},
        ButtonCase{"FailRestart", Open::Fail, names::kRestartButton, false, false, true, false, 3,
                   V{HudFixture::kEndRestart}},
        ButtonCase{"FailHome", Open::Fail, names::kHomeButton, false, false, false, false, 3,
                   V{HudFixture::kEndRestart}},
        ButtonCase{"TutorialEndNext", Open::TutorialEnd, names::kNextButton, false, true, true, false, 4,
                   V{HudFixture::kNext}}),
    [](const testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// The objective dialog needs the settling time before OK counts, while the pause dialog, opened by
// a tap, takes Resume at once.
TEST_F(HudFixture, OkAndResumeHandControlBackToThePlayer) {
  play(1);
  hud->ShowObjectiveDialogue("Stop them");
  clock.advance(sky::kUnbiddenSettleSeconds);
  tap(names::kOkButton);
  EXPECT_FALSE(isOn(names::kObjectiveDialogue));
  EXPECT_TRUE(isOn(names::kFireButton));
  tap(names::kPauseButton);
  tap(names::kResumeButton);
  EXPECT_FALSE(isOn(names::kPauseDialogue));
  EXPECT_FALSE(hud->isGamePaused());
}

// Follows the flags of a Restart through the real scene changes: one frame after the tap the
// loading scene is up, and a little over a second later the game scene is back with the same level
// number.
TEST_F(HudFixture, RestartReplaysTheLevelThroughTheLoadingScene) {
  play(3);
  start();
  hud->ShowLevelFailDialogue();
  clock.advance(sky::kUnbiddenSettleSeconds);
  tap(names::kRestartButton);
  clock.frames(1);
  EXPECT_EQ(scene().name(), "Loading");
  clock.advance(1.1);
  clock.frames(2);
  // Fatal on failure, because the checks after it look up objects of the game scene.
  ASSERT_EQ(scene().name(), "GamePlay");
  EXPECT_TRUE(isOn("Levels"));
  EXPECT_EQ(GameConstants::currentLevel, 3);
  EXPECT_TRUE(isOn(names::kRealLoading));  // the new level starts under its cover
}

}  // namespace
}  // namespace skytest
