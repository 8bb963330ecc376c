#pragma once
// A sphere collider. A scaled object scales the radius by its largest axis.

#include "platform/physics/collider.h"

namespace sky {

class SphereCollider : public Collider {
 public:
  struct Settings {
    float radius = 0.5f;
    glm::vec3 center{0.0f};
    bool trigger = false;
  };

  SphereCollider() : SphereCollider(Settings{}) {}
  explicit SphereCollider(Settings settings);

  Settings settings() const { return {radius_, center(), isTrigger()}; }
  // All at once (one rebuild); a bad radius is logged and replaced by 0.5.
  void setSettings(const Settings& settings);

  float radius() const { return radius_; }
  // A radius that is not positive is logged and replaced by 0.5.
  void setRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sky
