/*
 * Tests the gun apart from the AI: shots are fired one by one through Shoot(), or in timed bursts
 * through fireAt(). A shot that hits the player's object is reported through ConsumePlayerHealth,
 * to which the fixture subscribes on request, or is taken by the shield. Setting inaccuracy to 0
 * makes the aimed shots repeatable. loadQuiet() must come first, as it sets the gun pointer and
 * stops the AI from firing shots of its own.
 */
#include "enemies/npc_attack.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/enemies/enemy_fixture.h"

namespace skytest {
namespace {

class Gun : public EnemyFixture {
 protected:
  // The gun alone, fired by the test.
  void loadQuiet() {
    load();
    ai->setEnabled(false);
  }
  void fire(int shots) {
    for (int i = 0; i < shots; ++i) gun->Shoot(NPCAttack::bodyCentre(*robot));
  }
};

TEST_F(Gun, AShotOnTheRobotCostsBetweenOnceAndTwiceTheDamage) {
  loadQuiet();
  forwardShotsToTheRobot();
  gun->inaccuracy = 0;
  fire(50);
  ASSERT_EQ(shots.size(), 50u);
  float taken = 0;
  for (float amount : shots) {
    EXPECT_GE(amount, 10);
    EXPECT_LE(amount, 20);
    taken += amount;
  }
  // 50 shots of at most 20 cost no more than the 1000 the robot starts with, so the sum can be
  // compared directly.
  EXPECT_NEAR(health->healthLeft, 1000 - taken, 1e-2);
}

struct ShieldCase {
  std::string name;
  bool subscribed;
  bool shieldUp;
  size_t reports;    // of the 12 shots
  float shieldLeft;  // strength afterwards
  bool shieldStillUp;
};

class GunAndShield : public Gun, public testing::WithParamInterface<ShieldCase> {};

TEST_P(GunAndShield, TheShieldTakesTenShotsInPlaceOfTheRobot) {
  const ShieldCase& c = GetParam();
  loadQuiet();
  if (c.subscribed) forwardShotsToTheRobot();
  gun->inaccuracy = 0;
  GameConstants::shield_check = c.shieldUp;
  fire(12);
  EXPECT_EQ(shots.size(), c.reports);
  // The strength goes from 1 to 0 over ten shots, a tenth for each.
  EXPECT_NEAR(hud->shieldStrength(), c.shieldLeft, 1e-6);
  EXPECT_EQ(GameConstants::shield_check, c.shieldStillUp);
}

// With no subscriber a shot costs nothing at all: even the raised shield keeps its full strength.
INSTANTIATE_TEST_SUITE_P(Cases, GunAndShield,
                         testing::Values(ShieldCase{"ShieldDown", true, false, 12, 1, false},
                                         // Ten shots empty it and drop it; the two after reach the robot.
                                         ShieldCase{"ShieldUp", true, true, 2, 0, false},
                                         ShieldCase{"NobodyListening", false, true, 0, 1, true}),
                         [](const testing::TestParamInfo<ShieldCase>& info) { return info.param.name; });

TEST_F(Gun, AWallStopsTheShotAndOnlyThePlayersObjectCounts) {
  loadQuiet();
  forwardShotsToTheRobot();
  gun->inaccuracy = 0;
  wall->transform().localPosition = {0, 2, 10};
  wall->setActive(true);
  // No frame has run since the wall was moved, so the physics world must be told of its new place
  // before the shot is traced.
  world.syncTransforms();
  const auto hit = gun->Shoot(NPCAttack::bodyCentre(*robot));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, wall);
  wall->setActive(false);
  // The robot keeps its collider and loses only its tag, which is enough for hits on it to go
  // unreported.
  robot->tag = tags::kUntagged;
  fire(3);
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(health->healthLeft, 1000);
}

TEST_F(Gun, AShotPushesTheLooseBodyItHits) {
  sky::Rigidbody* crate = nullptr;
  engine.registerScene("Street", [&](sky::Scene& s) {
    build(s);
    sky::GameObject& box = s.create("Crate");
    box.transform().localPosition = {0, 1.35f, 8};
    crate = &box.add<sky::Rigidbody>({.mass = 1, .useGravity = false});
    box.add<sky::BoxCollider>();
  });
  loadQuiet();
  gun->inaccuracy = 0;
  // Puts the muzzle at the height of both crate and target, so the shot flies level and meets the
  // crate at z = 8.
  gun->muzzleOffset = {0, 1.35f, 0.4f};
  const auto hit = gun->Shoot({0, 1.35f, 20});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, crate);
  // The push shows in the velocity once the simulation has stepped.
  clock.frames(2);
  EXPECT_GT(crate->velocity().z, 0.1f);
}

// One shot every fireRate, bursts of burstShots plus up to randomShots, a pause between them.
TEST_F(Gun, BurstsAreTimedByTheFireRate) {
  loadQuiet();
  gun->fireRate = 0.1f;
  gun->burstShots = 3;
  gun->randomShots = 2;
  gun->burstPause = 1;
  std::vector<double> times;
  gun->fireAt(*robot);
  for (int frame = 0; frame < 60 * 20; ++frame) {
    const int before = gun->shotsFired();
    clock.frames(1);
    if (gun->shotsFired() > before) times.push_back(engine.time().time);
  }
  // That shot is fired inside fireAt(), before the loop takes its first count, so it has to be
  // added by hand.
  times.insert(times.begin(), 0);  // the first shot leaves at once
  std::vector<int> bursts{1};
  for (size_t i = 1; i < times.size(); ++i) {
    const double gap = times[i] - times[i - 1];
    // Half a second lies between the two possible gaps, about 0.1 within a burst and 1 + 0.1 = 1.1
    // across a pause.
    if (gap > 0.5) {
      EXPECT_NEAR(gap, 1.1, TestClock::kFrame * 2);
      bursts.push_back(1);
    } else {
      EXPECT_GE(gap, 0.1 - 1e-6);
      // Shots leave on frame boundaries, so one may come up to a frame late but not early.
      EXPECT_LT(gap, 0.1 + TestClock::kFrame + 1e-6);
      ++bursts.back();
    }
  }
  ASSERT_GE(bursts.size(), 10u);
  bursts.pop_back();  // the last may be cut short
  bool someLonger = false;
  for (int shots : bursts) {
    EXPECT_GE(shots, 3);
    EXPECT_LE(shots, 5);
    someLonger |= shots > 3;
  }
  // A burst is 3 shots plus 0 to 2 more; over ten or more bursts at least one should be longer
  // than 3.
  EXPECT_TRUE(someLonger);
  gun->ceaseFire();
  const int fired = gun->shotsFired();
  clock.frames(60);
  EXPECT_EQ(gun->shotsFired(), fired);
}

}  // namespace
}  // namespace skytest
