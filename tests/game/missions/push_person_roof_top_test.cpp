/*
 * Checks the push off the roof: a man held still for a second, then dropped, with the pick-up
 * handed over five seconds in. The fixture loads the scene with a physics world but leaves start()
 * to each test, so the times in the expectations add up from there.
 */
#include "missions/push_person_roof_top.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/game/missions/mission_fixture.h"

namespace skytest {
namespace {

constexpr float kRoof = 20;

// A man held at the roof's height with nothing under him, his fall's
// animator not yet awake.
class RoofPush : public MissionFixture {
 protected:
  RoofPush() {
    engine.addService(physics, sky::ServicePhase::Simulation);
    load([this](sky::Scene& s, sky::GameObject& level) {
      auto& push = level.add<PushPerson_RoofTop>();
      sky::GameObject& m = child(s, "Man");
      m.transform().localPosition = {0, kRoof, 0};
      // Without gravity the body hangs at kRoof, so a change of height shows that the push has
      // come.
      m.add<sky::Rigidbody>(sky::Rigidbody::Settings{.useGravity = false});
      m.add<sky::SphereCollider>(sky::SphereCollider::Settings{.radius = 0.2f});
      auto controller = std::make_shared<sky::AnimatorController>("Fall");
      controller->addState("Fall");
      m.add<sky::Animator>(sky::Animator::Settings{.controller = controller}).setEnabled(false);
      push.man = man = &m;
      push.cutscene_camera = camera = &child(s, "PushCamera");
      push.pickingSpot = spot = &child(s, "PickUpSpot", false);
      push.DummyMan = passerBy = &child(s, "PasserBy", false);
    });
  }
  float height() const { return man->transform().position().y; }
  // True once all three changes are in, so a false answer says that at least one is still to come.
  bool handedOver() const { return !camera->activeSelf() && spot->activeSelf() && passerBy->activeSelf(); }

  sky::PhysicsWorld physics;
  sky::Handle<sky::GameObject> man, camera, spot, passerBy;
};

TEST_F(RoofPush, TheManFallsUnderGravityAfterASecondAndThePickUpShowsFiveSecondsIn) {
  start();
  advance(0.9);
  EXPECT_FLOAT_EQ(height(), kRoof) << "held at the edge";
  EXPECT_FALSE(man->get<sky::Animator>()->enabled());
  advance(0.2);
  EXPECT_TRUE(man->get<sky::Animator>()->enabled());
  EXPECT_TRUE(man->get<sky::Rigidbody>()->useGravity());
  advance(1.0);  // 1.1 s of free fall at most: some 5.9 m
  EXPECT_NEAR(kRoof - height(), 5.9f, 0.5f);
  // This brings the run to 0.9 + 0.2 + 1.0 + 2.8 = 4.9 s.
  advance(2.8);
  EXPECT_FALSE(handedOver());
  EXPECT_TRUE(listener->heard.empty());
  advance(0.2);
  EXPECT_TRUE(handedOver());
  EXPECT_TRUE(man->activeSelf()) << "he stays where he fell";
  EXPECT_EQ(listener->heard, std::vector<std::string>{"push 5s"});
}

TEST_F(RoofPush, StartsAgainWhenItsLevelIsSwitchedOnAgain) {
  start();
  advance(3);
  level->setActive(false);
  level->setActive(true);
  // The new run counts from the switch at 3 s, so its pick-up is due at 8 s; the old one would
  // have been heard at 5 s, inside this stretch.
  advance(4.9);
  EXPECT_TRUE(listener->heard.empty()) << "the cut-short run raised nothing";
  advance(0.2);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"push 8s"});
}

}  // namespace
}  // namespace skytest
