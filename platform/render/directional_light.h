#pragma once
// Sunlight: shines along its object's forward, plus the ambient light that
// fills the shadows. With no light in the scene, surfaces show their own
// colour; with several, the brightest lights the scene and alone casts
// shadows (while the renderer's quality has them on).
//
// The colours are sRGB colours like a material's; the intensity scales the
// sun's light. Where the renderer adds light in linear space, a white surface
// in shade shows the ambient colour, and one facing an intensity-1 white sun
// shows white.

#include <glm/glm.hpp>

#include "platform/render/drawable.h"

namespace sky {

class DirectionalLight : public Drawable {
 public:
  struct Settings {
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 0.8f;  // >= 0
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    bool castsShadows = true;
    // How much of this light a shadow takes away, 0..1: shade keeps the
    // ambient and the rest of the sun, so it is never black.
    float shadowStrength = 0.85f;
    // How far from the camera shadows are drawn, in metres (> 0); they fade
    // out over the last fifth of it.
    float shadowDistance = 90.0f;
  };

  DirectionalLight() = default;
  explicit DirectionalLight(Settings settings);

  const Settings& settings() const { return settings_; }
  // A negative intensity, a shadow strength outside 0..1 or a shadow distance
  // that is not positive is reported and replaced by the default.
  void setSettings(Settings settings);

 protected:
  void listWith(Renderer& renderer) override;

 private:
  Settings settings_;
};

}  // namespace sky
