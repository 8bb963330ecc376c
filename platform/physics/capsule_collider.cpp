#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics/bullet_parts.h"

namespace sky {

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& center) {
  setCenter(center);
  setRadius(radius);
  setHeight(height);
}

void CapsuleCollider::setRadius(float radius) {
  float next = radius;
  if (!(std::isfinite(radius) && radius > 0)) {
    log::warn("CapsuleCollider: radius {} is not positive; using 0.5", radius);
    next = 0.5f;
  }
  if (next == radius_) return;
  radius_ = next;
  settingsChanged();
}

void CapsuleCollider::setHeight(float height) {
  float next = height;
  if (!(std::isfinite(height) && height >= 0)) {
    log::warn("CapsuleCollider: height {} is negative; using 2", height);
    next = 2.0f;
  }
  if (next == height_) return;
  height_ = next;
  settingsChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& scale) const {
  const float radius = std::max(radius_ * std::max(scale.x, scale.z), 1e-4f);
  const float height = height_ * scale.y;
  return std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius));
}

}  // namespace sky
