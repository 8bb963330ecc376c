/*
 * Makes RGBA textures in plain memory, from the caller's bytes or painted by a formula; nothing
 * here calls GL. Apart from solid(), the painters check the size and hand generate() a function
 * that gives the colour at one pixel. generate() runs it row by row and stores the result as
 * bytes. The noisy painters draw on one hash of lattice points, so the same size, settings and
 * seed give the same picture again.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/log.h"

namespace sky {
namespace {

// Atomic, so textures made on different threads still get different ids. Counting starts at 1, so
// 0 is not handed out.
uint64_t nextId() {
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1);
}

// Clamps first, so a colour outside 0..1 saturates and does not wrap. 0.5 gives 127.5, which
// rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// `i` counts pixels, not bytes, and px must already be long enough.
void put(std::vector<uint8_t>& px, size_t i, glm::vec4 c) {
  px[i * 4 + 0] = toByte(c.r);
  px[i * 4 + 1] = toByte(c.g);
  px[i * 4 + 2] = toByte(c.b);
  px[i * 4 + 3] = toByte(c.a);
}

// Replaces a bad size and carries on, so the painters below never divide by a zero size. The upper
// limit keeps one texture to 64 MiB.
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
  // Unsigned arithmetic wraps by definition, so negative cells and large products are well
  // defined.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 16 bits, so both 0 and 1 can come out.
  return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

}  // namespace

// Checks nothing: pixel() relies on width x height x 4 bytes being there, which fromPixels() and
// generate() see to.
Texture::Texture(int width, int height, std::vector<uint8_t> pixels, Filter filter)
    : width_(width), height_(height), filter_(filter), pixels_(std::move(pixels)), id_(nextId()) {}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> pixels,
                                             Filter filter) {
  // The sign tests come first because a negative size would turn into a huge size_t. A 2 x 2
  // texture needs exactly 16 bytes; a wrong count gives one white pixel, never a null pointer.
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
  // No more cells than pixels, so each cell is at least one pixel wide.
  cells = std::clamp(cells, 1, size);
  auto t = generate(size, [&](int x, int y) {
    // Integer division spreads an uneven fit: 10 pixels in 3 cells make cells 4, 3 and 3 wide.
    const int cx = x * cells / size, cy = y * cells / size;
    return (cx + cy) % 2 == 0 ? a : b;
  });
  // generate() sets linear filtering, which would blur the edges of the squares.
  t->filter_ = Filter::Nearest;
  return t;
}

std::shared_ptr<Texture> Texture::stripes(int size, int bands, glm::vec4 a, glm::vec4 b, float angleDegrees) {
  size = checkedSize(size, "stripes");
  bands = std::max(bands, 1);
  const float angle = glm::radians(angleDegrees);
  // The direction in which the bands follow one another: at 0 degrees they stand upright side by
  // side, at 90 they lie stacked.
  const glm::vec2 across{std::cos(angle), std::sin(angle)};
  return generate(size, [&](int x, int y) {
    const float s =
        glm::dot(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) / float(size), across) * float(bands);
    // % keeps the sign in C++, so the extra + 2 is needed where a slanted direction makes s
    // negative: band -1 gives 1 and takes b, as its neighbours 0 and -2 take a.
    return (int(std::floor(s)) % 2 + 2) % 2 == 0 ? a : b;
  });
}

std::shared_ptr<Texture> Texture::noise(int size, float scale, glm::vec4 a, glm::vec4 b, uint32_t seed) {
  size = checkedSize(size, "noise");
  // Written as a negation so that NaN falls back to 8 as well as zero and negative scales.
  if (!(scale > 0)) scale = 8;
  return generate(size, [&](int x, int y) {
    // Two octaves of smoothly blended lattice values.
    float total = 0, weight = 0, amplitude = 1, frequency = scale / float(size);
    for (int octave = 0; octave < 2; ++octave) {
      const float fx = float(x) * frequency, fy = float(y) * frequency;
      const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
      float tx = fx - float(ix), ty = fy - float(iy);
      // Eases the blend so its slope is zero at the cell borders; a straight blend would show
      // creases there. 0.25 becomes about 0.16.
      tx = tx * tx * (3 - 2 * tx);
      ty = ty * ty * (3 - 2 * ty);
      // Gives each octave its own lattice, so the finer one is not a shrunken copy of the first.
      const uint32_t s = seed + uint32_t(octave) * 7919u;
      const float v = glm::mix(glm::mix(lattice(ix, iy, s), lattice(ix + 1, iy, s), tx),
                               glm::mix(lattice(ix, iy + 1, s), lattice(ix + 1, iy + 1, s), tx), ty);
      total += v * amplitude;
      weight += amplitude;
      amplitude *= 0.5f;
      frequency *= 2;
    }
    // The weights 1 and 0.5 add up to 1.5; dividing by that brings the sum back to 0..1.
    return glm::mix(a, b, total / weight);
  });
}

std::shared_ptr<Texture> Texture::softDot(int size) {
  size = checkedSize(size, "softDot");
  return generate(size, [&](int x, int y) {
    const glm::vec2 p = (glm::vec2(float(x), float(y)) + 0.5f) / float(size) * 2.0f - 1.0f;
    const float fade = std::clamp(1 - glm::length(p), 0.0f, 1.0f);
    // Squared for a softer falloff: halfway to the rim alpha is 0.25, and the corners are clear.
    // The colour stays white even there, so filtering brings in no dark fringe.
    return glm::vec4(1, 1, 1, fade * fade);
  });
}

namespace {

// Value noise of two octaves at (fx, fy) in lattice cells, 0..1.
float smoothNoise(float fx, float fy, uint32_t seed) {
  float total = 0, weight = 0, amplitude = 1;
  // The octaves weigh 1, 0.5 and 0.25, and the division by 1.75 at the end keeps the result in
  // 0..1.
  for (int octave = 0; octave < 3; ++octave) {
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - float(ix), ty = fy - float(iy);
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const uint32_t s = seed + uint32_t(octave) * 7919u;
    total += amplitude * glm::mix(glm::mix(lattice(ix, iy, s), lattice(ix + 1, iy, s), tx),
                                  glm::mix(lattice(ix, iy + 1, s), lattice(ix + 1, iy + 1, s), tx), ty);
    weight += amplitude;
    amplitude *= 0.5f;
    fx *= 2;
    fy *= 2;
  }
  return total / weight;
}

// The pixel's place on the texture, -1..1 across and up.
glm::vec2 centred(int x, int y, int size) {
  // Samples pixel centres, so the picture is symmetric: at size 4 the columns lie at -0.75, -0.25,
  // 0.25 and 0.75.
  return (glm::vec2(float(x), float(y)) + 0.5f) / float(size) * 2.0f - 1.0f;
}

// The edges must differ, as their distance is the divisor. Callers take 1 minus the result for a
// falling edge.
float smoothstep(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

}  // namespace

std::shared_ptr<Texture> Texture::smokePuff(int size, uint32_t seed) {
  size = checkedSize(size, "smokePuff");
  return generate(size, [&](int x, int y) {
    const glm::vec2 p = centred(x, y, size);
    // The picture spans five noise cells each way, so the lumps stay the same share of the puff at
    // any size.
    const float n = smoothNoise(p.x * 2.5f + 9.0f, p.y * 2.5f + 9.0f, seed);
    // A lumpy edge: the noise pushes the rim in and out.
    const float rim = 1.0f - smoothstep(0.45f + 0.35f * n, 1.0f, glm::length(p));
    // Noise also thins the inside, down to 0.55 of full cover. The rim reaches zero at radius 1,
    // so the square's sides never show.
    const float body = rim * (0.55f + 0.45f * n);
    // Lit from above: the top of the puff is brighter than its underside.
    const float shade = glm::mix(0.62f, 1.0f, smoothstep(-0.9f, 0.7f, p.y + 0.25f * (n - 0.5f)));
    return glm::vec4(glm::vec3(shade), body);
  });
}

std::shared_ptr<Texture> Texture::flameTongue(int size, uint32_t seed) {
  size = checkedSize(size, "flameTongue");
  return generate(size, [&](int x, int y) {
    const glm::vec2 p = centred(x, y, size);
    const float up = (p.y + 1.0f) * 0.5f;  // 0 at the foot, 1 at the tip
    // Wide and round at the foot, narrowing to a flickering tip.
    const float n = smoothNoise(p.x * 3.0f + 3.0f, p.y * 2.0f + 5.0f, seed);
    // At the foot the half width is 0.6 to 0.9 depending on the noise, short of the picture's
    // sides. The root keeps it broad for long: three quarters of the way up it is still half of
    // that.
    const float width = 0.75f * std::sqrt(std::max(0.0f, 1.0f - up)) * (0.8f + 0.4f * n);
    // At the tip the width nears zero; 2 counts as well outside the flame and avoids the division.
    const float across = width > 1e-4f ? std::abs(p.x) / width : 2.0f;
    // Fades in over the lowest 22 per cent, so the foot has no hard cut.
    const float foot = smoothstep(0.0f, 0.22f, up);
    const float alpha = (1.0f - smoothstep(0.55f, 1.0f, across)) * foot;
    // White-hot at the core, the particle's own colour towards the edge.
    const float core = (1.0f - smoothstep(0.0f, 0.6f, across)) * (1.0f - smoothstep(0.2f, 0.8f, up));
    const glm::vec3 colour = glm::mix(glm::vec3(1.0f, 0.78f, 0.55f), glm::vec3(1.0f), core);
    return glm::vec4(colour, alpha);
  });
}

std::shared_ptr<Texture> Texture::sparkStreak(int size) {
  size = checkedSize(size, "sparkStreak");
  return generate(size, [&](int x, int y) {
    const glm::vec2 p = centred(x, y, size);
    const float up = (p.y + 1.0f) * 0.5f;  // the tail at 0, the head at 1
    const float across = 1.0f - smoothstep(0.0f, 0.55f, std::abs(p.x));
    // Rises slowly from the tail and drops within the last tenth, so the streak is brightest
    // between 0.8 and 0.9.
    const float along = smoothstep(0.0f, 0.8f, up) * (1.0f - smoothstep(0.9f, 1.0f, up));
    return glm::vec4(1, 1, 1, across * across * along);
  });
}

std::shared_ptr<Texture> Texture::flashStar(int size, int rays) {
  size = checkedSize(size, "flashStar");
  rays = std::clamp(rays, 2, 16);
  return generate(size, [&](int x, int y) {
    const glm::vec2 p = centred(x, y, size);
    const float r = glm::length(p);
    const float a = std::atan2(p.y, p.x);
    // A round glow and thin rays out of it, both brightest in the middle.
    const float glow = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), 2.2f);
    // The cosine of half the multiplied angle peaks `rays` times per turn, at 0, 90, 180 and 270
    // degrees for 4 rays. The 24th power makes them thin: 0.9 already drops to 0.08.
    const float ray =
        std::pow(std::abs(std::cos(a * float(rays) * 0.5f)), 24.0f) * std::clamp(1.0f - r, 0.0f, 1.0f);
    const float core = 1.0f - smoothstep(0.0f, 0.25f, r);
    return glm::vec4(1.0f, glm::mix(0.85f, 1.0f, core), glm::mix(0.6f, 1.0f, core),
                     std::clamp(glow + ray + core, 0.0f, 1.0f));
  });
}

// Outside the picture this gives clear black, not the nearest edge pixel. Inside, bytes come back
// as 0..1, so a stored 128 reads about 0.502.
glm::vec4 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0);
  const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
  return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

}  // namespace sky
