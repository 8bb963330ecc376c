// The dialogs the HUD opens: the loading covers, the objective, pause, and
// exactly one end-of-level screen with its reward and bookkeeping, revealed
// where the player can see it.

#include <gtest/gtest.h>

#include <string>

#include "ads/ad_service.h"
#include "audio/sound_manager.h"
#include "content/scenes/ad_stand_in.h"
#include "platform/input/joystick.h"
#include "platform/input/key.h"
#include "platform/log.h"
#include "platform/ui/finger_cover.h"
#include "platform/ui/text.h"
#include "state/input_names.h"
#include "state/my_player_prefs.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

namespace names = hud_names;

// This calls load() itself instead of play(), because play() advances 6.1 s and would skip past
// the cover being measured. The checks at 5.9 s and 6.1 s, one frame after loading, bracket the
// moment it goes.
TEST_F(HudFixture, TheLoadingCoverShowsForSixSecondsAndTheOtherBeforeAReload) {
  GameConstants::PlayLevel = true;
  GameConstants::currentLevel = 1;
  load();
  clock.frames(1);
  EXPECT_TRUE(isOn(names::kRealLoading));
  clock.advance(5.9);
  EXPECT_TRUE(isOn(names::kRealLoading));
  clock.advance(0.2);
  EXPECT_FALSE(isOn(names::kRealLoading));
  GpUiManager::instance->ShowLoading();
  EXPECT_TRUE(isOn(names::kDummyLoading));
}

// One finished level: the level played, the LevelsUnlocked value stored beforehand and the value
// expected afterwards.
struct CompleteCase {
  const char* name;
  int level, unlocked, unlockedAfter;
};

class LevelComplete : public HudFixture, public testing::WithParamInterface<CompleteCase> {};

// The next level opens only when the finished one equals the stored highest, and not past level
// 10: 3 of 3 gives 4, 2 of 4 stays 4, 10 of 10 stays 10. The reward is the same in all three
// cases: the purse goes from 120 to 170, while totalCoinsEarned counts just the 50 earned.
TEST_P(LevelComplete, PaysFiftyCoinsAndUnlocksFromTheHighestLevelOnly) {
  const CompleteCase& c = GetParam();
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, c.unlocked);
  prefs->setInt(MyPlayerPrefs::coins, 120);
  play(c.level);
  start();
  hud->ShowLevelCompleteDialogue();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0), c.unlockedAfter);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), 170);
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::totalCoinsEarned, 0), 50);
  EXPECT_TRUE(isOn(names::kLevelCompleteDialogue));
  EXPECT_FALSE(isOn(names::kFireButton));
  // The coin field is held back when the dialog opens and has to be there 2.1 s later, showing the
  // whole purse of 170 and not the reward alone.
  EXPECT_FALSE(isOn(names::kCoinField));
  clock.advance(2.1);
  EXPECT_TRUE(isOn(names::kCoinField));
  EXPECT_EQ(scene().find(names::kCoinText)->get<sky::Text>()->text(), "170");
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelComplete,
                         testing::Values(CompleteCase{"HighestUnlockedOpensTheNext", 3, 3, 4},
                                         CompleteCase{"AnEarlierLevelUnlocksNothing", 2, 4, 4},
                                         CompleteCase{"TheLastSimpleLevelStays", 10, 10, 10}),
                         [](const testing::TestParamInfo<CompleteCase>& info) {
                           // gtest accepts only letters, digits and underscores in these names,
                           // and they must differ from each other.
                           return std::string(info.param.name);
                         });

TEST_F(HudFixture, OnlyTheFirstEndScreenOfALevelOpens) {
  struct Case {
    const char* first;
    const char* second;
  };
  // Each pair opens level 1 afresh through play(), so the screen left by one pair does not block
  // the first screen of the next.
  for (const Case c : {Case{"complete", "fail"}, Case{"fail", "complete"}, Case{"tutorial", "fail"},
                       Case{"fail", "tutorial"}}) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    prefs->setInt(MyPlayerPrefs::coins, 0);
    play(1);
    start();
    auto open = [&](const std::string& which) {
      if (which == "complete") hud->ShowLevelCompleteDialogue();
      if (which == "fail") hud->ShowLevelFailDialogue();
      if (which == "tutorial") hud->TutuorialEnd();
    };
    open(c.first);
    // Both baselines are read after the first screen, so its own reward or failure is already in
    // them and a change can only come from the second. levelFailCount is static and carries over
    // from pair to pair, which is why it is compared with a reading and not with a fixed number.
    const int coins = prefs->getInt(MyPlayerPrefs::coins, 0);
    const int failures = GameConstants::levelFailCount;
    open(c.second);
    EXPECT_EQ(prefs->getInt(MyPlayerPrefs::coins, 0), coins);
    EXPECT_EQ(GameConstants::levelFailCount, failures);
    // The tutorial's end counts as won here, so the fail dialog is expected only when failing came
    // first, and exactly one of the three dialogs is on.
    const bool won = std::string(c.first) != "fail";
    EXPECT_EQ(isOn(names::kLevelFailDialogue), !won);
    EXPECT_EQ(isOn(names::kLevelCompleteDialogue), std::string(c.first) == "complete");
    EXPECT_EQ(isOn(names::kTutorialEndDialogue), std::string(c.first) == "tutorial");
  }
}

// The tutorial is level 0, and ending it raises LevelsUnlocked from 0 to 1. Unlike the
// level-complete screen, it leaves the health bar and the pause button on and reveals its coins in
// CoinField2 and CoinText2.
TEST_F(HudFixture, TheTutorialEndKeepsTheControlsAndShowsItsOwnCoins) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 0);
  play(0);
  start();
  hud->TutuorialEnd();
  EXPECT_EQ(prefs->getInt(MyPlayerPrefs::LevelsUnlocked, 0), 1);
  EXPECT_TRUE(isOn(names::kHealthBar));
  EXPECT_TRUE(isOn(names::kPauseButton));
  clock.advance(2.1);
  EXPECT_TRUE(isOn("CoinField2"));
  EXPECT_EQ(scene().find("CoinText2")->get<sky::Text>()->text(), "50");
}

// The offer needs an even failure count, the highest unlocked level and a level below 10. Failure
// 2 at level 3 of 3 meets all three; failure 4 is even but at level 2 of 3, and failure 6 is even
// but at level 10. The order of the cases matters, since each one adds a failure to the same
// static count.
TEST_F(HudFixture, TheWatchVideoOfferComesOnEverySecondFailureOfTheHighestLevel) {
  struct Case {
    int level, unlocked;
    bool offered;
  };
  // Failures 1, 2, 3, 4, 5, 6 since the game started.
  for (const Case c : {Case{3, 3, false}, Case{3, 3, true}, Case{3, 3, false}, Case{2, 3, false},
                       Case{10, 10, false}, Case{10, 10, false}}) {
    // The trace shows the number of the failure about to happen, because the count goes up only
    // when the dialog opens.
    SCOPED_TRACE(GameConstants::levelFailCount + 1);
    prefs->setInt(MyPlayerPrefs::LevelsUnlocked, c.unlocked);
    play(c.level);
    start();
    hud->ShowLevelFailDialogue();
    EXPECT_EQ(isOn(names::kWatchVideoToUnlock), c.offered);
  }
}

TEST_F(HudFixture, TheWatchVideoOfferWithoutAnAdvertOwesNothing) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 3);
  // With one failure already counted, the next is the second, so the offer is on screen to be
  // tapped. HudFixture registers no AdService, so no video can play and videoReward has to stay at
  // its default.
  GameConstants::levelFailCount = 1;
  play(3);
  start();
  hud->ShowLevelFailDialogue();
  tap(names::kWatchVideoToUnlock);
  EXPECT_EQ(GameConstants::videoReward, VideoReward{}) << "no video showed for it";
  EXPECT_TRUE(isOn(names::kLevelFailDialogue));
}

TEST_F(HudFixture, ADestroyedRobotStampsItsReason) {
  play(1);
  start();
  // Empty health is what selects the destroyed stamp rather than the time-up one. The stamp comes
  // about two seconds after the dialog, between the checks at 1.9 s and 2.1 s.
  hud->UpdateHealthBar(0);
  hud->ShowLevelFailDialogue();  // the gameplay manager, after the death scene
  clock.advance(1.9);
  EXPECT_FALSE(isOn(names::kReasonDestroyed));
  clock.advance(0.2);
  EXPECT_TRUE(isOn(names::kReasonDestroyed));
  EXPECT_FALSE(isOn(names::kReasonTimeUp));
}

TEST_F(HudFixture, PauseAlmostStopsTimeAndTheBarsUntilResumed) {
  play(1);
  start();
  // The warning is raised by hand so that its being false after the tap proves that pausing
  // cleared it.
  GameConstants::isShowingWarning = true;
  tap(names::kPauseButton);
  EXPECT_DOUBLE_EQ(engine.timeScale(), GpUiManager::kPausedTimeScale);
  EXPECT_TRUE(isOn(names::kPauseDialogue));
  EXPECT_TRUE(hud->isGamePaused());
  EXPECT_FALSE(GameConstants::isShowingWarning);
  EXPECT_TRUE(isOn(names::kFireButton));  // the controls stay under the dialog
  // The bar must hold exactly through 120 paused frames, not merely slow down, and must fall again
  // within a second of resuming.
  const float timer = hud->timerFiller->fillAmount();
  clock.frames(120);
  EXPECT_EQ(hud->timerFiller->fillAmount(), timer);

  press(input_names::kConfirm);  // Enter resumes
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
  EXPECT_FALSE(isOn(names::kPauseDialogue));
  EXPECT_FALSE(hud->isGamePaused());
  clock.advance(1);
  EXPECT_LT(hud->timerFiller->fillAmount(), timer);
}

// Either pause key toggles the dialog, each tap let go before the frame reads it:
// a second tap resumes instead of pausing again.
TEST_F(HudFixture, ThePauseKeyOpensThePauseAndResumesFromIt) {
  play(1);
  start();
  for (sky::Key key : {sky::Key::P, sky::Key::Escape}) {
    SCOPED_TRACE(static_cast<int>(key));
    // This local tap hides the fixture's tap(name): it strikes a key instead of touching an
    // element.
    const auto tap = [&] {
      input.pressKey(key);
      input.releaseKey(key);
      clock.frames(2);
    };
    tap();
    EXPECT_TRUE(isOn(names::kPauseDialogue));
    EXPECT_DOUBLE_EQ(engine.timeScale(), GpUiManager::kPausedTimeScale);
    tap();
    EXPECT_FALSE(isOn(names::kPauseDialogue));
    EXPECT_DOUBLE_EQ(engine.timeScale(), 1.0);
    EXPECT_FALSE(hud->isGamePaused());
    EXPECT_TRUE(isOn(names::kFireButton));
  }
}

// Level 11 is a fighting level, the kind played with the third-person stick. Finger 6 stays down
// through the pause, so the stick has to let go by itself and not because the finger was lifted.
TEST_F(HudFixture, PauseStopsTheFightersStickUntilResumed) {
  play(11);
  start();
  auto* stick = scene().find(names::kThirdPersonJoystick)->get<sky::Joystick>();
  canvases.fingerDown(6, skytest::centreOf(engine, names::kThirdPersonJoystick));
  ASSERT_TRUE(stick->held());
  tap(names::kPauseButton);
  EXPECT_TRUE(stick->stopMovement());
  EXPECT_FALSE(stick->held());
  tap(names::kResumeButton);
  EXPECT_FALSE(stick->stopMovement());
  canvases.fingerUp(6, {0, 0});
}

// Losing focus is tried in three states: before the objective is accepted, in play, and after the
// end screen. Only the middle one may open the pause dialog.
TEST_F(HudFixture, LosingFocusPausesOnlyALevelInPlay) {
  play(1);
  hud->PauseIfPlaying();  // the opening scene
  EXPECT_FALSE(isOn(names::kPauseDialogue));
  start();
  hud->PauseIfPlaying();
  EXPECT_TRUE(isOn(names::kPauseDialogue));
  EXPECT_DOUBLE_EQ(engine.timeScale(), GpUiManager::kPausedTimeScale);
  tap(names::kResumeButton);
  hud->ShowLevelCompleteDialogue();
  hud->PauseIfPlaying();
  EXPECT_FALSE(isOn(names::kPauseDialogue));
}

TEST_F(HudFixture, TheObjectiveDialogShowsTheTextAndPlaysItsSoundOnce) {
  play(1);
  hud->ShowObjectiveDialogue("Stop the ATM hackers");
  clock.frames(2);
  EXPECT_EQ(scene().find(names::kObjectiveText)->get<sky::Text>()->text(), "Stop the ATM hackers");
  const auto& box = SoundManager::instance->dialogueBox;
  EXPECT_TRUE(box->isPlaying());
  // The sound is stopped by hand, so if it is playing after the second dialog, that dialog must
  // have started it again.
  box->stop();
  hud->objectiveDialogue->setActive(false);
  hud->ShowObjectiveDialogue("Again");
  clock.frames(2);
  EXPECT_FALSE(box->isPlaying());
}

// The objective comes up by itself: a tap on OK in its first moment goes by, a later one starts.
TEST_F(HudFixture, TheObjectiveDialogIgnoresTapsForItsFirstMoment) {
  play(1);
  hud->ShowObjectiveDialogue("Bring down the robbers");
  tap(hud_names::kOkButton);
  clock.frames(1);
  EXPECT_TRUE(isOn(hud_names::kOkButton)) << "a tap in its first moment went through";
  // The same tap works once the settle time has passed, which shows that the first was ignored for
  // its timing and not for missing the button.
  clock.advance(sky::kUnbiddenSettleSeconds);
  tap(hud_names::kOkButton);
  clock.frames(1);
  EXPECT_FALSE(hud->objectiveDialogue->activeSelf());
}

// The level with the advertising service running, as in the game.
class HudWithAdverts : public HudFixture {
 protected:
  HudWithAdverts() { engine.addService(ads, sky::ServicePhase::Input); }
  // The ads member is destroyed before the base destructor runs, so the engine has to drop the
  // service here. The scene is unloaded first, with a frame run, while the service is still
  // registered.
  ~HudWithAdverts() override {
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
    engine.removeService(ads);
  }
  // Esc, as the player closes an advert once it can be closed.
  void closeWithBack() {
    input.pressKey(sky::Key::Escape);
    clock.frames(1);
    input.releaseKey(sky::Key::Escape);
    clock.frames(1);
  }
  AdService ads;
};

// The advert is up by 1.1 s. At 2.6 s the usual reveal time of about two seconds has passed, yet
// the coins or the stamp must still be hidden. They have to appear within the two frames that
// closing the advert takes.
TEST_F(HudWithAdverts, TheEndScreensRevealComesOnceItsAdvertHasClosed) {
  struct Case {
    bool won;
    const char* reveal;
  };
  for (const Case c : {Case{true, names::kCoinField}, Case{false, names::kReasonDestroyed}}) {
    SCOPED_TRACE(c.reveal);
    play(1);
    start();
    if (c.won) {
      hud->ShowLevelCompleteDialogue();
    } else {
      hud->UpdateHealthBar(0);
      hud->ShowLevelFailDialogue();
    }
    clock.advance(1.1);
    ASSERT_TRUE(ads.showing()) << "the end screen's advert";
    clock.advance(1.5);
    EXPECT_FALSE(isOn(c.reveal)) << "revealed under the advert";
    clock.waitReal(ads.settings().videoSeconds);
    closeWithBack();
    ASSERT_FALSE(ads.showing());
    EXPECT_TRUE(isOn(c.reveal));
    EXPECT_FALSE(isOn(names::kPauseDialogue)) << "the Back that closed the advert paused the level";
  }
}

TEST_F(HudWithAdverts, AReturningPlayerPausingAgainWithinAMinuteGetsNoSecondVideo) {
  ads.setSettings(gameAdSettings());
  // This stored key makes the player a returning one, so the two-minute wait of a first start does
  // not apply and the first pause may show its video.
  prefs->setInt(kAdsStartedKey, 1);
  play(1);
  start();
  sky::log::LogCapture log;
  press(input_names::kPause);
  ASSERT_TRUE(ads.showing()) << "the first pause's video";
  clock.waitReal(ads.settings().videoSeconds);
  closeWithBack();
  ASSERT_TRUE(isOn(names::kPauseDialogue));
  press(input_names::kPause);  // resumes
  ASSERT_FALSE(isOn(names::kPauseDialogue));
  // The second pause still opens its dialog; only the video is withheld, leaving a single line in
  // the log.
  press(input_names::kPause);
  EXPECT_TRUE(isOn(names::kPauseDialogue));
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(log.count("Advert held back (rewarded video)"), 1);
}

// kAdsStartedKey is not set here, so this counts as a first start. Only play()'s 6.1 s and the
// short waits in start() have gone by, far less than the 120 s named in the log line.
TEST_F(HudWithAdverts, ANewPlayersPauseBringsNoVideoInTheFirstTwoMinutes) {
  ads.setSettings(gameAdSettings());
  play(1);
  start();
  sky::log::LogCapture log;
  press(input_names::kPause);
  EXPECT_TRUE(isOn(names::kPauseDialogue));
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(log.count("into a first start; none before 120 s"), 1);
}

}  // namespace
}  // namespace skytest
