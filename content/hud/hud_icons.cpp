/*
 * Draws the HUD's icons from small geometric tests instead of image files. Most icons are a lambda
 * that says whether a point of the square from -1 to 1 lies inside the shape; `painted` samples it
 * into the alpha of a white texture, and `paint` keeps the result for later calls. The marker dot
 * and the vignette need shading or a smooth fade, so they fill their pixels directly and keep
 * their textures in the same way.
 */
#include "content/hud/hud_icons.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace hud_icons {
namespace {

constexpr int kSize = 128;
// Nine samples a pixel give ten levels of alpha, from 0 to 255.
constexpr int kSamples = 3;  // per axis, for soft edges

using glm::vec2;

// Pixels of `inside` sampled over [-1, 1] squared, y up.
template <class Inside>
Icon painted(Inside inside) {
  // Filling with 255 makes every pixel white and opaque; the loop then replaces only the alpha
  // byte.
  std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4), 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 3 by 3 grid within the pixel. Rows run downwards while
          // y runs up, hence the `1 -`: the middle sample of pixel (0, 0) is at about (-0.992,
          // 0.992), the top left.
          const vec2 p{(x + (sx + 0.5f) / kSamples) / kSize * 2 - 1,
                       1 - (y + (sy + 0.5f) / kSamples) / kSize * 2};
          if (inside(p)) ++hits;
        }
      // Multiplies before dividing, as this is integer arithmetic: 5 hits of 9 give 1275 / 9 =
      // 141, where 5 / 9 first would give 0.
      rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3] =
          static_cast<uint8_t>(255 * hits / (kSamples * kSamples));
    }
  return std::make_shared<sky::UiTexture>(kSize, kSize, std::move(rgba));
}

// An icon's pixels never change, so each is painted once a run and shared by
// every screen that shows it: every icon's lambda is a type of its own, and so
// has its own copy of `icon`.
template <class Inside>
Icon paint(Inside inside) {
  // Only the first call paints; later calls ignore `inside`. A lambda must therefore not capture a
  // value that changes between calls, or the first picture would be returned for all of them.
  static const Icon icon = painted(inside);
  return icon;
}

bool box(vec2 p, vec2 lo, vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

// Each side value tells by its sign which side of an edge p is on. p is outside only when the
// signs are mixed, so the corners may be given in either direction, and a point on an edge counts
// as inside.
bool triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  auto side = [](vec2 u, vec2 v, vec2 w) { return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x); };
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

bool ring(vec2 p, float inner, float outer) {
  const float d = glm::length(p);
  return d >= inner && d <= outer;
}

// A turn about the centre, its sine and cosine taken once for all the samples.
struct Turn {
  // A positive angle turns a point anticlockwise, with y up. The icons turn the sample point and
  // not the shape, so the picture appears turned the opposite way.
  float c, s;
  explicit Turn(float degrees)
      : c(std::cos(degrees * 3.14159265f / 180)), s(std::sin(degrees * 3.14159265f / 180)) {}
  vec2 operator()(vec2 p) const { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
};

}  // namespace

// The body ends at -0.35 and the flames start at -0.45, so a clear gap separates them.
Icon jet() {
  return paint([](vec2 p) {
    return triangle(p, {0, 0.85f}, {-0.6f, 0.15f}, {0.6f, 0.15f}) || box(p, {-0.2f, -0.35f}, {0.2f, 0.15f}) ||
           triangle(p, {-0.45f, -0.45f}, {-0.25f, -0.45f}, {-0.35f, -0.9f}) ||
           triangle(p, {0.25f, -0.45f}, {0.45f, -0.45f}, {0.35f, -0.9f}) ||
           triangle(p, {-0.12f, -0.45f}, {0.12f, -0.45f}, {0, -0.8f});
  });
}

Icon crosshair() {
  return paint([](vec2 p) {
    // Folding the point into one quarter lets each tick test draw two opposite ticks.
    const vec2 a{std::fabs(p.x), std::fabs(p.y)};
    return ring(p, 0.5f, 0.62f) || glm::length(p) < 0.1f || (a.x < 0.06f && a.y > 0.3f && a.y < 0.9f) ||
           (a.y < 0.06f && a.x > 0.3f && a.x < 0.9f);
  });
}

Icon rocket() {
  return paint([turn = Turn(45)](vec2 q) {
    // For example, the sample (0.6, 0.6) turns to about (0, 0.85), just inside the nose, so the
    // nose points up and to the right.
    const vec2 p = turn(q);  // the picture is drawn nose up, then turned
    return box(p, {-0.13f, -0.5f}, {0.13f, 0.45f}) ||
           triangle(p, {0, 0.9f}, {-0.13f, 0.45f}, {0.13f, 0.45f}) ||
           triangle(p, {-0.13f, -0.2f}, {-0.32f, -0.58f}, {-0.13f, -0.5f}) ||
           triangle(p, {0.13f, -0.2f}, {0.32f, -0.58f}, {0.13f, -0.5f}) ||
           triangle(p, {-0.09f, -0.6f}, {0.09f, -0.6f}, {0, -0.95f});
  });
}

Icon shield() {
  // `grow` moves the outline outwards, or inwards when negative. Below y = 0.1 the sides follow
  // half an ellipse: t is 0 there, which matches the straight sides, and reaches 1 at the bottom
  // limit, where the width closes to nothing. With -0.14 that limit is 0.1 - 0.86 = -0.76. The
  // fmax keeps rounding at the tip from giving sqrt a negative number.
  auto inside = [](vec2 p, float grow) {
    if (p.y > 0.75f + grow || p.y < -0.9f - grow) return false;
    if (p.y >= 0.1f) return std::fabs(p.x) <= 0.65f + grow;
    const float t = (0.1f - p.y) / (1.0f + grow);
    return std::fabs(p.x) <= (0.65f + grow) * std::sqrt(std::fmax(0.0f, 1 - t * t));
  };
  return paint([inside](vec2 p) {
    const bool rim = inside(p, 0) && !inside(p, -0.14f);
    // The cross is cut off by an outline inset 0.26, which leaves a clear band between it and the
    // rim's inner edge at 0.14.
    const bool emblem = inside(p, -0.26f) && (std::fabs(p.x) < 0.07f || std::fabs(p.y - 0.25f) < 0.07f);
    return rim || emblem;
  });
}

Icon hand() {
  return paint([thumb = Turn(-40)](vec2 p) {
    if (box(p, {-0.42f, -0.75f}, {0.38f, 0.05f})) return true;
    // Fingers are 0.16 wide at steps of 0.21, so 0.05 stays clear between them. The two outer ones
    // are shorter; the exact comparisons work because x comes from the same literals.
    for (float x : {-0.42f, -0.21f, 0.0f, 0.21f})
      if (box(p, {x, 0.05f}, {x + 0.16f, x == -0.42f || x == 0.21f ? 0.55f : 0.75f})) return true;
    // Moves the thumb's root to the origin, then turns the sample by -40 degrees, so a level box
    // appears as a thumb rising 40 degrees to the right.
    return box(thumb(p - vec2{0.38f, -0.2f}), {0, -0.08f}, {0.45f, 0.08f});
  });
}

Icon pause() {
  return paint([](vec2 p) {
    return box(p, {-0.5f, -0.6f}, {-0.15f, 0.6f}) || box(p, {0.15f, -0.6f}, {0.5f, 0.6f});
  });
}

Icon weapon() {
  return paint([](vec2 p) {
    return box(p, {-0.8f, 0.05f}, {0.85f, 0.35f}) || box(p, {-0.8f, -0.7f}, {-0.4f, 0.05f}) ||
           box(p, {-0.3f, -0.25f}, {0.0f, 0.05f}) || box(p, {0.55f, 0.35f}, {0.65f, 0.5f});
  });
}

Icon coin() {
  return paint([](vec2 p) {
    const float d = glm::length(p);
    if (d > 0.95f) return false;
    if (d >= 0.78f) return true;  // the rim
    if (d > 0.68f) return false;  // the gap inside the rim, clear of the star's widest reach
    const float angle = std::atan2(p.y, p.x);
    // The star's radius swings between 0.05 and 0.45 five times a turn, and taking off a quarter
    // turn puts one point straight up. The line below leaves a clear outline round it: at a tip,
    // 0.405 to 0.5 is empty.
    const float star = 0.25f + 0.2f * std::cos(5 * (angle - 3.14159265f / 2));
    return d > star + 0.05f || d <= star * 0.9f;
  });
}

Icon brackets() {
  return paint([](vec2 p) {
    const vec2 a{std::fabs(p.x), std::fabs(p.y)};
    return (a.x > 0.8f && a.x < 0.95f && a.y > 0.45f && a.y < 0.95f) ||
           (a.y > 0.8f && a.y < 0.95f && a.x > 0.45f && a.x < 0.95f);
  });
}

Icon robot() {
  return paint([](vec2 p) {
    const bool head = box(p, {-0.6f, -0.5f}, {0.6f, 0.45f});
    const bool eye =
        glm::length(p - vec2{-0.25f, 0.05f}) < 0.15f || glm::length(p - vec2{0.25f, 0.05f}) < 0.15f;
    const bool mouth = box(p, {-0.3f, -0.32f}, {0.3f, -0.22f});
    // The stalk starts at 0.45, the top of the head, so the two join without a gap.
    const bool antenna = box(p, {-0.05f, 0.45f}, {0.05f, 0.75f}) || glm::length(p - vec2{0, 0.82f}) < 0.1f;
    return (head && !eye && !mouth) || antenna;
  });
}

Icon cross() {
  return paint([](vec2 p) {
    return box(p, {-0.22f, -0.75f}, {0.22f, 0.75f}) || box(p, {-0.75f, -0.22f}, {0.75f, 0.22f});
  });
}

Icon clock() {
  return paint([](vec2 p) {
    return ring(p, 0.66f, 0.86f) || box(p, {-0.07f, -0.05f}, {0.07f, 0.55f}) ||
           box(p, {-0.05f, -0.07f}, {0.42f, 0.07f}) || glm::length(p) < 0.12f;
  });
}

Icon arrow() {
  return paint([](vec2 p) {
    // The notched tail makes the shape concave, so it takes two triangles. Both include their
    // shared edge, which leaves no seam down the middle.
    return triangle(p, {0, 0.9f}, {-0.7f, -0.75f}, {0, -0.35f}) ||
           triangle(p, {0, 0.9f}, {0, -0.35f}, {0.7f, -0.75f});
  });
}

namespace {

Icon paintMarkerDot() {
  constexpr int size = 32;
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = glm::length(vec2{x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f}) / (size * 0.5f);
      uint8_t* px = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      const uint8_t shade = d < 0.62f ? 255 : 20;  // the dark rim keeps it apart from the streets
      px[0] = px[1] = px[2] = shade;
      // (1 - d) * 16 is the distance to the rim in pixels, so the alpha fades over the last pixel
      // only: half a pixel inside gives 127.
      px[3] = static_cast<uint8_t>(255 * glm::clamp((1 - d) * size * 0.5f, 0.0f, 1.0f));
    }
  return std::make_shared<sky::UiTexture>(size, size, std::move(rgba));
}

Icon paintVignette() {
  constexpr int size = 64;
  std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const vec2 p{(x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1};
      // Taking the larger of the two distances makes the glow follow the square's sides instead of
      // a circle.
      const float edge = std::fmax(std::fabs(p.x), std::fabs(p.y));
      const float a = glm::clamp((edge - 0.6f) / 0.4f, 0.0f, 1.0f);
      // Squaring makes the glow start gently: an edge of 0.8 gives a = 0.5 and an alpha of 63.
      rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(255 * a * a);
    }
  return std::make_shared<sky::UiTexture>(size, size, std::move(rgba));
}

}  // namespace

Icon markerDot() {
  static const Icon icon = paintMarkerDot();
  return icon;
}

Icon vignette() {
  static const Icon icon = paintVignette();
  return icon;
}

}  // namespace hud_icons
