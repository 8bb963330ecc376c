/*
 * Keeps a component's settings and its Bullet body together. The Bullet body exists from
 * construction, so velocities and settings can be written before the component joins a world. Drag
 * and frozen axes go straight to that body, while changes to mass, gravity use, kinematic or
 * continuous mode ask the world for a rebuild, which is skipped when there is no world. Move
 * requests are only stored until the world's next step takes them.
 */
#include "platform/physics/rigidbody.h"

#include <cmath>
#include <tuple>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_world.h"
#include "platform/time.h"

namespace sky {

using physics::toBt;
using physics::toGlm;

// Bullet needs a shape and inertia before any collider is known, so a small sphere stands in. Its
// inertia follows 2/5 * m * r * r: 0.4 * 1 * 0.1 * 0.1 = 0.004.
Rigidbody::Parts::Parts()
    : placeholder(std::make_unique<btSphereShape>(0.1f)),
      compound(std::make_unique<btCompoundShape>(true)),
      body(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
          1.0f, nullptr, placeholder.get(), btVector3(0.004f, 0.004f, 0.004f)))) {
  body->setUserPointer(&entry);
  // Without this flag Bullet would apply the world's gravity to the body, even where useGravity is
  // off.
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

Rigidbody::State::State() : parts(std::make_unique<Parts>()) {}
Rigidbody::State::~State() = default;

Rigidbody::Rigidbody(Settings settings) { setSettings(settings); }

Rigidbody::~Rigidbody() {
  // The world clears this pointer when it is destroyed first, so either side may go first.
  if (state_->world) state_->world->removeBody(*this);
}

void Rigidbody::onEnable() {
  PhysicsWorld* world = engine().service<PhysicsWorld>();
  if (!world) {
    PhysicsWorld::reportNoWorld(*this);
    return;
  }
  world->addBody(*this);
}

void Rigidbody::onDisable() {
  if (state_->world) state_->world->removeBody(*this);
}

void Rigidbody::rebuild() {
  if (state_->world) state_->world->rebuildBody(*this);
}

void Rigidbody::setMass(float kg) {
  if (!(std::isfinite(kg) && kg > 0)) {
    log::warn("Rigidbody on '{}': mass {} is not positive; keeping {}", gameObject().name, kg,
              settings_.mass);
    return;
  }
  if (kg == settings_.mass) return;
  settings_.mass = kg;
  rebuild();
}

namespace {
// Bullet keeps (1 - damping)^dt of the velocity each step; ours keeps 1 / (1 + drag * dt).
float bulletDamping(float drag) {
  // Solving (1 - damping)^dt = 1 / (1 + drag * dt) gives 1 - damping = (1 + drag * dt)^(-1 / dt).
  // With drag 1 and dt 0.02 that is 1.02^-50, about 0.372, so damping is about 0.628 and each step
  // keeps 1 / 1.02 of the speed. Zero drag gives zero damping.
  const double dt = Time::fixedDeltaTime;
  const double kept = std::pow(1.0 + drag * dt, -1.0 / dt);
  return static_cast<float>(1.0 - kept);
}
float cleanDrag(float drag, const char* what, const Rigidbody& body) {
  if (std::isfinite(drag) && drag >= 0) return drag;
  log::warn("Rigidbody on '{}': {} {} is negative; using 0", body.gameObject().name, what, drag);
  return 0.0f;
}
}  // namespace

void Rigidbody::applyDamping() {
  state_->parts->body->setDamping(bulletDamping(settings_.drag), bulletDamping(settings_.angularDrag));
}

// A factor of 0 cancels forces and impulses on that axis but leaves existing speed alone, so
// callers that freeze an axis also multiply the velocity by the factor.
void Rigidbody::applyFactors() {
  btRigidBody& b = *state_->parts->body;
  b.setLinearFactor(btVector3(settings_.frozenPosition.x ? 0 : 1, settings_.frozenPosition.y ? 0 : 1,
                              settings_.frozenPosition.z ? 0 : 1));
  b.setAngularFactor(btVector3(settings_.frozenRotation.x ? 0 : 1, settings_.frozenRotation.y ? 0 : 1,
                               settings_.frozenRotation.z ? 0 : 1));
}

void Rigidbody::setSettings(Settings settings) {
  const Settings defaults;
  if (!(std::isfinite(settings.mass) && settings.mass > 0)) {
    log::warn("Rigidbody: mass {} is not positive; using {}", settings.mass, defaults.mass);
    settings.mass = defaults.mass;
  }
  for (auto [value, fallback, what] :
       {std::tuple{&settings.drag, defaults.drag, "drag"},
        std::tuple{&settings.angularDrag, defaults.angularDrag, "angular drag"}})
    if (!(std::isfinite(*value) && *value >= 0)) {
      log::warn("Rigidbody: {} {} is negative; using {}", what, *value, fallback);
      *value = fallback;
    }
  // Stored before the calls below, because they read settings_ rather than the argument.
  settings_ = settings;
  applyDamping();
  applyFactors();
  btRigidBody& b = *state_->parts->body;
  b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
  b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
  rebuild();
}

void Rigidbody::setDrag(float drag) {
  settings_.drag = cleanDrag(drag, "drag", *this);
  applyDamping();
}

void Rigidbody::setAngularDrag(float drag) {
  settings_.angularDrag = cleanDrag(drag, "angular drag", *this);
  applyDamping();
}

void Rigidbody::setUseGravity(bool on) {
  if (settings_.useGravity == on) return;
  settings_.useGravity = on;
  rebuild();
}

void Rigidbody::setKinematic(bool on) {
  if (settings_.isKinematic == on) return;
  settings_.isKinematic = on;
  rebuild();
}

void Rigidbody::freezePosition(bool x, bool y, bool z) {
  settings_.frozenPosition = glm::bvec3(x, y, z);
  applyFactors();
  // A frozen axis keeps no speed.
  btRigidBody& b = *state_->parts->body;
  b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
}

void Rigidbody::freezeRotation(bool x, bool y, bool z) {
  settings_.frozenRotation = glm::bvec3(x, y, z);
  applyFactors();
  btRigidBody& b = *state_->parts->body;
  b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

void Rigidbody::setContinuous(bool on) {
  if (settings_.continuous == on) return;
  settings_.continuous = on;
  rebuild();
}

glm::vec3 Rigidbody::velocity() const { return toGlm(state_->parts->body->getLinearVelocity()); }

void Rigidbody::setVelocity(const glm::vec3& velocity) {
  // A kinematic body gets its velocity from the poses it is moved to, so a value set here is
  // ignored.
  if (settings_.isKinematic) return;
  btRigidBody& b = *state_->parts->body;
  b.setLinearVelocity(toBt(velocity) * b.getLinearFactor());
  b.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return toGlm(state_->parts->body->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
  if (settings_.isKinematic) return;
  btRigidBody& b = *state_->parts->body;
  b.setAngularVelocity(toBt(velocity) * b.getAngularFactor());
  b.activate(true);
}

// Force and Acceleration act over the next step, the other modes at once. For a value of 10, mass
// 2 and a step of 0.02 s, the speed gained before damping is 0.1, 0.2, 5 and 10 in the order of
// the cases.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  if (settings_.isKinematic) return;
  btRigidBody& b = *state_->parts->body;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * settings_.mass); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
      break;
  }
  b.activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (settings_.isKinematic) return;
  btRigidBody& b = *state_->parts->body;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: {
      // Local inertia is given per body axis, so the torque is turned into body space, scaled
      // there and turned back. Bullet's division by inertia then cancels the scaling, leaving the
      // requested angular acceleration.
      const btMatrix3x3& r = b.getWorldTransform().getBasis();
      b.applyTorque(r * (b.getLocalInertia() * (r.transpose() * t)));
      break;
    }
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
      break;
  }
  b.activate(true);
}

// Nothing moves until the next step, and the last request before it wins. A kinematic body then
// travels there with speed, while a dynamic one jumps and keeps its velocity.
void Rigidbody::movePosition(const glm::vec3& worldPosition) {
  state_->parts->movePosition = worldPosition;
  state_->parts->hasMovePosition = true;
}

void Rigidbody::moveRotation(const glm::quat& worldRotation) {
  // glm turns a zero quaternion into the identity here, so the stored rotation has unit length for
  // finite input.
  state_->parts->moveRotation = glm::normalize(worldRotation);
  state_->parts->hasMoveRotation = true;
}

// Reads the simulation's pose, so a transform just set by code shows up here only after the next
// step or syncTransforms().
glm::vec3 Rigidbody::position() const { return toGlm(state_->parts->body->getWorldTransform().getOrigin()); }

glm::quat Rigidbody::rotation() const {
  return toGlm(state_->parts->body->getWorldTransform().getRotation());
}

// A body that merely wants to sleep does not count yet; Bullet puts whole islands of touching
// bodies to sleep together.
bool Rigidbody::isSleeping() const { return state_->parts->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
  if (!settings_.isKinematic) state_->parts->body->activate(true);
}

}  // namespace sky
