/*
 * Puts a mesh renderer on the renderer's list through its add.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/renderer.h"

namespace sky {

void MeshRenderer::listWith(Renderer& renderer) { renderer.add(*this); }

}  // namespace sky
