#pragma once
// A box collider: full size along each local axis.

#include "platform/physics/collider.h"

namespace sky {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f));

  const glm::vec3& size() const { return size_; }
  // Sizes must be positive; a bad size is logged and replaced by 1.
  void setSize(const glm::vec3& size);

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace sky
