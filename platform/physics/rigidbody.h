#pragma once
// A rigid body: gives its object (and the colliders on it and below it) mass,
// velocity and a response to forces and contacts. Dynamic bodies write their
// pose into the transform after each physics step; setting the transform
// directly moves (teleports) the body at the next step. A kinematic body is
// moved only by code and pushes dynamic bodies out of its way.
//
// The body's origin is its object's origin, which also serves as the centre of mass.
//
// Settings come in one struct (add<Rigidbody>({.mass = 3})); a copy of a
// template object takes them and starts at rest, outside the world until its
// object is active.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/component.h"
#include "platform/fresh.h"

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
  struct Settings {
    float mass = 1.0f;          // kilograms
    float drag = 0.0f;          // each step velocity shrinks by 1 / (1 + drag * step length)
    float angularDrag = 0.05f;  // the same for spin
    bool useGravity = true;
    bool isKinematic = false;          // moved only by code
    bool continuous = false;           // swept, for fast small bodies
    glm::bvec3 frozenPosition{false};  // no movement along these world axes
    glm::bvec3 frozenRotation{false};  // no rotation about these world axes
  };

  Rigidbody() : Rigidbody(Settings{}) {}
  explicit Rigidbody(Settings settings);
  ~Rigidbody() override;

  const Settings& settings() const { return settings_; }
  // All at once (one rebuild). A mass that is not positive and finite, or a
  // negative drag, is logged and replaced by the default.
  void setSettings(Settings settings);

  // Kilograms; a mass that is not positive and finite is logged and ignored.
  float mass() const { return settings_.mass; }
  void setMass(float kg);
  // Each step velocity shrinks by 1 / (1 + drag * step length); 0 keeps it.
  float drag() const { return settings_.drag; }
  void setDrag(float drag);
  float angularDrag() const { return settings_.angularDrag; }
  void setAngularDrag(float drag);
  bool useGravity() const { return settings_.useGravity; }
  void setUseGravity(bool on);
  bool isKinematic() const { return settings_.isKinematic; }
  void setKinematic(bool on);
  // Locks movement along / rotation about world axes.
  void freezePosition(bool x, bool y, bool z);
  void freezeRotation(bool x, bool y, bool z);
  void freezeRotation(bool all = true) { freezeRotation(all, all, all); }
  const glm::bvec3& frozenPosition() const { return settings_.frozenPosition; }
  const glm::bvec3& frozenRotation() const { return settings_.frozenRotation; }
  // Sweeps fast, small bodies (shots) so they cannot pass through thin walls.
  bool continuous() const { return settings_.continuous; }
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
  bool inWorld() const { return state_->world != nullptr; }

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

  // What the body holds while it is in the world; a copy starts afresh.
  struct State {
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    std::unique_ptr<Parts> parts;
    PhysicsWorld* world = nullptr;
    size_t worldIndex = 0;
  };

  Settings settings_;
  Fresh<State> state_;
};

}  // namespace sky
