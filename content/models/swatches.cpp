/*
 * Paints flat colours into one square texture and gives the spot at which a mesh must read to get
 * each of them. Both functions lay the cells out row by row, so an index means the same colour to
 * the mesh and to the texture.
 */
#include "content/models/swatches.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace models {

namespace {

// Four rows of four make the 16 cells of kSwatches; the three must change together.
constexpr int kAcross = 4;  // swatches to a row
constexpr int kPixels = 4;  // pixels to a swatch's side

}  // namespace

glm::vec2 swatchUv(int index) {
  index = std::clamp(index, 0, kSwatches - 1);
  const int column = index % kAcross, row = index / kAcross;
  // The half step aims at the cell's middle: index 5 is column 1, row 1, which gives (0.375,
  // 0.375).
  return (glm::vec2(float(column), float(row)) + 0.5f) / float(kAcross);
}

std::shared_ptr<sky::Texture> swatchTexture(const std::vector<glm::vec3>& colours) {
  constexpr int kSize = kAcross * kPixels;
  std::vector<uint8_t> pixels(size_t{kSize} * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const size_t index = size_t(y / kPixels) * kAcross + size_t(x / kPixels);
      const glm::vec3 c = index < colours.size() ? colours[index] : glm::vec3(0.5f);
      uint8_t* texel = &pixels[(size_t(y) * kSize + x) * 4];
      for (int k = 0; k < 3; ++k)
        texel[k] = static_cast<uint8_t>(std::lround(glm::clamp(c[k], 0.0f, 1.0f) * 255));
      texel[3] = 255;
    }
  return sky::Texture::fromPixels(kSize, kSize, std::move(pixels), sky::Texture::Filter::Nearest);
}

}  // namespace models
