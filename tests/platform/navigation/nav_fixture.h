#pragma once
// A yard to walk in: a 40 m floor (top at y = 0) split along z = 0 by two walls
// with a 3 m gap at x = -1.5..1.5, and a 4 m box standing 1 m tall at (10, 0, 10)
// whose top no walker can climb to.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/static_box_set.h"
#include "platform/scene.h"

namespace skytest {

inline constexpr float kGapHalfWidth = 1.5f;

inline void buildYard(sky::Scene& s) {
  using sky::BoxCollider;
  using sky::StaticBoxSet;
  sky::GameObject& floor = s.create("floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  floor.add<BoxCollider>({.size = {40, 1, 40}});
  // The walls as one box set, the box as a collider of its own: both kinds are ground.
  sky::GameObject& walls = s.create("walls");
  walls.add<StaticBoxSet>({.boxes = {{.center = {-10.75f, 1.5f, 0}, .size = {18.5f, 3, 1}},
                                     {.center = {10.75f, 1.5f, 0}, .size = {18.5f, 3, 1}}}});
  sky::GameObject& box = s.create("box");
  box.transform().localPosition = {10, 0.5f, 10};
  box.add<BoxCollider>({.size = {4, 1, 4}});
}

struct NavFixture : testing::Test {
  sky::NavigationWorld navigation;  // both outlive the engine, as in the game
  sky::PhysicsWorld physics;
  sky::Engine engine;

  NavFixture() {
    engine.addService(navigation, sky::ServicePhase::Simulation);
    engine.addService(physics, sky::ServicePhase::Simulation);
  }
  void load(sky::SceneBuilder build, const std::string& name = "Yard") {
    engine.registerScene(name, std::move(build));
    engine.loadScene(name);
  }
  sky::Scene& scene() { return *engine.scene(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(sky::Time::fixedDeltaTime);
  }
  // Steps until `done` holds (true) or `limit` steps passed (false).
  template <class Fn>
  bool stepUntil(Fn&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.frame(sky::Time::fixedDeltaTime);
    }
    return done();
  }
  static sky::NavAgent& walker(sky::Scene& s, const std::string& name, const glm::vec3& at,
                               sky::NavAgent::Settings settings = {}) {
    sky::GameObject& o = s.create(name);
    o.transform().localPosition = at;
    return o.add<sky::NavAgent>(settings);
  }
};

// Where a path or a walk crosses the wall line z = 0, it passes through the gap.
inline void expectThroughGap(const glm::vec3& a, const glm::vec3& b) {
  if ((a.z < 0) == (b.z < 0) || a.z == b.z) return;
  const float t = a.z / (a.z - b.z);
  const float x = a.x + (b.x - a.x) * t;
  EXPECT_LE(std::abs(x), kGapHalfWidth) << "crosses the wall at x = " << x;
}

}  // namespace skytest
