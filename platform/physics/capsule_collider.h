#pragma once
// An upright capsule (along the object's y axis), as for the hero's body.
// `height` is the full height, caps included; a height below two radii makes a sphere.

#include "platform/physics/collider.h"

namespace sky {

class CapsuleCollider : public Collider {
 public:
  struct Settings {
    float radius = 0.5f;
    float height = 2.0f;  // full height, caps included
    glm::vec3 center{0.0f};
    bool trigger = false;
  };

  CapsuleCollider() : CapsuleCollider(Settings{}) {}
  explicit CapsuleCollider(Settings settings);

  Settings settings() const { return {radius_, height_, center(), isTrigger()}; }
  // All at once (one rebuild); bad values are logged and replaced as below.
  void setSettings(const Settings& settings);

  float radius() const { return radius_; }
  float height() const { return height_; }
  // A radius that is not positive is logged and replaced by 0.5; a negative or
  // non-finite height by 2.
  void setRadius(float radius);
  void setHeight(float height);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

}  // namespace sky
