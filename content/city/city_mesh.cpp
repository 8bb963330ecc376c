/*
 * Every shape appends to the same two arrays, reading the vertex count before it pushes so that
 * its indices point at its own corners. Flat faces all go through quad: up and turnedBox only work
 * out corners for it. The round shapes write their own vertices, because their normals must vary
 * across the surface. build passes on whatever has been gathered and leaves the arrays as they
 * are.
 */
#include "content/city/city_mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace city {

void CityMesh::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub,
                    glm::vec2 uc, glm::vec2 ud) {
  // The cross product's length is the area spanned by the two edges at `a`. A face with almost no
  // area is dropped here, since normalizing a zero vector would put NaN in its normals.
  const glm::vec3 cross = glm::cross(b - a, d - a);
  if (glm::dot(cross, cross) < 1e-12f) return;
  const glm::vec3 n = glm::normalize(cross);
  const auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({a, n, ua});
  vertices_.push_back({b, n, ub});
  vertices_.push_back({c, n, uc});
  vertices_.push_back({d, n, ud});
  // Two triangles share the diagonal from `a` to `c`. The four vertices belong to this face alone,
  // so edges between faces stay sharp.
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void CityMesh::up(glm::vec2 low, glm::vec2 high, float y, UvRect uv) {
  // Starting at the high z is what makes the corners counter-clockwise from above; with `low` and
  // `high` swapped on one axis the face would point down.
  quad({low.x, y, high.y}, {high.x, y, high.y}, {high.x, y, low.y}, {low.x, y, low.y}, uv.at(0, 0),
       uv.at(1, 0), uv.at(1, 1), uv.at(0, 1));
}

void CityMesh::turnedBox(glm::vec3 base, glm::vec3 size, glm::vec2 along, UvRect uv) {
  // `along` is not normalized, so its length scales both sides of the box.
  const glm::vec3 x = glm::vec3(along.x, 0, along.y) * (size.x / 2),
                  z = glm::vec3(-along.y, 0, along.x) * (size.z / 2);
  const glm::vec3 y{0, size.y, 0};
  // Corners of the bottom, counter-clockwise from above: (-x,+z), (+x,+z), (+x,-z), (-x,-z).
  const glm::vec3 c[4] = {base - x + z, base + x + z, base + x - z, base - x - z};
  const glm::vec2 a = uv.at(0, 0), b = uv.at(1, 0), cc = uv.at(1, 1), d = uv.at(0, 1);
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = c[i], q = c[(i + 1) % 4];
    quad(p, q, q + y, p + y, a, b, cc, d);
  }
  quad(c[0] + y, c[1] + y, c[2] + y, c[3] + y, a, b, cc, d);
}

void CityMesh::cylinder(glm::vec3 base, float radius, float height, UvRect uv, int segments) {
  segments = std::max(segments, 3);
  const auto ring = [&](int s) {
    const float a = 2 * glm::pi<float>() * float(s) / float(segments);
    return glm::vec3(std::sin(a), 0, std::cos(a));
  };
  const auto first = static_cast<uint32_t>(vertices_.size());
  // The last pair repeats the first one's place with u = 1, since one vertex cannot hold both u =
  // 0 and u = 1. Eight segments thus make nine pairs.
  for (int s = 0; s <= segments; ++s) {
    const glm::vec3 r = ring(s);
    const float u = float(s) / float(segments);
    vertices_.push_back({base + r * radius, r, uv.at(u, 0)});
    vertices_.push_back({base + r * radius + glm::vec3(0, height, 0), r, uv.at(u, 1)});
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    const uint32_t a = first + 2 * s, b = a + 1, c = a + 2, d = a + 3;
    indices_.insert(indices_.end(), {a, c, d, a, d, b});
  }
  // The cap needs its own vertices because its normals point up, not outwards. Its uv follows
  // position, so no seam is needed and the last triangle wraps to the first rim vertex.
  const auto centre = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({base + glm::vec3(0, height, 0), {0, 1, 0}, uv.at(0.5f, 0.5f)});
  for (int s = 0; s < segments; ++s) {
    const glm::vec3 r = ring(s);
    vertices_.push_back(
        {base + r * radius + glm::vec3(0, height, 0), {0, 1, 0}, uv.at(0.5f + r.x / 2, 0.5f + r.z / 2)});
  }
  for (uint32_t s = 0; s < uint32_t(segments); ++s) {
    const uint32_t a = centre + 1 + s, b = centre + 1 + (s + 1) % uint32_t(segments);
    indices_.insert(indices_.end(), {centre, a, b});
  }
}

void CityMesh::blob(glm::vec3 centre, glm::vec3 radii, UvRect uv, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float polar = glm::pi<float>() * float(r) / float(rings);
      const float azimuth = 2 * glm::pi<float>() * float(s) / float(segments);
      // Row 0 is the bottom pole and the last row the top one, so v rises with height.
      const glm::vec3 n{std::sin(polar) * std::sin(azimuth), -std::cos(polar),
                        std::sin(polar) * std::cos(azimuth)};
      // Dividing by the radii keeps the normal square to a squashed surface, where `n` alone would
      // lean wrongly. All three radii must therefore be non-zero.
      vertices_.push_back({centre + n * radii, glm::normalize(n / radii),
                           uv.at(float(s) / float(segments), float(r) / float(rings))});
    }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < uint32_t(rings); ++r)
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
      const uint32_t a = first + r * row + s, b = a + 1, c = a + row, d = c + 1;
      indices_.insert(indices_.end(), {a, b, d, a, d, c});
    }
}

std::shared_ptr<sky::Mesh> CityMesh::build() const {
  return std::make_shared<sky::Mesh>(vertices_, indices_);
}

}  // namespace city
