#pragma once
// Local pose of an object relative to its parent, and its world pose.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sky {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  GameObject& gameObject() const { return *owner_; }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::vec3 position() const;
  glm::quat rotation() const;
  void setPosition(const glm::vec3& world);
  void setRotation(const glm::quat& world);
  // Copies another transform's world pose (as when the hero is placed at a start point).
  void setWorldPose(const Transform& other);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

 private:
  GameObject* owner_;
};

}  // namespace sky
