#pragma once
// Textures made by code: RGBA8 pixels, rows bottom-up as the graphics card
// reads them. Generators give the paint jobs and worn looks the props need.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace sky {

class Texture {
 public:
  enum class Filter { Nearest, Linear };

  // `pixels` holds width * height RGBA values (4 bytes each). Sizes below 1 or
  // a pixel count that does not match give a 1 x 1 white texture and a warning.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> pixels,
                                             Filter filter = Filter::Linear);
  static std::shared_ptr<Texture> solid(glm::vec4 colour);
  // Squares of `cells` x `cells` alternating between a and b.
  static std::shared_ptr<Texture> checker(int size, int cells, glm::vec4 a, glm::vec4 b);
  // Bands of `bands` across the texture, alternating a and b, turned by angleDegrees.
  static std::shared_ptr<Texture> stripes(int size, int bands, glm::vec4 a, glm::vec4 b,
                                          float angleDegrees = 0);
  // Smooth value noise between a and b; the same seed gives the same texture.
  static std::shared_ptr<Texture> noise(int size, float scale, glm::vec4 a, glm::vec4 b, uint32_t seed = 1);
  // A round spot fading out to the edge, for particles.
  static std::shared_ptr<Texture> softDot(int size = 32);
  // Particle pictures, white or near white so the particle's colour tints them:
  // a lumpy round puff of smoke or dust, lit from above (the same seed gives
  // the same puff); a flame tongue, round at its foot (the bottom row) and
  // pointed at its tip, white-hot in its core; a spark's streak along the
  // texture's height, its head at the top; a flash, a glow with `rays` rays.
  static std::shared_ptr<Texture> smokePuff(int size = 64, uint32_t seed = 1);
  static std::shared_ptr<Texture> flameTongue(int size = 64, uint32_t seed = 1);
  static std::shared_ptr<Texture> sparkStreak(int size = 32);
  static std::shared_ptr<Texture> flashStar(int size = 64, int rays = 6);

  int width() const { return width_; }
  int height() const { return height_; }
  Filter filter() const { return filter_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  glm::vec4 pixel(int x, int y) const;  // 0..1 per channel; outside reads transparent black

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }

  Texture(int width, int height, std::vector<uint8_t> pixels, Filter filter);

 private:
  int width_;
  int height_;
  Filter filter_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint32_t version_ = 1;
};

}  // namespace sky
