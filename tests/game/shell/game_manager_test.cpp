/*
 * Loads the game scene under different cross-scene flags and checks which screen GameManager opens
 * and which flags it clears. The flags are set before load(), because the routing is decided while
 * the scene loads; the expectations then ask which named objects are on. Later tests raise the
 * static ad and daily-reward events on a loaded scene and check the saved coins, the unlocks and
 * the reward still owed.
 */
#include "shell/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "ads/ad_manager.h"
#include "audio/sound_manager.h"
#include "menus/daily_reward_manager.h"
#include "platform/log.h"
#include "state/my_player_prefs.h"
#include "state/object_names.h"
#include "tests/game/gameplay_fixture.h"

namespace skytest {
namespace {

using Router = GamePlayFixture;

// What a load must end on. The table test turns one value into expectations for the other two as
// well.
enum class Opens { LevelSelection, MainMenu, Level };

struct RouteCase {
  bool takeToSs, playLevel, takeToMm;
  Opens opens;
};

class RouterDecision : public GamePlayFixture, public testing::WithParamInterface<RouteCase> {};

// Each isOn() result is compared with the expected outcome, so a case fails both when its own
// screen stays closed and when another opens beside it.
TEST_P(RouterDecision, OpensExactlyOneThingAndClearsItsFlags) {
  const RouteCase& c = GetParam();
  GameConstants::TakeToSs = c.takeToSs;
  GameConstants::PlayLevel = c.playLevel;
  GameConstants::takeToMm = c.takeToMm;
  // A level that exists, so that a case with PlayLevel set cannot end at the main menu for want of
  // one.
  GameConstants::currentLevel = 1;
  load();
  EXPECT_EQ(isOn("LevelSelection"), c.opens == Opens::LevelSelection);
  EXPECT_EQ(isOn("LevelSelectionBackground"), c.opens == Opens::LevelSelection);
  EXPECT_EQ(isOn("MainMenu"), c.opens == Opens::MainMenu);
  EXPECT_EQ(isOn("Levels"), c.opens == Opens::Level);
  EXPECT_EQ(isOn("GpUiManager"), c.opens == Opens::Level);
  // Opening the main menu leaves PlayLevel as it found it.
  EXPECT_EQ(GameConstants::PlayLevel, c.opens == Opens::MainMenu && c.playLevel);
  EXPECT_FALSE(GameConstants::takeToMm);
  EXPECT_FALSE(GameConstants::TakeToSs);
}

// Named after the flags that are set and what opens, e.g. "TakeToSs_PlayLevel_OpensLevelSelection".
std::string routeName(const testing::TestParamInfo<RouteCase>& info) {
  const RouteCase& c = info.param;
  std::string name;
  // Each flag name brings its own trailing underscore, so the parts join into one valid test name.
  // The names must be unique within the suite, which holds because the flags differ in each row.
  for (const auto& [set, flag] : {std::pair{c.takeToSs, "TakeToSs_"}, std::pair{c.playLevel, "PlayLevel_"},
                                  std::pair{c.takeToMm, "takeToMm_"}})
    if (set) name += flag;
  if (name.empty()) name = "NoFlag_";
  switch (c.opens) {
    case Opens::LevelSelection: return name + "OpensLevelSelection";
    case Opens::MainMenu: return name + "OpensMainMenu";
    case Opens::Level: return name + "OpensLevel";
  }
  return name;
}

// In these rows TakeToSs wins over either of the other flags and takeToMm wins over PlayLevel. A
// level opens only where PlayLevel is the sole flag set.
INSTANTIATE_TEST_SUITE_P(Table, RouterDecision,
                         testing::Values(RouteCase{false, false, false, Opens::MainMenu},      // first start
                                         RouteCase{true, true, false, Opens::LevelSelection},  // after Next
                                         RouteCase{true, false, true, Opens::LevelSelection},
                                         // after a watch-video level
                                         RouteCase{false, false, true, Opens::MainMenu},
                                         RouteCase{false, true, true, Opens::MainMenu},
                                         RouteCase{false, true, false, Opens::Level}),  // after Select
                         routeName);

TEST_F(Router, LevelSelectionStartsTheSelectionMusic) {
  GameConstants::TakeToSs = true;
  load();
  ASSERT_TRUE(SoundManager::instance);
  EXPECT_TRUE(SoundManager::instance->ss->isPlaying());
}

// The first load uses up PlayLevel, so the second finds no flag and falls back to the main menu;
// currentLevel, still 2, opens nothing by itself.
TEST_F(Router, ASecondLoadWithoutANewChoiceOpensTheMainMenu) {
  GameConstants::PlayLevel = true;
  GameConstants::currentLevel = 2;
  load();
  EXPECT_TRUE(isOn("Levels"));
  load();
  EXPECT_TRUE(isOn("MainMenu"));
  EXPECT_FALSE(isOn("Levels"));
}

TEST_F(Router, FightingLevelGetsTheFighterOtherLevelsTheRobot) {
  struct Case {
    int level;
    bool fighting;
  };
  for (const Case c : {Case{11, true}, Case{1, false}, Case{2, false}, Case{4, false}}) {
    SCOPED_TRACE(c.level);
    // Set again on each pass, since opening a level clears the flag.
    GameConstants::PlayLevel = true;
    GameConstants::currentLevel = c.level;
    load();
    EXPECT_EQ(isOn(object_names::kPlayerMeleeCharacter), c.fighting);
    EXPECT_EQ(isOn("ThirdPersonCamera"), c.fighting);
    EXPECT_EQ(isOn("Robot"), !c.fighting);
    EXPECT_EQ(isOn("MainCamera"), !c.fighting);
    for (const char* part : {"Environment", "Levels", "NPCManager", "GpUiManager", "GamePlayManager"})
      EXPECT_TRUE(isOn(part)) << part;
  }
}

TEST_F(Router, ALevelThatDoesNotExistOpensTheMainMenuWithAnError) {
  // Starts before the load, so that the error logged during routing is captured.
  sky::log::LogCapture log;
  GameConstants::PlayLevel = true;
  GameConstants::currentLevel = 99;
  load();
  EXPECT_TRUE(isOn("MainMenu"));
  EXPECT_FALSE(isOn("Levels"));
  EXPECT_TRUE(log.contains("level 99 does not exist", sky::log::Level::Error));
}

TEST_F(Router, TimeScaleIsOneAfterEveryLoad) {
  // One slowed scale and one close to a standstill; the load has to bring back exactly 1 from
  // either.
  for (double scale : {0.3, 0.00001}) {
    engine.setTimeScale(scale);
    load();
    EXPECT_EQ(engine.timeScale(), 1.0);
  }
}

TEST_F(Router, TheSceneIsSetUpCompletely) {
  sky::log::LogCapture log;
  load();
  EXPECT_EQ(scene().checkSetup(), 0);
}

TEST_F(Router, MissingReferencesAreReportedWhenTheSceneIsBuilt) {
  // GameManager stands alone here with none of its references assigned, so they are reported by
  // field name; two of them are sampled below.
  engine.registerScene("Broken", [](sky::Scene& s) { s.create("GameManager").add<GameManager>(); });
  sky::log::LogCapture log;
  engine.loadScene("Broken");  // routes to the main menu, which is missing: skipped, not a crash
  EXPECT_TRUE(log.contains("GameManager on 'GameManager': 'mainMenu' is empty", sky::log::Level::Error));
  EXPECT_TRUE(log.contains("'levelEndHandler' is empty", sky::log::Level::Error));
}

TEST_F(Router, InstanceIsTheRouterOfTheCurrentLoad) {
  load();
  GameManager* first = GameManager::instance.get();
  ASSERT_NE(first, nullptr);
  load();
  EXPECT_NE(GameManager::instance.get(), nullptr);
  // Comparing the two routers' addresses would prove nothing, as the second may be allocated where
  // the first was. The check is therefore that instance is the component found in the current
  // scene.
  EXPECT_EQ(GameManager::instance.get(), scene().find("GameManager")->get<GameManager>());
}

// Goes through three stages: a reward not yet earned pays nothing, an earned one pays 100 coins
// once although the event is raised twice, and a locked-level reward opens robot selection for its
// level without paying coins.
TEST_F(Router, AWatchedVideoPaysTheRewardItEarnedOnce) {
  GameConstants::TakeToSs = true;
  load();
  GameConstants::videoReward = {.kind = RewardKind::Coins};  // on screen, not yet watched
  AdManager::OnRewardEarned.raise();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 0);

  GameConstants::videoReward.earned = true;
  AdManager::OnRewardEarned.raise();
  AdManager::OnRewardEarned.raise();  // nothing more is owed
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 100);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::totalCoinsEarned, 0), 100);
  // Paying resets the reward to its empty value, which is why the second raise found nothing owed.
  EXPECT_EQ(GameConstants::videoReward, VideoReward{});
  EXPECT_FALSE(GameConstants::isWatchVideoLevel);

  GameConstants::videoReward = {.kind = RewardKind::LockedLevel, .level = 7, .earned = true};
  AdManager::OnRewardEarned.raise();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 100);
  EXPECT_TRUE(GameConstants::isWatchVideoLevel);
  EXPECT_EQ(GameConstants::currentLevel, 7);
  EXPECT_TRUE(isOn("RobotSelection"));
  EXPECT_FALSE(isOn("LevelSelection"));
}

// With level 4 being played and 4 levels unlocked, the reward moves both LevelsUnlocked and
// currentLevel to 5. TakeToSs and PlayLevel end up set together, the same pair as the "after Next"
// row of the routing table, so the following load goes to level selection.
TEST_F(Router, RewardedVideoForTheUnlockUnlocksAndLeavesAsNext) {
  GameConstants::PlayLevel = true;
  GameConstants::currentLevel = 4;
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 4);
  load();
  GameConstants::videoReward = {.kind = RewardKind::NextLevelUnlock, .earned = true};
  AdManager::OnRewardEarned.raise();
  EXPECT_EQ(GameConstants::videoReward, VideoReward{});
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0), 5);
  EXPECT_EQ(GameConstants::currentLevel, 5);
  EXPECT_TRUE(GameConstants::TakeToSs);
  EXPECT_TRUE(GameConstants::PlayLevel);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 0);
}

// The event is static and outlives any one scene, so a handler left behind would still be called.
// One handler after the load and none after deactivation show that the subscription follows the
// router's active state.
TEST_F(Router, DailyAwardOpensItsDialogOnlyWhileTheRouterListens) {
  load();
  EXPECT_EQ(DailyRewardManager::OnClaimReward.handlerCount(), 1u);
  DailyRewardManager::OnClaimReward.raise();
  EXPECT_TRUE(isOn("DailyAwardDialogue"));
  scene().find("GameManager")->setActive(false);
  EXPECT_FALSE(DailyRewardManager::OnClaimReward.hasHandlers());
}

}  // namespace
}  // namespace skytest
