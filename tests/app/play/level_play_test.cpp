// The first levels played end to end through the player's controls, as
// `skyguard --level N --autoplay` plays them: the autopilot presses, the test
// checks what the screen shows (and the saved progress the end screens keep).

#include <gtest/gtest.h>

#include <string>

#include "content/city/city_map.h"
#include "content/robot/robot_wreck.h"
#include "hero/hero_ctrl.h"
#include "platform/game_object.h"
#include "platform/input/key.h"
#include "platform/render/camera.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "state/game_constants.h"
#include "state/hud_names.h"
#include "state/menu_names.h"
#include "state/my_player_prefs.h"
#include "tests/support/play_fixture.h"

namespace skytest {
namespace {

namespace hud = hud_names;
using autopilot::Outcome;

class LevelPlay : public PlayFixture {
 protected:
  // The default seed lets plain TEST_F cases build the fixture; the parameterised fixtures below
  // pass their own.
  explicit LevelPlay(uint64_t seed = 1) : PlayFixture(seed) {}

  // A key that was never saved reads as 0.
  int saved(const char* key) { return prefs->getInt(key, 0); }
  bool shown(const char* name) { return screen().isShown(name); }
  bool said(const std::string& step) { return log().find(step) != std::string::npos; }
  // A failed assertion leaves only this helper, not the test that called it, so the test runs on
  // with the button unpressed.
  void tap(const char* button) {
    ASSERT_TRUE(pilot->controls().tap(button)) << button << " is not on the screen";
  }

  // Plays until the controls are up, then hands them back to the test.
  void playToTheControls() {
    startPilot();
    ASSERT_TRUE(clock.advanceUntil(40, [&] { return shown(hud::kFlyButton); })) << log();
    stopPilot();
  }
  // Waits until the level-fail screen has stamped its reason, touching nothing
  // but the close button of the screen's advert, which comes first.
  bool waitForTheFailReason(double seconds) {
    return clock.advanceUntil(seconds, [&] {
      if (shown(menu_names::kAdvertCloseButton)) pilot->controls().tap(menu_names::kAdvertCloseButton);
      return shown(hud::kReasonTimeUp) || shown(hud::kReasonDestroyed);
    });
  }
};

// The rooftop rescue: the pick-up spot on the roof, the lift, the safe spot by the ambulance.
class RooftopRescue : public LevelPlay, public testing::WithParamInterface<uint64_t> {
 protected:
  RooftopRescue() : LevelPlay(GetParam()) {}
};

// The wait ends on a win or a loss alike, so the outcome is checked separately after it.
TEST_P(RooftopRescue, IsWonThroughTheControls) {
  // Level 3 has to be the newest one open for the win to move the saved value from 3 to 4.
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 3);
  const int coins = saved(MyPlayerPrefs::coins);
  openLevel(3);
  startPilot();
  bool carried = false;  // the man on the roof swapped for the one in the robot's arms
  ASSERT_TRUE(clock.advanceUntil(120, [&] {
    // Remembers a single sighting, since the carried man need not still be shown when the level
    // ends.
    carried = carried || shown("TrappedManInHand");
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  EXPECT_EQ(pilot->outcome(), Outcome::Won) << log();
  // Snapped onto the spot, the pick-up button pressed once the robot stood, the man lifted.
  EXPECT_TRUE(said("touch down at the pick-up spot")) << log();
  EXPECT_TRUE(said("press pick up")) << log();
  EXPECT_TRUE(carried);
  sky::GameObject* robot = scene().findWithTag("Player");
  ASSERT_NE(robot, nullptr);
  EXPECT_FALSE(robot->get<HeroCtrl>()->enabled()) << "the safe spot takes the controller off";
  EXPECT_TRUE(shown(hud::kLevelCompleteDialogue));
  EXPECT_FALSE(shown(hud::kFlyButton));
  EXPECT_EQ(saved(MyPlayerPrefs::coins), coins + 50);
  EXPECT_EQ(saved(MyPlayerPrefs::LevelsUnlocked), 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RooftopRescue, testing::Values(1, 7, 42, 1234),
                         [](const testing::TestParamInfo<uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

// The street rescues: the walker hit on the zebra crossing, the hospital road's
// patient, the man pushed off the roof. Each opening hands over to the pick-up
// spot by the person; the robot lifts them and sets them down at the safe spot.
struct StreetRescueCase {
  int level;
  const char* carried;  // the person in the robot's arms
  uint64_t seed;
};

class StreetRescue : public LevelPlay, public testing::WithParamInterface<StreetRescueCase> {
 protected:
  StreetRescue() : LevelPlay(GetParam().seed) {}
};

TEST_P(StreetRescue, IsWonThroughTheControls) {
  const int level = GetParam().level;
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, level);
  openLevel(level);
  startPilot();
  bool carried = false;
  ASSERT_TRUE(clock.advanceUntil(120, [&] {
    carried = carried || shown(GetParam().carried);
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  EXPECT_EQ(pilot->outcome(), Outcome::Won) << log();
  EXPECT_TRUE(said("touch down at the pick-up spot")) << log();
  EXPECT_TRUE(carried);
  EXPECT_TRUE(shown(hud::kLevelCompleteDialogue));
  EXPECT_EQ(saved(MyPlayerPrefs::LevelsUnlocked), level + 1);
}

constexpr StreetRescueCase kStreetRescues[] = {
    {5, "HitWalkerInHand", 1}, {5, "HitWalkerInHand", 42}, {5, "HitWalkerInHand", 1234},
    {6, "PatientInHand", 1},   {6, "PatientInHand", 42},   {6, "PatientInHand", 1234},
    {7, "PatientInHand", 1},   {7, "PatientInHand", 42},   {7, "PatientInHand", 1234},
};

INSTANTIATE_TEST_SUITE_P(LevelsAndSeeds, StreetRescue, testing::ValuesIn(kStreetRescues),
                         [](const testing::TestParamInfo<StreetRescueCase>& info) {
                           return "Level" + std::to_string(info.param.level) + "Seed" +
                                  std::to_string(info.param.seed);
                         });

TEST_F(LevelPlay, ARescueNotFlownIsLostByTimeAndTheVideoIsOfferedOnTheSecondFailure) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 3);
  openLevel(3);
  playToTheControls();
  ASSERT_TRUE(waitForTheFailReason(200));
  EXPECT_TRUE(shown(hud::kReasonTimeUp));
  EXPECT_EQ(GameConstants::reasonOfFailure, 0);
  EXPECT_FALSE(shown(hud::kWatchVideoToUnlock)) << "not on the first failure";

  tap(hud::kRestartButton);  // through "Loading" to the same level
  ASSERT_TRUE(clock.advanceUntil(10, [&] { return engine.scene()->name() == "Loading"; }));
  ASSERT_TRUE(clock.advanceUntil(10, [&] { return engine.scene()->name() == "GamePlay"; }));
  playToTheControls();
  ASSERT_TRUE(waitForTheFailReason(200));
  EXPECT_TRUE(shown(hud::kWatchVideoToUnlock)) << "every second failure";
}

TEST_F(LevelPlay, PauseStopsTheClockAndTheBarsAndResumeBringsThemBack) {
  openLevel(3);
  playToTheControls();
  clock.advance(1);
  sky::Image* timer = scene().find(hud::kTimerBar)->getInChildren<sky::Image>();
  ASSERT_NE(timer, nullptr);
  tap(hud::kPauseButton);
  clock.frames(2);
  EXPECT_TRUE(shown(hud::kPauseDialogue));
  // Paused time creeps instead of stopping: 300 frames come to about 0.00005 game seconds, well
  // within the 0.001 allowed below.
  EXPECT_DOUBLE_EQ(engine.timeScale(), 0.00001);
  // Collects the fill of every image on both bars, so that one comparison covers them all.
  const auto fills = [&] {
    std::vector<float> f;
    for (const char* bar : {hud::kTimerBar, hud::kStaminaBar})
      for (auto* image : scene().find(bar)->getAll<sky::Image>()) f.push_back(image->fillAmount());
    return f;
  };
  const std::vector<float> before = fills();
  const double gameTime = engine.time().time;
  clock.frames(300);  // five seconds of the real clock
  // Compared exactly: the bars may not move at all, however little game time goes by.
  EXPECT_EQ(fills(), before);
  EXPECT_LT(engine.time().time - gameTime, 0.001);

  ASSERT_TRUE(closeAdvert());  // the pause brings one up, on the real clock
  tap(hud::kResumeButton);
  clock.frames(2);
  EXPECT_FALSE(shown(hud::kPauseDialogue));
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(shown(hud::kFlyButton));
}

// Quick taps of the pause keys, as a player gives them: the first pauses with its one
// video, the next resumes instead of bringing up another video and the pause again.
TEST_F(LevelPlay, ThePauseKeysPauseWithOneVideoAndResumeOnTheNextTap) {
  openLevel(3);
  playToTheControls();
  const auto tapKey = [&](sky::Key key) {
    input.pressKey(key);
    input.releaseKey(key);
    clock.frames(2);
  };
  tapKey(sky::Key::P);
  EXPECT_TRUE(shown(hud::kPauseDialogue));
  ASSERT_TRUE(ads.showing());
  const int pauseVideo = ads.showing()->number;
  ASSERT_TRUE(closeAdvert());
  clock.frames(int(ads.settings().videoLoadSeconds + 1) * 60);  // the video format has loaded again
  tapKey(sky::Key::Escape);
  EXPECT_FALSE(shown(hud::kPauseDialogue));
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(shown(hud::kFlyButton));
  EXPECT_FALSE(ads.showing() && ads.showing()->number > pauseVideo) << "a second video came up";
}

// One way out of the level-complete screen, with the static flags it must set and the screen those
// flags lead to.
struct Leaving {
  const char* name;
  const char* button;  // on the level-complete screen
  const char* opens;   // what the next gameplay load shows
  bool playLevel, toLevelSelection;
  int level;  // the level the flags name
};
void PrintTo(const Leaving& l, std::ostream* os) { *os << l.name; }

class LeavingTheLevel : public LevelPlay, public testing::WithParamInterface<Leaving> {};

// Wins level 3 for real, then leaves by one button. The flags are checked right after the tap,
// before the reload that acts on them.
TEST_P(LeavingTheLevel, ReloadsThroughLoadingToWhatTheRouterOpens) {
  openLevel(3);
  ASSERT_TRUE(playToTheEnd(120)) << log();
  ASSERT_EQ(pilot->outcome(), Outcome::Won) << log();
  // From here the test presses the buttons, so the pilot must not press any of its own.
  stopPilot();
  clock.advance(1);
  ASSERT_TRUE(closeAdvert());
  tap(GetParam().button);
  EXPECT_EQ(GameConstants::PlayLevel, GetParam().playLevel);
  EXPECT_EQ(GameConstants::TakeToSs, GetParam().toLevelSelection);
  EXPECT_EQ(GameConstants::currentLevel, GetParam().level);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
  ASSERT_TRUE(clock.advanceUntil(10, [&] { return engine.scene()->name() == "Loading"; }));
  ASSERT_TRUE(clock.advanceUntil(10, [&] { return engine.scene()->name() == "GamePlay"; }));
  EXPECT_TRUE(clock.advanceUntil(20, [&] { return shown(GetParam().opens); })) << GetParam().opens;
}

// Next moves on to level 4 by way of the level selection. Restart goes straight to the objective
// of level 3, and Home clears both flags and leaves the level at 3.
const Leaving kLeavings[] = {
    {"Next", hud::kNextButton, "LevelSelection", true, true, 4},
    {"Restart", hud::kRestartButton, hud::kObjectiveDialogue, true, false, 3},
    {"Home", hud::kHomeButton, "MainMenu", false, false, 3},
};
INSTANTIATE_TEST_SUITE_P(FromTheCompleteScreen, LeavingTheLevel, testing::ValuesIn(kLeavings),
                         [](const testing::TestParamInfo<Leaving>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(LevelPlay, ADestroyedRobotLeavesItsWreckAndTheFailScreenFollowsSixSecondsLater) {
  openLevel(1);
  playToTheControls();
  // Straight into the robbers at the ATM, without the shield.
  tap(hud::kFlyButton);
  clock.advance(1.2);
  autopilot::Steering steering;
  const glm::vec3 robbers = city_map::kAtm.position + glm::vec3(0, 2, 0);
  glm::vec3 stood{0.0f};
  ASSERT_TRUE(clock.advanceUntil(60, [&] {
    const auto at = screen().robot();
    if (shown("RobotWreck") || !at) return true;
    stood = *at;
    steering.see(*at, screen().camera()->transform().forward(), engine.time().deltaTime);
    pilot->controls().press(steering.flyTo(robbers, 1));
    return false;
  })) << "the robot outlived the robbers' fire";
  pilot->controls().letGo();
  const double destroyedAt = engine.time().time;
  // The wreck stands where the robot stood, its sparks flying.
  sky::GameObject* wreck = scene().find("RobotWreck");
  EXPECT_LT(glm::distance(wreck->transform().position(), stood), 1.5f);
  EXPECT_NE(wreck->findChild(kWreckSparks), nullptr);
  EXPECT_TRUE(shown(kWreckSparks));

  ASSERT_TRUE(clock.advanceUntil(10, [&] { return shown(hud::kLevelFailDialogue); }));
  EXPECT_NEAR(engine.time().time - destroyedAt, 6.0, 0.1);
  EXPECT_TRUE(waitForTheFailReason(10));  // after the screen's video
  EXPECT_TRUE(shown(hud::kReasonDestroyed));
  EXPECT_EQ(GameConstants::reasonOfFailure, 1);
  startPilot();
  clock.frames(1);
  EXPECT_EQ(pilot->outcomeLine(), "lost: the robot was destroyed");
}

class ShootingLevel : public LevelPlay, public testing::WithParamInterface<uint64_t> {
 protected:
  ShootingLevel() : LevelPlay(GetParam()) {}
};

TEST_P(ShootingLevel, TheAtmRobberyIsWonThroughTheControls) {
  prefs->setInt(MyPlayerPrefs::LevelsUnlocked, 1);
  const int coins = saved(MyPlayerPrefs::coins);
  openLevel(1);
  startPilot();
  // -1 means not seen yet, so each time is stamped once, at the first sighting. One that never
  // happens stays at -1 and fails the checks below.
  double scanningAt = -1, lockedAt = -1, slowedAt = -1, completeAt = -1;
  std::string counter;  // the kill counter, as last shown
  ASSERT_TRUE(clock.advanceUntil(200, [&] {
    // Keeps the last text while the counter is visible, because it may be hidden by the time the
    // level ends.
    if (shown(hud::kCriminalCount)) counter = screen().textOf(hud::kCriminalCount);
    if (scanningAt < 0 && shown(hud::kScanner)) scanningAt = engine.time().time;
    if (lockedAt < 0 && shown(hud::kTargetLocked)) lockedAt = engine.time().time;
    // An exact comparison: only a time scale of precisely 0.3 counts as the slow-motion finish.
    if (slowedAt < 0 && engine.timeScale() == 0.3) slowedAt = engine.time().time;
    if (completeAt < 0 && shown(hud::kLevelCompleteDialogue)) completeAt = engine.time().time;
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  ASSERT_EQ(pilot->outcome(), Outcome::Won) << log();
  ASSERT_GT(scanningAt, 0);
  EXPECT_NEAR(lockedAt - scanningAt, 0.5, 0.05)
      << "the minigun locks on half a second after it starts scanning";
  EXPECT_EQ(counter, "5/5");
  ASSERT_GT(slowedAt, 0);
  // Both stamps are game time, which itself runs slower during slow motion, so 1.3 is not the wait
  // a player would measure.
  EXPECT_NEAR(completeAt - slowedAt, 1.3, 0.05);
  EXPECT_DOUBLE_EQ(engine.timeScale(), 1);
  EXPECT_EQ(saved(MyPlayerPrefs::coins), coins + 50);
  EXPECT_EQ(saved(MyPlayerPrefs::LevelsUnlocked), 2);
}

TEST_P(ShootingLevel, ThePoliceStationHeistIsWonThroughTheControls) {
  openLevel(8);
  startPilot();
  bool slowed = false;
  ASSERT_TRUE(clock.advanceUntil(200, [&] {
    // Checked throughout the level, since the scale could be back to 1 by the end.
    slowed = slowed || engine.timeScale() == 0.3;
    return pilot->outcome() != Outcome::Playing;
  })) << log();
  ASSERT_EQ(pilot->outcome(), Outcome::Won) << log();
  EXPECT_TRUE(said("enemy down: 4/4")) << log();
  EXPECT_TRUE(said("press pick up")) << "four kills open the pick-up stage\n" << log();
  EXPECT_FALSE(slowed) << "a dual level has no slow-motion finish";
}

// Both levels are played with each of the four seeds, eight runs in all.
INSTANTIATE_TEST_SUITE_P(Seeds, ShootingLevel, testing::Values(1, 2, 7, 42),
                         [](const testing::TestParamInfo<uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace skytest
