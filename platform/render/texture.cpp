#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/log.h"

namespace sky {
namespace {

uint64_t nextId() {
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1);
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

void put(std::vector<uint8_t>& px, size_t i, glm::vec4 c) {
  px[i * 4 + 0] = toByte(c.r);
  px[i * 4 + 1] = toByte(c.g);
  px[i * 4 + 2] = toByte(c.b);
  px[i * 4 + 3] = toByte(c.a);
}

int checkedSize(int size, const char* what) {
  if (size >= 1 && size <= 4096) return size;
  log::warn("Texture::{}: size {} is outside 1..4096, using 64", what, size);
  return 64;
}

template <class Fn>
std::shared_ptr<Texture> generate(int size, Fn colourAt) {
  std::vector<uint8_t> px(size_t(size) * size_t(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) put(px, size_t(y) * size_t(size) + size_t(x), colourAt(x, y));
  return std::make_shared<Texture>(size, size, std::move(px), Texture::Filter::Linear);
}

// Hash of a lattice point to 0..1.
float lattice(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, Filter filter)
    : width_(width), height_(height), filter_(filter), pixels_(std::move(pixels)), id_(nextId()) {}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> pixels,
                                             Filter filter) {
  if (width < 1 || height < 1 || pixels.size() != size_t(width) * size_t(height) * 4) {
    log::warn("Texture::fromPixels: {} bytes do not make a {} x {} RGBA texture; using plain white",
              pixels.size(), width, height);
    return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255}, filter);
  }
  return std::make_shared<Texture>(width, height, std::move(pixels), filter);
}

std::shared_ptr<Texture> Texture::solid(glm::vec4 colour) {
  std::vector<uint8_t> px(4);
  put(px, 0, colour);
  return std::make_shared<Texture>(1, 1, std::move(px), Filter::Nearest);
}

std::shared_ptr<Texture> Texture::checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
  size = checkedSize(size, "checker");
  cells = std::clamp(cells, 1, size);
  auto t = generate(size, [&](int x, int y) {
    const int cx = x * cells / size, cy = y * cells / size;
    return (cx + cy) % 2 == 0 ? a : b;
  });
  t->filter_ = Filter::Nearest;
  return t;
}

std::shared_ptr<Texture> Texture::stripes(int size, int bands, glm::vec4 a, glm::vec4 b, float angleDegrees) {
  size = checkedSize(size, "stripes");
  bands = std::max(bands, 1);
  const float angle = glm::radians(angleDegrees);
  const glm::vec2 across{std::cos(angle), std::sin(angle)};
  return generate(size, [&](int x, int y) {
    const float s =
        glm::dot(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) / float(size), across) * float(bands);
    return (int(std::floor(s)) % 2 + 2) % 2 == 0 ? a : b;
  });
}

std::shared_ptr<Texture> Texture::noise(int size, float scale, glm::vec4 a, glm::vec4 b, uint32_t seed) {
  size = checkedSize(size, "noise");
  if (!(scale > 0)) scale = 8;
  return generate(size, [&](int x, int y) {
    // Two octaves of smoothly blended lattice values.
    float total = 0, weight = 0, amplitude = 1, frequency = scale / float(size);
    for (int octave = 0; octave < 2; ++octave) {
      const float fx = float(x) * frequency, fy = float(y) * frequency;
      const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
      float tx = fx - float(ix), ty = fy - float(iy);
      tx = tx * tx * (3 - 2 * tx);
      ty = ty * ty * (3 - 2 * ty);
      const uint32_t s = seed + uint32_t(octave) * 7919u;
      const float v = glm::mix(glm::mix(lattice(ix, iy, s), lattice(ix + 1, iy, s), tx),
                               glm::mix(lattice(ix, iy + 1, s), lattice(ix + 1, iy + 1, s), tx), ty);
      total += v * amplitude;
      weight += amplitude;
      amplitude *= 0.5f;
      frequency *= 2;
    }
    return glm::mix(a, b, total / weight);
  });
}

std::shared_ptr<Texture> Texture::softDot(int size) {
  size = checkedSize(size, "softDot");
  return generate(size, [&](int x, int y) {
    const glm::vec2 p = (glm::vec2(float(x), float(y)) + 0.5f) / float(size) * 2.0f - 1.0f;
    const float fade = std::clamp(1 - glm::length(p), 0.0f, 1.0f);
    return glm::vec4(1, 1, 1, fade * fade);
  });
}

glm::vec4 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0);
  const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
  return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

}  // namespace sky
