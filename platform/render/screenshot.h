#pragma once
// A picture read back from the screen: RGBA8, rows top to bottom.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // What the current GL framebuffer holds now (alpha read as opaque).
  static Screenshot readFramebuffer(int width, int height);

  // 0..255 per channel, x from the left and y from the top; outside reads 0.
  glm::ivec4 at(int x, int y) const;
  // Writes a PNG; false, with one log line saying why, when it cannot (no part-written file is
  // left behind).
  bool writePng(const std::filesystem::path& file) const;
};

}  // namespace sky
