/*
 * Checks a box's size and turns it into a Bullet shape, telling the base class after each change
 * so that a collider in a world is replaced there.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_parts.h"

namespace sky {

namespace physics {
std::unique_ptr<btCollisionShape> makeBox(const glm::vec3& halfExtents) {
  auto box = std::make_unique<btBoxShape>(toBt(halfExtents));
  const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
  // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards it stays at 0.04.
  box->setMargin(std::min(0.04f, 0.2f * smallest));
  return box;
}
}  // namespace physics

namespace {
bool goodSize(const glm::vec3& s) {
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x > 0 && s.y > 0 && s.z > 0;
}

glm::vec3 checkedSize(const glm::vec3& size) {
  if (goodSize(size)) return size;
  log::warn("BoxCollider: size ({}, {}, {}) is not positive; using 1", size.x, size.y, size.z);
  return glm::vec3(1.0f);
}
}  // namespace

BoxCollider::BoxCollider(Settings settings) { setSettings(settings); }

void BoxCollider::setSettings(const Settings& settings) {
  assignCommon(settings.center, settings.trigger);
  size_ = checkedSize(settings.size);
  settingsChanged();
}

void BoxCollider::setSize(const glm::vec3& size) {
  // Checked before the comparison, so a bad size on a box already at 1 causes no rebuild.
  const glm::vec3 next = checkedSize(size);
  if (next == size_) return;
  size_ = next;
  settingsChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& scale) const {
  // Bullet takes half sizes. The floor keeps a zero or negative scale from giving a flat or
  // inverted box.
  return physics::makeBox(glm::max(0.5f * size_ * scale, glm::vec3(1e-4f)));
}

}  // namespace sky
