/*
 * Pins the key names and defaults under which progress and settings are saved. One test compares
 * the key constants with literal strings, the other reads an empty in-memory store using the
 * game's defaults.
 */
#include "state/my_player_prefs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs.h"

namespace skytest {
namespace {

// The key strings are the save format: a rename would silently reset players' progress.
TEST(SavedKeys, KeepTheirExactStrings) {
  struct Key {
    const char* constant;
    // A std::string, so that EXPECT_EQ compares the text; two const char pointers would be
    // compared by address.
    std::string expected;
  };
  // The constant prev_robot is stored as "robot", the one key in this list whose text differs from
  // its constant's name.
  for (const Key& k :
       {Key{MyPlayerPrefs::musicValue, "musicValue"}, Key{MyPlayerPrefs::fxValue, "fxValue"},
        Key{MyPlayerPrefs::LevelsUnlocked, "LevelsUnlocked"}, Key{MyPlayerPrefs::coins, "coins"},
        Key{MyPlayerPrefs::totalCoinsEarned, "totalCoinsEarned"},
        Key{MyPlayerPrefs::doubleTime, "doubleTime"}, Key{MyPlayerPrefs::doubleStamina, "doubleStamina"},
        Key{MyPlayerPrefs::doubleHealth, "doubleHealth"},
        Key{MyPlayerPrefs::RobotSelectionFirstTime, "RobotSelectionFirstTime"},
        Key{MyPlayerPrefs::playingForTheFirstTime, "playingForTheFirstTime"},
        Key{MyPlayerPrefs::dailyAwardPending, "dailyAwardPending"}, Key{MyPlayerPrefs::robot1, "robot1"},
        Key{MyPlayerPrefs::robot2, "robot2"}, Key{MyPlayerPrefs::robot3, "robot3"},
        Key{MyPlayerPrefs::robot4, "robot4"}, Key{MyPlayerPrefs::prev_robot, "robot"}})
    EXPECT_EQ(k.constant, k.expected);
}

TEST(SavedKeys, AFreshInstallationReadsTheDefaults) {
  auto prefs = sky::Prefs::inMemory();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 0);
  EXPECT_FLOAT_EQ(prefs->getFloat(MyPlayerPrefs::musicValue, MyPlayerPrefs::musicValueDefault), 0.4f);
  EXPECT_FLOAT_EQ(prefs->getFloat(MyPlayerPrefs::fxValue, MyPlayerPrefs::fxValueDefault), 0.8f);
  // A key that was never written gives back the caller's default, here 1.
  EXPECT_EQ(prefs->getInt("RateIt", 1), 1);
}

}  // namespace
}  // namespace skytest
