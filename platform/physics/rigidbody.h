#pragma once
// A rigid body: gives its object (and the colliders on it and below it) mass,
// velocity and a response to forces and contacts. Dynamic bodies write their
// pose into the transform after each physics step; setting the transform
// directly moves (teleports) the body at the next step. A kinematic body is
// moved only by code and pushes dynamic bodies out of its way.
//
// The body's origin is its object's origin, which also serves as the centre of mass.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"

namespace sky {

class Collider;
class PhysicsWorld;

enum class ForceMode {
  Force,           // continuous force (newtons) for the next physics step
  Acceleration,    // continuous acceleration for the next step, whatever the mass
  Impulse,         // instant push (newton seconds)
  VelocityChange,  // instant change of velocity, whatever the mass
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  Rigidbody(const Rigidbody& other);  // settings only; the copy starts at rest
  ~Rigidbody() override;

  // Kilograms; a mass that is not positive and finite is logged and ignored.
  float mass() const { return mass_; }
  void setMass(float kg);
  // Each step velocity shrinks by 1 / (1 + drag * step length); 0 keeps it.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  // Locks movement along / rotation about world axes.
  void freezePosition(bool x, bool y, bool z);
  void freezeRotation(bool x, bool y, bool z);
  void freezeRotation(bool all = true) { freezeRotation(all, all, all); }
  const glm::bvec3& frozenPosition() const { return frozenPosition_; }
  const glm::bvec3& frozenRotation() const { return frozenRotation_; }
  // Sweeps fast, small bodies (shots) so they cannot pass through thin walls.
  bool continuous() const { return continuous_; }
  void setContinuous(bool on);

  // World velocities. A kinematic body reports how fast code moved it in the last step.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second about each world axis
  void setAngularVelocity(const glm::vec3& velocity);

  // Ignored by kinematic bodies.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // Moves the body to a world pose at the next step: a kinematic body travels
  // there (with the velocity that takes), a dynamic one is placed there.
  void movePosition(const glm::vec3& worldPosition);
  void moveRotation(const glm::quat& worldRotation);

  // The body's pose in the simulation (the transform's after each step).
  glm::vec3 position() const;
  glm::quat rotation() const;

  // A body at rest for a while sleeps until something touches or pushes it.
  bool isSleeping() const;
  void wakeUp();
  bool inWorld() const { return world_ != nullptr; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;
  struct Parts;

  void applyDamping();
  void applyFactors();
  void rebuild();

  std::unique_ptr<Parts> parts_;
  PhysicsWorld* world_ = nullptr;
  size_t worldIndex_ = 0;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool continuous_ = false;
  glm::bvec3 frozenPosition_{false};
  glm::bvec3 frozenRotation_{false};
};

}  // namespace sky
