/*
 * Checks a camera's settings once, when they are set, so that the matrices can be built from them
 * later. view() takes the pose from the object's transform, projection() takes the lens from the
 * settings, and worldToScreen() chains the two and maps the result to pixels.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

namespace sky {

Camera::Camera(Settings settings) { setSettings(std::move(settings)); }

void Camera::setSettings(Settings s) {
  const Settings defaults;
  // The test is negated so that NaN, which fails every comparison, is replaced too.
  if (!(s.fieldOfView >= 1.0f && s.fieldOfView <= 179.0f)) {
    log::warn("Camera: field of view {} is outside 1..179 degrees, using {}", s.fieldOfView,
              defaults.fieldOfView);
    s.fieldOfView = defaults.fieldOfView;
  }
  if (!(s.nearClip > 0.0f)) {
    log::warn("Camera: near clip {} is not positive, using {}", s.nearClip, defaults.nearClip);
    s.nearClip = defaults.nearClip;
  }
  // Compared with the near clip already settled above. A near clip of 2000 with a far clip of 500
  // gives 3000; the plain default of 1000 would still fall short of it.
  if (!(s.farClip > s.nearClip)) {
    log::warn("Camera: far clip {} is not beyond the near clip {}, using {}", s.farClip, s.nearClip,
              s.nearClip + defaults.farClip);
    s.farClip = s.nearClip + defaults.farClip;
  }
  settings_ = std::move(s);
}

void Camera::listWith(Renderer& renderer) { renderer.add(*this); }

glm::mat4 Camera::view() const {
  // The world is left-handed like every transform (right +X, up +Y, forward
  // +Z); GL's eye space looks down -Z, so the camera's forward axis is flipped.
  const Transform& t = transform();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projection(float aspect) const {
  return glm::perspective(glm::radians(settings_.fieldOfView), aspect > 0.0f ? aspect : 1.0f,
                          settings_.nearClip, settings_.farClip);
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world, int width, int height) const {
  const glm::vec4 viewPoint = view() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projection(float(width) / float(height)) * viewPoint;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // NDC y points up while pixel rows count down, so y is flipped: NDC (0, 0) on 800 x 600 lands at
  // (400, 300).
  return {(ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height), -viewPoint.z};
}

}  // namespace sky
