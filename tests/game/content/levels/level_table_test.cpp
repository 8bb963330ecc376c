#include "content/levels/level_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/city/city_map.h"
#include "state/game_constants.h"

namespace skytest {
namespace {

// The game's plan of levels: what kind each one is, by number.
TEST(LevelTable, HoldsTheGamesTwentyTwoLevelsOfTheirKinds) {
  const auto levels = levelTable();
  ASSERT_EQ(levels.size(), 22u);
  auto kindOf = [](const LevelEntry& e) {
    std::string kind;
    if (e.shooting) kind += "shooting ";
    if (e.rescue) kind += "rescue ";
    if (e.dual) kind += "dual ";
    if (e.fighting) kind += "fighting ";
    if (e.waves) kind += "waves ";
    return kind.empty() ? std::string("none") : kind.substr(0, kind.size() - 1);
  };
  const char* expected[22] = {
      "none",           "shooting",       "rescue",         "rescue", "rescue", "rescue",
      "rescue",         "rescue",         "dual",           "dual",   "dual",   "fighting",
      "dual",           "dual",           "dual",           "dual",   "dual",   "shooting waves",
      "shooting waves", "shooting waves", "shooting waves", "rescue"};
  for (size_t n = 0; n < levels.size(); ++n) EXPECT_EQ(kindOf(levels[n]), expected[n]) << "level " << n;
}

// Each level can be played as its kind says: an objective, someone to bring
// down (unless the waves bring them) or to beat, and a pick-up in the city.
TEST(LevelTable, EveryLevelIsPlayableAsItsKindSays) {
  const auto levels = levelTable();
  const float half = (city_map::kBlocks * city_map::kPitch + city_map::kStreetWidth) / 2;
  for (size_t n = 0; n < levels.size(); ++n) {
    SCOPED_TRACE(n);
    const LevelEntry& e = levels[n];
    EXPECT_NE(e.objective[0], '\0');
    if ((e.shooting || e.dual) && !e.waves) {
      EXPECT_GT(e.criminals, 0);
    }
    if (e.fighting) {
      EXPECT_GT(e.enemies, 0);
    }
    EXPECT_LT(glm::max(std::abs(e.start.x), std::abs(e.start.z)), half);
    if (e.rescue || e.dual) {
      EXPECT_LT(glm::max(std::abs(e.pickUp.x), std::abs(e.pickUp.z)), half);
      EXPECT_NE(e.pickUp, e.start);
    }
  }
}

}  // namespace
}  // namespace skytest
