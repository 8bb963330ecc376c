#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>

#include "tests/platform/physics/physics_fixture.h"

namespace skytest {
namespace {

using namespace sky;  // the physics layer under test

using PhysicsInertia = PhysicsFixture;

// A ramp tilted 20 degrees about z, a ball of radius 0.5 set on it at rest.
constexpr float kTilt = 20.0f;
constexpr float kRadius = 0.5f;
const glm::vec3 kRampSize{40, 1, 6};
const glm::vec3 kBallStart{0, 2.0f, 0};
constexpr int kSteps = 75;  // a second and a half

struct Motion {
  glm::vec3 position;
  glm::vec3 spin;
};

// The same ramp and ball in a Bullet world of its own, with nothing of ours between.
Motion plainBulletRoll() {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));

  btBoxShape rampShape(btVector3(kRampSize.x, kRampSize.y, kRampSize.z) * 0.5f);
  btRigidBody ramp(0, nullptr, &rampShape);
  ramp.setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), glm::radians(kTilt))));
  world.addRigidBody(&ramp);

  btSphereShape ballShape(kRadius);
  btVector3 inertia;
  ballShape.calculateLocalInertia(1, inertia);
  btRigidBody ball(1, nullptr, &ballShape, inertia);
  ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kBallStart.x, kBallStart.y, 0)));
  ball.setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(&ball);

  for (int i = 0; i < kSteps; ++i) world.stepSimulation(static_cast<btScalar>(Time::fixedDeltaTime), 0);
  const btVector3 p = ball.getWorldTransform().getOrigin(), w = ball.getAngularVelocity();
  world.removeRigidBody(&ball);
  world.removeRigidBody(&ramp);
  return {{p.x(), p.y(), p.z()}, {w.x(), w.y(), w.z()}};
}

TEST_F(PhysicsInertia, BallRollsDownARampAsPlainBulletRollsIt) {
  Rigidbody* ball = nullptr;
  load([&](Scene& s) {
    GameObject& ramp = s.create("ramp");
    ramp.transform().localRotation = glm::angleAxis(glm::radians(kTilt), glm::vec3(0, 0, 1));
    ramp.add<BoxCollider>(BoxCollider::Settings{.size = kRampSize});
    GameObject& b = s.create("ball");
    b.transform().localPosition = kBallStart;
    ball = &b.add<Rigidbody>(Rigidbody::Settings{.angularDrag = 0});
    b.add<SphereCollider>(SphereCollider::Settings{.radius = kRadius});
  });
  steps(kSteps);
  const Motion plain = plainBulletRoll();
  // Rolling down, the ball has gone a few metres and spins about z: with a
  // crate's inertia it would trail by about a sixth.
  ASSERT_LT(plain.position.x, -2.0f);
  EXPECT_NEAR(ball->position().x, plain.position.x, 0.02f);
  EXPECT_NEAR(ball->position().y, plain.position.y, 0.02f);
  EXPECT_NEAR(ball->angularVelocity().z, plain.spin.z, 0.05f);
}

// A twist of 1 N m s about an axis spins a body of 1 kg at 1 / I about it.
TEST_F(PhysicsInertia, EachShapeTurnsWithItsOwnInertia) {
  struct Case {
    const char* name;
    void (*build)(GameObject&);
    glm::vec3 axis;
    float inertia;
  };
  const Case cases[] = {
      {"ball",
       [](GameObject& o) { o.add<SphereCollider>(SphereCollider::Settings{.radius = 1}); },
       {1, 0, 0},
       0.4f},
      {"cube",
       [](GameObject& o) { o.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(2)}); },
       {1, 0, 0},
       8.0f / 12},
      // radius 0.5, 1 m of cylinder between the caps: 0.7854 m³ of it against 0.5236 m³ of ball
      {"capsule along",
       [](GameObject& o) { o.add<CapsuleCollider>(CapsuleCollider::Settings{.radius = 0.5f, .height = 2}); },
       {0, 1, 0},
       0.6f * 0.125f + 0.4f * 0.1f},
      {"capsule across",
       [](GameObject& o) { o.add<CapsuleCollider>(CapsuleCollider::Settings{.radius = 0.5f, .height = 2}); },
       {1, 0, 0},
       0.6f * (1.0f / 12 + 0.0625f) + 0.4f * (0.1f + 0.25f + 0.1875f)},
      // a ball off the origin: its own 0.4 r² plus the 1 m it sits out
      {"ball off centre",
       [](GameObject& o) {
         o.add<SphereCollider>(SphereCollider::Settings{.radius = 0.5f, .center = {0, 1, 0}});
       },
       {1, 0, 0},
       0.1f + 1.0f},
  };
  std::vector<Rigidbody*> bodies;
  load([&](Scene& s) {
    float x = 0;
    for (const Case& c : cases) {
      GameObject& o = s.create(c.name);
      o.transform().localPosition = {x += 10, 0, 0};
      bodies.push_back(&o.add<Rigidbody>(Rigidbody::Settings{.angularDrag = 0, .useGravity = false}));
      c.build(o);
    }
  });
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->addTorque(cases[i].axis, ForceMode::Impulse);
  for (size_t i = 0; i < bodies.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_NEAR(glm::dot(bodies[i]->angularVelocity(), cases[i].axis), 1.0f / cases[i].inertia,
                0.01f / cases[i].inertia);
  }
}

}  // namespace
}  // namespace skytest
