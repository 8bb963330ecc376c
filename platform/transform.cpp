/*
 * Converts between local and world poses by recursing up the parent chain on each call; nothing is
 * cached, so an ancestor's change shows at once.
 */
#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/game_object.h"

namespace sky {

glm::mat4 Transform::localMatrix() const {
  // Applies right to left: scale, rotation, then translation, so localPosition is unaffected by
  // the object's own scale.
  return glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
         glm::scale(glm::mat4(1.0f), localScale);
}

glm::mat4 Transform::localToWorld() const {
  const GameObject* parent = owner_->parent();
  return parent ? parent->transform().localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
  const GameObject* parent = owner_->parent();
  return parent ? glm::vec3(parent->transform().localToWorld() * glm::vec4(localPosition, 1.0f))
                : localPosition;
}

glm::quat Transform::rotation() const {
  const GameObject* parent = owner_->parent();
  return parent ? parent->transform().rotation() * localRotation : localRotation;
}

void Transform::setPosition(const glm::vec3& world) {
  const GameObject* parent = owner_->parent();
  // Needs an invertible parent matrix: no ancestor may have a zero scale component.
  localPosition =
      parent ? glm::vec3(glm::inverse(parent->transform().localToWorld()) * glm::vec4(world, 1.0f)) : world;
}

void Transform::setRotation(const glm::quat& world) {
  const GameObject* parent = owner_->parent();
  // Parent at 90 degrees, world 120 about the same axis: local becomes 30.
  localRotation = parent ? glm::inverse(parent->transform().rotation()) * world : world;
}

void Transform::setWorldPose(const Transform& other) {
  // localScale stays unchanged.
  setPosition(other.position());
  setRotation(other.rotation());
}

}  // namespace sky
