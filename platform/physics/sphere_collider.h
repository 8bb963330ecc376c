#pragma once
// A sphere collider. A scaled object scales the radius by its largest axis.

#include "platform/physics/collider.h"

namespace sky {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.0f));

  float radius() const { return radius_; }
  // A radius that is not positive is logged and replaced by 0.5.
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sky
