#pragma once
// What the drawing camera sees this frame, as the passes need it: the
// combined view and projection, the eye, the camera's right, up and forward in
// the world (for billboards and for fitting the sun's shadow box), the shape
// of its view, and the six planes of the view (for skipping what is wholly
// outside it). Internal to platform/render.

#include <glm/glm.hpp>

namespace sky {

class Camera;

struct Frustum {
  glm::vec4 planes[6];  // pointing inwards (x, y, z: normal, w: offset)

  explicit Frustum(const glm::mat4& viewProjection);
  bool touchesSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

struct FrameView {
  glm::mat4 viewProjection;
  glm::vec3 eye;
  glm::vec3 right;
  glm::vec3 up;
  glm::vec3 forward;
  float tanHalfFieldOfView;  // vertical
  float aspect;              // width over height
  float nearClip;
  float farClip;
  Frustum frustum;

  // The view of `camera` on a width x height picture.
  static FrameView of(const Camera& camera, int width, int height);
};

}  // namespace sky
