/*
 * Runs a patrol over a real navigation mesh, with the AI choosing the points, NavWalker passing
 * them on and NavAgent doing the moving. patrol() adds the last two to a loaded criminal, so it
 * comes after load(), and the robot is first moved out of range because a visible target stops the
 * walk.
 */
#include "enemies/nav_walker.h"

#include <gtest/gtest.h>

#include "enemies/enemy_ai.h"
#include "platform/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_world.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skytest {
namespace {

// A criminal on patrol over the street's navigation mesh.
class Walker : public EnemyFixture {
 protected:
  Walker() { engine.addService(navigation, sky::ServicePhase::Simulation); }
  // This runs before the fixture's own destructor, and navigation is destroyed before the engine,
  // so the scene has to go and the service be removed here.
  ~Walker() override {
    engine.unloadScene();
    engine.frame(TestClock::kFrame);
    engine.removeService(navigation);
  }

  void patrol(std::vector<glm::vec3> points) {
    criminal->add<sky::NavAgent>({.speed = 3});
    criminal->add<NavWalker>();
    ai->duty = EnemyAI::Duty::Patrol;
    ai->patrolPoints = std::move(points);
  }
  glm::vec3 at() const { return criminal->transform().position(); }

  sky::NavigationWorld navigation;
};

TEST_F(Walker, APatrolWalksBetweenItsPointsFacingWhereItGoes) {
  load();
  robot->transform().localPosition = {0, 0, 150};  // out of range
  patrol({{6, 0, 0}, {-6, 0, 0}});
  ASSERT_TRUE(clock.advanceUntil(6, [&] { return at().x > 5.5f; })) << "never reached the first point";
  EXPECT_GT(glm::dot(criminal->transform().forward(), glm::vec3(1, 0, 0)), 0.9f)
      << "it walked there facing the way it went";
  EXPECT_TRUE(clock.advanceUntil(8, [&] { return at().x < -5.5f; })) << "never went on to the second";
  EXPECT_LT(glm::dot(criminal->transform().forward(), glm::vec3(1, 0, 0)), -0.9f);
}

TEST_F(Walker, ItHaltsWhenTheRobotComesInSight) {
  load();
  robot->transform().localPosition = {0, 0, 150};
  // At speed 3 a point 30 m away takes about ten seconds, so the criminal is still on its way when
  // the robot appears after one.
  patrol({{30, 0, 0}});
  clock.advance(1);
  const float walked = at().x;
  ASSERT_GT(walked, 0.5f);
  robot->transform().localPosition = {0, 0, 20};
  ASSERT_TRUE(clock.advanceUntil(1, [&] { return ai->target() == robot; }));
  const glm::vec3 stoppedAt = at();
  clock.advance(1);
  // The allowance covers the distance run while coming to a stop; walking on for that second would
  // cover about 3 m.
  EXPECT_LT(glm::distance(at(), stoppedAt), 0.3f) << "it stood to fire instead of walking on";
}

TEST_F(Walker, AWalkerWithoutAnAgentIsReportedWhenTheSceneIsBuilt) {
  load();
  criminal->add<NavWalker>();
  sky::log::LogCapture cap;
  // The count returned is the number of problems found, here just the missing agent.
  EXPECT_EQ(engine.scene()->checkSetup(), 1);
  EXPECT_TRUE(cap.contains("NavAgent"));
}

}  // namespace
}  // namespace skytest
