/*
 * Links Bullet's objects to the engine's entries through their user pointers, computes where
 * shapes sit in the world, and lays out the world's hidden state. The filter uses the entry
 * lookups to judge overlaps, while pairs carry ids that give contacts an order independent of
 * memory addresses.
 */
#pragma once
// Inside the physics layer only: what the world's own files share.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace sky::physics {

inline const Entry* entryOf(const btCollisionObject* o) {
  return o ? static_cast<const Entry*>(o->getUserPointer()) : nullptr;
}
inline const Entry* entryOf(const btBroadphaseProxy* p) {
  return p ? entryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

// A body without solid colliders can still hold its placeholder shape in Bullet; this test keeps
// that shape from touching anything.
inline bool meetsNothing(const Entry& e) { return !e.collider && e.solids.empty(); }

// The object's world scale, as absolute values per axis.
inline glm::vec3 worldScale(const Transform& t) {
  // Column lengths drop the sign, so a mirrored scale of (-2, 1, 1) gives (2, 1, 1).
  const glm::mat4 m = t.localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

inline btTransform pose(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

// Where a collider's shape sits in the world for its object's pose.
inline btTransform shapePose(const Collider& c, const glm::vec3& position, const glm::quat& rotation) {
  if (c.center() == glm::vec3(0.0f)) return pose(position, rotation);
  // The centre is scaled first, then rotated: centre (0, 1, 0) with scale (1, 2, 1) and a quarter
  // turn about z lands at (-2, 0, 0) from the object.
  return pose(position + rotation * (c.center() * worldScale(c.gameObject().transform())), rotation);
}

}  // namespace sky::physics

namespace sky {

struct PhysicsWorld::Pair {
  uint64_t idA = 0, idB = 0;  // idA < idB
  bool trigger = false;
  bool announced = false;  // its entered moment went out
  Collider* a = nullptr;
  Collider* b = nullptr;
  uint32_t generationA = 0, generationB = 0;
  float depth = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};    // toward a
  glm::vec3 velocity{0.0f};  // b's minus a's

  bool sameAs(const Pair& o) const { return idA == o.idA && idB == o.idB && trigger == o.trigger; }
  // Uses the same three fields as sameAs, so pairs that tie in this order are exactly the matching
  // ones.
  friend bool before(const Pair& x, const Pair& y) {
    if (x.idA != y.idA) return x.idA < y.idA;
    if (x.idB != y.idB) return x.idB < y.idB;
    return x.trigger < y.trigger;
  }
};

struct PhysicsWorld::Event {
  Pair pair;
  Moment moment;
};

struct PhysicsWorld::Impl {
  struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    const std::array<uint32_t, kLayerCount>* matrix = nullptr;
  };

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // Holds pointers to the four members above, so they must be declared before it and be destroyed
  // after it.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  Filter filter;
};

}  // namespace sky
