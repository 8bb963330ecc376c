/*
 * Keeps a texture's pixels in one zeroed byte buffer, four bytes a pixel, row after row.
 * Single-pixel access checks its bounds: reads outside give transparent black and writes outside
 * change neither pixels nor version.
 */
#include "platform/ui/ui_texture.h"

#include <algorithm>

#include "platform/log.h"

namespace sky {

namespace {
uint64_t nextTextureId() {
  // Ids start at 1. The counter has no lock, so textures must not be created on several threads at
  // once.
  static uint64_t last = 0;
  return ++last;
}
size_t byteCount(int width, int height) {
  // Widened before multiplying: 30000x30000 needs 3.6 billion bytes, more than a 32-bit int holds.
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

UiTexture::UiTexture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      id_(nextTextureId()),
      pixels_(byteCount(width_, height_), 0) {
  if (width < 0 || height < 0)
    log::warn("UI texture: size {}x{} is negative, using {}x{}", width, height, width_, height_);
}

UiTexture::UiTexture(int width, int height, std::vector<uint8_t> rgba) : UiTexture(width, height) {
  if (rgba.size() != pixels_.size()) {
    log::warn("UI texture: {} bytes given for {}x{} pixels (needs {}), left transparent", rgba.size(), width_,
              height_, pixels_.size());
    return;
  }
  pixels_ = std::move(rgba);
}

glm::u8vec4 UiTexture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void UiTexture::setPixel(int x, int y, glm::u8vec4 rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = rgba.r;
  p[1] = rgba.g;
  p[2] = rgba.b;
  p[3] = rgba.a;
  ++version_;
}

int UiTexture::countPixelsAbove(uint8_t alpha) const {
  int n = 0;
  for (size_t i = 3; i < pixels_.size(); i += 4)
    if (pixels_[i] > alpha) ++n;
  return n;
}

}  // namespace sky
