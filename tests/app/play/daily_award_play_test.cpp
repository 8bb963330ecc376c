// The daily award claimed as a player claims it: the game opens on the main
// menu, the award dialog comes a second later on an empty save, and a tap on
// CLAIM pays once.

#include <gtest/gtest.h>

#include "menus/daily_award_handler.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui/finger_cover.h"
#include "state/menu_names.h"
#include "state/progress.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

using DailyAwardPlay = PlayFixture;

TEST_F(DailyAwardPlay, ClaimingPaysFiftyToCoinsAndTotalOnceAndClosesTheDialog) {
  open("GamePlay");
  ASSERT_TRUE(clock.advanceUntil(3, [&] { return screen().isShown(names::kDailyAwardDialogue); }));
  EXPECT_TRUE(screen().isShown(names::kMainMenu));
  clock.advance(1.5);  // the dialog's opening
  auto* handler = scene().find(names::kDailyAwardDialogue)->get<DailyAwardHandler>();
  ASSERT_NE(handler, nullptr);
  const Progress progress(*prefs);
  EXPECT_EQ(progress.coins(), 0);

  ASSERT_TRUE(pilot->controls().tap(names::kClaimButton));
  clock.frames(1);
  EXPECT_EQ(progress.coins(), Progress::kDailyAwardReward);
  EXPECT_EQ(progress.totalCoinsEarned(), Progress::kDailyAwardReward);
  EXPECT_FALSE(screen().isShown(names::kDailyAwardDialogue));
  EXPECT_TRUE(screen().isShown(names::kMainMenu));

  // A second tap finds no CLAIM on the screen, and a late call to the closed dialog pays nothing.
  EXPECT_FALSE(pilot->controls().tap(names::kClaimButton));
  handler->ClaimAwardClicked();
  clock.frames(1);
  EXPECT_EQ(progress.coins(), Progress::kDailyAwardReward);
  EXPECT_EQ(progress.totalCoinsEarned(), Progress::kDailyAwardReward);
}

// The award comes up by itself: a tap on CLAIM in its first moment goes by and pays nothing.
TEST_F(DailyAwardPlay, ATapInTheDialogsFirstMomentPaysNothing) {
  open("GamePlay");
  ASSERT_TRUE(clock.advanceUntil(3, [&] { return screen().isShown(names::kDailyAwardDialogue); }));
  pilot->controls().tap(names::kClaimButton);
  clock.frames(1);
  const Progress progress(*prefs);
  EXPECT_EQ(progress.coins(), 0);
  EXPECT_TRUE(screen().isShown(names::kDailyAwardDialogue)) << "a tap in its first moment went through";
  clock.advance(sky::kUnbiddenSettleSeconds);
  ASSERT_TRUE(pilot->controls().tap(names::kClaimButton));
  clock.frames(1);
  EXPECT_EQ(progress.coins(), Progress::kDailyAwardReward);
}

}  // namespace
}  // namespace skytest
