// The sandbox played through its touch controls, as a player's finger would.

#include <gtest/gtest.h>

#include <memory>

#include "audio/sound_manager.h"
#include "content/gameplay_scene.h"
#include "content/input_bindings.h"
#include "content/sounds/game_sounds.h"
#include "hero/hero_ctrl.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/ui/canvas_service.h"
#include "platform/ui/rect_transform.h"
#include "state/tags.h"
#include "tests/support/test_clock.h"

namespace skytest {
namespace {

// Loads the Sandbox scene on an engine with input, physics, sound and canvas services and plays it
// by sending finger events to the canvases. The fixture sets up the services, loads the scene and
// lets half a second pass before each test. A test then puts a finger down, moves it, lets frames
// run and lifts it, and reads the effect from the robot or the camera. Two further tests only look
// at the loaded scene: its setup and its music.
class Sandbox : public testing::Test {
 protected:
  Sandbox() {
    engine.setPrefs(*prefs);
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.addService(sounds, sky::ServicePhase::Simulation);
    engine.addService(canvases, sky::ServicePhase::Draw);
    registerScenes(engine);
    engine.loadScene("Sandbox");
    hero = engine.scene()->findWithTag(tags::kPlayer)->get<HeroCtrl>();
    advance(0.5);  // settled on the street, the HUD laid out
  }
  void advance(double seconds) { clock.advance(seconds); }
  glm::vec2 centreOf(const char* name) { return skytest::centreOf(engine, name); }
  void tap(const char* name) { skytest::tap(engine, canvases, name); }

  // The services and the prefs are declared before the engine, so that destruction, which runs in
  // reverse order, takes the engine down while they still exist. The canvases and the clock come
  // after it because they are constructed from it.
  sky::Input input{gameInputBindings()};
  sky::PhysicsWorld physics;
  sky::SoundLibrary sounds{gameSounds()};
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  sky::CanvasService canvases{engine};
  TestClock clock{engine};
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
  canvases.fingerUp(2, stick);

  tap("FlyButton");
  advance(1.5);
  EXPECT_TRUE(hero->PlayerState());
  EXPECT_GT(hero->transform().position().y, 2.0f);
  tap("FlyButton");
  advance(3);
  EXPECT_FALSE(hero->PlayerState());
  EXPECT_TRUE(hero->Grounded());
}

TEST_F(Sandbox, DraggingTheLookPadTurnsTheView) {
  sky::Transform& camera = engine.scene()->findWithTag(tags::kMainCamera)->transform();
  advance(0.5);
  const glm::vec3 before = camera.forward();
  canvases.fingerDown(3, {640, 300});
  // Thirty steps of 10 units take the finger from x 640 to 940, with one frame of 1/60 s after
  // each, so the drag lasts half a second.
  for (int i = 0; i < 30; ++i) {
    canvases.fingerMove(3, {640.0f + 10 * (i + 1), 300});
    engine.frame(1.0 / 60);
  }
  canvases.fingerUp(3, {940, 300});
  // A dot product of 0.95 between unit vectors is an angle of about 18 degrees, so the view has to
  // turn by more than that.
  EXPECT_LT(glm::dot(before, camera.forward()), 0.95f);
}

TEST_F(Sandbox, TheCityHasItsMusic) { EXPECT_TRUE(SoundManager::instance->gp->isPlaying()); }

}  // namespace
}  // namespace skytest
