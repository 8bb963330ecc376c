#pragma once
// The physics of a run, on Bullet: one fixed step per engine physics step.
// Add it to the engine before loading scenes; colliders and bodies find it
// with engine().service<PhysicsWorld>() when they become active.
//
// A step: poses of moved transforms and kinematic bodies go to the simulation,
// it advances, dynamic bodies write their poses back, then the step's contacts
// are compared with the last step's and the moments are delivered: every
// entered pair, then every pair that stays, then every pair that left, each list
// in the order the colliders were made. Within a pair, the older collider's
// object hears first. A collider that leaves the world (switched off,
// destroyed) makes its partners hear "left" at once.
//
// Trigger moments need a body (dynamic or kinematic) on at least one side;
// collision moments need a dynamic body on at least one side. Colliders of one
// body never meet each other. For the layer matrix a body's colliders use the
// layer of the body's object; casts test each collider's own object's layer.
//
// Casts see the poses of the last step (or of syncTransforms()).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/raycast_hit.h"

class btCollisionObject;
class btManifoldPoint;

namespace sky {

class Collider;
class Component;
class Rigidbody;

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
inline constexpr float kMaxCastDistance = 100000.0f;

// The mask bit of one layer (0 for a layer outside 0..31).
constexpr uint32_t layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

enum class QueryTriggers { Ignore, Collide };

class PhysicsWorld final : public EngineService {
 public:
  struct Settings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  };

  PhysicsWorld();
  explicit PhysicsWorld(Settings settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One step of `dt` scaled seconds (the engine passes its fixed step).
  void physicsStep(Engine& engine, double dt) override;
  // Pushes moved transforms to the simulation now, so casts see them before the next step.
  void syncTransforms();

  glm::vec3 gravity() const { return settings_.gravity; }
  void setGravity(const glm::vec3& gravity);

  // The layer matrix; symmetric, every pair collides at first.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersCollide(int a, int b) const;

  // Nearest hit along a ray (`direction` need not be unit length).
  std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance = kMaxCastDistance, uint32_t layerMask = kAllLayers,
                                    QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Every hit along the ray, nearest first (one per collider, or per box of a box set).
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance = kMaxCastDistance, uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Nearest hit between two points.
  std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to,
                                     uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore) const;
  // A sphere swept along a ray; colliders it already overlaps at the start are not reported.
  std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                       float maxDistance = kMaxCastDistance, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;
  std::vector<RaycastHit> sphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                        float maxDistance = kMaxCastDistance, uint32_t layerMask = kAllLayers,
                                        QueryTriggers triggers = QueryTriggers::Ignore) const;
  // Colliders overlapping a sphere, in the order they were made.
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore) const;

  size_t bodyCount() const { return bodies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  uint64_t stepCount() const { return steps_; }
  // Counts every time a solid collider without a body joins, leaves or changes:
  // whatever is made from the static world (the navigation mesh) knows to look again.
  uint64_t staticChanges() const { return staticChanges_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;
  struct Pair;
  enum class Moment : uint8_t { Enter, Stay, Exit };

  // Membership, called by the components.
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void noteStaticChange(const Collider& c);
  void replaceCollider(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  void rebuildBody(Rigidbody& b);
  static void reportNoWorld(const Component& c);

  void place(Collider& c);
  void unplace(Collider& c, bool rebuildItsBody);
  Rigidbody* findBody(const Collider& c) const;
  void reattachBelow(GameObject& root);
  void readdObject(Collider& c);
  void readdAll();

  void pushPoses(bool stepping);
  void pullPoses();
  void gatherContacts();
  void addPair(Collider& c0, Collider& c1, bool trigger, const btManifoldPoint& point);
  bool hearsCollisions(const Collider& c) const;
  void wakePartners(const btCollisionObject* object, const Collider* only);
  void deliverMoments();
  void dropContacts(Collider& leaving);
  void deliver(const Pair& pair, Moment moment);
  void deliverTo(Collider& self, Collider& other, bool trigger, Moment moment, const Collision* collision);
  static void callMoment(Component& c, bool trigger, Moment moment, Collider& other,
                         const Collision* collision);

  Settings settings_;
  std::unique_ptr<Impl> impl_;
  std::array<uint32_t, kLayerCount> matrix_;
  bool matrixChanged_ = false;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::vector<Pair> contacts_;  // pairs touching after the last step, sorted by collider order
  std::vector<Pair> fresh_;     // scratch: this step's pairs
  struct Event;
  std::vector<Event> events_;  // scratch: this step's moments
  uint64_t steps_ = 0;
  uint64_t staticChanges_ = 0;
};

}  // namespace sky
