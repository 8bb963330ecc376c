/*
 * Plays the daily award through the real menu scene: waiting for the dialog, claiming it, walking
 * away from it and starting the game again. The fixture drives everything by simulated time and
 * taps, and the result is read back from the saved preferences. Two kinds of state matter: the
 * preferences, which outlive a restart, and the static GameConstants, which restart() clears as a
 * new process would. A scene opened again without that reset stands for a further load within the
 * same run.
 */
#include "menus/daily_award_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "audio/sound_manager.h"
#include "content/menus/menu_screens.h"
#include "platform/ui/canvas.h"
#include "state/game_constants.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "state/progress.h"
#include "tests/game/menus/menu_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

// The menus on an empty save: the daily award comes a second after the main menu.
class DailyAward : public MenuFixture {
 protected:
  bool awardShown() { return shown(names::kDailyAwardDialogue); }
  // Opens the game and waits for the award dialog and its opening to finish.
  bool openToTheAward() {
    // Up to three seconds for the dialog to come, then 1.5 more for its opening, so that CLAIM can
    // be tapped on return. The result tells whether it came, and callers assert it.
    open("GamePlay");
    const bool came = clock.advanceUntil(3, [&] { return awardShown(); });
    clock.advance(1.5);
    return came;
  }
  // A finger on CLAIM, as a player taps it; false when it is not on the screen.
  bool tapClaim() {
    if (!shown(names::kClaimButton)) return false;
    // The qualified name is needed because the fixture has a tap of its own, which would hide this
    // one.
    skytest::tap(engine, canvases, names::kClaimButton);
    clock.frames(1);
    return true;
  }
  // Built anew on each call, so the numbers come from the save as it is at that moment.
  Progress progress() { return Progress(*prefs); }
};

// Claiming through the player's own controls is played in tests/app/play/daily_award_play_test.cpp.
TEST_F(DailyAward, TheAwardAddsToCoinsAlreadyEarnedAndClosesTheDialog) {
  // Earlier coins show that the award is added and not written over them: 120 becomes 170 and the
  // earned total 400 becomes 450.
  prefs->setInt(MyPlayerPrefs::coins, 120);
  prefs->setInt(MyPlayerPrefs::totalCoinsEarned, 400);
  ASSERT_TRUE(openToTheAward());
  ASSERT_TRUE(tapClaim());
  clock.frames(1);
  EXPECT_EQ(progress().coins(), 170);
  EXPECT_EQ(progress().totalCoinsEarned(), 450);
  EXPECT_FALSE(awardShown());
  EXPECT_TRUE(shown(names::kMainMenu));
  EXPECT_EQ(textOf(names::kMenuCoins), "170") << "the menu's balance follows the award";
}

TEST_F(DailyAward, TheOpeningUnrollsWithTheScrollSoundThenStampsWithTheStampSound) {
  // Not openToTheAward(), whose extra 1.5 seconds would let the sounds under test go by.
  open("GamePlay");
  ASSERT_TRUE(clock.advanceUntil(3, [&] { return awardShown(); }));
  ASSERT_TRUE(SoundManager::instance);
  SoundManager& sounds = *SoundManager::instance;
  clock.frames(2);
  EXPECT_TRUE(sounds.scrollSound->isPlaying());
  EXPECT_FALSE(sounds.stampSound->isPlaying());
  EXPECT_TRUE(clock.advanceUntil(1.5, [&] { return sounds.stampSound->isPlaying(); }));
}

TEST_F(DailyAward, TheNextLoadOfTheGameOffersNoSecondAward) {
  ASSERT_TRUE(openToTheAward());
  ASSERT_TRUE(tapClaim());
  // The scene is loaded again without resetting GameConstants, so this is the same run of the game
  // after a claim.
  open("GamePlay");
  clock.advance(3);
  EXPECT_TRUE(shown(names::kMainMenu));
  EXPECT_FALSE(awardShown());
}

// How the player gets away from an award that has fallen due without claiming it.
enum class Away {
  PlayTappedWithinTheSecond,
  QuitWithinTheSecond,
  CrashWithinTheSecond,
  QuitWithTheDialogOpen
};
struct AwayCase {
  const char* name;
  Away away;
};

class AwardKept : public DailyAward, public testing::WithParamInterface<AwayCase> {
 protected:
  // The game started again on the same save.
  void restart() {
    // The save is left alone. Only the static values go back to their defaults, as they would in a
    // new process.
    GameConstants::reset();
    open("GamePlay");
  }
};

TEST_P(AwardKept, AnUnclaimedAwardComesBackAtTheNextMainMenuAndPaysOnce) {
  open("GamePlay");
  // Two frames are well short of the second after which the award comes, so the first three ways
  // leave before the dialog has been seen.
  clock.frames(2);
  switch (GetParam().away) {
    case Away::PlayTappedWithinTheSecond:
      tap(names::kPlayButton);
      // Twice the award's delay, to prove that it does not open over the level selection.
      clock.advance(2);
      ASSERT_FALSE(awardShown());
      tap(names::kLevelSelectionBackButton);
      break;
    case Away::QuitWithinTheSecond:
      engine.quit();
      restart();
      break;
    // Unlike the quit above, engine.quit() is not called, so the award must not depend on anything
    // done at quitting.
    case Away::CrashWithinTheSecond: restart(); break;
    case Away::QuitWithTheDialogOpen:
      ASSERT_TRUE(clock.advanceUntil(3, [&] { return awardShown(); }));
      engine.quit();
      restart();
      break;
  }
  ASSERT_TRUE(clock.advanceUntil(3, [&] { return awardShown(); })) << "the waiting award did not come back";
  clock.advance(1.5);
  if (advertShown()) closeAdvert();  // Back's interstitial comes over the menu first
  ASSERT_TRUE(tapClaim());
  // The save began empty, so the balance is exactly one award.
  EXPECT_EQ(progress().coins(), Progress::kDailyAwardReward);

  // A further start after the claim: the award must neither be shown nor paid again.
  restart();
  clock.advance(3);
  EXPECT_FALSE(awardShown());
  EXPECT_EQ(progress().coins(), Progress::kDailyAwardReward);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AwardKept,
    testing::Values(AwayCase{"PlayTappedWithinTheSecond", Away::PlayTappedWithinTheSecond},
                    AwayCase{"QuitWithinTheSecond", Away::QuitWithinTheSecond},
                    AwayCase{"CrashWithinTheSecond", Away::CrashWithinTheSecond},
                    AwayCase{"QuitWithTheDialogOpen", Away::QuitWithTheDialogOpen}),
    [](const testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

TEST_F(DailyAward, AGameStartedStraightIntoALevelLeavesTheCheckForTheMainMenu) {
  GameConstants::currentLevel = 1;
  GameConstants::PlayLevel = true;
  open("GamePlay");
  clock.advance(3);
  EXPECT_FALSE(awardShown());
  // Starting in a level must leave these two values untouched, so that the award is still due when
  // the main menu is reached.
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::playingForTheFirstTime, 0), 0);
  EXPECT_FALSE(GameConstants::adjustTimer);
}

TEST_F(DailyAward, TheDialogDrawsAboveTheMenuScreensAndTheirDialogs) {
  ASSERT_TRUE(openToTheAward());
  const sky::Canvas* canvas = scene().find(names::kDailyAwardDialogue)->get<sky::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->settings().sortOrder, menu_layers::kDailyAward);
}

}  // namespace
}  // namespace skytest
