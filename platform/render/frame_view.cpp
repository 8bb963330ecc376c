#include "platform/render/frame_view.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/transform.h"

namespace sky {

Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  planes[0] = t[3] + t[0];
  planes[1] = t[3] - t[0];
  planes[2] = t[3] + t[1];
  planes[3] = t[3] - t[1];
  planes[4] = t[3] + t[2];
  planes[5] = t[3] - t[2];
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
}

FrameView FrameView::of(const Camera& camera, int width, int height) {
  const glm::mat4 view = camera.view();
  const float aspect = float(width) / float(height);
  const glm::mat4 viewProjection = camera.projection(aspect) * view;
  const Camera::Settings& s = camera.settings();
  // The camera's right and up in the world are the rows of the view; its
  // forward is the flipped third row (eye space looks down -Z).
  return {viewProjection,
          camera.transform().position(),
          {view[0][0], view[1][0], view[2][0]},
          {view[0][1], view[1][1], view[2][1]},
          {-view[0][2], -view[1][2], -view[2][2]},
          std::tan(glm::radians(s.fieldOfView) * 0.5f),
          aspect,
          s.nearClip,
          s.farClip,
          Frustum(viewProjection)};
}

}  // namespace sky
