#pragma once
// A robot with a body and an arm, in a running scene, plus a component that
// hears the animation events sent to the robot.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/engine.h"

namespace skytest {

class EventEar : public sky::Component {
 public:
  std::vector<std::string> heard;
  int count(std::string_view name) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), name));
  }
  bool onMessage(std::string_view name) override {
    if (name.rfind("on", 0) != 0) return false;  // only event-like names
    heard.emplace_back(name);
    return true;
  }
};

// Frames of an exact binary length, so clip times land where the tests expect.
constexpr double kStep = 0.125;

struct AnimFixture : testing::Test {
  sky::Engine engine;
  sky::GameObject* robot = nullptr;
  sky::GameObject* body = nullptr;
  sky::GameObject* arm = nullptr;
  EventEar* ear = nullptr;

  void SetUp() override {
    engine.registerScene("Test", [&](sky::Scene& s) {
      robot = &s.create("Robot");
      body = &s.create("Body", robot);
      arm = &s.create("Arm_L", body);
      ear = &robot->add<EventEar>();
    });
    engine.loadScene("Test");
  }
  sky::Scene& scene() { return *engine.scene(); }
  void frames(int count, double step = kStep) {
    for (int i = 0; i < count; ++i) engine.frame(step);
  }
  float armX() const { return arm->transform().localPosition.x; }
};

// A clip that holds the arm at x for its whole length.
inline std::shared_ptr<sky::AnimationClip> holdArm(std::string name, float x,
                                                   sky::WrapMode mode = sky::WrapMode::Loop,
                                                   double length = 1) {
  auto clip = std::make_shared<sky::AnimationClip>(std::move(name), mode);
  clip->positionKey("Body/Arm_L", 0, {x, 0, 0}).positionKey("Body/Arm_L", length, {x, 0, 0});
  return clip;
}

}  // namespace skytest
