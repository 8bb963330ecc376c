#include "platform/render/directional_light.h"

#include "platform/log.h"
#include "platform/render/renderer.h"

namespace sky {

DirectionalLight::DirectionalLight(Settings settings) { setSettings(std::move(settings)); }

void DirectionalLight::setSettings(Settings s) {
  if (!(s.intensity >= 0.0f)) {
    log::warn("DirectionalLight: intensity {} is negative, using {}", s.intensity, Settings{}.intensity);
    s.intensity = Settings{}.intensity;
  }
  settings_ = std::move(s);
}

void DirectionalLight::listWith(Renderer& renderer) { renderer.add(*this); }

}  // namespace sky
