#include "enemies/enemy_ai.h"

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_movement.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace skytest {
namespace {

struct SightCase {
  std::string name;
  glm::vec3 robotAt;
  bool wallBetween;
  bool engages;
};

class Sight : public EnemyFixture, public testing::WithParamInterface<SightCase> {};

TEST_P(Sight, TheRobotIsNoticedWithinRangeAndInPlainSightOnly) {
  const SightCase& c = GetParam();
  load();
  forwardShotsToTheRobot();
  robot->transform().localPosition = c.robotAt;
  if (c.wallBetween) {
    // The wall is 6 wide and 4 high, so here it covers x from -3 to 3 and y from 0 to 4, halfway
    // to a robot at z = 20.
    wall->transform().localPosition = {0, 2, 10};
    wall->setActive(true);
  }
  advance(3);
  EXPECT_EQ(ai->target() == robot, c.engages);
  EXPECT_EQ(gun->shotsFired() > 0, c.engages);
  EXPECT_EQ(!shots.empty(), c.engages);  // and its shots hit the robot, wherever it is
}

// In the last case a line from the origin to (0, 40, 30) is about 13.3 high at z = 10, well over
// the wall's top at 4, so the robot is seen although the wall is up.
INSTANTIATE_TEST_SUITE_P(Cases, Sight,
                         testing::Values(SightCase{"InTheOpen", {0, 0, 20}, false, true},
                                         SightCase{"BehindAWall", {0, 0, 20}, true, false},
                                         SightCase{"BeyondRange", {0, 0, 120}, false, false},
                                         SightCase{"FlyingOverhead", {4, 25, 12}, false, true},
                                         SightCase{"FlyingBeyondTheWall", {0, 40, 30}, true, true}),
                         [](const testing::TestParamInfo<SightCase>& info) { return info.param.name; });

class Mind : public EnemyFixture {};

TEST_F(Mind, ItTurnsToARobotBehindItBeforeOpeningFire) {
  load();
  robot->transform().localPosition = {0, 0, -20};
  advance(0.3);
  EXPECT_EQ(ai->target(), robot);
  EXPECT_EQ(gun->shotsFired(), 0);  // still turning round
  advance(1);
  EXPECT_LT(criminal->transform().forward().z, -0.99f);
  EXPECT_GT(gun->shotsFired(), 0);
}

TEST_F(Mind, OutOfSightItHoldsFireThenGoesBackToItsSpot) {
  load();
  ai->duty = EnemyAI::Duty::HoldSpot;
  // Fighting turns the criminal to +z, so facing +x at the end shows that it went back to its
  // spot.
  ai->spotFacing = {1, 0, 0};
  advance(1);
  ASSERT_TRUE(gun->firing());
  wall->transform().localPosition = {0, 2, 10};
  wall->setActive(true);
  advance(0.3);
  EXPECT_FALSE(gun->firing());
  EXPECT_EQ(ai->target(), robot);  // not forgotten yet
  // The 1.5 s beyond the forget time leave room for turning back.
  advance(ai->forgetTime + 1.5);
  EXPECT_EQ(ai->target(), nullptr);
  EXPECT_GT(criminal->transform().forward().x, 0.99f);
}

// A walker that arrives wherever it is sent at once, and says where.
class TestWalker : public EnemyMovement {
 public:
  void walkTo(const glm::vec3& point) override {
    visits.push_back(point);
    walking = true;
  }
  void halt() override {
    walking = false;
    ++halts;
  }
  // Arriving at once makes the AI send it on each time it looks, so 0.35 s is enough for three
  // orders.
  bool arrived() const override { return true; }
  std::vector<glm::vec3> visits;
  bool walking = false;
  int halts = 0;
};

TEST_F(Mind, APatrolWalksItsPointsInTurnAndHaltsOnSight) {
  load();
  robot->transform().localPosition = {0, 0, 150};  // out of range
  auto& walker = criminal->add<TestWalker>();
  ai->duty = EnemyAI::Duty::Patrol;
  ai->patrolPoints = {{1, 0, 0}, {2, 0, 0}};
  advance(0.35);
  // Stops the test before the indexed reads below if there were fewer visits.
  ASSERT_GE(walker.visits.size(), 3u);
  EXPECT_EQ(walker.visits[0], glm::vec3(1, 0, 0));
  EXPECT_EQ(walker.visits[1], glm::vec3(2, 0, 0));
  // After the last point the patrol starts again from the first.
  EXPECT_EQ(walker.visits[2], glm::vec3(1, 0, 0));
  robot->transform().localPosition = {0, 0, 20};
  advance(0.2);
  EXPECT_EQ(ai->target(), robot);
  EXPECT_FALSE(walker.walking);
}

TEST_F(Mind, ACopyStartsCalmAndJoinsTheRegistryOnItsOwn) {
  load();
  advance(0.5);
  // The original must be engaged before it is copied, or a calm copy would prove nothing.
  ASSERT_EQ(ai->target(), robot);
  sky::GameObject& copy = engine.scene()->instantiate(*criminal);
  EnemyAI* twin = copy.get<EnemyAI>();
  EXPECT_EQ(twin->target(), nullptr);
  EXPECT_EQ(copy.get<NPCAttack>()->shotsFired(), 0);
  EXPECT_EQ(NpcRegistry::enemies().size(), 2u);
}

}  // namespace
}  // namespace skytest
