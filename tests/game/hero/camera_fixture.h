#pragma once
// The robot with its camera on a bare scene: an input to drive, a physics world
// for walls, a camera rig with a lens. The robot's controller is there for its
// inputs only (switched off, so its own steps never run).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/scenes/input_bindings.h"
#include "hero/hero_camera.h"
#include "hero/hero_ctrl.h"
#include "platform/animation/animator_controller.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene.h"

namespace skytest {

// Heading and vertical angle of a rotation, degrees (positive pitch looks down).
inline float headingDeg(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(f.x, f.z));
}
inline float pitchDeg(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  return glm::degrees(std::asin(-f.y));
}
inline glm::quat headingRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

class CameraFixture : public testing::Test {
 protected:
  static constexpr double kFrame = 0.02;

  // Extra set-up runs inside the scene build, before anything starts.
  void build(const std::function<void(sky::Scene&)>& extra = {}) {
    engine.registerScene("CameraTest", [this, extra](sky::Scene& s) {
      robot = &s.create("robot");
      ctrl = &robot->add<HeroCtrl>();
      ctrl->setEnabled(false);
      const auto anyController = std::make_shared<sky::AnimatorController>();
      ctrl->animCtrl = {anyController, anyController, anyController,
                        anyController, anyController, anyController};
      heroCam = &robot->add<HeroCamera>();
      rig = &s.create("camera rig");
      lens = &rig->add<sky::Camera>();
      heroCam->cam = rig;
      if (extra) extra(s);
    });
    engine.loadScene("CameraTest");
  }
  void frame(double dt = kFrame) { engine.frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  sky::Transform& camT() { return rig->transform(); }
  // How far behind the robot the camera sits along its view, seen from above
  // (its sideways step over the shoulder aside).
  float flatDistance() {
    const glm::vec3 d = robot->transform().position() - camT().position();
    const glm::vec3 f = camT().forward();
    return glm::dot(glm::vec2(d.x, d.z), glm::normalize(glm::vec2(f.x, f.z)));
  }
  // The camera's step to the right of the robot, over its shoulder.
  glm::vec3 shoulder() { return camT().right() * heroCam->shoulderOffset; }

  sky::Input input{gameInputBindings()};  // services outlive the engine
  sky::PhysicsWorld world;
  sky::Engine engine;
  sky::GameObject* robot = nullptr;
  sky::GameObject* rig = nullptr;
  HeroCtrl* ctrl = nullptr;
  HeroCamera* heroCam = nullptr;
  sky::Camera* lens = nullptr;

  CameraFixture() {
    engine.addService(input, sky::ServicePhase::Input);
    engine.addService(world, sky::ServicePhase::Simulation);
  }
};

}  // namespace skytest
