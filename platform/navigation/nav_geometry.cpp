// The static geometry a navigation mesh is built from: boxes of the scene's
// static colliders, turned into world-space triangles.

#include <array>
#include <bit>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/navigation/recast_parts.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/static_box_set.h"
#include "platform/scene.h"

namespace sky::nav {
namespace {

// The unit cube's faces as corner indices (bit 0 x, bit 1 y, bit 2 z).
constexpr std::array<std::array<int, 4>, 6> kFaces{{
    {0, 2, 6, 4},  // -x
    {1, 5, 7, 3},  // +x
    {0, 4, 5, 1},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 6, 7, 5},  // +z
}};

// A unit cube centred on the origin, placed by `m`.
void addBox(const glm::mat4& m, Geometry& out) {
  std::array<glm::vec3, 8> corners{};
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    corners[static_cast<size_t>(i)] = glm::vec3(m * glm::vec4(local, 1.0f));
  }
  const glm::vec3 centre(m * glm::vec4(0, 0, 0, 1));
  const int base = static_cast<int>(out.vertices.size() / 3);
  for (const glm::vec3& c : corners) out.vertices.insert(out.vertices.end(), {c.x, c.y, c.z});
  for (const auto& f : kFaces) {
    for (const auto& tri : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}}) {
      const glm::vec3& a = corners[static_cast<size_t>(tri[0])];
      const glm::vec3& b = corners[static_cast<size_t>(tri[1])];
      const glm::vec3& c = corners[static_cast<size_t>(tri[2])];
      // Recast reads a triangle's facing from its winding; a mirrored scale flips it, so check.
      const bool outward = glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre) >= 0.0f;
      if (outward)
        out.triangles.insert(out.triangles.end(), {base + tri[0], base + tri[1], base + tri[2]});
      else
        out.triangles.insert(out.triangles.end(), {base + tri[0], base + tri[2], base + tri[1]});
    }
  }
  ++out.boxes;
}

bool hasBody(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->get<Rigidbody>()) return true;
  return false;
}

void gatherObject(const GameObject& object, Geometry& out) {
  if (!object.activeInHierarchy() || object.isDestroying()) return;
  const glm::mat4 world = object.transform().localToWorld();
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (const auto* set = dynamic_cast<const StaticBoxSet*>(component.get())) {
      if (set->isTrigger()) continue;
      for (const StaticBoxSet::Box& box : set->boxes()) {
        glm::mat4 m = glm::translate(world, set->center() + box.center) * glm::mat4_cast(box.rotation);
        addBox(glm::scale(m, box.size), out);
      }
    } else if (const auto* collider = dynamic_cast<const BoxCollider*>(component.get())) {
      if (collider->isTrigger() || hasBody(object)) continue;
      addBox(glm::scale(glm::translate(world, collider->center()), collider->size()), out);
    }
  }
  for (const GameObject* child : object.children()) gatherObject(*child, out);
}

}  // namespace

uint64_t geometryKey(const Geometry& geometry, const NavigationWorld::Settings& s) {
  // FNV-1a over the triangles and over what shapes the mesh, a 32-bit word at a time.
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) h = (h ^ ((word >> shift) & 0xffu)) * 1099511628211ull;
  };
  for (const float v : geometry.vertices) mix(std::bit_cast<uint32_t>(v));
  for (const int i : geometry.triangles) mix(static_cast<uint32_t>(i));
  for (const float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight,
                        s.tileSize, s.areaMin.x, s.areaMin.y, s.areaMax.x, s.areaMax.y})
    mix(std::bit_cast<uint32_t>(v));
  return h;
}

void gatherStatic(const Scene& scene, Geometry& out) {
  for (const GameObject* root : scene.roots()) gatherObject(*root, out);
}

}  // namespace sky::nav
