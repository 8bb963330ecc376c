// A city car holds for the robot and enemies in front of it, drives through
// anything else, and drives on as soon as one of those in its way leaves.

#include "world/traffic_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/animation.h"
#include "platform/engine.h"
#include "platform/motion/path_follower.h"
#include "platform/motion/spline_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/transform.h"
#include "state/tags.h"

namespace skytest {
namespace {

// The fixture builds a street where a car follows a straight two-point path along +Z with a
// trigger box ahead of it, while three blockers wait off to the side at x = 50. A test moves
// blockers in and out of the trigger with inFront() and away(), then calls step(), since the car
// can react only when the engine runs a frame. The outcome is read from the path follower and the
// wheel animation together, through driving() and held().
constexpr float kSensorAhead = 4;  // the sensor's middle, in front of the car's origin

class TrafficControllerTest : public testing::Test {
 protected:
  TrafficControllerTest() {
    // Physics joins the engine before the scene loads, so the colliders are created with the world
    // already in place.
    engine.addService(physics, sky::ServicePhase::Simulation);
    engine.registerScene("Street", [this](sky::Scene& s) {
      sky::GameObject& road = s.create("Road");
      auto& path = road.add<sky::SplinePath>();
      for (const float z : {0.0f, 200.0f}) s.create("Point", &road).transform().localPosition = {0, 0, z};
      sky::GameObject& car = s.create("Car");
      car.add<sky::Rigidbody>({.useGravity = false, .isKinematic = true});
      car.add<sky::BoxCollider>(
          sky::BoxCollider::Settings{.size = {1.9f, 1.5f, 4.2f}, .center = {0, 0.75f, 0}});
      // Centred 4 ahead and 4 long, the trigger covers z 2 to 6 from the car's origin. The body
      // ends at 2.1, so the two boxes overlap slightly and leave no gap between bumper and sensor.
      s.create("Sensor", &car)
          .add<sky::BoxCollider>(sky::BoxCollider::Settings{
              .size = {1.9f, 1.6f, 4}, .center = {0, 1.2f, kSensorAhead}, .trigger = true});
      follower = &car.add<sky::PathFollower>();
      follower->path = &path;
      follower->speed = 10;
      follower->startOnAwake = true;
      sky::GameObject& wheels = s.create("Wheels", &car);
      spinner = &wheels.add<sky::Animation>();
      auto spin = std::make_shared<sky::AnimationClip>("Spin", sky::WrapMode::Loop);
      spin->setLength(1);
      spinner->addClip(spin);
      driver = &car.add<TrafficController>();
      driver->car = follower;
      driver->wheelAnims = {spinner};
      // Pairs hold the addresses of the fixture's pointers, so writing through *blocker fills in
      // robot, enemy and walker for the tests.
      for (auto& [blocker, tag] : {std::pair{&robot, tags::kPlayer}, std::pair{&enemy, tags::kEnemy},
                                   std::pair{&walker, tags::kUntagged}}) {
        *blocker = &s.create(tag);
        (*blocker)->tag = tag;
        (*blocker)->transform().localPosition = {50, 0, 0};
        (*blocker)->add<sky::BoxCollider>(
            sky::BoxCollider::Settings{.size = {0.6f, 1.8f, 0.6f}, .center = {0, 0.9f, 0}});
      }
    });
    engine.loadScene("Street");
    step();
  }
  // The scene goes while physics is still registered, and the service is removed before either
  // member is destroyed.
  ~TrafficControllerTest() override {
    engine.unloadScene();
    engine.removeService(physics);
  }

  void step() { engine.frame(sky::Time::fixedDeltaTime); }
  // Uses the car's position at the moment of the call: with the car at z = 1 the blocker lands at
  // 5, and it does not follow the car afterwards.
  void inFront(sky::GameObject* blocker) {
    blocker->transform().localPosition = follower->transform().position() + glm::vec3(0, 0, kSensorAhead);
  }
  void away(sky::GameObject* blocker) { blocker->transform().localPosition = {50, 0, 0}; }
  bool driving() const { return follower->moving() && spinner->isPlaying(); }
  // Not the negation of driving(): if the car stops but its wheels keep spinning, both are false
  // and either expectation fails.
  bool held() const { return !follower->moving() && !spinner->isPlaying(); }

  sky::PhysicsWorld physics;
  sky::Engine engine;
  sky::PathFollower* follower = nullptr;
  sky::Animation* spinner = nullptr;
  TrafficController* driver = nullptr;
  sky::GameObject *robot = nullptr, *enemy = nullptr, *walker = nullptr;
};

TEST_F(TrafficControllerTest, DrivesThroughAnythingUntagged) {
  inFront(walker);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_TRUE(driving());
}

TEST_F(TrafficControllerTest, HoldsWhileTheRobotIsInFrontAndDrivesOnTheStepItLeaves) {
  inFront(robot);
  step();
  ASSERT_TRUE(held());
  // Compared exactly after ten more steps, so even a small creep while held fails the test.
  const glm::vec3 stopped = follower->transform().position();
  for (int i = 0; i < 10; ++i) step();
  EXPECT_TRUE(held());
  EXPECT_EQ(follower->transform().position(), stopped);
  away(robot);
  step();
  EXPECT_TRUE(driving());
}

TEST_F(TrafficControllerTest, TheFirstOfTwoLeavingLetsItGoUntilTheSecondsNextStay) {
  inFront(robot);
  inFront(enemy);
  step();
  step();
  ASSERT_TRUE(held());
  // The enemy stays where it was, so the next two steps separate the effect of the robot's exit
  // from that of the enemy's continued overlap.
  away(robot);
  step();
  EXPECT_TRUE(driving()) << "the robot left: the car drives on, though the enemy is still there";
  step();
  EXPECT_TRUE(held()) << "the enemy's next stay holds it again";
}

}  // namespace
}  // namespace skytest
