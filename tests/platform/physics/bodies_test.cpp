/*
 * Checks how rigid bodies and their colliders behave in a stepped physics world: forces, drag and
 * freezing, kinematic moves, teleports, copies, settings and lifetime. Scenes are built in a
 * callback that stores pointers to the objects of interest, and the tests then change them and
 * step the world. The expected numbers follow from a fixed step of 0.02 s, so 50 steps are one
 * second. The last tests set up their own engine, because they need two equal runs, no world at
 * all, or a world that goes before its engine.
 */
#include "tests/platform/physics/physics_fixture.h"

namespace skytest {
namespace {

using namespace sky;  // the physics layer under test

using PhysicsBodies = PhysicsFixture;

// A ball that keeps its velocity unless something acts on it, so a test sees only the effect it is
// after. The scene owns the ball.
GameObject& floatingBall(Scene& s, const std::string& name, const glm::vec3& at) {
  GameObject& b = s.create(name);
  b.transform().localPosition = at;
  b.add<Rigidbody>().setUseGravity(false);
  b.add<SphereCollider>(SphereCollider::Settings{.radius = 0.5f});
  return b;
}

TEST_F(PhysicsBodies, ForceModesChangeVelocityByTheirOwnRule) {
  struct Case {
    ForceMode mode;
    float expectedVelocity;  // along x after one step, mass 2, push of 10
  };
  // For a push of 10 on mass 2 the four give 0.1, 0.2, 5 and 10. The continuous modes are scaled
  // by the 0.02 s step and the other two are not; Force and Impulse are divided by the mass, the
  // others ignore it.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2.0f * 0.02f},
      {ForceMode::Acceleration, 10.0f * 0.02f},
      {ForceMode::Impulse, 10.0f / 2.0f},
      {ForceMode::VelocityChange, 10.0f},
  };
  Rigidbody* body = nullptr;
  load([&](Scene& s) {
    body = floatingBall(s, "ball", {0, 0, 0}).get<Rigidbody>();
    body->setMass(2.0f);
    body->setAngularDrag(0);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Clears what the previous case left behind, since all cases share one body.
    body->setVelocity({0, 0, 0});
    body->addForce({10, 0, 0}, c.mode);
    steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedVelocity, 1e-4f);
    steps(1);  // a continuous force lasts one step only
    EXPECT_NEAR(body->velocity().x, c.expectedVelocity, 1e-4f);
  }
}

TEST_F(PhysicsBodies, GravityDragAndFreezing) {
  Rigidbody *falling = nullptr, *floating = nullptr, *dragged = nullptr, *locked = nullptr;
  load([&](Scene& s) {
    falling = ball(s, "falling", {0, 100, 0}).get<Rigidbody>();
    floating = floatingBall(s, "floating", {10, 100, 0}).get<Rigidbody>();
    dragged = floatingBall(s, "dragged", {20, 100, 0}).get<Rigidbody>();
    dragged->setDrag(1.0f);
    locked = ball(s, "locked", {30, 100, 0}).get<Rigidbody>();
    // Freezes y alone. The body may still drift along x and z.
    locked->freezePosition(false, true, false);
  });
  dragged->setVelocity({10, 0, 0});
  locked->setVelocity({0, 5, 3});
  steps(50);  // one second
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);
  // The velocity is updated before the position, so the fall is slightly longer than the exact
  // 4.905 m: 9.81 * 0.0004 * (1 + 2 + ... + 50) = 5.003 m. The tolerance of 0.15 covers that.
  EXPECT_NEAR(falling->gameObject().transform().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
  EXPECT_EQ(floating->gameObject().transform().position(), glm::vec3(10, 100, 0));
  // Each step divides the velocity by 1 + drag * 0.02 = 1.02, which leaves about 3.72 of the 10
  // after 50 steps.
  EXPECT_NEAR(dragged->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 1e-2f);
  // Exactly unchanged, although it was given an upward speed of 5 and has gravity on. The free z
  // axis travels its 3 m all the same.
  EXPECT_EQ(locked->gameObject().transform().position().y, 100.0f);
  EXPECT_NEAR(locked->gameObject().transform().position().z, 3.0f, 1e-3f);

  world.setGravity({0, 0, 0});
  const glm::vec3 v = falling->velocity();
  steps(5);
  // Taking gravity away stops the acceleration, not the fall: the speed reached so far remains.
  EXPECT_NEAR(falling->velocity().y, v.y, 1e-4f);
}

TEST_F(PhysicsBodies, KinematicMovePositionTravelsWithSpeedAndPushesDynamicBodies) {
  GameObject *pusher = nullptr, *crate = nullptr;
  load([&](Scene& s) {
    pusher = &s.create("pusher");
    pusher->add<Rigidbody>().setKinematic(true);
    pusher->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1)});
    crate = &floatingBall(s, "crate", {1.6f, 0, 0});
    crate->add<ContactProbe>(journal);
  });
  Rigidbody& body = *pusher->get<Rigidbody>();
  for (int i = 1; i <= 20; ++i) {
    // The box's face starts at x = 0.5 and the ball's near side at 1.1, so the first moves cross
    // free space and contact comes at about the sixth.
    body.movePosition({0.1f * static_cast<float>(i), 0, 0});
    steps(1);
    EXPECT_NEAR(pusher->transform().position().x, 0.1f * static_cast<float>(i),
                1e-5f);  // exactly where it was sent
  }
  // A kinematic body's velocity is worked out from the way it was moved: 0.1 m in 0.02 s is 5 m/s.
  EXPECT_NEAR(body.velocity().x, 0.1f / 0.02f, 1e-3f);
  // The box ends at x = 2 with its face at 2.5, so the ball's centre has to be about 3 or beyond.
  // The 0.05 allows for a slight overlap.
  EXPECT_GT(crate->transform().position().x, 2.0f + 0.5f + 0.5f - 0.05f);  // pushed ahead of the box
  EXPECT_GT(crate->get<Rigidbody>()->velocity().x, 1.0f);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "crate:hit-enter:pusher");

  // Without a move it stays put, and so does its speed report.
  steps(2);
  EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsBodies, SettingTheTransformTeleportsABodyAndMovePositionPlacesADynamicOne) {
  GameObject* b = nullptr;
  load([&](Scene& s) { b = &ball(s, "ball", {0, 10, 0}); });
  steps(10);
  const glm::vec3 v = b->get<Rigidbody>()->velocity();
  // Writes the transform directly, with no call to the body. The next step has to notice the
  // change and move the body there, instead of overwriting it with the simulated position.
  b->transform().localPosition = {5, 50, 0};
  steps(1);
  EXPECT_NEAR(b->transform().position().x, 5.0f, 1e-4f);
  // After ten steps v.y is about -1.96. One more step of gravity makes it -2.16, which moves the
  // ball 0.04 m down from 50.
  EXPECT_NEAR(b->transform().position().y, 50.0f + (v.y - 9.81f * 0.02f) * 0.02f, 1e-3f);  // velocity kept
  // On a dynamic body this sets the place and does not sweep it there. Only x is compared
  // afterwards, since the ball goes on falling.
  b->get<Rigidbody>()->movePosition({-5, 20, 0});
  steps(1);
  EXPECT_NEAR(b->transform().position().x, -5.0f, 1e-4f);
  EXPECT_NEAR(b->get<Rigidbody>()->position().x, -5.0f, 1e-4f);
}

TEST_F(PhysicsBodies, BodyOnAChildObjectWritesItsWorldPoseThroughTheParent) {
  GameObject* b = nullptr;
  load([&](Scene& s) {
    GameObject& holder = s.create("holder");
    holder.transform().localPosition = {100, 0, 0};
    holder.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    b = &s.create("ball", &holder);
    b->transform().localPosition = {0, 10, 0};
    b->add<Rigidbody>();
    b->add<SphereCollider>();
  });
  steps(50);
  EXPECT_NEAR(b->transform().position().x, 100.0f, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, 10.0f - 0.5f * 9.81f, 0.15f);
  // The simulation works in world space, so the result has to be turned back into the parent's
  // space. Written to localPosition as it is, x would read 100 here.
  EXPECT_NEAR(b->transform().localPosition.x, 0.0f, 1e-3f);
}

TEST_F(PhysicsBodies, AddingAndRemovingTheBodyMovesItsCollidersBetweenStaticAndMoving) {
  GameObject* crate = nullptr;
  load([&](Scene& s) {
    crate = &s.create("crate");
    crate->transform().localPosition = {0, 10, 0};
    crate->add<BoxCollider>();
  });
  BoxCollider& box = *crate->get<BoxCollider>();
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  Rigidbody& body = crate->add<Rigidbody>();  // added during play: the collider moves with it now
  // The collider was there first and is taken over by the body at once, without a step.
  EXPECT_EQ(box.attachedRigidbody(), &body);
  steps(10);
  EXPECT_LT(crate->transform().position().y, 10.0f);
  // The ray must hit the top of the box where it is now, half its 1 m height above the centre. A
  // collider left behind as static would still be hit at 10.5.
  EXPECT_NEAR(world.raycast({0, 20, 0}, {0, -1, 0})->point.y, crate->transform().position().y + 0.5f, 1e-3f);

  // Disabling the body does not remove the collider. It turns static where it stands, which is why
  // the world counts no body but still one collider below.
  body.setEnabled(false);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  const float y = crate->transform().position().y;
  steps(10);
  EXPECT_EQ(crate->transform().position().y, y);
  EXPECT_EQ(world.bodyCount(), 0u);
  EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsBodies, CopiesOfATemplateGetBodiesAndCollidersOfTheirOwn) {
  GameObject* original = nullptr;
  load([&](Scene& s) {
    original = &ball(s, "shot", {0, 0, 0});
    original->get<Rigidbody>()->setMass(3.0f);
    original->get<Rigidbody>()->setUseGravity(false);
    original->get<SphereCollider>()->setTrigger(true);
  });
  GameObject& copy = scene().instantiate(*original);
  // The copy starts on the very spot of the original and is moved away before the first step.
  copy.transform().localPosition = {5, 0, 0};
  ASSERT_NE(copy.get<Rigidbody>(), nullptr);
  EXPECT_EQ(copy.get<Rigidbody>()->mass(), 3.0f);
  EXPECT_TRUE(copy.get<SphereCollider>()->isTrigger());
  EXPECT_EQ(copy.get<SphereCollider>()->attachedRigidbody(), copy.get<Rigidbody>());
  EXPECT_EQ(world.bodyCount(), 2u);
  copy.get<Rigidbody>()->setVelocity({1, 0, 0});
  steps(50);
  // One second at 1 m/s from x = 5. The original stays at 0, so the velocity went to the copy's
  // own body.
  EXPECT_NEAR(copy.transform().position().x, 6.0f, 1e-3f);
  EXPECT_EQ(original->transform().position().x, 0.0f);
}

TEST_F(PhysicsBodies, SettingsGoInAtOnceAndTravelWithCopies) {
  GameObject* original = nullptr;
  // Values that differ from the defaults, so a setting lost on the way into the component or its
  // copy shows up.
  const Rigidbody::Settings body{
      .mass = 2, .drag = 0.5f, .isKinematic = true, .frozenRotation = {true, false, true}};
  const BoxCollider::Settings box{.size = {2, 1, 1}, .center = {0, 1, 0}, .trigger = true};
  load([&](Scene& s) {
    original = &s.create("crate");
    original->add<Rigidbody>(body);
    original->add<BoxCollider>(box);
  });
  GameObject& copy = scene().instantiate(*original);
  for (GameObject* g : {original, &copy}) {
    const Rigidbody::Settings& b = g->get<Rigidbody>()->settings();
    EXPECT_EQ(b.mass, 2.0f);
    EXPECT_EQ(b.drag, 0.5f);
    EXPECT_TRUE(b.isKinematic);
    EXPECT_EQ(b.frozenRotation, glm::bvec3(true, false, true));
    const BoxCollider::Settings c = g->get<BoxCollider>()->settings();
    EXPECT_EQ(c.size, box.size);
    EXPECT_EQ(c.center, box.center);
    EXPECT_TRUE(c.trigger);
    EXPECT_EQ(g->get<BoxCollider>()->attachedRigidbody(),
              g->get<Rigidbody>());  // its own, not the template's
  }
  EXPECT_EQ(world.bodyCount(), 2u);

  log::LogCapture capture;
  // setSettings replaces the whole set. isKinematic is not named, so it falls back to false and
  // the copy becomes dynamic. The two bad values are replaced by their defaults, with one log line
  // for each.
  copy.get<Rigidbody>()->setSettings({.mass = -1, .angularDrag = NAN});
  EXPECT_EQ(copy.get<Rigidbody>()->mass(), 1.0f);
  EXPECT_EQ(copy.get<Rigidbody>()->angularDrag(), 0.05f);
  EXPECT_FALSE(copy.get<Rigidbody>()->isKinematic());
  EXPECT_EQ(capture.lines().size(), 2u);
  copy.get<Rigidbody>()->setVelocity({1, 0, 0});
  steps(2);  // dynamic now: it moves, the template does not
  EXPECT_GT(copy.transform().position().x, 0.0f);
  EXPECT_EQ(original->transform().position().x, 0.0f);
}

TEST_F(PhysicsBodies, BadSettingsAreLoggedAndReplacedByDefaults) {
  GameObject* g = nullptr;
  load([&](Scene& s) { g = &s.create("thing"); });
  log::LogCapture capture;
  Rigidbody& body = g->add<Rigidbody>();
  body.setMass(-1.0f);
  body.setMass(NAN);
  // NaN needs a check of its own, since it fails every comparison and would slip past a plain test
  // for values below zero.
  EXPECT_EQ(body.mass(), 1.0f);
  body.setDrag(-3.0f);
  EXPECT_EQ(body.drag(), 0.0f);
  auto& box = g->add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1, -2, 1)});
  // One bad axis discards the whole size, not just that axis.
  EXPECT_EQ(box.size(), glm::vec3(1));
  auto& sphere = g->add<SphereCollider>(SphereCollider::Settings{.radius = 0.0f});
  EXPECT_EQ(sphere.radius(), 0.5f);
  auto& capsule = g->add<CapsuleCollider>(CapsuleCollider::Settings{.radius = 0.5f, .height = -1.0f});
  EXPECT_EQ(capsule.height(), 2.0f);
  // One line for each bad value: two masses, the drag, the box, the sphere and the capsule.
  EXPECT_EQ(static_cast<int>(capture.lines().size()), 6);
  steps(2);  // and the world copes
}

TEST_F(PhysicsBodies, CapsuleStandsOnItsEnds) {
  GameObject* hero = nullptr;
  load([&](Scene& s) {
    floor(s);
    hero = &s.create("hero");
    hero->transform().localPosition = {0, 3, 0};
    // Without this the capsule could tip over on its round end, and its height would no longer be
    // what the ray measures.
    hero->add<Rigidbody>().freezeRotation();
    hero->add<CapsuleCollider>(CapsuleCollider::Settings{
        .radius = 0.4f, .height = 1.8f, .center = {0, 0.9f, 0}});  // feet at the object's origin
  });
  steps(150);
  EXPECT_NEAR(hero->transform().position().y, 0.0f, 0.03f);
  // The height includes both round ends: 1.8 m around a centre at 0.9 reaches from the feet at 0
  // to 1.8.
  EXPECT_NEAR(world.raycast({0, 5, 0}, {0, -1, 0})->point.y, 1.8f, 1e-3f);
}

// Determinism: the same scene and inputs, run twice, end in the same place.
std::vector<glm::vec3> pileUp() {
  // Declared before the engine so that it is destroyed after it. Each call makes both anew, so no
  // state passes from one run to the next.
  PhysicsWorld world;
  Engine engine;
  engine.addService(world, ServicePhase::Simulation);
  std::vector<GameObject*> bodies;
  engine.registerScene("Pile", [&](Scene& s) {
    GameObject& f = s.create("floor");
    f.transform().localPosition = {0, -0.5f, 0};
    f.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(20, 1, 20)});
    for (int i = 0; i < 30; ++i) {
      GameObject& b = s.create("b");
      // The bodies start 1.1 m apart in height, which keeps these 1 m shapes from overlapping. The
      // small shifts in x and z, repeating every three and every five bodies, make the stack
      // topple and give many uneven contacts.
      b.transform().localPosition = {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i),
                                     0.2f * static_cast<float>(i % 5)};
      b.add<Rigidbody>();
      if (i % 2)
        b.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(1)});
      else
        b.add<SphereCollider>(SphereCollider::Settings{.radius = 0.5f});
      bodies.push_back(&b);
    }
  });
  engine.loadScene("Pile");
  // A hard sideways knock on one body in the column, so that the run also covers an outside push.
  bodies[3]->get<Rigidbody>()->addForce({50, 0, 0}, ForceMode::Impulse);
  for (int i = 0; i < 200; ++i) engine.frame(Time::fixedDeltaTime);
  std::vector<glm::vec3> out;
  // Copies the positions out, because the objects go away with the engine when the function
  // returns.
  for (GameObject* b : bodies) out.push_back(b->transform().position());
  return out;
}

TEST(PhysicsDeterminism, SameRunTwiceGivesTheSamePositions) {
  const std::vector<glm::vec3> first = pileUp();
  const std::vector<glm::vec3> second = pileUp();
  ASSERT_EQ(first.size(), second.size());
  // Exact equality on purpose: with a tolerance, small differences between runs would pass unseen.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "body " << i;
  EXPECT_NE(first[0], first[1]);  // they really moved apart
}

TEST(PhysicsNoWorld, CollidersAndBodiesWithoutAWorldLogOnceAndDoNothing) {
  Engine engine;
  GameObject* b = nullptr;
  log::LogCapture capture;
  engine.registerScene("Bare", [&](Scene& s) {
    for (int i = 0; i < 5; ++i) {
      b = &s.create("ball");
      b->add<Rigidbody>();
      b->add<SphereCollider>();
    }
  });
  engine.loadScene("Bare");
  for (int i = 0; i < 10; ++i) engine.frame(Time::fixedDeltaTime);
  // Five balls with two components each over ten frames still give a single warning.
  EXPECT_EQ(capture.count("no PhysicsWorld", log::Level::Warn), 1);
  EXPECT_FALSE(b->get<Rigidbody>()->inWorld());
  b->get<Rigidbody>()->addForce({1, 0, 0});
  b->get<SphereCollider>()->setTrigger(true);
  // With no world nothing moves the ball: neither gravity nor the push just given has any effect.
  EXPECT_EQ(b->transform().position(), glm::vec3(0));
}

TEST(PhysicsWorldLifetime, AWorldGoingFirstLeavesItsCollidersSafe) {
  Engine engine;
  // Held by a pointer so that the test can destroy the world while the engine and its scene live
  // on.
  auto world = std::make_unique<PhysicsWorld>();
  engine.addService(*world, ServicePhase::Simulation);
  GameObject* b = nullptr;
  engine.registerScene("S", [&](Scene& s) {
    b = &s.create("ball");
    b->add<Rigidbody>();
    b->add<SphereCollider>();
  });
  engine.loadScene("S");
  engine.frame(Time::fixedDeltaTime);
  // The service is taken out before the world is destroyed, so the engine does not step a world
  // that is gone.
  engine.removeService(*world);
  world.reset();
  // The collider has to know that its world has gone. If it still held on to it, switching the
  // object off below would reach into freed memory.
  EXPECT_FALSE(b->get<SphereCollider>()->inWorld());
  b->setActive(false);
  b->setActive(true);  // finds no world now
  // No check follows: getting through the switching and this frame without a crash is the result.
  engine.frame(Time::fixedDeltaTime);
}

}  // namespace
}  // namespace skytest
