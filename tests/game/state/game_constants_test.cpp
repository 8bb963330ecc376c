/*
 * Writes a value through each static name of GameConstants and compares the whole flags struct
 * with one built field by field, which shows that the names and the struct share the same storage.
 * After reset() the struct must equal a freshly made one.
 */
#include "state/game_constants.h"

#include <gtest/gtest.h>

namespace skytest {
namespace {

// Every flag set through its game name lands in its own field, and reset() brings
// every one of them back.
TEST(CrossSceneFlags, EachNameIsItsOwnFlagAndResetClearsThemAll) {
  // The flags are global to the process, so the test starts from the defaults whatever ran before
  // it.
  GameConstants::reset();
  GameConstants::currentLevel = 7;
  GameConstants::PlayLevel = true;
  GameConstants::TakeToSs = true;
  GameConstants::takeToMm = true;
  GameConstants::isWatchVideoLevel = true;
  GameConstants::levelComplete = true;
  GameConstants::levelFailed = true;
  GameConstants::currentRobot = 3;
  GameConstants::videoReward = {.kind = RewardKind::LockedLevel, .level = 6, .earned = true};
  GameConstants::reasonOfFailure = 1;
  GameConstants::isShowingWarning = true;
  GameConstants::levelFailCount = 4;
  GameConstants::shield_check = true;
  GameConstants::flying_check = true;
  // Does not fit in 32 bits, so a narrower field would fail the comparison below.
  GameConstants::gameStartTime = 638000000000000000;
  GameConstants::difference = TimeSpan{42};
  GameConstants::adjustTimer = true;
  GameConstants::dailyAwardGiven = true;
  // Two names bound to one field would leave another field at its default, and the comparison
  // would fail. A new flag needs an entry in both lists to be covered.
  const GameConstants::Flags everySet{.currentLevel = 7,
                                      .PlayLevel = true,
                                      .TakeToSs = true,
                                      .takeToMm = true,
                                      .isWatchVideoLevel = true,
                                      .levelComplete = true,
                                      .levelFailed = true,
                                      .currentRobot = 3,
                                      .videoReward = {RewardKind::LockedLevel, 6, true},
                                      .reasonOfFailure = 1,
                                      .isShowingWarning = true,
                                      .levelFailCount = 4,
                                      .shield_check = true,
                                      .flying_check = true,
                                      .gameStartTime = 638000000000000000,
                                      .difference = TimeSpan{42},
                                      .adjustTimer = true,
                                      .dailyAwardGiven = true};
  EXPECT_TRUE(GameConstants::flags == everySet);

  GameConstants::reset();
  // The struct comparison covers all the fields at once; the lines after it read a few back
  // through their static names.
  EXPECT_TRUE(GameConstants::flags == GameConstants::Flags{});
  EXPECT_EQ(GameConstants::currentLevel, 0);
  EXPECT_FALSE(GameConstants::PlayLevel);
  EXPECT_EQ(GameConstants::difference.count(), 0);
  // Not one of the flags set above: it reads 10 after a reset too.
  EXPECT_EQ(GameConstants::TotalLevels, 10);
}

}  // namespace
}  // namespace skytest
