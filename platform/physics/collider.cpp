/*
 * Holds what all collider shapes share and ties them to the physics world: enabling adds the
 * collider, disabling or destroying removes it, and a changed setting replaces it. Outside a
 * world, changes are only stored.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_world.h"
#include "platform/type_name.h"

namespace sky {

namespace {
// Counts up from 1, so no two colliders share an id during a run.
uint64_t nextColliderId() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

Collider::State::State() : parts(std::make_unique<Parts>()), id(nextColliderId()) {}
Collider::State::~State() = default;

Collider::~Collider() {
  if (state_->world) state_->world->removeCollider(*this);
}

void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  settingsChanged();
}

void Collider::setCenter(const glm::vec3& center) {
  if (center_ == center) return;
  assignCommon(center, trigger_);
  settingsChanged();
}

// Does not call settingsChanged(), so a shape can store all its values first and be rebuilt once.
void Collider::assignCommon(const glm::vec3& center, bool trigger) {
  center_ = center;
  // One bad component resets the whole centre.
  if (!(std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z))) {
    log::warn("{}: centre is not a number; using 0", typeName(typeid(*this)));
    center_ = glm::vec3(0.0f);
  }
  trigger_ = trigger;
}

// Null outside a world, whatever the parts still hold.
Rigidbody* Collider::attachedRigidbody() const { return state_->world ? state_->parts->body : nullptr; }

void Collider::settingsChanged() {
  if (state_->world) state_->world->replaceCollider(*this);
}

void Collider::onEnable() {
  PhysicsWorld* world = engine().service<PhysicsWorld>();
  if (!world) {
    PhysicsWorld::reportNoWorld(*this);
    return;
  }
  world->addCollider(*this);
}

void Collider::onDisable() {
  if (state_->world) state_->world->removeCollider(*this);
}

}  // namespace sky
