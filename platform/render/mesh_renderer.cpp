#include "platform/render/mesh_renderer.h"

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace sky {

MeshRenderer::~MeshRenderer() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

void MeshRenderer::onEnable() {
  if (Renderer* r = engine().service<Renderer>()) r->add(*this);
}

void MeshRenderer::onDisable() {
  if (registration_.renderer) registration_.renderer->remove(*this);
}

}  // namespace sky
