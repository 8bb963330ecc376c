#pragma once
// A point of view. Of the cameras that are active and switched on, the one
// with the highest depth draws the frame (a cut-scene camera takes over by
// being switched on with a higher depth). It looks along its object's forward
// (+Z) with its up (+Y).

#include <glm/glm.hpp>

#include "platform/render/drawable.h"

namespace sky {

class Camera : public Drawable {
 public:
  struct Settings {
    float fieldOfView = 60.0f;  // vertical, degrees, 1..179
    float nearClip = 0.3f;      // > 0
    float farClip = 1000.0f;    // beyond nearClip
    glm::vec4 clearColour{0.55f, 0.7f, 0.85f, 1.0f};
    int depth = 0;
  };

  Camera() = default;
  explicit Camera(Settings settings);

  const Settings& settings() const { return settings_; }
  // A field of view outside 1..179, a near clip that is not positive or a far
  // clip not beyond the near one is reported and replaced by the default.
  void setSettings(Settings settings);

  glm::mat4 view() const;
  glm::mat4 projection(float aspect) const;
  // Where a world point shows on a width x height picture, in pixels from the
  // top left, and its distance in front of the camera (negative: behind).
  glm::vec3 worldToScreen(const glm::vec3& world, int width, int height) const;

 protected:
  void listWith(Renderer& renderer) override;

 private:
  Settings settings_;
};

}  // namespace sky
