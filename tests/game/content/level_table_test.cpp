#include "content/level_table.h"

#include <gtest/gtest.h>

#include "state/game_constants.h"

namespace skytest {
namespace {

// Every simple level the player can unlock has a definition, and each definition is
// of one kind at least, with someone to bring down or someone to rescue.
TEST(LevelTable, DefinesEveryLevelThePlayerCanUnlock) {
  const auto& levels = levelTable();
  ASSERT_GT(levels.size(), static_cast<size_t>(GameConstants::TotalLevels));
  for (size_t n = 0; n < levels.size(); ++n) {
    SCOPED_TRACE(n);
    const LevelEntry& e = levels[n];
    EXPECT_TRUE(e.shooting || e.rescue || e.dual || e.fighting);
    EXPECT_NE(e.objective[0], '\0');
    const bool contract = n > static_cast<size_t>(GameConstants::TotalLevels);
    if (!contract && (e.shooting || e.dual)) {
      EXPECT_GT(e.criminals, 0);
    }
    if (e.fighting) {
      EXPECT_GT(e.enemies, 0);
    }
  }
}

}  // namespace
}  // namespace skytest
