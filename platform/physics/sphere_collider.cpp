/*
 * Supplies the sphere's shape from one radius: both setters pass it through checkedRadius before
 * storing it and calling settingsChanged, and makeShape applies the object's scale.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/bullet_parts.h"

namespace sky {

namespace {
float checkedRadius(float radius) {
  if (std::isfinite(radius) && radius > 0) return radius;
  log::warn("SphereCollider: radius {} is not positive; using 0.5", radius);
  return 0.5f;
}
}  // namespace

SphereCollider::SphereCollider(Settings settings) { setSettings(settings); }

void SphereCollider::setSettings(const Settings& settings) {
  assignCommon(settings.center, settings.trigger);
  radius_ = checkedRadius(settings.radius);
  settingsChanged();
}

void SphereCollider::setRadius(float radius) {
  const float next = checkedRadius(radius);
  // Compared after the check, so a bad radius on a sphere already at 0.5 logs but rebuilds
  // nothing.
  if (next == radius_) return;
  radius_ = next;
  settingsChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
  const float largest = std::max({scale.x, scale.y, scale.z});
  // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps a zero scale from making an empty
  // sphere.
  return std::make_unique<btSphereShape>(std::max(radius_ * largest, 1e-4f));
}

}  // namespace sky
