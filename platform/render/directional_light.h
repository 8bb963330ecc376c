#pragma once
// Sunlight: shines along its object's forward, plus the ambient light that
// fills the shadows. With no light in the scene, surfaces show their own colour.

#include <glm/glm.hpp>

#include "platform/component.h"
#include "platform/render/render_registration.h"

namespace sky {

class DirectionalLight : public Component {
 public:
  DirectionalLight() = default;
  DirectionalLight(const DirectionalLight& other)
      : Component(other), colour(other.colour), intensity(other.intensity), ambient(other.ambient) {}
  ~DirectionalLight() override;

  glm::vec3 colour{1.0f, 0.96f, 0.88f};
  float intensity = 0.8f;
  glm::vec3 ambient{0.35f, 0.38f, 0.45f};

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  template <class T>
  friend class RenderList;
  RenderRegistration registration_;
};

}  // namespace sky
