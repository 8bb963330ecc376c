#pragma once
// Colliders: the shapes objects collide with. A collider moves with the nearest
// Rigidbody on its object or above it; without one it is static (the city).
// A trigger pushes nothing and reports what overlaps it instead.
//
// Colliders join the engine's PhysicsWorld while they are active. The object's
// world scale is read when the collider joins and whenever a setting changes;
// after re-parenting or rescaling an object call refresh().
//
// Trigger and collision moments go to every active component of the collider's
// object and, when the collider sits on a child of its body's object, to the
// body's object as well.
//
// Each kind of collider takes its settings in one Settings struct (its size,
// `center`, `trigger`). A copy (of a template object) takes the settings and
// joins the world on its own, with its own place in the contact order.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/fresh.h"

class btCollisionShape;

namespace sky {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  // Offset of the shape from the object's origin, in the object's own space.
  const glm::vec3& center() const { return center_; }
  void setCenter(const glm::vec3& center);

  // The body this collider moves with while both are in the world; null when static.
  Rigidbody* attachedRigidbody() const;
  bool inWorld() const { return state_->world != nullptr; }
  // Re-reads the object's scale and where it sits on its body.
  void refresh() { settingsChanged(); }

 protected:
  Collider() = default;
  void onEnable() override;
  void onDisable() override;

  // The settings every collider has, for a kind's own setSettings(); it calls
  // settingsChanged() once afterwards. A centre that is not finite is reported and replaced by 0.
  void assignCommon(const glm::vec3& center, bool trigger);

  // Rebuilds the shape in the world after a setting changed.
  void settingsChanged();
  // The shape centred on the origin, for the object's world scale (absolute values).
  virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;

 private:
  friend class PhysicsWorld;
  struct Parts;

  // What the collider holds while it is in the world; a copy starts afresh.
  struct State {
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    std::unique_ptr<Parts> parts;
    PhysicsWorld* world = nullptr;
    size_t worldIndex = 0;
    uint64_t id;              // fixes the order contacts are reported in
    uint32_t generation = 0;  // changes each time it leaves the world
  };

  Fresh<State> state_;
  glm::vec3 center_{0.0f};
  bool trigger_ = false;
};

}  // namespace sky
