#pragma once
// A box collider: full size along each local axis.

#include "platform/physics/collider.h"

namespace sky {

class BoxCollider : public Collider {
 public:
  struct Settings {
    glm::vec3 size{1.0f};  // full size along each local axis
    glm::vec3 center{0.0f};
    bool trigger = false;
  };

  BoxCollider() : BoxCollider(Settings{}) {}
  explicit BoxCollider(Settings settings);

  Settings settings() const { return {size_, center(), isTrigger()}; }
  // All at once (one rebuild); a bad size is logged and replaced by 1.
  void setSettings(const Settings& settings);

  const glm::vec3& size() const { return size_; }
  // Sizes must be positive; a bad size is logged and replaced by 1.
  void setSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace sky
