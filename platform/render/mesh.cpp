/*
 * Builds indexed triangle lists in memory and keeps them valid. The shape functions append quads,
 * grids and discs to a pair of vertex and index arrays and hand these to the constructor, which
 * drops bad triangles and measures the bounds. After construction the contents change through
 * set(), which repeats that check and raises the version. Identity and version together tell a
 * cache what to upload: a new or copied mesh gets its own id, while an assigned one keeps its id
 * and counts up.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/log.h"

namespace sky {
namespace {

// Ids start at 1 and are not reused. The counter is atomic, so meshes may be made on several
// threads without sharing an id.
uint64_t nextId() {
  static std::atomic<uint64_t> counter{1};
  return counter.fetch_add(1);
}

constexpr float kPi = glm::pi<float>();

// Quads are wound counter-clockwise seen from the side their normal points to.
void addQuad(std::vector<Vertex>& v, std::vector<uint32_t>& idx, glm::vec3 centre, glm::vec3 right,
             glm::vec3 up, glm::vec3 normal) {
  // `right` and `up` are half the quad's sides, and their cross product has to point along
  // `normal` for the winding to hold. Indices count from `base`, so quads can be added to arrays
  // that already hold other shapes.
  const auto base = static_cast<uint32_t>(v.size());
  v.push_back({centre - right - up, normal, {0, 0}});
  v.push_back({centre + right - up, normal, {1, 0}});
  v.push_back({centre + right + up, normal, {1, 1}});
  v.push_back({centre - right + up, normal, {0, 1}});
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A grid of (columns + 1) x (rows + 1) vertices, made by `at(u, v)`, joined into quads.
template <class At>
void addGrid(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, int columns, int rows, At at) {
  // Both loops include the last column and row, so a closed shape has a doubled seam where u is 0
  // on one side and 1 on the other.
  const auto base = static_cast<uint32_t>(vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c)
      vertices.push_back(at(float(c) / float(columns), float(r) / float(rows)));
  const auto stride = static_cast<uint32_t>(columns + 1);
  for (uint32_t r = 0; r < uint32_t(rows); ++r)
    for (uint32_t c = 0; c < uint32_t(columns); ++c) {
      // With 2 columns the stride is 3, and the first cell joins 0, 1, 3 and 1, 4, 3. The front
      // side is where the direction of growing u crossed with that of growing v points, so `at`
      // must be laid out to make that the outside.
      const uint32_t a = base + r * stride + c, b = a + 1, d = a + stride, e = d + 1;
      indices.insert(indices.end(), {a, b, d, b, e, d});
    }
}

// A disc cap at height y facing up (+1) or down (-1).
void addDisc(std::vector<Vertex>& v, std::vector<uint32_t>& idx, int segments, float y, float radius,
             float facing) {
  // The rim runs from +Z towards +X and repeats its first point at the end, so the last triangle
  // needs no wrap-around. A downward cap swaps two corners to keep its front outside.
  const auto centre = static_cast<uint32_t>(v.size());
  v.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * float(s) / float(segments);
    const float x = std::sin(a), z = std::cos(a);
    v.push_back({{x * radius, y, z * radius}, {0, facing, 0}, {0.5f + 0.5f * x, 0.5f + 0.5f * z}});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = centre + 1 + uint32_t(s), b = a + 1;
    if (facing > 0)
      idx.insert(idx.end(), {centre, a, b});
    else
      idx.insert(idx.end(), {centre, b, a});
  }
}

}  // namespace

Mesh::Mesh() : id_(nextId()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextId()) {
  validate();
}

// The copy is a mesh of its own, with a new id and version 1. The source has already been
// validated, so its bounds are taken over as they are.
Mesh::Mesh(const Mesh& other)
    : vertices_(other.vertices_),
      indices_(other.indices_),
      id_(nextId()),
      boundsMin_(other.boundsMin_),
      boundsMax_(other.boundsMax_) {}

Mesh& Mesh::operator=(const Mesh& other) {
  // Going through set() keeps this mesh's id and raises its version. Assigning a mesh to itself
  // changes nothing and causes no new upload.
  if (this != &other) set(other.vertices_, other.indices_);
  return *this;
}

void Mesh::set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++version_;
  validate();
}

// Leaves whole triangles whose indices all lie within the vertices, then measures the bounds.
// Eight indices are first cut to six.
void Mesh::validate() {
  if (indices_.size() % 3 != 0) {
    log::warn("Mesh: {} indices is not a whole number of triangles; the last {} are dropped", indices_.size(),
              indices_.size() % 3);
    indices_.resize(indices_.size() - indices_.size() % 3);
  }
  const auto count = static_cast<uint32_t>(vertices_.size());
  // Triangles are packed in place, as `kept` never runs ahead of `t`. With 4 vertices and
  // triangles 0 1 2, 0 2 9, 1 2 3, the second is dropped and the third moves into its slots.
  size_t kept = 0, dropped = 0;
  for (size_t t = 0; t < indices_.size(); t += 3) {
    if (indices_[t] >= count || indices_[t + 1] >= count || indices_[t + 2] >= count) {
      ++dropped;
      continue;
    }
    for (int k = 0; k < 3; ++k) indices_[kept++] = indices_[t + size_t(k)];
  }
  indices_.resize(kept);
  if (dropped) log::warn("Mesh: dropped {} triangles that point past its {} vertices", dropped, count);
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = glm::vec3(0.0f);
    return;
  }
  // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
  // it. Vertices that no triangle uses still count.
  boundsMin_ = boundsMax_ = vertices_[0].position;
  for (const Vertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

// Each face has four vertices of its own, 24 in all, because a corner shared between faces could
// hold just one normal.
std::shared_ptr<Mesh> Mesh::box() {
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  const float h = 0.5f;
  addQuad(v, idx, {0, 0, h}, {h, 0, 0}, {0, h, 0}, {0, 0, 1});
  addQuad(v, idx, {0, 0, -h}, {-h, 0, 0}, {0, h, 0}, {0, 0, -1});
  addQuad(v, idx, {h, 0, 0}, {0, 0, -h}, {0, h, 0}, {1, 0, 0});
  addQuad(v, idx, {-h, 0, 0}, {0, 0, h}, {0, h, 0}, {-1, 0, 0});
  addQuad(v, idx, {0, h, 0}, {h, 0, 0}, {0, 0, -h}, {0, 1, 0});
  addQuad(v, idx, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, {0, -1, 0});
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::sphere(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  addGrid(v, idx, segments, rings, [](float u, float t) {
    // Rows climb from the bottom pole to the top and columns turn from +Z towards +X, which puts
    // the grid's front side outside. At the poles a whole row falls on one point, leaving some
    // triangles with no area.
    const float polar = kPi * (1 - t), azimuth = 2 * kPi * u;
    const glm::vec3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                      std::sin(polar) * std::cos(azimuth)};
    return Vertex{n * 0.5f, n, {u, t}};
  });
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::capsule(int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  const float r = 0.5f, half = 0.5f;  // 2 high: 1 of cylinder plus two half spheres
  // The rows run bottom pole to top pole; the middle row is doubled to make the straight part.
  const int rows = 2 * rings + 1;
  addGrid(v, idx, segments, rows, [&](float u, float t) {
    // `t` comes in as a fraction, so rounding recovers the exact row. With 8 rings there are rows
    // 0 to 17: rows 8 and 9 both become ring row 8, the equator, one placed at y = -0.5 and the
    // other at +0.5.
    const int row = int(std::lround(t * float(rows)));
    const bool top = row > rings;
    const int ringRow = top ? row - 1 : row;  // 0 .. 2*rings
    const float polar = kPi * (1 - float(ringRow) / float(2 * rings)), azimuth = 2 * kPi * u;
    const glm::vec3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                      std::sin(polar) * std::cos(azimuth)};
    glm::vec3 p = n * r;
    p.y += top ? half : -half;
    // The v coordinate follows height instead of row number, so a texture isn't squeezed into the
    // caps.
    return Vertex{p, n, {u, (p.y + 1.0f) / 2.0f}};
  });
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
  segments = std::max(segments, 3);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  addGrid(v, idx, segments, 1, [](float u, float t) {
    const float a = 2 * kPi * u;
    const glm::vec3 n{std::sin(a), 0, std::cos(a)};
    // The side runs from y = -1 to 1. The caps added below bring their own rim vertices, as their
    // normals point along Y.
    return Vertex{{n.x * 0.5f, t * 2 - 1, n.z * 0.5f}, n, {u, t}};
  });
  addDisc(v, idx, segments, 1, 0.5f, 1);
  addDisc(v, idx, segments, -1, 0.5f, -1);
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::cone(int segments) {
  segments = std::max(segments, 3);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  // Side normals lean up by the slope (radius 0.5 over height 1).
  const float slope = std::atan2(0.5f, 1.0f);
  addGrid(v, idx, segments, 1, [&](float u, float t) {
    const float a = 2 * kPi * u;
    const glm::vec3 n{std::sin(a) * std::cos(slope), std::sin(slope), std::cos(a) * std::cos(slope)};
    // The top row shrinks to a single point, yet each of its vertices keeps the normal of its own
    // column, so the shading still turns round the tip.
    const float radius = 0.5f * (1 - t);
    return Vertex{{std::sin(a) * radius, t - 0.5f, std::cos(a) * radius}, n, {u, t}};
  });
  addDisc(v, idx, segments, -0.5f, 0.5f, -1);
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Mesh::plane(int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  addGrid(v, idx, subdivisions, subdivisions, [](float u, float t) {
    // z falls as t grows; the other way round, the front side would face down.
    return Vertex{{(u - 0.5f) * 10, 0, (0.5f - t) * 10}, {0, 1, 0}, {u, t}};
  });
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

// Parts without a mesh are skipped. Counting first lets both arrays be reserved once instead of
// growing while the parts are copied.
std::shared_ptr<Mesh> Mesh::merged(const std::vector<Part>& parts) {
  size_t vertexCount = 0, indexCount = 0;
  for (const Part& p : parts)
    if (p.mesh) {
      vertexCount += p.mesh->vertices().size();
      indexCount += p.mesh->indices().size();
    }
  std::vector<Vertex> v;
  std::vector<uint32_t> idx;
  v.reserve(vertexCount);
  idx.reserve(indexCount);
  for (const Part& p : parts) {
    if (!p.mesh) continue;
    const auto base = static_cast<uint32_t>(v.size());
    // The inverse transpose keeps normals square to their surface under uneven scaling: stretching
    // x by 2 halves a normal's x before it is made unit length again. A normal that comes out with
    // no length falls back to the source's.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
    // A mirroring matrix turns the winding inside out; swap it back.
    const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
    for (const Vertex& src : p.mesh->vertices()) {
      const glm::vec3 n = normalMatrix * src.normal;
      const float len = glm::length(n);
      v.push_back(
          {glm::vec3(p.transform * glm::vec4(src.position, 1)), len > 0 ? n / len : src.normal, src.uv});
    }
    const auto& in = p.mesh->indices();
    for (size_t t = 0; t + 2 < in.size(); t += 3) {
      idx.push_back(base + in[t]);
      idx.push_back(base + in[mirrored ? t + 2 : t + 1]);
      idx.push_back(base + in[mirrored ? t + 1 : t + 2]);
    }
  }
  return std::make_shared<Mesh>(std::move(v), std::move(idx));
}

}  // namespace sky
