/*
 * Checks a light's settings as they are set, replacing each bad value with its own default and
 * keeping the rest, and puts the light on the renderer's list.
 */
#include "platform/render/directional_light.h"

#include "platform/log.h"
#include "platform/render/renderer.h"

namespace sky {

DirectionalLight::DirectionalLight(Settings settings) { setSettings(std::move(settings)); }

void DirectionalLight::setSettings(Settings s) {
  const Settings defaults;
  // Negated, like the tests below, so that NaN is caught as well: it fails every comparison and
  // would pass a plain "less than zero" test.
  if (!(s.intensity >= 0.0f)) {
    log::warn("DirectionalLight: intensity {} is negative, using {}", s.intensity, defaults.intensity);
    s.intensity = defaults.intensity;
  }
  if (!(s.shadowStrength >= 0.0f && s.shadowStrength <= 1.0f)) {
    log::warn("DirectionalLight: shadow strength {} is outside 0..1, using {}", s.shadowStrength,
              defaults.shadowStrength);
    s.shadowStrength = defaults.shadowStrength;
  }
  if (!(s.shadowDistance > 0.0f)) {
    log::warn("DirectionalLight: shadow distance {} is not positive, using {}", s.shadowDistance,
              defaults.shadowDistance);
    s.shadowDistance = defaults.shadowDistance;
  }
  settings_ = std::move(s);
}

void DirectionalLight::listWith(Renderer& renderer) { renderer.add(*this); }

}  // namespace sky
