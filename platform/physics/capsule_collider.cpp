/*
 * Checks a capsule's radius and height and turns them into a Bullet shape, telling the base class
 * after each change so that a collider in a world is replaced there.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/bullet_parts.h"

namespace sky {

namespace {
float checkedRadius(float radius) {
  if (std::isfinite(radius) && radius > 0) return radius;
  log::warn("CapsuleCollider: radius {} is not positive; using 0.5", radius);
  return 0.5f;
}
float checkedHeight(float height) {
  // Zero is allowed here, unlike for the radius: makeShape() then gives a sphere.
  if (std::isfinite(height) && height >= 0) return height;
  log::warn("CapsuleCollider: height {} is negative; using 2", height);
  return 2.0f;
}
}  // namespace

CapsuleCollider::CapsuleCollider(Settings settings) { setSettings(settings); }

void CapsuleCollider::setSettings(const Settings& settings) {
  assignCommon(settings.center, settings.trigger);
  radius_ = checkedRadius(settings.radius);
  height_ = checkedHeight(settings.height);
  settingsChanged();
}

void CapsuleCollider::setRadius(float radius) {
  const float next = checkedRadius(radius);
  if (next == radius_) return;
  radius_ = next;
  settingsChanged();
}

void CapsuleCollider::setHeight(float height) {
  const float next = checkedHeight(height);
  if (next == height_) return;
  height_ = next;
  settingsChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
  // The cross-section must stay round, so the larger of the x and z scales wins: 0.5 at scales 1
  // and 3 becomes 1.5.
  const float radius = std::max(radius_ * std::max(scale.x, scale.z), 1e-4f);
  const float height = height_ * scale.y;
  // Bullet's height leaves out the caps: height 2 with radius 0.5 passes 1.
  return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
}

}  // namespace sky
