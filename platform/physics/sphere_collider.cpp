#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/bullet_parts.h"

namespace sky {

SphereCollider::SphereCollider(float radius, const glm::vec3& center) {
  setCenter(center);
  setRadius(radius);
}

void SphereCollider::setRadius(float radius) {
  float next = radius;
  if (!(std::isfinite(radius) && radius > 0)) {
    log::warn("SphereCollider: radius {} is not positive; using 0.5", radius);
    next = 0.5f;
  }
  if (next == radius_) return;
  radius_ = next;
  settingsChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& scale) const {
  const float largest = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(std::max(radius_ * largest, 1e-4f));
}

}  // namespace sky
