#pragma once
// A small texture of flat colour swatches a model is painted from: each piece
// of the model reads one swatch (shapes::MeshBuilder::swatch), so a model of
// many colours is one mesh drawn with one texture, and every copy of it is
// drawn in the same call.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace models {

inline constexpr int kSwatches = 16;

// Where swatch `index` (0 .. kSwatches - 1) sits on the texture.
glm::vec2 swatchUv(int index);

// The swatches in order; those not given are mid grey.
std::shared_ptr<sky::Texture> swatchTexture(const std::vector<glm::vec3>& colours);

}  // namespace models
