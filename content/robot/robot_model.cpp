#include "content/robot/robot_model.h"

#include <algorithm>
#include <cmath>

namespace robot_model {
namespace {

float smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float hash(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h & 0xffff) / 65535.0f;
}

}  // namespace

std::shared_ptr<sky::Texture> livery(glm::vec4 base, glm::vec4 trim, int size) {
  size = std::max(size, 8);
  const glm::vec4 line = glm::mix(glm::vec4(0.05f, 0.05f, 0.06f, 1), base, 0.25f);
  const glm::vec4 pinstripe = glm::mix(glm::vec4(1), trim, 0.35f);
  std::vector<uint8_t> pixels;
  pixels.reserve(size_t(size) * size_t(size) * 4);
  const float px = 1.0f / float(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (float(x) + 0.5f) * px, v = (float(y) + 0.5f) * px;
      // Two tones: the trim below a chevron pointing up the plate.
      const float chevron = 0.3f + 0.18f * (1 - std::abs(2 * u - 1));
      const float edge = v - chevron;
      glm::vec4 c = edge < 0 ? trim : base;
      c = glm::mix(c, pinstripe, 1 - smoothstep(0.012f, 0.022f, std::abs(edge - 0.035f)));
      // Panel lines: the tile's border, a seam across the upper panel and one down its middle.
      auto nearLine = [&](float d) { return 1 - smoothstep(0.6f * px, 1.6f * px, d); };
      float dark = std::max(nearLine(std::min(u, 1 - u)), nearLine(std::min(v, 1 - v)));
      dark = std::max(dark, nearLine(std::abs(v - 0.72f)));
      if (v > 0.72f) dark = std::max(dark, nearLine(std::abs(u - 0.5f)));
      // Rivets inside each corner of the tile and of the upper panels.
      for (float ru : {0.06f, 0.44f, 0.56f, 0.94f})
        for (float rv : {0.06f, 0.66f, 0.78f, 0.94f}) {
          const float d = glm::length(glm::vec2(u - ru, v - rv));
          if (d < 2.2f * px) dark = std::max(dark, 0.55f);
        }
      c = glm::mix(c, line, dark);
      // Worn paint: a faint grain, and a little light catching the top of each panel.
      c *= 0.94f + 0.08f * hash(x, y) + 0.04f * v;
      for (int k = 0; k < 3; ++k) pixels.push_back(uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255));
      pixels.push_back(255);
    }
  return sky::Texture::fromPixels(size, size, std::move(pixels));
}

}  // namespace robot_model
