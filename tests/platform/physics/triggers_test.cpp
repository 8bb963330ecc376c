/*
 * Tests the enter, stay and exit moments of triggers, and what happens to an overlap when one side
 * is switched off, disabled, destroyed or unloaded. Most tests move a kinematic object by writing
 * its transform, run a step so the world notices, and compare the journal with an exact list,
 * order included. Enters and stays come from steps, while switching off or disabling sends the
 * exit within the call itself. After setup, tests call take just to throw away the opening
 * moments.
 */
#include "tests/platform/physics/physics_fixture.h"

namespace skytest {
namespace {

using namespace sky;  // the physics layer under test

using PhysicsTriggers = PhysicsFixture;

// A kinematic probe in a static trigger box, both journalling.
struct TriggerScene {
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
};

TriggerScene buildTriggerScene(Scene& s, Journal& journal) {
  TriggerScene t;
  t.zone = &s.create("zone");
  // With no Rigidbody the zone is static, so the mover's kinematic body is what lets the pair be
  // reported: two static colliders never meet.
  t.zone->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(2), .trigger = true});
  t.zone->add<ContactProbe>(journal);
  t.mover = &s.create("mover");
  // The zone ends at x = 1 and the mover's sphere begins at 4.5, so they start well apart.
  t.mover->transform().localPosition = {5, 0, 0};
  t.mover->add<Rigidbody>().setKinematic(true);
  t.mover->add<SphereCollider>(SphereCollider::Settings{.radius = 0.5f});
  t.mover->add<ContactProbe>(journal);
  return t;
}

TEST_F(PhysicsTriggers, EnterStayExitFollowTheMoverInAndOutOnBothSides) {
  TriggerScene t;
  load([&](Scene& s) { t = buildTriggerScene(s, journal); });
  steps(1);
  EXPECT_TRUE(take().empty());

  t.mover->transform().localPosition = {0, 0, 0};
  steps(1);
  EXPECT_EQ(take(), (Journal{"zone:trigger-enter:mover", "mover:trigger-enter:zone"}));
  steps(2);
  // Two steps give two rounds of stays, and within each round the zone hears before the mover.
  EXPECT_EQ(take(), (Journal{"zone:trigger-stay:mover", "mover:trigger-stay:zone", "zone:trigger-stay:mover",
                             "mover:trigger-stay:zone"}));
  t.mover->transform().localPosition = {5, 0, 0};
  steps(1);
  EXPECT_EQ(take(), (Journal{"zone:trigger-exit:mover", "mover:trigger-exit:zone"}));
  steps(1);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTriggers, SwitchingAnOverlappingObjectOffSendsLeftAtOnceAndOnReturnEntersAgain) {
  TriggerScene t;
  load([&](Scene& s) { t = buildTriggerScene(s, journal); });
  t.mover->transform().localPosition = {0, 0, 0};
  steps(2);
  take();

  // No step runs before the journal is read, so the exit has to be sent inside this call.
  t.mover->setActive(false);
  EXPECT_EQ(take(), (Journal{"zone:trigger-exit:mover"}));  // the switched-off side hears nothing
  steps(2);
  EXPECT_TRUE(take().empty());

  // The old overlap is forgotten, so the next step reports an enter and not a stay.
  t.mover->setActive(true);
  steps(1);
  EXPECT_EQ(take(), (Journal{"zone:trigger-enter:mover", "mover:trigger-enter:zone"}));
}

TEST_F(PhysicsTriggers, DestroyedObjectLeavesAtTheEndOfTheFrameAndItsPartnerHearsLeft) {
  TriggerScene t;
  load([&](Scene& s) { t = buildTriggerScene(s, journal); });
  t.mover->transform().localPosition = {0, 0, 0};
  steps(1);
  take();
  scene().destroy(*t.mover);
  // The time passed is shorter than a fixed step of 0.02 s, so the exit cannot come from the
  // physics step.
  engine.frame(0.001);  // no step owed: the destroy happens at the frame's end
  EXPECT_EQ(take(), (Journal{"zone:trigger-exit:mover"}));
  steps(3);
  EXPECT_TRUE(take().empty());
  // The mover had the only Rigidbody. The zone's static collider is still there but does not count
  // as a body.
  EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(PhysicsTriggers, DisablingOnlyTheColliderEndsTheOverlapButTheObjectKeepsListening) {
  TriggerScene t;
  load([&](Scene& s) { t = buildTriggerScene(s, journal); });
  t.mover->transform().localPosition = {0, 0, 0};
  steps(1);
  take();
  // The zone's object stays active, but the exit is written only by the mover, whose collider is
  // still enabled.
  t.zone->get<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(take(), (Journal{"mover:trigger-exit:zone"}));
  steps(1);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTriggers, HandlerThatSwitchesItsPartnerOffCutsThatPairShort) {
  // Two movers enter the zone in the same step; the zone switches the first one off.
  struct Swallow : Component {
    // Runs while enter moments are being handed out, so the exit it causes lands in the journal
    // before the next pair's enter.
    void onTriggerEnter(Collider& other) override { other.gameObject().setActive(false); }
  };
  TriggerScene t;
  GameObject* second = nullptr;
  load([&](Scene& s) {
    t = buildTriggerScene(s, journal);
    // Added after the zone's probe, so the probe notes each enter before this component switches
    // the mover off.
    t.zone->add<Swallow>();
    second = &s.create("second");
    second->transform().localPosition = {5, 0, 0};
    second->add<Rigidbody>().setKinematic(true);
    second->add<SphereCollider>(SphereCollider::Settings{.radius = 0.5f});
    second->add<ContactProbe>(journal);
  });
  t.mover->transform().localPosition = {0.5f, 0, 0};
  second->transform().localPosition = {-0.5f, 0, 0};
  steps(1);
  // Each is switched off right after the zone hears it; the zone then hears it leave,
  // and the switched-off mover never hears the enter meant for it.
  EXPECT_EQ(take(), (Journal{"zone:trigger-enter:mover", "zone:trigger-exit:mover",
                             "zone:trigger-enter:second", "zone:trigger-exit:second"}));
  steps(1);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTriggers, ColliderOnAChildReportsToItsObjectAndToTheBodysObject) {
  GameObject *zone = nullptr, *hero = nullptr;
  load([&](Scene& s) {
    zone = &s.create("zone");
    zone->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(2), .trigger = true});
    hero = &s.create("hero");
    hero->transform().localPosition = {5, 0, 0};
    hero->add<Rigidbody>().setKinematic(true);
    // The hero has no collider of its own; it hears the zone only because the arm's collider
    // belongs to its body.
    hero->add<ContactProbe>(journal);
    GameObject& arm = s.create("arm", hero);
    arm.transform().localPosition = {0, 0, 0};
    arm.add<SphereCollider>(SphereCollider::Settings{.radius = 0.3f});
    arm.add<ContactProbe>(journal);
  });
  // Checked first, since the hero's line below depends on this link.
  ASSERT_EQ(hero->findChild("arm")->get<SphereCollider>()->attachedRigidbody(), hero->get<Rigidbody>());
  // Moving the hero carries the arm along, as the arm is its child.
  hero->transform().localPosition = {0, 0, 0};
  steps(1);
  // The collider's own object hears first, then the body's object. The zone has no probe and so
  // writes nothing.
  EXPECT_EQ(take(), (Journal{"arm:trigger-enter:zone", "hero:trigger-enter:zone"}));
}

TEST_F(PhysicsTriggers, StaticTriggerAndStaticColliderNeverMeet) {
  load([&](Scene& s) {
    GameObject& zone = s.create("zone");
    zone.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(2), .trigger = true});
    zone.add<ContactProbe>(journal);
    GameObject& wall = s.create("wall");
    // The wall lies wholly inside the zone, so the silence comes from both being static and not
    // from a gap.
    wall.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1)});
    wall.add<ContactProbe>(journal);
  });
  steps(3);
  EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTriggers, UnloadingTheSceneSendsNoMoments) {
  TriggerScene t;
  load([&](Scene& s) { t = buildTriggerScene(s, journal); });
  t.mover->transform().localPosition = {0, 0, 0};
  steps(1);
  take();
  // Unlike switching off or destroying one object, this ends the overlap without an exit for
  // either side, and both colliders and the mover's body leave the world.
  engine.unloadScene();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world.colliderCount(), 0u);
  EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
}  // namespace skytest
