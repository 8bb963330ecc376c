/*
 * Tests collisions: who hears them, what a Collision carries for each side, and which pairs are
 * kept apart by layers, by a shared body or by being kinematic. Each test places objects in load,
 * runs fixed steps, then checks where bodies ended up or what the listeners wrote to the shared
 * journal. The journal grows until take empties it, so each take covers just the moments since the
 * one before.
 */
#include <algorithm>

#include "tests/platform/physics/physics_fixture.h"

namespace skytest {
namespace {

using namespace sky;  // the physics layer under test

using PhysicsContacts = PhysicsFixture;

TEST_F(PhysicsContacts, FallingBodyLandsOnAStaticBoxAndRestsThere) {
  GameObject* b = nullptr;
  load([&](Scene& s) {
    floor(s);
    b = &ball(s, "ball", {0, 3, 0});
    b->add<ContactProbe>(journal);
  });
  steps(25);  // 0.5 s: still falling (it needs about 0.64 s)
  EXPECT_LT(b->transform().position().y, 3.0f - 1.0f);
  EXPECT_TRUE(std::none_of(journal.begin(), journal.end(),
                           [](const std::string& s) { return s.find("hit") != s.npos; }));

  steps(150);
  // The centre of a resting ball is one radius above the face at y = 0; the tolerance leaves room
  // for slight sinking.
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);  // resting on the top face
  EXPECT_NEAR(b->get<Rigidbody>()->velocity().y, 0.0f, 0.05f);
  // A bounce or a flickering contact would add a second enter or an exit, so these counts also
  // show that the contact held without a break.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "ball:hit-enter:floor"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "ball:hit-exit:floor"), 0);
  EXPECT_EQ(journal.back(), "ball:hit-stay:floor");  // still touching, asleep or not

  // The probe appends in order, so the front entry is the enter moment, which still carries the
  // impact speed.
  const Collision& first = b->get<ContactProbe>()->collisions.front();
  EXPECT_EQ(first.collider, scene().find("floor")->get<BoxCollider>());
  EXPECT_EQ(first.thisCollider, b->get<SphereCollider>());
  // Null because the floor has a collider but no Rigidbody.
  EXPECT_EQ(first.rigidbody, nullptr);
  EXPECT_NEAR(first.normal.y, 1.0f, 1e-3f);   // from the floor toward the ball
  EXPECT_NEAR(first.point.y, 0.0f, 0.1f);     // it sinks in a little at 7 m/s
  EXPECT_GT(first.relativeVelocity.y, 5.0f);  // the floor "comes up" at impact speed (about 7.3 m/s)
}

TEST_F(PhysicsContacts, BothSidesHearACollisionBetweenTwoBodies) {
  GameObject *left = nullptr, *right = nullptr;
  load([&](Scene& s) {
    s.create("world");
    left = &ball(s, "left", {-2, 0, 0});
    right = &ball(s, "right", {2, 0, 0});
    for (GameObject* g : {left, right}) {
      // Without gravity the balls stay on the x axis and meet head on, which keeps the normals
      // purely along x.
      g->get<Rigidbody>()->setUseGravity(false);
      g->add<ContactProbe>(journal);
    }
  });
  left->get<Rigidbody>()->setVelocity({5, 0, 0});
  right->get<Rigidbody>()->setVelocity({-5, 0, 0});
  // Stops right after the first step that writes anything, so the journal holds the two enters and
  // no stays yet. The 3 m gap closes at 10 m/s, in about 15 steps of 0.02 s.
  ASSERT_TRUE(stepUntil([&] { return !journal.empty(); }, 50));
  EXPECT_EQ(take(), (Journal{"left:hit-enter:right", "right:hit-enter:left"}));
  const Collision& l = left->get<ContactProbe>()->collisions.front();
  const Collision& r = right->get<ContactProbe>()->collisions.front();
  EXPECT_EQ(l.rigidbody, right->get<Rigidbody>());
  // The normal points from the other collider toward the listener, so each side gets the opposite
  // sign.
  EXPECT_NEAR(l.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(r.normal.x, 1.0f, 1e-3f);
  // This is the other body's velocity less the listener's own, from before the solver acts: -5 - 5
  // = -10 for the left ball.
  EXPECT_NEAR(l.relativeVelocity.x, -10.0f, 1e-3f);
  EXPECT_NEAR(r.relativeVelocity.x, 10.0f, 1e-3f);
  EXPECT_LT(left->get<Rigidbody>()->velocity().x, 5.0f);  // the solver pushed them apart
}

// Contacts between objects that carry only physics components are not gathered;
// a listener added later hears the contact begin, and a collider class of the
// game's own hears its collisions without any other component.
class Bumper : public SphereCollider {
 public:
  // Keeps a pointer, so the journal must outlive the collider. The fixture's does, being declared
  // before the engine.
  Bumper(float radius, Journal& journal) : SphereCollider({.radius = radius}), journal_(&journal) {}

 protected:
  // Only enter is overridden, so the stays that follow write nothing and one landing leaves one
  // line.
  void onCollisionEnter(const Collision& c) override {
    journal_->push_back(gameObject().name + ":bump:" + c.gameObject->name);
  }

 private:
  Journal* journal_;
};

TEST_F(PhysicsContacts, ListenersAddedLaterAndColliderClassesOfTheirOwnHearCollisions) {
  GameObject *quiet = nullptr, *bumper = nullptr;
  load([&](Scene& s) {
    floor(s);
    quiet = &ball(s, "quiet", {-2, 0.6f, 0});
    bumper = &s.create("bumper");
    bumper->transform().localPosition = {2, 0.6f, 0};
    bumper->add<Rigidbody>();
    bumper->add<Bumper>(0.5f, journal);
  });
  steps(20);
  EXPECT_EQ(take(), (Journal{"bumper:bump:floor"}));
  // The ball already rests on the floor, yet its new listener gets an enter first and a stay one
  // step later.
  quiet->add<ContactProbe>(journal);
  steps(1);
  EXPECT_EQ(take(), (Journal{"quiet:hit-enter:floor"}));
  steps(1);
  EXPECT_EQ(take(), (Journal{"quiet:hit-stay:floor"}));
}

TEST_F(PhysicsContacts, IgnoredLayersPassThroughEachOtherAndOthersStillCollide) {
  GameObject *ghost = nullptr, *solid = nullptr;
  load([&](Scene& s) {
    // The floor is on layer 8 and the ghost on 9; the solid ball keeps the default layer, which
    // the later call names as 0.
    floor(s).layer = 8;
    ghost = &ball(s, "ghost", {-2, 1, 0});
    ghost->layer = 9;
    solid = &ball(s, "solid", {2, 1, 0});
  });
  world.ignoreLayerCollision(8, 9);
  EXPECT_FALSE(world.layersCollide(9, 8));  // symmetric
  EXPECT_TRUE(world.layersCollide(8, 8));
  steps(60);
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);

  // Changing the matrix while they overlap takes effect at the next step.
  world.ignoreLayerCollision(8, 0);
  steps(30);
  EXPECT_LT(solid->transform().position().y, -0.5f);
}

TEST_F(PhysicsContacts, ChangingAnObjectsLayerAtRunTimeIsPickedUp) {
  GameObject* b = nullptr;
  load([&](Scene& s) {
    floor(s);
    b = &ball(s, "ball", {0, 0.5f, 0});
  });
  // Has no effect on the ball until its layer becomes 5 below. That is a plain field write, so the
  // world has to notice it during a step.
  world.ignoreLayerCollision(0, 5);
  steps(10);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
  b->layer = 5;
  steps(30);
  EXPECT_LT(b->transform().position().y, -0.5f);
}

TEST_F(PhysicsContacts, BadLayersAreRefusedWithOneLine) {
  log::LogCapture capture;
  world.ignoreLayerCollision(3, 40);
  world.ignoreLayerCollision(-1, 2);
  EXPECT_EQ(capture.count("layers run from 0 to 31", log::Level::Warn), 2);
  // A refused call leaves the valid layer it named unchanged, and asking about a layer out of
  // range answers false.
  EXPECT_TRUE(world.layersCollide(3, 3));
  EXPECT_FALSE(world.layersCollide(3, 40));
}

TEST_F(PhysicsContacts, CollidersOfOneBodyNeverMeetAndKinematicBodiesIgnoreStaticOnes) {
  load([&](Scene& s) {
    floor(s).add<ContactProbe>(journal);
    GameObject& robot = s.create("robot");
    // The box reaches down to y = -0.3, well into the floor. Every object here has a probe, so a
    // moment from either side of any pair would be written.
    robot.transform().localPosition = {0, 0.2f, 0};  // overlapping the floor
    robot.add<Rigidbody>().setKinematic(true);
    robot.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1)});
    robot.add<ContactProbe>(journal);
    // With no Rigidbody of its own, the arm's sphere joins the robot's body.
    GameObject& arm = s.create("arm", &robot);
    arm.add<SphereCollider>(SphereCollider::Settings{.radius = 0.5f});  // overlaps the robot's own box
    arm.add<ContactProbe>(journal);
  });
  steps(3);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsContacts, SwitchingABodyOffWakesWhatRestsOnIt) {
  GameObject *crate = nullptr, *base = nullptr;
  load([&](Scene& s) {
    floor(s);
    base = &s.create("base");
    base->transform().localPosition = {0, 1, 0};
    base->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(2, 0.2f, 2)});
    crate = &s.create("crate");
    crate->transform().localPosition = {0, 1.6f, 0};
    crate->add<Rigidbody>();
    crate->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1)});
  });
  // The crate has to be asleep first: an awake one would fall anyway and prove nothing about
  // waking.
  ASSERT_TRUE(stepUntil([&] { return crate->get<Rigidbody>()->isSleeping(); }, 400));
  base->setActive(false);
  steps(60);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);  // fell to the floor
}

}  // namespace
}  // namespace skytest
