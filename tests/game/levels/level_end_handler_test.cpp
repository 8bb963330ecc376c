/*
 * Calls the buttons of LevelEndHandler directly, without dialogs or taps, and checks what each
 * leaves behind. The results are read from the static GameConstants flags, from the saved unlock
 * count and from whether the fighter is still in the scene. Each test first goes through
 * playing(), which loads the game scene straight into a level and hands out that scene's handler.
 * The flags a test wants to vary are set after that load and before the press.
 */
#include "levels/level_end_handler.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/game_manager.h"
#include "state/my_player_prefs.h"
#include "state/object_names.h"
#include "tests/game/gameplay_fixture.h"

namespace skytest {
namespace {

class LevelEnd : public GamePlayFixture {
 protected:
  // Both constants must be written before load(), which starts the scene from them. The reference
  // belongs to the scene just loaded, so a test that loads again has to take a new one.
  LevelEndHandler& playing(int level) {
    GameConstants::PlayLevel = true;
    GameConstants::currentLevel = level;
    load();
    return *GameManager::instance->levelEndHandler;
  }
};

struct NextCase {
  const char* name;
  int level;
  bool watchVideoLevel;
  int nextLevel;
  bool takeToSs, playLevel, takeToMm;
};

class NextTable : public LevelEnd, public testing::WithParamInterface<NextCase> {};

TEST_P(NextTable, LeavesTheFlagsForTheNextLoad) {
  const NextCase& c = GetParam();
  LevelEndHandler& end = playing(c.level);
  GameConstants::isWatchVideoLevel = c.watchVideoLevel;
  engine.setTimeScale(0.3);  // left in slow motion
  end.NextClicked();
  EXPECT_EQ(GameConstants::currentLevel, c.nextLevel);
  EXPECT_EQ(GameConstants::TakeToSs, c.takeToSs);
  EXPECT_EQ(GameConstants::PlayLevel, c.playLevel);
  EXPECT_EQ(GameConstants::takeToMm, c.takeToMm);
  // Expected false in each row, also in the one that set it: Next uses the flag up, so it cannot
  // steer the level after.
  EXPECT_FALSE(GameConstants::isWatchVideoLevel);
  EXPECT_EQ(engine.timeScale(), 1.0);
}

// Level 10 is the end of the simple levels and stays 10, while 11 goes on to 12. The watch-video
// row still moves from 6 to 7, though it heads for the main menu.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextTable,
    testing::Values(NextCase{"ToTheLevelSelection", 3, false, 4, true, true, false},
                    NextCase{"TheLastSimpleLevelStays", 10, false, 10, true, true, false},
                    NextCase{"AContractLevelGoesOn", 11, false, 12, true, true, false},
                    NextCase{"AWatchVideoLevelGoesToTheMainMenu", 6, true, 7, false, false, true}),
    [](const testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

// A fighting level's fighter goes with the level on Next and Home, and stays for a replay.
struct FighterCase {
  const char* name;
  void (LevelEndHandler::*press)();
  bool removed;
};

class FighterTable : public LevelEnd, public testing::WithParamInterface<FighterCase> {};

TEST_P(FighterTable, TheRouterRemovesOrKeepsTheFighter) {
  const FighterCase& c = GetParam();
  LevelEndHandler& end = playing(11);  // a fighting level
  // With the gameplay manager off no reload follows the press: only the router can remove the fighter.
  GameManager::instance->gpManager->setActive(false);
  // A handle rather than a pointer, since it reads as empty once the object is destroyed; that is
  // how the removal is seen below.
  sky::Handle<sky::GameObject> fighter = scene().find(object_names::kPlayerMeleeCharacter);
  ASSERT_TRUE(fighter);
  ASSERT_EQ(GameManager::instance->punchingCharacter.get(), fighter.get());
  (end.*c.press)();
  // The removal is not looked for until the router has had a frame to act on the press.
  clock.frames(1);
  EXPECT_EQ(!fighter, c.removed);
  if (!c.removed) {
    EXPECT_FALSE(GameManager::instance->punchingCharacter) << "the router still points at it";
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, FighterTable,
                         testing::Values(FighterCase{"Next", &LevelEndHandler::NextClicked, true},
                                         FighterCase{"Home", &LevelEndHandler::HomeClicked, true},
                                         FighterCase{"Restart", &LevelEndHandler::RestartClicked, false}),
                         [](const testing::TestParamInfo<FighterCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LevelEnd, TheVideoUnlockOpensTheNextLevelOnlyFromTheHighestUnlocked) {
  struct Case {
    int level, unlocked, unlockedAfter;
  };
  // With level 4 the highest unlocked, finishing the video on 4 opens 5. On level 2 the count
  // stays 4, since 3 is already open, and at 10 it stays 10.
  for (const Case c : {Case{4, 4, 5}, Case{2, 4, 4}, Case{10, 10, 10}}) {
    SCOPED_TRACE(c.level);
    prefs->setInt(MyPlayerPrefs::LevelsUnlocked, c.unlocked);
    LevelEndHandler& end = playing(c.level);
    end.VideoCompleted();
    EXPECT_EQ(prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0), c.unlockedAfter);
    EXPECT_TRUE(GameConstants::TakeToSs);  // and leaves as Next does
  }
}

}  // namespace
}  // namespace skytest
