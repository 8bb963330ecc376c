#include "content/city/streets.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "content/city/city_map.h"
#include "platform/render/mesh_renderer.h"

namespace city {

namespace {

using city_map::kBlockSize;
using city_map::kKerb;
using city_map::kPitch;
using city_map::kStreetWidth;

constexpr float kPaintLift = 0.015f;  // above the asphalt, enough that the two never flicker
constexpr float kKerbWidth = 0.3f;
constexpr float kAsphaltTile = 38;  // metres the asphalt texture covers before it repeats

// Zebra crossings: stripes along the street, side by side across it.
constexpr float kZebraGap = 0.5f;    // from the crossroads to the first stripe's end
constexpr float kZebraDepth = 2.5f;  // how far the stripes reach along the street
constexpr float kMidBlockDepth = 3;
constexpr float kStripeWidth = 0.5f, kStripePitch = 1.0f;
constexpr int kStripes = 6;
// Lines: a dashed centre line, solid edge lines a little in from the kerb.
constexpr float kLineWidth = 0.12f, kEdgeInset = 0.35f;
constexpr float kDash = 1.0f, kDashGap = 1.0f;

// Flat quads facing up, gathered into one mesh.
struct Paint {
  std::vector<sky::Vertex> vertices;
  std::vector<uint32_t> indices;

  void quad(glm::vec2 low, glm::vec2 high, float y, glm::vec2 uvLow = {0.5f, 0.5f},
            glm::vec2 uvHigh = {0.5f, 0.5f}) {
    const auto base = static_cast<uint32_t>(vertices.size());
    const glm::vec3 up{0, 1, 0};
    vertices.push_back({{low.x, y, high.y}, up, {uvLow.x, uvHigh.y}});
    vertices.push_back({{high.x, y, high.y}, up, {uvHigh.x, uvHigh.y}});
    vertices.push_back({{low.x, y, low.y}, up, {uvLow.x, uvLow.y}});
    vertices.push_back({{high.x, y, low.y}, up, {uvHigh.x, uvLow.y}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
  }
};

// One street between two crossroads, in its own terms: `along` runs with the
// traffic, `across` over the street from its centre line.
struct Segment {
  Paint& paint;
  bool alongX;
  float line;                   // the centre line's coordinate across the city
  float from, to;               // where the street leaves one crossroads and meets the next
  std::vector<glm::vec2> gaps;  // spans along the street the lines leave to a crossing

  void rect(float along0, float along1, float across0, float across1) const {
    const glm::vec2 a = alongX ? glm::vec2(along0, line + across0) : glm::vec2(line + across0, along0);
    const glm::vec2 b = alongX ? glm::vec2(along1, line + across1) : glm::vec2(line + across1, along1);
    paint.quad(glm::min(a, b), glm::max(a, b), kPaintLift);
  }

  void zebra(float centre, float depth) {
    for (int s = 0; s < kStripes; ++s) {
      const float across = (static_cast<float>(s) - (kStripes - 1) / 2.0f) * kStripePitch;
      rect(centre - depth / 2, centre + depth / 2, across - kStripeWidth / 2, across + kStripeWidth / 2);
    }
    gaps.push_back({centre - depth / 2 - kZebraGap, centre + depth / 2 + kZebraGap});
  }

  // A line from a to b along the street, broken where a crossing lies.
  void paintLine(float a, float b, float across) const {
    std::vector<glm::vec2> pieces{{a, b}};
    for (const glm::vec2 gap : gaps) {
      std::vector<glm::vec2> kept;
      for (const glm::vec2 p : pieces) {
        if (gap.y <= p.x || gap.x >= p.y) {
          kept.push_back(p);
          continue;
        }
        if (gap.x > p.x) kept.push_back({p.x, gap.x});
        if (gap.y < p.y) kept.push_back({gap.y, p.y});
      }
      pieces = std::move(kept);
    }
    for (const glm::vec2 p : pieces)
      if (p.y - p.x > 0.05f) rect(p.x, p.y, across - kLineWidth / 2, across + kLineWidth / 2);
  }

  void lines() const {
    const float start = from + kZebraGap + kZebraDepth, end = to - kZebraGap - kZebraDepth;
    for (const float side : {-1.0f, 1.0f}) paintLine(start, end, side * (kStreetWidth / 2 - kEdgeInset));
    // Whole dashes only, centred between the crossings.
    const float room = end - start - 2 * kDashGap;
    const int dashes = std::max(0, static_cast<int>(std::floor((room + kDashGap) / (kDash + kDashGap))));
    const float first = (start + end) / 2 - (static_cast<float>(dashes) * (kDash + kDashGap) - kDashGap) / 2;
    for (int d = 0; d < dashes; ++d) {
      const float a = first + static_cast<float>(d) * (kDash + kDashGap);
      paintLine(a, a + kDash, 0);
    }
  }
};

float crossingAt(int index, int blocks) { return (static_cast<float>(index) - blocks / 2.0f) * kPitch; }

// The busy streets: the ring round the city and every fourth street
// between, the avenues through downtown among them.
bool mainStreet(int index, int blocks) { return index % 4 == 0 || index == blocks; }

std::shared_ptr<sky::Mesh> asphaltSurface(float ground) {
  Paint surface;
  const float half = ground / 2, repeats = ground / kAsphaltTile;
  surface.quad({-half, -half}, {half, half}, 0, {0, 0}, {repeats, repeats});
  return std::make_shared<sky::Mesh>(std::move(surface.vertices), std::move(surface.indices));
}

}  // namespace

std::shared_ptr<sky::Mesh> streetPaint(const StreetGrid& grid) {
  Paint paint;
  // Streets along x lie on the crossings' z lines, and the other way round.
  for (const bool alongX : {true, false}) {
    const int lines = alongX ? grid.blocksZ : grid.blocksX;  // blocks across, one street more
    const int segments = alongX ? grid.blocksX : grid.blocksZ;
    for (int l = 0; l <= lines; ++l)
      for (int s = 0; s < segments; ++s) {
        Segment street{paint,
                       alongX,
                       crossingAt(l, lines),
                       crossingAt(s, segments) + kStreetWidth / 2,
                       crossingAt(s + 1, segments) - kStreetWidth / 2,
                       {}};
        // Walkers along a busy street cross each street it meets on a zebra;
        // where two side streets meet they cross as they please.
        if (mainStreet(s, segments)) street.zebra(street.from + kZebraGap + kZebraDepth / 2, kZebraDepth);
        if (mainStreet(s + 1, segments)) street.zebra(street.to - kZebraGap - kZebraDepth / 2, kZebraDepth);
        for (const MidBlockCrossing& c : grid.crossings) {
          const float across = alongX ? c.centre.y : c.centre.x, along = alongX ? c.centre.x : c.centre.y;
          if (c.alongX == alongX && std::abs(across - street.line) < kStreetWidth / 2 &&
              along > street.from && along < street.to)
            street.zebra(along, kMidBlockDepth);
        }
        street.lines();
      }
  }
  return std::make_shared<sky::Mesh>(std::move(paint.vertices), std::move(paint.indices));
}

void buildStreets(Builder& b, const StreetGrid& grid) {
  using Shadow = Builder::Shadow;
  b.piece("Streets", asphaltSurface(grid.ground), b.paints.asphalt, {0, 0, 0}, glm::vec3(1), Shadow::None);
  b.piece("StreetPaint", streetPaint(grid), b.paints.paint, {0, 0, 0}, glm::vec3(1), Shadow::None);

  // Each pavement slab is drawn a kerb's width short of its collider all
  // round, and the kerb stones fill that edge flush with its top.
  std::vector<sky::Mesh::Part> kerbs;
  const float inner = kBlockSize - 2 * kKerbWidth;
  for (int i = 0; i < grid.blocksX; ++i)
    for (int k = 0; k < grid.blocksZ; ++k) {
      const glm::vec2 centre{crossingAt(i, grid.blocksX) + kPitch / 2,
                             crossingAt(k, grid.blocksZ) + kPitch / 2};
      b.piece("Pavement", b.box, b.paints.pavement, {centre.x, kKerb / 2, centre.y}, {inner, kKerb, inner},
              Shadow::None);
      const auto stone = [&](glm::vec2 offset, glm::vec2 size) {
        kerbs.push_back({b.box.get(), glm::scale(glm::translate(glm::mat4(1), {centre.x + offset.x, kKerb / 2,
                                                                               centre.y + offset.y}),
                                                 {size.x, kKerb, size.y})});
      };
      const float edge = (kBlockSize - kKerbWidth) / 2;
      for (const float side : {-1.0f, 1.0f}) {
        stone({0, side * edge}, {kBlockSize, kKerbWidth});
        stone({side * edge, 0}, {kKerbWidth, inner});
      }
    }
  if (!kerbs.empty())
    b.piece("Kerbs", sky::Mesh::merged(kerbs), b.paints.kerb, {0, 0, 0}, glm::vec3(1), Shadow::None);
}

}  // namespace city
