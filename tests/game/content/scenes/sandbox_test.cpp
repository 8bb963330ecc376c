// The sandbox played through its touch controls, as a player's finger would.

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "hero/hero_ctrl.h"
#include "platform/ui/rect_transform.h"
#include "state/tags.h"
#include "tests/support/game_run.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// Plays the Sandbox scene by touch on the engine, clock and canvases inherited from GameRun. As a
// base class, GameRun is complete before the constructor body loads the scene and looks up the
// robot by its tag. Tests send finger events, let simulated time pass and then read the robot's
// position and state or the camera's direction.
class Sandbox : public testing::Test, protected GameRun {
 protected:
  Sandbox() {
    engine.loadScene("Sandbox");
    hero = engine.scene()->findWithTag(tags::kPlayer)->get<HeroCtrl>();
    advance(0.5);  // settled on the street, the HUD laid out
  }
  void advance(double seconds) { clock.advance(seconds); }
  glm::vec2 centreOf(const char* name) { return skytest::centreOf(engine, name); }
  void tap(const char* name) { skytest::tap(engine, canvases, name); }

  HeroCtrl* hero = nullptr;
};

TEST_F(Sandbox, IsSetUpCompletely) { EXPECT_EQ(engine.scene()->checkSetup(), 0); }

TEST_F(Sandbox, TheStickWalksTheRobotAndTheFlyButtonTakesItUpAndDown) {
  const glm::vec3 start = hero->transform().position();
  const glm::vec2 stick = centreOf("Joystick");
  canvases.fingerDown(2, stick);
  canvases.fingerMove(2, stick + glm::vec2(0, -200));  // pushed fully up the screen: forward
  advance(2);
  EXPECT_GT(glm::distance(hero->transform().position(), start), 3.0f);
  // The stick is let go before the fly button is tapped, so the two controls are tried one after
  // the other.
  canvases.fingerUp(2, stick);

  tap("FlyButton");
  advance(1.5);
  EXPECT_TRUE(hero->PlayerState());
  EXPECT_GT(hero->transform().position().y, 2.0f);
  tap("FlyButton");
  // Coming down gets twice the time of going up, because the robot must have reached the ground by
  // the checks below.
  advance(3);
  EXPECT_FALSE(hero->PlayerState());
  EXPECT_TRUE(hero->Grounded());
}

TEST_F(Sandbox, DraggingTheLookPadTurnsTheView) {
  sky::Transform& camera = engine.scene()->findWithTag(tags::kMainCamera)->transform();
  advance(0.5);
  const glm::vec3 before = camera.forward();
  canvases.fingerDown(3, {640, 300});
  for (int i = 0; i < 30; ++i) {
    // The finger's x runs from 650 on the first step to 940 on the last, which is where it is
    // lifted.
    canvases.fingerMove(3, {640.0f + 10 * (i + 1), 300});
    engine.frame(1.0 / 60);
  }
  canvases.fingerUp(3, {940, 300});
  EXPECT_LT(glm::dot(before, camera.forward()), 0.95f);
}

TEST_F(Sandbox, TheCityHasItsMusic) { EXPECT_TRUE(SoundManager::instance->gp->isPlaying()); }

}  // namespace
}  // namespace skytest
