#pragma once
// A point of view. Of the cameras that are active and switched on, the one
// with the highest depth draws the frame (a cut-scene camera takes over by
// being switched on with a higher depth). It looks along its object's forward
// (+Z) with its up (+Y).

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/render/render_registration.h"

namespace sky {

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other)
      : Component(other),
        fieldOfView(other.fieldOfView),
        nearClip(other.nearClip),
        farClip(other.farClip),
        clearColour(other.clearColour),
        depth(other.depth) {}
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  glm::vec4 clearColour{0.55f, 0.7f, 0.85f, 1.0f};
  int depth = 0;

  glm::mat4 view() const;
  // Out-of-range settings (a field of view outside 1..179, far not beyond near)
  // are drawn with safe values instead.
  glm::mat4 projection(float aspect) const;
  // Where a world point shows on a width x height picture, in pixels from the
  // top left, and its distance in front of the camera (negative: behind).
  glm::vec3 worldToScreen(const glm::vec3& world, int width, int height) const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class RenderList;
  RenderRegistration registration_;
};

}  // namespace sky
