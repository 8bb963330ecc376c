// The HUD's bars: the level timer, stamina, health with its warning, the
// robot's death, the kill counter and the shield.

#include <gtest/gtest.h>

#include <string>

#include "levels/level_model.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/input_names.h"
#include "state/my_player_prefs.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

namespace names = hud_names;

// One way to set up the timer and the time it should then take to fail. The two flags act
// separately and their effects multiply: 100 s becomes 200 with either and 400 with both.
struct TimerCase {
  const char* name;
  // Also the index of the level's object under "Levels", which the test uses to reach its model.
  int level;
  bool doubleTime;
  bool levelHalvesTimer;
  // Counted from the moment the objective is accepted, not from the start of the scene.
  double failsAfter;  // seconds of play; 0: never
};

class LevelTimer : public HudFixture, public testing::WithParamInterface<TimerCase> {};

TEST_P(LevelTimer, RunsOutAndFailsTheLevel) {
  const TimerCase& c = GetParam();
  if (c.doubleTime) prefs->setInt(MyPlayerPrefs::doubleTime, 1);
  if (c.levelHalvesTimer)
    engine.registerScene("GamePlay", [level = c.level](sky::Scene& s) {
      buildGamePlay(s);
      for (sky::GameObject* root : s.roots())
        if (root->name == "Levels")
          root->child(static_cast<size_t>(level))->get<LevelModel>()->halvesTimer = true;
    });
  play(c.level);
  hud->ShowObjectiveDialogue("Stop them");
  clock.advance(30);  // the objective read slowly: the timer waits for OK
  start();
  // A level that never fails is watched for 300 s, three times the plain limit.
  const double horizon = c.failsAfter > 0 ? c.failsAfter : 300;
  // Checks half a second to either side: for a limit of 100 s the dialogue must be off at 99.5 s
  // and on at 100.5 s.
  clock.advance(horizon - 0.5);
  EXPECT_FALSE(isOn(names::kLevelFailDialogue));
  clock.advance(1);
  EXPECT_EQ(isOn(names::kLevelFailDialogue), c.failsAfter > 0);
  if (c.failsAfter > 0) {
    // 0 stands for time running out; the health case below expects 1 for a destroyed robot.
    EXPECT_EQ(GameConstants::reasonOfFailure, 0);
    clock.advance(2.5);
    EXPECT_TRUE(isOn(names::kReasonTimeUp));
    EXPECT_FALSE(isOn(names::kReasonDestroyed));
  }
  // Holds in each case, whether the clock has run out or never started: the bar shows the clock's
  // own share.
  EXPECT_FLOAT_EQ(hud->timerFiller->fillAmount(), hud->levelClock().share());
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelTimer,
                         testing::Values(TimerCase{"HundredSeconds", 1, false, false, 100},
                                         TimerCase{"DoubledBySavedDoubleTime", 1, true, false, 200},
                                         TimerCase{"DoubledByTheLevel", 1, false, true, 200},
                                         TimerCase{"QuadrupledByBoth", 1, true, true, 400},
                                         TimerCase{"NeverInAContractLevel", 11, false, false, 0}),
                         [](const testing::TestParamInfo<TimerCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(HudFixture, TheTimerTextCountsDown) {
  play(1);
  start();
  // 89.5 s of the 100 are left and the text reads 1:30, so part seconds are rounded up. A whole
  // number of seconds would not show that.
  clock.advance(10.5);
  EXPECT_EQ(scene().find(names::kTimerText)->get<sky::Text>()->text(), "1:30");
}

TEST_F(HudFixture, StaminaRefillsOnFootAndAnEmptyTankLandsTheRobotOnce) {
  play(1);
  start();
  hud->SetFlying(true);
  // Empties the record of raised channels, so that the next take() holds just what happens in
  // flight.
  take();
  clock.advance(10);
  EXPECT_FLOAT_EQ(hud->staminaFiller->fillAmount(), hud->stamina().share());
  // Ten seconds at 0.04 use 0.4 of a full tank.
  EXPECT_NEAR(hud->stamina().share(), 0.6f, 0.01f);  // 0.04 a second in the air
  EXPECT_TRUE(take().empty());

  // 27 s in the air altogether. The tank is empty at 25 s, which leaves about 2 s on foot for the
  // refill to show.
  clock.advance(17);  // empty at 25 s
  EXPECT_EQ(take(), std::vector<std::string>{kStopFlying});
  EXPECT_FALSE(hud->isFlying());
  EXPECT_GT(hud->staminaFiller->fillAmount(), 0.0f);  // filling again on the ground
  clock.advance(30);
  // An exact comparison: the refill must stop at full and not run past it.
  EXPECT_EQ(hud->staminaFiller->fillAmount(), 1.0f);
}

TEST_F(HudFixture, TheSavedDoubleStaminaHalvesTheDrainInFlight) {
  // Saved before play(), so that the level starts with it. The drain drops to 0.02 a second, and
  // ten seconds cost 0.2 instead of 0.4.
  prefs->setInt(MyPlayerPrefs::doubleStamina, 1);
  play(1);
  start();
  hud->SetFlying(true);
  clock.advance(10);
  EXPECT_NEAR(hud->stamina().share(), 0.8f, 0.01f);
}

TEST_F(HudFixture, HealthReportsWarnAtFortyPercentAndZeroDestroysTheRobotOnce) {
  play(1);
  start();
  take();
  // One step above the limit, one on it and one below. 0.40 itself already warns, so the limit is
  // inclusive.
  for (float health : {0.41f, 0.40f, 0.39f}) hud->UpdateHealthBar(health);
  EXPECT_EQ(take(), (std::vector<std::string>{kCancelWarning, kShowWarning, kShowWarning}));
  EXPECT_TRUE(isOn(names::kLowHealthGlow));
  EXPECT_FLOAT_EQ(hud->healthBarFiller->fillAmount(), 0.39f);

  hud->UpdateHealthBar(0);
  // The order counts too: the controls are taken away before the death is announced.
  EXPECT_EQ(take(), (std::vector<std::string>{kDisableJoyStick, kStopFlying, kRobotDied}));
  EXPECT_EQ(GameConstants::reasonOfFailure, 1);
  EXPECT_FALSE(isOn(names::kFireButton));
  EXPECT_FALSE(isOn(names::kPickUpButton));
  // A second zero must not announce another death or stop the flight again.
  hud->UpdateHealthBar(0);  // the wreck reports again: only low health now
  EXPECT_EQ(take(), std::vector<std::string>{kShowWarning});
  EXPECT_EQ(hud->healthBarFiller->fillAmount(), 0.0f);
}

TEST_F(HudFixture, TheKillCounterShowsWhatItIsGiven) {
  play(1);
  start();
  hud->UpdateEnemyBar("3/5");
  EXPECT_EQ(scene().find(names::kCriminalCount)->get<sky::Text>()->text(), "3/5");
}

TEST_F(HudFixture, TheShieldTakesTenHitsThenDrops) {
  play(1);
  start();
  tap(names::kShieldButton);
  EXPECT_TRUE(GameConstants::shield_check);
  // Nine hits leave the shield up and its button on screen, so it is the tenth that ends it.
  for (int hit = 0; hit < 9; ++hit) hud->shield_health_function();
  EXPECT_TRUE(GameConstants::shield_check);
  EXPECT_TRUE(isOn(names::kShieldButton));
  hud->shield_health_function();
  EXPECT_FALSE(GameConstants::shield_check);
  EXPECT_EQ(hud->shieldStrength(), 0.0f);
  EXPECT_EQ(hud->shield_bar_image->fillAmount(), 0.0f);
  EXPECT_FALSE(isOn(names::kShieldButton));
  EXPECT_FALSE(isOn("ShieldGlow"));
  // Resumed after a pause, the spent shield stays gone.
  tap(names::kPauseButton);
  tap(names::kResumeButton);
  clock.frames(1);
  EXPECT_FALSE(isOn(names::kShieldButton));
  EXPECT_TRUE(isOn(names::kShieldBar));
}

TEST_F(HudFixture, TheShieldButtonRaisesAndLowersTheShield) {
  play(1);
  start();
  tap(names::kShieldButton);
  EXPECT_TRUE(GameConstants::shield_check);
  EXPECT_TRUE(isOn("ShieldUp"));
  // The key lowers what the button raised, so both work on the same state.
  press(input_names::kShield);
  EXPECT_FALSE(GameConstants::shield_check);
  EXPECT_FALSE(isOn("ShieldUp"));
}

}  // namespace
}  // namespace skytest
