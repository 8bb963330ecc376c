#pragma once
// Pixels the canvas draws with: RGBA, 8 bits a channel, straight (not
// premultiplied) alpha, rows top first. The id never repeats within a run and
// the version changes whenever the pixels do, so a renderer can keep one GPU
// copy per id and upload again only when the version moved on.

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace sky {

class UiTexture {
 public:
  // Fully transparent pixels.
  UiTexture(int width, int height);
  // `rgba` must hold width * height * 4 bytes; anything else is logged and
  // replaced by transparent pixels of that size.
  UiTexture(int width, int height, std::vector<uint8_t> rgba);
  UiTexture(const UiTexture&) = delete;
  UiTexture& operator=(const UiTexture&) = delete;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  // Transparent black outside the texture.
  glm::u8vec4 pixel(int x, int y) const;
  void setPixel(int x, int y, glm::u8vec4 rgba);
  // Write access to all pixels; counts as a change.
  std::vector<uint8_t>& editPixels() {
    ++version_;
    return pixels_;
  }
  // Pixels whose alpha is above `alpha`.
  int countPixelsAbove(uint8_t alpha) const;

 private:
  int width_;
  int height_;
  uint64_t id_;
  uint64_t version_ = 1;
  std::vector<uint8_t> pixels_;
};

}  // namespace sky
