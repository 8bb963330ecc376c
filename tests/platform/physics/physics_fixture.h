#pragma once
// A scene with a physics world, and a component that writes every trigger and
// collision moment it hears into a journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/static_box_set.h"

namespace skytest {

using namespace sky;  // the physics layer under test

using Journal = std::vector<std::string>;

class ContactProbe : public Component {
 public:
  explicit ContactProbe(Journal& journal) : journal_(&journal) {}

  std::vector<Collision> collisions;  // every collision moment, in order

 protected:
  void onTriggerEnter(Collider& other) override { note("trigger-enter", other); }
  void onTriggerStay(Collider& other) override { note("trigger-stay", other); }
  void onTriggerExit(Collider& other) override { note("trigger-exit", other); }
  void onCollisionEnter(const Collision& c) override { noteCollision("hit-enter", c); }
  void onCollisionStay(const Collision& c) override { noteCollision("hit-stay", c); }
  void onCollisionExit(const Collision& c) override { noteCollision("hit-exit", c); }

 private:
  void note(const char* moment, Collider& other) {
    journal_->push_back(gameObject().name + ":" + moment + ":" + other.gameObject().name);
  }
  void noteCollision(const char* moment, const Collision& c) {
    collisions.push_back(c);
    note(moment, *c.collider);
  }
  Journal* journal_;
};

struct PhysicsFixture : testing::Test {
  Journal journal;     // outlives the engine: teardown may still write to it
  PhysicsWorld world;  // outlives the engine, as in the game
  Engine engine;

  PhysicsFixture() { engine.addService(world, sky::ServicePhase::Simulation); }

  void load(SceneBuilder build) {
    engine.registerScene("Test", std::move(build));
    engine.loadScene("Test");
  }
  Scene& scene() { return *engine.scene(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.frame(Time::fixedDeltaTime);
  }
  // Steps until `done` holds (true) or `limit` steps passed (false).
  template <class Fn>
  bool stepUntil(Fn&& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      engine.frame(Time::fixedDeltaTime);
    }
    return done();
  }
  Journal take() {
    Journal j = std::move(journal);
    journal.clear();
    return j;
  }

  // A static floor box, its top face at y = 0.
  GameObject& floor(Scene& s, float size = 20.0f) {
    GameObject& f = s.create("floor");
    f.transform().localPosition = {0, -0.5f, 0};
    f.add<BoxCollider>(BoxCollider::Settings{.size = glm::vec3(size, 1, size)});
    return f;
  }
  GameObject& ball(Scene& s, const std::string& name, const glm::vec3& at, float radius = 0.5f) {
    GameObject& b = s.create(name);
    b.transform().localPosition = at;
    b.add<Rigidbody>();
    b.add<SphereCollider>(SphereCollider::Settings{.radius = radius});
    return b;
  }
};

}  // namespace skytest
