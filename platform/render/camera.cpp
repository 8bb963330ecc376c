#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

namespace sky {

Camera::~Camera() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

void Camera::onEnable() {
  if (Renderer* r = engine().service<Renderer>()) r->add(*this);
}

void Camera::onDisable() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

glm::mat4 Camera::view() const {
  // The world is left-handed like every transform (right +X, up +Y, forward
  // +Z); GL's eye space looks down -Z, so the camera's forward axis is flipped.
  const Transform& t = transform();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projection(float aspect) const {
  const float fov = (fieldOfView >= 1.0f && fieldOfView <= 179.0f) ? fieldOfView : 60.0f;
  const float nearPlane = nearClip > 0.0f ? nearClip : 0.3f;
  const float farPlane = farClip > nearPlane ? farClip : nearPlane + 1000.0f;
  return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world, int width, int height) const {
  const glm::vec4 viewPoint = view() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projection(float(width) / float(height)) * viewPoint;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height), -viewPoint.z};
}

}  // namespace sky
