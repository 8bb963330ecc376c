/*
 * Pins down state that outlives a scene: the text of the preference keys, the defaults read from
 * an empty store, and the values the cross-scene flags return to on reset. The key and default
 * tests build what they need themselves, while the flag test works on the GameConstants shared by
 * the whole program.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs.h"
#include "shell/game_constants.h"
#include "shell/my_player_prefs.h"

namespace skytest {
namespace {

// The key strings are the save format: a rename would silently reset players' progress.
TEST(SavedKeys, KeepTheirExactStrings) {
  struct Key {
    const char* constant;
    // A std::string makes EXPECT_EQ compare characters; two const char* would be compared by
    // address.
    std::string expected;
  };
  // prev_robot is the one entry whose text differs from its name: it is stored under "robot".
  for (const Key& k :
       {Key{MyPlayerPrefs::musicValue, "musicValue"}, Key{MyPlayerPrefs::fxValue, "fxValue"},
        Key{MyPlayerPrefs::LevelsUnlocked, "LevelsUnlocked"}, Key{MyPlayerPrefs::coins, "coins"},
        Key{MyPlayerPrefs::totalCoinsEarned, "totalCoinsEarned"},
        Key{MyPlayerPrefs::doubleTime, "doubleTime"}, Key{MyPlayerPrefs::doubleStamina, "doubleStamina"},
        Key{MyPlayerPrefs::doubleHealth, "doubleHealth"},
        Key{MyPlayerPrefs::RobotSelectionFirstTime, "RobotSelectionFirstTime"},
        Key{MyPlayerPrefs::playingForTheFirstTime, "playingForTheFirstTime"},
        Key{MyPlayerPrefs::robot1, "robot1"}, Key{MyPlayerPrefs::robot2, "robot2"},
        Key{MyPlayerPrefs::robot3, "robot3"}, Key{MyPlayerPrefs::robot4, "robot4"},
        Key{MyPlayerPrefs::prev_robot, "robot"}})
    EXPECT_EQ(k.constant, k.expected);
}

TEST(SavedKeys, AFreshInstallationReadsTheDefaults) {
  auto prefs = sky::Prefs::inMemory();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 0);
  EXPECT_FLOAT_EQ(prefs->getFloat(MyPlayerPrefs::musicValue, MyPlayerPrefs::musicValueDefault), 0.4f);
  EXPECT_FLOAT_EQ(prefs->getFloat(MyPlayerPrefs::fxValue, MyPlayerPrefs::fxValueDefault), 0.8f);
  EXPECT_EQ(prefs->getInt("RateIt", 1), 1);
}

TEST(CrossSceneFlags, StartEveryRunAtTheirInitialValues) {
  // Each flag gets a value other than the one expected after the reset, so a flag that reset()
  // skipped would fail below.
  GameConstants::currentLevel = 7;
  GameConstants::PlayLevel = true;
  GameConstants::levelFailCount = 3;
  GameConstants::difference = TimeSpan{42};
  GameConstants::shield_check = true;
  GameConstants::reset();
  EXPECT_EQ(GameConstants::currentLevel, 0);
  EXPECT_FALSE(GameConstants::PlayLevel);
  EXPECT_EQ(GameConstants::levelFailCount, 0);
  EXPECT_EQ(GameConstants::difference.count(), 0);
  EXPECT_FALSE(GameConstants::shield_check);
  EXPECT_EQ(GameConstants::TotalLevels, 10);
}

}  // namespace
}  // namespace skytest
