#pragma once
// Sunlight: shines along its object's forward, plus the ambient light that
// fills the shadows. With no light in the scene, surfaces show their own
// colour; with several, the brightest lights the scene.

#include <glm/glm.hpp>

#include "platform/render/drawable.h"

namespace sky {

class DirectionalLight : public Drawable {
 public:
  struct Settings {
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 0.8f;  // >= 0
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
  };

  DirectionalLight() = default;
  explicit DirectionalLight(Settings settings);

  const Settings& settings() const { return settings_; }
  // A negative intensity is reported and replaced by the default.
  void setSettings(Settings settings);

 protected:
  void listWith(Renderer& renderer) override;

 private:
  Settings settings_;
};

}  // namespace sky
