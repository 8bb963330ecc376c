// A video watched for a reward pays the reward it was shown for, once, and
// nothing else: not a reward left over from a tap that showed nothing, not what
// a key pressed under the video would have done to the screen beneath it.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "hud/gp_ui_manager.h"
#include "platform/input/key.h"
#include "platform/ui/finger_cover.h"
#include "shell/game_manager.h"
#include "state/hud_names.h"
#include "state/input_names.h"
#include "tests/game/menus/selection_fixture.h"

namespace skytest {
namespace {

namespace names = menu_names;

constexpr int kLevel = 1;                   // failed as the highest unlocked level
constexpr int kLockedLevel = 3;             // played once for a video
constexpr double kLevelCoverSeconds = 6.1;  // a level's loading cover is gone by then

class VideoRewards : public SelectionFixture {
 public:
  VideoRewards() {
    asReturningPlayer();
    prefs->setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
  }

  // The level-fail screen of the highest unlocked level, on the run's second loss: it offers the unlock.
  void failTheLevel() {
    prefs->setInt(MyPlayerPrefs::LevelsUnlocked, kLevel);
    GameConstants::levelFailCount = 1;
    GameConstants::PlayLevel = true;
    GameConstants::currentLevel = kLevel;
    openMenu();
    clock.advance(kLevelCoverSeconds);
    ASSERT_TRUE(GpUiManager::instance);
    GpUiManager::instance->ShowLevelFailDialogue();
    clock.advance(sky::kUnbiddenSettleSeconds);  // read before it is tapped
    ASSERT_TRUE(shown(hud_names::kWatchVideoToUnlock));
  }
  // The unlock video, shown once the screen's own end-of-level video has been watched.
  void showTheUnlockVideo() {
    failTheLevel();
    ASSERT_TRUE(clock.advanceUntil(2, [&] { return advertShown(); })) << "no end-of-level video";
    closeAdvert();
    tap(hud_names::kWatchVideoToUnlock);
    ASSERT_TRUE(advertShown());
  }
  // The screen under the video still stands: its RESTART was not pressed.
  void expectTheLevelStillThere(const GameManager* router) {
    clock.frames(2);
    EXPECT_FALSE(GameConstants::PlayLevel) << "RESTART was pressed under the video";
    EXPECT_EQ(GameManager::instance.get(), router);
    EXPECT_TRUE(shown(hud_names::kLevelFailDialogue));
  }

  // Each ends with the video the player then watches to its end on the screen.
  void coinTapBeforeAnyVideoLoaded() {
    openRobotSelection();
    tap(names::kWatchVideoButton);
    ASSERT_FALSE(advertShown()) << "the video loads a while after the start";
    tap(names::kRobotSelectionBackButton);
    waitForAdvertsToLoad();
    tap(names::watchVideoToPlay(kLockedLevel));
  }
  void coinTapThenAVideoBetweenScreens() {
    openRobotSelection();
    tap(names::kWatchVideoButton);
    ASSERT_FALSE(advertShown());
    waitForAdvertsToLoad();
    tap(names::kRobotSelectionBackButton);  // a video that pays nothing
  }
  void unlockTapWhileNothingLoaded() {
    AdService::Settings slow = ads.settings();
    slow.videoLoadSeconds = 3 * kLevelCoverSeconds;
    ads.setSettings(slow);
    failTheLevel();
    tap(hud_names::kWatchVideoToUnlock);
    ASSERT_FALSE(advertShown());
    tap(hud_names::kHomeButton);
    ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(names::kMainMenu); }));
    waitForAdvertsToLoad();
    tap(names::kPlayButton);
    tap(names::levelCard(kLevel));
    tap(names::kWatchVideoButton);
  }
  void enterUnderTheUnlockVideo() {
    showTheUnlockVideo();
    const GameManager* router = GameManager::instance.get();
    input.pressKey(sky::Key::Enter);
    clock.frames(2);
    input.releaseKey(sky::Key::Enter);
    expectTheLevelStillThere(router);
  }
  void padConfirmUnderTheUnlockVideo() {
    showTheUnlockVideo();
    const GameManager* router = GameManager::instance.get();
    input.pressButton(input_names::kConfirm);
    clock.frames(2);
    input.releaseButton(input_names::kConfirm);
    expectTheLevelStillThere(router);
  }
  void fingerOnRestartLiftedUnderTheUnlockVideo() {
    failTheLevel();
    ASSERT_TRUE(clock.advanceUntil(2, [&] { return advertShown(); }));
    closeAdvert();
    const GameManager* router = GameManager::instance.get();
    const glm::vec2 restart = centreOf(engine, hud_names::kRestartButton);
    constexpr int kOtherFinger = 2;
    canvases.fingerDown(kOtherFinger, restart);
    tap(hud_names::kWatchVideoToUnlock);
    ASSERT_TRUE(advertShown());
    canvases.fingerUp(kOtherFinger, restart);
    expectTheLevelStillThere(router);
  }
};

struct RewardCase {
  const char* name;
  void (VideoRewards::*play)();
  int coinsPaid;
  int unlockedAfter;  // "LevelsUnlocked" once the video is watched
  int levelOpened;    // the locked level the video opened, 0 for none
  bool leavesAsNext;  // the unlock leaves the level as its Next does
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class WatchedVideo : public VideoRewards, public testing::WithParamInterface<RewardCase> {};

TEST_P(WatchedVideo, PaysTheRewardItWasShownForOnce) {
  const RewardCase& c = GetParam();
  const int coins = std::max(saved(MyPlayerPrefs::coins), 0);
  (this->*c.play)();
  if (HasFatalFailure()) return;
  closeAdvert();
  EXPECT_EQ(std::max(saved(MyPlayerPrefs::coins), 0), coins + c.coinsPaid);
  EXPECT_EQ(saved(MyPlayerPrefs::LevelsUnlocked), c.unlockedAfter);
  EXPECT_EQ(GameConstants::isWatchVideoLevel, c.levelOpened != 0);
  if (c.levelOpened != 0) {
    EXPECT_EQ(GameConstants::currentLevel, c.levelOpened);
    EXPECT_TRUE(shown(names::kRobotSelection));
  }
  EXPECT_EQ(GameConstants::TakeToSs, c.leavesAsNext);
  EXPECT_EQ(GameConstants::videoReward, VideoReward{}) << "nothing is left owed";
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, WatchedVideo,
    testing::Values(RewardCase{"CoinTapBeforeAnyVideoLoaded", &VideoRewards::coinTapBeforeAnyVideoLoaded, 0,
                               1, kLockedLevel, false},
                    RewardCase{"CoinTapThenAVideoBetweenScreens",
                               &VideoRewards::coinTapThenAVideoBetweenScreens, 0, 1, 0, false},
                    RewardCase{"UnlockTapWhileNothingLoaded", &VideoRewards::unlockTapWhileNothingLoaded, 100,
                               kLevel, 0, false},
                    RewardCase{"EnterUnderTheUnlockVideo", &VideoRewards::enterUnderTheUnlockVideo, 0,
                               kLevel + 1, 0, true},
                    RewardCase{"PadConfirmUnderTheUnlockVideo", &VideoRewards::padConfirmUnderTheUnlockVideo,
                               0, kLevel + 1, 0, true},
                    RewardCase{"FingerOnRestartLiftedUnderTheUnlockVideo",
                               &VideoRewards::fingerOnRestartLiftedUnderTheUnlockVideo, 0, kLevel + 1, 0,
                               true}),
    [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// The video outlives the scene it was asked for in; its reward goes with it, paid
// whether it ends while the next scene is loading or once it has loaded.
class SceneChangeUnderAVideo : public VideoRewards, public testing::WithParamInterface<double> {};

TEST_P(SceneChangeUnderAVideo, StillPaysItsReward) {
  openRobotSelection();
  waitForAdvertsToLoad();
  const int coins = std::max(saved(MyPlayerPrefs::coins), 0);
  tap(names::kWatchVideoButton);
  ASSERT_TRUE(advertShown());
  clock.waitReal(GetParam());
  engine.loadScene("Loading");
  clock.frames(1);
  closeAdvert();
  ASSERT_TRUE(clock.advanceUntil(5, [&] { return shown(names::kMainMenu); }));
  clock.frames(2);
  EXPECT_EQ(saved(MyPlayerPrefs::coins), coins + 100);
  EXPECT_EQ(GameConstants::videoReward, VideoReward{});
}

INSTANTIATE_TEST_SUITE_P(SecondsIntoTheVideo, SceneChangeUnderAVideo, testing::Values(0.5, 4.8),
                         [](const testing::TestParamInfo<double>& info) {
                           return info.param < 1 ? std::string("EndsAfterTheLoad")
                                                 : std::string("EndsDuringTheLoad");
                         });

}  // namespace
}  // namespace skytest
