/*
 * Builds the scene the robot cases share and the clockwork to run it. The constructor puts input
 * and physics into the engine and registers a "Hero" scene; load() then has that scene built and
 * fetches the robot's components into the pointers the cases read. Until load() has run, those
 * pointers are null. GameConstants is global state, so it is reset on the way in and on the way
 * out, and no case inherits another's values.
 */
#pragma once
// The real robot on a flat ground in a physics world, with input and a clock
// the test advances.

#include <gtest/gtest.h>

#include <memory>

#include "content/robot/player_camera.h"
#include "content/robot/robot_template.h"
#include "content/scenes/input_bindings.h"
#include "hero/hero_camera.h"
#include "hero/hero_controller_extension.h"
#include "hero/hero_ctrl.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs.h"
#include "state/game_constants.h"
#include "tests/support/test_clock.h"

namespace skytest {

class HeroFixture : public testing::Test {
 protected:
  HeroFixture() {
    GameConstants::reset();
    engine.setPrefs(*prefs);
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(world, sky::ServicePhase::Simulation);
    engine.registerScene("Hero", [this](sky::Scene& s) {
      sky::GameObject& ground = s.create("Ground");
      // The box is 1 thick and centred at -0.5, so its top face lies at y = 0.
      ground.add<sky::BoxCollider>(
          sky::BoxCollider::Settings{.size = {400, 1, 400}, .center = {0, -0.5f, 0}});
      camera = &buildPlayerCamera(s);
      robot = &buildRobot(s, *camera);
      // Runs at load time, not in this constructor, so the call reaches a derived fixture's
      // override.
      addParts(s);
    });
  }
  ~HeroFixture() override { GameConstants::reset(); }

  // Extra parts of a case's scene, made after the robot.
  virtual void addParts(sky::Scene&) {}

  void load() {
    engine.loadScene("Hero");
    hero = robot->get<HeroCtrl>();
    extension = robot->get<HeroControllerExtension>();
    body = robot->get<sky::Rigidbody>();
    animator = robot->get<sky::Animator>();
    heroCamera = robot->get<HeroCamera>();
  }
  void advance(double seconds) { clock.advance(seconds); }
  template <class Done>
  bool advanceUntil(double seconds, Done done) {
    return clock.advanceUntil(seconds, done);
  }
  glm::vec3 position() const { return robot->transform().position(); }

  // Declared before the engine, as are input and prefs, so they outlive it: members are destroyed
  // in reverse order.
  sky::PhysicsWorld world;
  sky::Input input{gameInputBindings()};
  std::unique_ptr<sky::Prefs> prefs = sky::Prefs::inMemory();
  sky::Engine engine;
  TestClock clock{engine};
  sky::GameObject* robot = nullptr;
  sky::GameObject* camera = nullptr;
  HeroCtrl* hero = nullptr;
  HeroControllerExtension* extension = nullptr;
  sky::Rigidbody* body = nullptr;
  sky::Animator* animator = nullptr;
  HeroCamera* heroCamera = nullptr;
};

}  // namespace skytest
