#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_world.h"
#include "platform/time.h"

namespace sky {

using physics::toBt;
using physics::toGlm;

Rigidbody::Parts::Parts()
    : placeholder(std::make_unique<btSphereShape>(0.1f)),
      compound(std::make_unique<btCompoundShape>(true)),
      body(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
          1.0f, nullptr, placeholder.get(), btVector3(0.004f, 0.004f, 0.004f)))) {
  body->setUserPointer(&entry);
  body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

Rigidbody::Rigidbody() : parts_(std::make_unique<Parts>()) {
  parts_->entry.body = this;
  applyDamping();
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      parts_(std::make_unique<Parts>()),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      continuous_(other.continuous_),
      frozenPosition_(other.frozenPosition_),
      frozenRotation_(other.frozenRotation_) {
  parts_->entry.body = this;
  applyDamping();
  applyFactors();
}

Rigidbody::~Rigidbody() {
  if (world_) world_->removeBody(*this);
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
  if (world_) world_->removeBody(*this);
}

void Rigidbody::rebuild() {
  if (world_) world_->rebuildBody(*this);
}

void Rigidbody::setMass(float kg) {
  if (!(std::isfinite(kg) && kg > 0)) {
    log::warn("Rigidbody on '{}': mass {} is not positive; keeping {}", gameObject().name, kg, mass_);
    return;
  }
  if (kg == mass_) return;
  mass_ = kg;
  rebuild();
}

namespace {
// Bullet keeps (1 - damping)^dt of the velocity each step; ours keeps 1 / (1 + drag * dt).
float bulletDamping(float drag) {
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
  parts_->body->setDamping(bulletDamping(drag_), bulletDamping(angularDrag_));
}

void Rigidbody::applyFactors() {
  btRigidBody& b = *parts_->body;
  b.setLinearFactor(
      btVector3(frozenPosition_.x ? 0 : 1, frozenPosition_.y ? 0 : 1, frozenPosition_.z ? 0 : 1));
  b.setAngularFactor(
      btVector3(frozenRotation_.x ? 0 : 1, frozenRotation_.y ? 0 : 1, frozenRotation_.z ? 0 : 1));
}

void Rigidbody::setDrag(float drag) {
  drag_ = cleanDrag(drag, "drag", *this);
  applyDamping();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = cleanDrag(drag, "angular drag", *this);
  applyDamping();
}

void Rigidbody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  rebuild();
}

void Rigidbody::setKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  rebuild();
}

void Rigidbody::freezePosition(bool x, bool y, bool z) {
  frozenPosition_ = glm::bvec3(x, y, z);
  applyFactors();
  // A frozen axis keeps no speed.
  btRigidBody& b = *parts_->body;
  b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
}

void Rigidbody::freezeRotation(bool x, bool y, bool z) {
  frozenRotation_ = glm::bvec3(x, y, z);
  applyFactors();
  btRigidBody& b = *parts_->body;
  b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
}

void Rigidbody::setContinuous(bool on) {
  if (continuous_ == on) return;
  continuous_ = on;
  rebuild();
}

glm::vec3 Rigidbody::velocity() const { return toGlm(parts_->body->getLinearVelocity()); }

void Rigidbody::setVelocity(const glm::vec3& velocity) {
  if (kinematic_) return;
  btRigidBody& b = *parts_->body;
  b.setLinearVelocity(toBt(velocity) * b.getLinearFactor());
  b.activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const { return toGlm(parts_->body->getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const glm::vec3& velocity) {
  if (kinematic_) return;
  btRigidBody& b = *parts_->body;
  b.setAngularVelocity(toBt(velocity) * b.getAngularFactor());
  b.activate(true);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody& b = *parts_->body;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor());
      break;
  }
  b.activate(true);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (kinematic_) return;
  btRigidBody& b = *parts_->body;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: {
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

void Rigidbody::movePosition(const glm::vec3& worldPosition) {
  parts_->movePosition = worldPosition;
  parts_->hasMovePosition = true;
}

void Rigidbody::moveRotation(const glm::quat& worldRotation) {
  parts_->moveRotation = glm::normalize(worldRotation);
  parts_->hasMoveRotation = true;
}

glm::vec3 Rigidbody::position() const { return toGlm(parts_->body->getWorldTransform().getOrigin()); }

glm::quat Rigidbody::rotation() const { return toGlm(parts_->body->getWorldTransform().getRotation()); }

bool Rigidbody::isSleeping() const { return parts_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
  if (!kinematic_) parts_->body->activate(true);
}

}  // namespace sky
