#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_world.h"

namespace sky {

namespace {
uint64_t nextColliderId() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

Collider::Collider() : parts_(std::make_unique<Parts>()), id_(nextColliderId()) {}

Collider::Collider(const Collider& other)
    : Component(other),
      parts_(std::make_unique<Parts>()),
      id_(nextColliderId()),
      center_(other.center_),
      trigger_(other.trigger_) {}

Collider::~Collider() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  settingsChanged();
}

void Collider::setCenter(const glm::vec3& center) {
  if (center_ == center) return;
  center_ = center;
  settingsChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? parts_->body : nullptr; }

void Collider::settingsChanged() {
  if (world_) world_->replaceCollider(*this);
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
  if (world_) world_->removeCollider(*this);
}

}  // namespace sky
