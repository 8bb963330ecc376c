#pragma once
// Inside the physics layer only: the Bullet side of colliders and bodies.
// Game code never includes this.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sky::physics {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// The user pointer of every Bullet object of ours.
struct Entry {
  Collider* collider = nullptr;   // the collider of an object of its own (static or trigger)
  Rigidbody* body = nullptr;      // the body it moves with (its compound, or a trigger following it)
  std::vector<Collider*> solids;  // a body's compound: the collider of each child shape, by index
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;  // moves with a dynamic (not kinematic) body

  // The collider a contact or hit on child shape `index` belongs to.
  Collider* colliderAt(int index) const {
    if (collider) return collider;
    if (solids.empty()) return nullptr;
    return index >= 0 && static_cast<size_t>(index) < solids.size() ? solids[static_cast<size_t>(index)]
                                                                    : solids[0];
  }
  bool hasBody() const { return body != nullptr; }
};

// The user index of a box set's compound: every child is a btBoxShape.
inline constexpr int kBoxSetShape = 1;

// A compound that owns its child shapes (Bullet's does not).
class OwningCompound : public btCompoundShape {
 public:
  explicit OwningCompound(int expectedChildren = 0) : btCompoundShape(true, expectedChildren) {}
  void own(std::unique_ptr<btCollisionShape> shape) { owned_.push_back(std::move(shape)); }

 private:
  std::vector<std::unique_ptr<btCollisionShape>> owned_;
};

// A box whose margin stays inside small boxes.
std::unique_ptr<btCollisionShape> makeBox(const glm::vec3& halfExtents);

// A valid layer: outside 0..31 reads as 0.
inline int cleanLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

}  // namespace sky::physics

namespace sky {

struct Collider::Parts {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // own object; null while a child shape of a body
  physics::Entry entry;
  Rigidbody* body = nullptr;  // the body holding the shape, or which this trigger follows
  int childIndex = -1;
  glm::vec3 lastPosition{0.0f};  // the object's pose as last pushed to the simulation
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool warnedLayer = false;
  uint64_t hearingCheckedAt = 0;  // the step `hears` was found for
  bool hears = false;             // a component on its object or its body's may hear collisions
};

struct Rigidbody::Parts {
  Parts();
  std::unique_ptr<btSphereShape> placeholder;  // the shape of a body without colliders (it meets nothing)
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  physics::Entry entry;             // solids: the compound's children
  std::vector<Collider*> triggers;  // triggers following this body
  glm::vec3 lastPosition{0.0f};
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 movePosition{0.0f};
  glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  bool writeBack = false;             // a kinematic body moved by movePosition/moveRotation this step
  btVector3 velocityBefore{0, 0, 0};  // at the start of the step, for impact speeds
  btVector3 spinBefore{0, 0, 0};
  bool inBullet = false;
};

}  // namespace sky
