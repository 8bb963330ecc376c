// The robot's moves as the game plays them: every state the HUD asks one of the
// robot's animators for is there, on every controller that animator can run.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/robot/robot_shield.h"
#include "enemies/npc_attack.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "state/hud_names.h"
#include "state/tags.h"
#include "tests/game/hero/hero_fixture.h"
#include "tests/game/hud/hud_fixture.h"

namespace skytest {
namespace {

using Controllers = std::vector<std::shared_ptr<const sky::AnimatorController>>;

// What the robot's own animator may be running: on foot or flying, with or without a person.
Controllers robotControllers(const HeroCtrl& hero) {
  Controllers out;
  for (const auto& c : {hero.animCtrl.baseC, hero.animCtrl.climb, hero.animCtrl.swim, hero.animCtrl.fly,
                        hero.animCtrl.baseCWithPersonInHand, hero.animCtrl.flyWithPersonInHand})
    if (c) out.push_back(c);
  return out;
}

TEST_F(HeroFixture, EveryRobotControllerHasEveryStateTheHudPlaysOnIt) {
  load();
  const sky::Animator* shield = robotShieldParts(*robot).shield->get<sky::Animator>();
  ASSERT_NE(shield, nullptr);
  const struct {
    const char* animator;
    Controllers controllers;
    std::vector<const char*> states;
  } cases[] = {
      {"robot", robotControllers(*hero), {hud_names::kDeathState}},
      {"shield",
       {shield->controller()},
       {hud_names::kMoveState, hud_names::kBlockState, hud_names::kShieldState}},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.controllers.empty()) << c.animator;
    for (const auto& controller : c.controllers)
      for (const char* state : c.states)
        EXPECT_NE(controller->findState(state), nullptr)
            << c.animator << ": no '" << state << "' in " << controller->name();
  }
}

// Standing still in level 1 and shot until the health runs out.
TEST_F(HudFixture, ARobotShotDownOnFootPlaysItsDeath) {
  play(1);
  start();
  sky::GameObject* robot = scene().findWithTag(tags::kPlayer);
  ASSERT_NE(robot, nullptr);
  const sky::log::LogCapture log;
  for (int shot = 0; shot < 200 && !hud->isGamePaused(); ++shot) {
    NPCAttack::ConsumePlayerHealth.raise(5);
    clock.frames(1);
  }
  ASSERT_TRUE(hud->isGamePaused()) << "the robot was destroyed";
  EXPECT_FALSE(log.contains("no state", sky::log::Level::Warn));
  EXPECT_TRUE(robot->get<sky::Animator>()->currentStateInfo().isName(hud_names::kDeathState));
}

}  // namespace
}  // namespace skytest
