#include "platform/render/directional_light.h"

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace sky {

DirectionalLight::~DirectionalLight() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

void DirectionalLight::onEnable() {
  if (Renderer* r = engine().service<Renderer>()) r->add(*this);
}

void DirectionalLight::onDisable() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

}  // namespace sky
