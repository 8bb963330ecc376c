// A passer-by walks its round corner after corner, runs from the minigun's hits
// within earshot and walks its round again once it has got away.

#include "enemies/civilian_walker.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"
#include "tests/support/test_clock.h"
#include "weapons/mini_gun_fire_script_handler.h"

namespace skytest {
namespace {

class CivilianWalkerTest : public testing::Test {
 protected:
  // Both services are registered before the scene loads, so the agent and the ground collider find
  // them there.
  CivilianWalkerTest() {
    engine.addService(navigation, sky::ServicePhase::Simulation);
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.registerScene("Square", [this](sky::Scene& s) {
      s.create("Ground").add<sky::BoxCollider>(
          sky::BoxCollider::Settings{.size = {120, 1, 120}, .center = {0, -0.5f, 0}});
      sky::GameObject& person = s.create("Civilian");
      person.add<sky::NavAgent>(sky::NavAgent::Settings{.stoppingDistance = 0.5f});
      walker = &person.add<CivilianWalker>();
      // A square with sides of 12, centred on the ground.
      walker->route = {{-6, 0, -6}, {6, 0, -6}, {6, 0, 6}, {-6, 0, 6}};
      walker->fleeTime = 3;
      shot = &s.create("Shot");
    });
    engine.loadScene("Square");
  }
  // The scene goes first and gets one more frame while both services are still registered; then
  // they are removed in the reverse order of their adding.
  ~CivilianWalkerTest() override {
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
    engine.removeService(physics);
    engine.removeService(navigation);
  }

  glm::vec3 at() const { return walker->transform().position(); }
  // The reach of 1 is wider than the agent's stopping distance of 0.5, so a walker that stops
  // short of a corner still counts as there.
  bool near(glm::vec3 corner) const { return glm::distance(at(), corner) < 1.0f; }
  void shotAt(glm::vec3 where) {
    // The event carries only the object, so its position has to be set before the raise.
    shot->transform().localPosition = where;
    MiniGun_FireScript_Handler::GunBulletsFired.raise(*shot);
  }

  // Declared before the engine, the services are destroyed after it; the clock refers to the
  // engine and so follows it.
  sky::NavigationWorld navigation;
  sky::PhysicsWorld physics;
  sky::Engine engine;
  TestClock clock{engine};
  CivilianWalker* walker = nullptr;
  sky::GameObject* shot = nullptr;
};

TEST_F(CivilianWalkerTest, WalksItsRoundCornerAfterCornerFacingTheWayItGoes) {
  // The first corner comes again at the end, which shows that the round closes. Each leg has 15
  // seconds.
  for (const glm::vec3 corner : {glm::vec3(-6, 0, -6), glm::vec3(6, 0, -6), glm::vec3(6, 0, 6),
                                 glm::vec3(-6, 0, 6), glm::vec3(-6, 0, -6)})
    ASSERT_TRUE(clock.advanceUntil(15, [&] { return near(corner); }))
        << "never reached " << corner.x << ", " << corner.z;
  clock.advance(1);
  EXPECT_GT(glm::dot(walker->transform().forward(), glm::vec3(1, 0, 0)), 0.9f)
      << "on its way to the second corner again, facing it";
  EXPECT_NEAR(at().y, 0.0f, 0.01f) << "its feet on the ground";
}

TEST_F(CivilianWalkerTest, RunsFromAHitNearbyThenWalksItsRoundAgain) {
  ASSERT_TRUE(clock.advanceUntil(15, [&] { return near({-6, 0, -6}); }));
  const glm::vec3 from = at();
  // The shot lands 5 behind on z, so running away means a growing z.
  shotAt(from + glm::vec3(0, 0, -5));
  EXPECT_TRUE(walker->fleeing());
  clock.advance(2);
  // More than 6 in 2 seconds is an average above 3 a second.
  EXPECT_GT(at().z - from.z, 6.0f) << "it ran away from the shot, faster than it walks";
  // 2 + 1.5 = 3.5 seconds, just past the fleeTime of 3.
  clock.advance(1.5);
  EXPECT_FALSE(walker->fleeing());
  EXPECT_TRUE(clock.advanceUntil(20, [&] { return near({6, 0, -6}); })) << "back on its round";
}

TEST_F(CivilianWalkerTest, AHitOutOfEarshotLeavesItWalking) {
  clock.advance(1);
  // Measured from the walker's own earshot, so the shot stays 5 out of reach whatever that is set
  // to.
  shotAt(at() + glm::vec3(0, 0, walker->earshot + 5));
  EXPECT_FALSE(walker->fleeing());
}

}  // namespace
}  // namespace skytest
